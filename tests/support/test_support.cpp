#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "model/add_shot.h"

namespace tandrel::test {

TempDir::TempDir() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("tandrel-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file.string();
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Session DefaultSession() {
    Session session;
    AssignStartupDefaults(session);
    return session;
}

bool Shot(Session& session, const std::string& number, double x, double y, double z,
          const std::string& description, const std::string& feature) {
    ReadShot shot;
    shot.PointNumber = number;
    shot.X = x;
    shot.Y = y;
    shot.Z = z;
    shot.Description = description;
    shot.FeatureCode = feature;
    return AddShot(session, shot);
}

LoadResult LoadText(Session& session, Prompts& prompts, const TempDir& dir, const std::string& name,
                    const std::string& content, bool control) {
    const std::string path = dir.Write(name, content);
    session.Loading.ControlFileMode = control;
    return LoadCoordinateFile(session, prompts, {path});
}

const PointRecord& PointNamed(const Session& session, const std::string& number) {
    for (int32_t i = 1; i <= session.Store.PointCount(); ++i)
        if (session.Store[i].PointNumber == number) return session.Store[i];
    ADD_FAILURE() << "no point " << number;
    static const PointRecord none;
    return none;
}

}  // namespace tandrel::test
