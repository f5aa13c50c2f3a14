/*
 * Implements the shared test helpers. They cover a temporary folder with a random name that is
 * removed on destruction, byte-exact reads and writes, sessions with the start-up defaults, shots
 * filed directly through AddShot, and files loaded through LoadCoordinateFile. Point lookups by
 * number go through IndexNamed, which records a test failure and returns 0 when the number is
 * missing. PointNamed, FieldShot and PointDescription then hand back default values instead of
 * reading the store.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "model/add_shot.h"

namespace tandrel::test {

TempDir::TempDir() {
    std::random_device device;
    // Two draws from random_device are joined into the name, which makes a clash between
    // concurrent runs unlikely.
    path_ = std::filesystem::temp_directory_path() /
            ("tandrel-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter folders a test made
    // read-only; errors go to `ignored`, so the destructor never throws.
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

namespace {

bool FileShot(Session& session, const std::string& number, double x, double y, double z,
              const std::string& description, const std::string& feature, bool control) {
    ReadShot shot;
    shot.PointNumber = number;
    shot.X = x;
    shot.Y = y;
    shot.Z = z;
    shot.Description = description;
    shot.FeatureCode = feature;
    ShotFiling filing;
    // Only the control flag differs between Shot and ControlShot; every other filing setting stays
    // at its default.
    filing.ControlFile = control;
    return AddShot(session, shot, filing);
}

}  // namespace

bool Shot(Session& session, const std::string& number, double x, double y, double z,
          const std::string& description, const std::string& feature) {
    return FileShot(session, number, x, y, z, description, feature, false);
}

bool ControlShot(Session& session, const std::string& number, double x, double y, double z,
                 const std::string& description) {
    return FileShot(session, number, x, y, z, description, "", true);
}

MetricLoad::MetricLoad(const std::string& name, const std::string& content)
    : session(DefaultSession()) {
    // Metric units are chosen before the load, so the text is read in metres.
    SelectUnits(session, false);
    result = LoadText(session, prompts, dir, name, content);
}

LoadResult LoadText(Session& session, Prompts& prompts, const TempDir& dir, const std::string& name,
                    const std::string& content, bool control) {
    const std::string path = dir.Write(name, content);
    LoadRequest request{path};
    request.control = control;
    return LoadCoordinateFile(session, prompts, request);
}

// Store indices run from 1 to PointCount, which leaves 0 free to mean "not found".
int32_t IndexNamed(const Session& session, const std::string& number) {
    for (int32_t i = 1; i <= session.Store.PointCount(); ++i)
        if (session.Store[i].PointNumber == number) return i;
    ADD_FAILURE() << "no point " << number;
    return 0;
}

const PointRecord& PointNamed(const Session& session, const std::string& number) {
    const int32_t i = IndexNamed(session, number);
    // A static empty record gives a reference that stays valid when the point is missing.
    static const PointRecord none;
    return i == 0 ? none : session.Store[i];
}

FiledShot FieldShot(const Session& session, const std::string& number, int32_t n) {
    const int32_t i = IndexNamed(session, number);
    if (i == 0) return {};
    const auto shots = session.Store.ShotsOf(i);
    // n counts from 1; 0, negatives and numbers past the last shot fail the test. For example, n =
    // 2 reads shots[1].
    if (n < 1 || static_cast<size_t>(n) > shots.size()) {
        ADD_FAILURE() << "point " << number << " has no field shot " << n;
        return {};
    }
    const StoredShot& s = session.Store.Shot(shots[static_cast<size_t>(n) - 1]);
    return {s.X, s.Y, s.Z, std::string(session.Store.DescriptionOf(s)), s.Source};
}

std::string PointDescription(const Session& session, const std::string& number) {
    const int32_t i = IndexNamed(session, number);
    return i == 0 ? std::string() : std::string(session.Store.DescriptionOfPoint(i));
}

const PointReference& ReferenceNamed(const Session& session, const std::string& number) {
    return ReferenceOf(session, IndexNamed(session, number));
}

const PointFigures& FiguresNamed(const Session& session, const std::string& number) {
    return FiguresOf(session, IndexNamed(session, number));
}

}  // namespace tandrel::test
