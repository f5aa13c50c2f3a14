// The job reader on any file; a job it takes must write and read back to the same text.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "settings/job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string path = fuzz::WriteScratch(data, size, "in.job");
    std::string error;
    const std::optional<Job> job = ReadJob(path, error);
    std::remove(path.c_str());
    if (!job) {
        // A refusal always says where and why.
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string text = JobText(*job);
    const std::string again =
        fuzz::WriteScratch(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "again.job");
    const std::optional<Job> back = ReadJob(again, error);
    std::remove(again.c_str());
    // What the writer made of a job the reader took is a job the reader takes, unchanged.
    if (!back || JobText(*back) != text) __builtin_trap();
    return 0;
}
