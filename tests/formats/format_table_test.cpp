#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/collecting_sink.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(FormatTable, EveryDetectedFormatHasOneReaderAndEveryExportOneWriter) {
    for (const FormatKey key :
         {"comma", "geopak", "print-points", "sdms", "brevane80", "landxml", "gsi"}) {
        const FormatDescription* row = FindFormat(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->key, key);
        EXPECT_NE(row->read, nullptr) << key;
        EXPECT_NE(row->identify, nullptr) << key;
    }
    EXPECT_EQ(FindFormat(""), nullptr);
    EXPECT_EQ(FindFormat("unknown"), nullptr);

    for (const char* name : {"comma", "geopak-semicolon", "geopak-slash", "cogo-ne", "cogo-xy",
                             "sdms", "brevane80", "landxml"}) {
        const std::optional<ExportTarget> target = FindExport(name);
        ASSERT_TRUE(target) << name;
        EXPECT_NE(target->format.write, nullptr) << name;
        EXPECT_STREQ(target->choice.commandName, name);
    }
    EXPECT_FALSE(FindExport("geopak"));
}

TEST(FormatTable, KeysAreUniqueAndDetectionFollowsPrecedence) {
    std::set<std::string> keys;
    for (const FormatDescription& row : Formats())
        EXPECT_TRUE(keys.insert(std::string(row.key)).second) << row.key;
    std::string order;
    for (const FormatDescription* row : DetectionOrder())
        order += std::string(order.empty() ? "" : " ") + std::string(row->key);
    EXPECT_EQ(order, "landxml gsi sdms print-points brevane80 layout geopak comma");
}

TEST(FormatTable, CommandAndMenuNamesAreUniqueAndInMenuOrder) {
    std::set<std::string> commands, menus;
    std::string order;
    for (const FormatDescription& row : Formats()) {
        for (const ExportChoice& choice : row.exportChoices) {
            EXPECT_TRUE(commands.insert(choice.commandName).second) << choice.commandName;
            EXPECT_TRUE(menus.insert(choice.menuName).second) << choice.menuName;
            order += std::string(order.empty() ? "" : " ") + choice.commandName;
        }
    }
    EXPECT_EQ(
        order,
        "brevane80 comma geopak-semicolon geopak-slash cogo-ne cogo-xy sdms delimited landxml");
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

// Only formats of one record a line may be read in pieces.
TEST(FormatTable, RecordPerLineFormats) {
    std::string split;
    for (const FormatDescription& row : Formats())
        if (row.read && row.recordPerLine)
            split += std::string(split.empty() ? "" : " ") + std::string(row.key);
    EXPECT_EQ(split, "brevane80 comma geopak layout gsi");
}

}  // namespace
}  // namespace tandrel
