#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/collecting_sink.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// What each row offers asks for the rest of what it serves: a reader the file dialogs and the
// reading rules, a writer the dialog and the menu, a read option a row that identifies.
TEST(FormatTable, EachRowHasWhatItsRolesNeed) {
    int readers = 0;
    for (const FormatDescription& row : Formats()) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(row.key.empty());
        ASSERT_NE(row.name, nullptr);
        EXPECT_NE(std::string(row.name), "");
        EXPECT_EQ(FindFormat(row.key), &row);
        EXPECT_TRUE(row.read || row.write) << "a format neither read nor written";
        if (row.identify || row.readOption || row.readsLayout) {
            EXPECT_NE(row.read, nullptr);
        }
        if (row.readOption) {
            EXPECT_NE(row.identify, nullptr);
            EXPECT_NE(row.readOption->open, nullptr);
            EXPECT_NE(row.readOption->take, nullptr);
            EXPECT_NE(row.readOption->text, nullptr);
        }
        if (row.read) {
            ++readers;
            EXPECT_TRUE(row.identify || row.readsLayout) << "a reader nothing chooses";
            ASSERT_NE(row.fileNames, nullptr);
            EXPECT_TRUE(std::regex_match(row.fileNames, std::regex(R"(\*\.\w+( \*\.\w+)*)")))
                << row.fileNames;
        } else {
            EXPECT_FALSE(row.identify || row.recordPerLine || row.scansApart ||
                         row.keepLeadingZeros || row.noHeaderMessage || row.columnOrder ||
                         row.fileNames);
        }
        // A reader cut in pieces has no header to search for and no second pass of its own.
        if (row.recordPerLine) {
            EXPECT_FALSE(row.scansApart || row.noHeaderMessage);
        }
        if (row.write) {
            ASSERT_NE(row.dialogTitle, nullptr);
            ASSERT_NE(row.extension, nullptr);
            EXPECT_TRUE(std::regex_match(row.extension, std::regex(R"(\.\w+)"))) << row.extension;
            EXPECT_FALSE(row.exportChoices.empty());
        } else {
            EXPECT_FALSE(row.dialogTitle || row.extension || !row.exportChoices.empty());
        }
    }
    EXPECT_GT(readers, 0);
    int layoutRows = 0;
    for (const FormatDescription& row : Formats()) layoutRows += row.readsLayout ? 1 : 0;
    EXPECT_EQ(layoutRows, 1) << "one row reads the user's layout";
    EXPECT_EQ(FindFormat(""), nullptr);
    EXPECT_EQ(FindFormat("unknown"), nullptr);
}

TEST(FormatTable, KeysCommandAndMenuNamesAreUniqueAndFoundFromTheRows) {
    std::set<std::string> keys, commands, menus;
    for (const FormatDescription& row : Formats()) {
        EXPECT_TRUE(keys.insert(std::string(row.key)).second) << row.key;
        for (const ExportChoice& choice : row.exportChoices) {
            EXPECT_TRUE(commands.insert(choice.commandName).second) << choice.commandName;
            EXPECT_TRUE(menus.insert(choice.menuName).second) << choice.menuName;
            EXPECT_NE(choice.caption, nullptr);
            const std::optional<ExportTarget> target = FindExport(choice.commandName);
            ASSERT_TRUE(target) << choice.commandName;
            EXPECT_EQ(&target->format, &row);
            EXPECT_EQ(&target->choice, &choice);
        }
        // A format written in several ways is exported by the name of one of them only.
        if (row.exportChoices.size() > 1) {
            EXPECT_FALSE(FindExport(row.key)) << row.key;
        }
    }
    EXPECT_FALSE(FindExport(""));
    EXPECT_FALSE(FindExport("unknown"));
}

// Every row that recognises and reads is tried once, in rising precedence; no two share one, so
// the order never rests on the keys.
TEST(FormatTable, DetectionTriesEachRecognisingRowInPrecedence) {
    std::set<const FormatDescription*> expected;
    for (const FormatDescription& row : Formats())
        if (row.identify && row.read) expected.insert(&row);
    const std::vector<const FormatDescription*>& order = DetectionOrder();
    EXPECT_EQ(std::set<const FormatDescription*>(order.begin(), order.end()), expected);
    EXPECT_EQ(order.size(), expected.size());
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->precedence, order[i]->precedence)
            << order[i - 1]->key << " " << order[i]->key;
}

// A reader runs on text alone, through its row: the header search decides HeaderMissing.
TEST(FormatTable, ReadersRunOnTextThroughTheirRow) {
    const struct {
        FormatKey format;
        const char* text;
        ReadOutcome outcome;
        size_t records;
    } cases[] = {
        {"comma", "1001,5000.1,6000.2,900.3,RIM\r\n", ReadOutcome::Read, 1},
        {"comma", "$ header only\r\n", ReadOutcome::Read, 0},
        {"sdms", "JN:X\r\nPN:1\r\n", ReadOutcome::HeaderMissing, 0},
        {"sdms", "AC:SS\r\nPN:1001\r\nXC:5000\r\nYC:6000\r\nZC:900\r\nAC:SS\r\n", ReadOutcome::Read,
         2},
        {"print-points", "Copyright\r\n1001 5000 6000\r\n", ReadOutcome::HeaderMissing, 0},
        {"landxml", "<LandXML><CgPoints>", ReadOutcome::Refused, 0},
    };
    for (const auto& c : cases) {
        const FormatDescription* row = FindFormat(c.format);
        ASSERT_NE(row, nullptr);
        test::CollectingSink sink;
        const ReadOutcome outcome = test::ReadText(c.format, c.text, sink);
        EXPECT_EQ(outcome, c.outcome) << c.text;
        EXPECT_EQ(sink.Of(test::Collected::Kind::Record).size(), c.records) << c.text;
        if (outcome == ReadOutcome::HeaderMissing) {
            EXPECT_NE(row->noHeaderMessage, nullptr);
        }
    }
}

// A read option is open only where its row's identifier, asking nothing, cannot tell: a Yes
// then reads the text in the row's format with the option taken.
TEST(FormatTable, AReadOptionIsOpenWhereTheTextCannotTell) {
    const struct {
        const char* line;
        bool identified, open;
        char delimiter;
    } cases[] = {
        {"101,5000.0,6000.0,900.0;iron pin", true, false, ';'},
        {"101,5000.0,6000.0,900.0;a/b", true, false, ';'},
        {"101,5000.0,6000.0,900.0/iron pin", false, true, '/'},
        {"101/5000.0,6000.0", false, true, '/'},
        {"101;5000.0,6000.0/x", false, false, ';'},
        {"101 5000.0 6000.0/x", false, false, ';'},
        {"101,5000.0,6000.0,900.0,IRON PIN", false, false, ';'},
    };
    const FormatDescription* row = FindFormat("geopak");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->readOption);
    EXPECT_EQ(row->readOption->question, Question::SlashComments);
    for (const auto& c : cases) {
        const FirstText first{c.line, c.line};
        ReadSettings settings;
        EXPECT_EQ(row->identify(first, settings), c.identified) << c.line;
        EXPECT_EQ(row->readOption->open(first), c.open) << c.line;
        if (c.open) row->readOption->take(settings);
        EXPECT_EQ(settings.geopakDelimiter, c.delimiter) << c.line;
    }
}

// The text of a file from the source tree, its lines joined by blanks, a manual page's escapes
// ("\-", "\fB") taken out.
std::string SourceText(const std::string& path) {
    std::ifstream in(std::string(TANDREL_SOURCE) + "/" + path);
    EXPECT_TRUE(in) << path;
    std::stringstream read;
    read << in.rdbuf();
    std::string text = std::regex_replace(read.str(), std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The README, the manual pages and the software centre's description name every format read,
// and count the formats written.
TEST(FormatTable, TheDocumentsListEveryFormat) {
    static const char* const kCounts[] = {"no",   "one",    "two",   "three", "four",
                                          "five", "six",    "seven", "eight", "nine",
                                          "ten",  "eleven", "twelve"};
    size_t written = 0;
    for (const FormatDescription& row : Formats()) written += row.write ? 1 : 0;
    ASSERT_LT(written, std::size(kCounts));
    const std::string count = std::string(kCounts[written]) + " survey formats";

    const struct {
        const char* path;
        const char* list;   // where the list of formats read begins
        const char* until;  // and where it ends
        bool counts;        // tells how many formats are written
    } documents[] = {
        {"README.md", "Readable formats: ", "(see below)", true},
        {"packaging/man/tandrel.1.in", "Readable formats: ", ".B", true},
        {"packaging/man/tandrel-cli.1.in", "Readable formats: ", ".BR", false},
        {"packaging/tandrel.metainfo.xml", "survey formats. ", " are read", true},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.path);
        const std::string text = SourceText(d.path);
        const size_t from = text.find(d.list);
        ASSERT_NE(from, std::string::npos);
        const size_t to = text.find(d.until, from);
        ASSERT_NE(to, std::string::npos);
        const std::string list = text.substr(from, to - from);
        for (const FormatDescription& row : Formats()) {
            if (row.read && !row.readsLayout) {
                EXPECT_NE(list.find(row.name), std::string::npos) << row.name << " in: " << list;
            }
        }
        if (d.counts) {
            EXPECT_NE(text.find(count), std::string::npos) << count;
        }
    }
}

// The batch manual page's entry for --export names the FORMAT of every export choice, and no
// other.
TEST(FormatTable, TheBatchManualPageNamesEveryExport) {
    std::ifstream in(std::string(TANDREL_SOURCE) + "/packaging/man/tandrel-cli.1.in");
    ASSERT_TRUE(in);
    std::string line;
    bool inEntry = false;
    std::set<std::string> listed;
    while (std::getline(in, line)) {
        if (line.rfind(".TP", 0) == 0) inEntry = false;
        if (line.rfind(R"(.BI \-\-export " FORMAT")", 0) == 0) inEntry = true;
        std::smatch word;
        if (inEntry && std::regex_match(line, word, std::regex(R"(\.BR? (\S+)( ,)?)")))
            listed.insert(std::regex_replace(word[1].str(), std::regex(R"(\\-)"), "-"));
    }
    std::set<std::string> commands;
    for (const FormatDescription& row : Formats())
        for (const ExportChoice& choice : row.exportChoices) commands.insert(choice.commandName);
    EXPECT_EQ(listed, commands);
}

}  // namespace
}  // namespace tandrel
