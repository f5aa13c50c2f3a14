// Runs a fuzz harness once on each file named, or on each file under each folder named: the seeds
// and the inputs that once failed, replayed by the tests with the ordinary compiler. A fault
// stops the run (the harness traps); a name that holds no file fails it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    std::printf("%s\n", file.string().c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path named(argv[i]);
        std::vector<fs::path> files;
        if (fs::is_directory(named)) {
            for (const auto& entry : fs::recursive_directory_iterator(named))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(named)) {
            files.push_back(named);
        }
        if (files.empty()) {
            std::fprintf(stderr, "replay: %s holds no input\n", argv[i]);
            return 1;
        }
        for (const fs::path& file : files) {
            if (!Replay(file)) {
                std::fprintf(stderr, "replay: %s cannot be read\n", file.string().c_str());
                return 1;
            }
            ++count;
        }
    }
    std::printf("replay: %zu inputs\n", count);
    return count > 0 ? 0 : 1;
}
