#include "model/option_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "model/session.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Every batch flag of the table, short and long, on and off.
std::vector<std::string> TableFlags() {
    std::vector<std::string> flags;
    for (const OptionRow& row : OptionTable()) {
        for (const char* flag : row.flags) flags.emplace_back(flag);
        if (row.offFlag) flags.emplace_back(row.offFlag);
    }
    return flags;
}

TEST(OptionTable, EachFlagAndKeyBelongsToOneOption) {
    const std::vector<std::string> flags = TableFlags();
    EXPECT_EQ(std::set<std::string>(flags.begin(), flags.end()).size(), flags.size());
    std::set<std::string> keys;
    for (const OptionRow* row : SavedOptions()) {
        EXPECT_TRUE(keys.insert(row->key).second) << row->key;
        EXPECT_TRUE(row->section) << row->key;
    }
    for (const std::string& flag : flags) {
        bool off = false;
        const OptionRow* row = OptionOfFlag(flag, &off);
        ASSERT_NE(row, nullptr) << flag;
        EXPECT_EQ(off, row->offFlag && flag == row->offFlag) << flag;
    }
    EXPECT_EQ(OptionOfFlag("--no-such-flag"), nullptr);
}

// Every handle names one row and every row has its own handle and name; a section's keys stand
// together, so that the settings file's order is the table's.
TEST(OptionTable, EachHandleHasOneRow) {
    std::set<Opt> handles;
    std::set<std::string> names;
    for (const OptionRow& row : OptionTable()) {
        EXPECT_TRUE(handles.insert(row.id).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(&Option(row.id), &row) << row.name;
    }
    EXPECT_EQ(handles.size(), kOptionCount);
    std::vector<std::string> sections;
    for (const OptionRow* row : SavedOptions())
        if (sections.empty() || sections.back() != row->section) sections.push_back(row->section);
    EXPECT_EQ(sections, (std::vector<std::string>{"[HEADER]", "[OPTION]", "[REPORT]", "[EXPORT]",
                                                  "[LAYOUT]"}));
}

// A session starts with the table's defaults, and start-up puts them back over changed options.
TEST(OptionTable, DefaultsAreTheTablesOwn) {
    Session fresh;
    Session changed;
    for (const OptionRow* row : SavedOptions())
        if (row->set) row->set(changed.Options, changed.HeaderInfo, "YES");
    changed.Options.HorLimit = 9;
    changed.HeaderInfo.THNumber = "X";
    AssignStartupDefaults(changed);
    for (const OptionRow* row : SavedOptions()) {
        if (!row->defaultValue) continue;
        Session reread;
        ApplySaved(reread, *row, row->defaultValue);
        const std::string expected = row->get(reread.Options, reread.HeaderInfo);
        EXPECT_EQ(row->get(fresh.Options, fresh.HeaderInfo), expected) << row->key;
        EXPECT_EQ(row->get(changed.Options, changed.HeaderInfo), expected) << row->key;
    }
    EXPECT_EQ(SettingsText(fresh, SourcesFromSession(fresh)),
              SettingsText(changed, SourcesFromSession(changed)));
}

// Each batch word of a choice sets the option to the word the settings file keeps for it, so the
// flag and the key can never mean different things.
TEST(OptionTable, BatchWordsSetWhatTheSettingsFileKeeps) {
    for (const OptionRow& row : OptionTable()) {
        for (const OptionWord& word : row.words) {
            if (!word.saved) continue;
            Session s = test::DefaultSession();
            ApplyBatchValue(s, row, word.word, false);
            EXPECT_EQ(row.get(s.Options, s.HeaderInfo), word.saved) << row.name << " " << word.word;
        }
        if (row.kind == OptionKind::Switch && row.get && !row.flags.empty()) {
            Session s = test::DefaultSession();
            ApplyBatchValue(s, row, "", row.offFlag != nullptr);
            EXPECT_EQ(row.get(s.Options, s.HeaderInfo), row.offFlag ? "NO" : "YES") << row.name;
        }
    }
    Session s = test::DefaultSession();
    ApplyBatchValue(s, Option(Opt::DefUnits), "metric", false);
    EXPECT_EQ(UnitLetter(s.Options), 'm');
}

// The manual page lists every flag of the table and no other; a choice shows the table's words.
TEST(OptionTable, TheManualPageListsTheTablesFlags) {
    std::ifstream in(std::string(TANDREL_SOURCE) + "/packaging/man/tandrel-cli.1.in");
    ASSERT_TRUE(in);
    std::string line, previous;
    std::set<std::string> listed;
    std::string tags;
    bool options = false;
    const std::regex flag(R"((^|[ "])(-c|--[a-z][a-z-]*))");
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) options = line == ".SH OPTIONS";
        std::string plain;
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'f')
                i += 2;  // a font change
            else if (!(line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-'))
                plain += line[i];
        if (options && previous == ".TP") {
            tags += plain + "\n";
            for (std::sregex_iterator m(plain.begin(), plain.end(), flag), end; m != end; ++m)
                listed.insert((*m)[2]);
        }
        previous = line;
    }
    const std::vector<std::string> flags = TableFlags();
    EXPECT_EQ(listed, std::set<std::string>(flags.begin(), flags.end()));
    for (const OptionRow& row : OptionTable()) {
        if (row.words.empty() || row.flags.empty()) continue;
        std::string words;
        for (const OptionWord& word : row.words)
            words += (words.empty() ? "" : "|") + std::string(word.word);
        EXPECT_NE(tags.find(std::string(row.flags.back()) + " \" " + words + "\""),
                  std::string::npos)
            << row.name << ": " << words;
    }
}

}  // namespace
}  // namespace tandrel
