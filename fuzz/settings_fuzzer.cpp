// The settings reader on any file, and the writer on whatever it read.
#include <cstdint>
#include <cstdio>

#include "fuzz_support.h"
#include "model/session.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string path = fuzz::WriteScratch(data, size, "Tandrel.ini");
    Session session;
    AssignStartupDefaults(session);
    SettingsReadNotes notes;
    ReadSettings(session, path, &notes);
    std::remove(path.c_str());
    // A layout is used whole or not at all, and never one that cannot read a file.
    const PointFileLayout& layout = session.Options.Layout;
    if (!notes.layoutProblems.empty() && layout.Active()) __builtin_trap();
    if (layout.Active() && LayoutConflicts(layout)) __builtin_trap();
    // Whatever was read must write and read back to the same settings.
    const std::string text = SettingsText(session, SourcesFromSession(session));
    const std::string again = fuzz::WriteScratch(reinterpret_cast<const uint8_t*>(text.data()),
                                                 text.size(), "Tandrel2.ini");
    Session back;
    AssignStartupDefaults(back);
    ReadSettings(back, again);
    std::remove(again.c_str());
    if (SettingsText(back, SourcesFromSession(back)) != text) __builtin_trap();
    return 0;
}
