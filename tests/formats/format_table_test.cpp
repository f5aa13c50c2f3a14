#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/collecting_sink.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(FormatTable, EveryDetectedFormatHasOneReaderAndEveryExportOneWriter) {
    for (const FileFormat format :
         {FileFormat::CommaDelimited, FileFormat::GeopakDelimited, FileFormat::GeopakPrintPoints,
          FileFormat::SdmsPoints, FileFormat::Brevane80Column}) {
        const FormatDescription* row = ReadableFormat(format);
        ASSERT_NE(row, nullptr) << static_cast<int>(format);
        EXPECT_EQ(row->fileFormat, format);
    }
    EXPECT_EQ(ReadableFormat(FileFormat::Unrecognized), nullptr);
    EXPECT_EQ(ReadableFormat(FileFormat::CannotOpen), nullptr);

    for (const ExportFormat format :
         {ExportFormat::CommaDelimited, ExportFormat::GeopakDelimited, ExportFormat::GeopakInputNE,
          ExportFormat::GeopakInputXY, ExportFormat::SdmsPoints, ExportFormat::Brevane80Column}) {
        const FormatDescription& row = ExportableFormat(format);
        EXPECT_EQ(row.exportFormat, format);
        EXPECT_FALSE(row.exportChoices.empty());
    }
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
    EXPECT_EQ(order,
              "brevane80 comma geopak-semicolon geopak-slash cogo-ne cogo-xy sdms delimited");
}

// A reader runs on text alone, through its row: the header search decides HeaderMissing.
TEST(FormatTable, ReadersRunOnTextThroughTheirRow) {
    const struct {
        FileFormat format;
        const char* text;
        ReadOutcome outcome;
        size_t records;
    } cases[] = {
        {FileFormat::CommaDelimited, "1001,5000.1,6000.2,900.3,RIM\r\n", ReadOutcome::Read, 1},
        {FileFormat::CommaDelimited, "$ header only\r\n", ReadOutcome::Read, 0},
        {FileFormat::SdmsPoints, "JN:X\r\nPN:1\r\n", ReadOutcome::HeaderMissing, 0},
        {FileFormat::SdmsPoints, "AC:SS\r\nPN:1001\r\nXC:5000\r\nYC:6000\r\nZC:900\r\nAC:SS\r\n",
         ReadOutcome::Read, 2},
        {FileFormat::GeopakPrintPoints, "Copyright\r\n1001 5000 6000\r\n",
         ReadOutcome::HeaderMissing, 0},
    };
    for (const auto& c : cases) {
        const FormatDescription* row = ReadableFormat(c.format);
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
            split += std::string(split.empty() ? "" : " ") +
                     std::to_string(static_cast<int>(row.fileFormat));
    std::string expected;
    for (const FileFormat f : {FileFormat::Brevane80Column, FileFormat::CommaDelimited,
                               FileFormat::GeopakDelimited, FileFormat::DelimitedLayout})
        expected += std::string(expected.empty() ? "" : " ") + std::to_string(static_cast<int>(f));
    EXPECT_EQ(split, expected);
}

}  // namespace
}  // namespace tandrel
