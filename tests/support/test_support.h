// Shared helpers for the engine tests: temporary folders, files and scripted answers.
#pragma once

#include <filesystem>
#include <string>

#include "core/prompts.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "support/scripted_prompts.h"

namespace tandrel::test {

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `content` as bytes to `name` inside the folder and returns the full path.
    std::string Write(const std::string& name, const std::string& content) const;

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);

// An expected report line: the text followed by blanks to 80 columns; a longer line stays whole.
inline std::string Pad(const std::string& line) {
    return line + std::string(line.size() < 80 ? 80 - line.size() : 0, ' ');
}

// A session with the start-up defaults, as the program has it before the settings are read.
Session DefaultSession();

// Files one shot the way a reader does.
bool Shot(Session& session, const std::string& number, double x, double y, double z,
          const std::string& description = "", const std::string& feature = "");
// Files one shot the way a reader does while loading a control file.
bool ControlShot(Session& session, const std::string& number, double x, double y, double z,
                 const std::string& description = "");

// Writes `content` to a file in `dir` and loads it as the user would.
LoadResult LoadText(Session& session, Prompts& prompts, const TempDir& dir, const std::string& name,
                    const std::string& content, bool control = false);

// A text loaded as one file into a fresh session in metric units, the questions scripted: what a
// test of one reader starts from.
struct MetricLoad {
    MetricLoad(const std::string& name, const std::string& content);
    TempDir dir;
    Session session;
    ScriptedPrompts prompts;
    LoadResult result;
};

// The stored point with this number; fails the test when there is none.
const PointRecord& PointNamed(const Session& session, const std::string& number);
// Its index in the store (0 and a failure when there is none).
int32_t IndexNamed(const Session& session, const std::string& number);

// The n-th field shot filed under the point (from 1), as filed.
struct FiledShot {
    double X = 0, Y = 0, Z = 0;
    std::string Description;
    ShotSource Source;
};
FiledShot FieldShot(const Session& session, const std::string& number, int32_t n = 1);

// The point's own description.
std::string PointDescription(const Session& session, const std::string& number);

// What the last computation found for the point.
const PointReference& ReferenceNamed(const Session& session, const std::string& number);
const PointFigures& FiguresNamed(const Session& session, const std::string& number);

}  // namespace tandrel::test
