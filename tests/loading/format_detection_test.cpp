#include "loading/format_detection.h"

#include <gtest/gtest.h>

#include "formats/format_table.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

FormatKey KeyOf(const DetectedFormat& detected) {
    return detected.format ? detected.format->key : FormatKey();
}

// Columns: number 1-4, description 5-34, X 35-45, Y 46-56, blank, Z 58-65, blank, feature 67-69.
const std::string kBrevaneLine = "0012" + std::string("IRON PIN") + std::string(22, ' ') +
                                 "   5000.123" + "  6000.500 " + " " + " 900.250" + " " + "IP " +
                                 std::string(7, ' ') + "XXXX";

TEST(DetectFileFormat, RulesInOrder) {
    ASSERT_EQ(kBrevaneLine.size(), 80u);
    ASSERT_EQ(kBrevaneLine[41], '.');
    const struct {
        std::string text;
        FormatKey format;
    } cases[] = {
        {"", ""},
        {"$ header\r\n\r\n$ more\r\n", ""},
        {"$ a\n\n$b\nPN:1001\n", "sdms"},
        {"AC:SS\r\n", "sdms"},
        {"   GEOPAK copyright 2011, listing\n", "print-points"},
        {kBrevaneLine + "\r\n", "brevane80"},
        {kBrevaneLine.substr(0, 79) + "\r\n", ""},
        {"just some words\n", ""},
        {"   \n101,1,2,3\n", ""},  // a line of blanks is a data line
        {"101,5000.0,6000.0,900.0;iron pin\n", "geopak"},
        {"101,5000.0,6000.0,900.0;a/b\n", "geopak"},
        {"101,5000.0,6000.0,900.0,IRON PIN\n", "comma"},
        // An XML document is LandXML by its root element, after a declaration and comments.
        {"\xEF\xBB\xBF  \r\n<?xml version=\"1.0\"?>\r\n<!-- a, b -->\r\n<LandXML version=\"1.2\">",
         "landxml"},
        {"<lx:LandXML xmlns:lx=\"http://www.landxml.org/schema/LandXML-1.1\"/>", "landxml"},
        {"<?xml version=\"1.0\"?>\n<Survey a=\"1,2\">\n", ""},
        {"<LandXMLish/>\n", ""},
        // GSI: a first data line of words opening with a point number word.
        {"110001+00000101 81..00+01000000 82..00+02000000 \r\n", "gsi"},
        {"*110001+0000000000000101 81..00+0000000001000000\r\n", "gsi"},
        {"110001+00000101 81..00+0100000 \r\n", ""},
        {"210001+00000101 81..00+01000000\r\n", ""},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompts prompts;
        EXPECT_EQ(KeyOf(DetectFormatOfText(prompts, c.text)), c.format) << c.text;
        EXPECT_TRUE(prompts.questions.empty()) << c.text;
    }
}

TEST(DetectFileFormat, BinaryBytesInTheFirst4KAreUnrecognized) {
    const std::string line = "101,5000.0,6000.0,900.0,IRON PIN\r\n";
    const std::string controls(40, '\x01');
    const struct {
        std::string text;
        FormatKey format;
    } cases[] = {
        {line + std::string(1, '\0') + "more", ""},
        {"\xEF\xBB\xBF" + std::string(1, '\0') + line, ""},
        // Past the first 4,096 bytes a NUL is not looked at.
        {line + std::string(4096, 'x') + std::string(1, '\0'), "comma"},
        // More than a tenth control bytes: 40 of 74.
        {line + controls, ""},
        // A tenth or fewer: 3 of 37.
        {line + "\x01\x02\x7f", "comma"},
        // Tab, CR, LF, form feed, 1A and 8-bit letters are text.
        {line + "\t\t\f\x1a\x1a\x1a\x1a\xe9\xe9\xe9\xe9\xe9\xe9\r\n", "comma"},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompts prompts;
        EXPECT_EQ(KeyOf(DetectFormatOfText(prompts, c.text)), c.format) << c.text.size();
        EXPECT_TRUE(prompts.questions.empty());
    }
}

TEST(DetectFileFormat, SlashAsksWhetherItIsAGeopakDelimiter) {
    const std::string line = "101,5000.0,6000.0,900.0/iron pin\n";
    test::ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes, Answer::No};
    const DetectedFormat slash = DetectFormatOfText(prompts, line);
    EXPECT_EQ(KeyOf(slash), "geopak");
    EXPECT_EQ(slash.settings.geopakDelimiter, '/');
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].title, "File Format");
    EXPECT_EQ(prompts.questions[0].text,
              "This appears to be a comma-delimited Geopak file\r\nusing '/' as the comment "
              "delimiter.\r\n\r\nIs this correct?");

    EXPECT_EQ(KeyOf(DetectFormatOfText(prompts, line)), "comma");
    // Semicolon files read with their own delimiter, whatever an earlier file used.
    const DetectedFormat semicolon = DetectFormatOfText(prompts, "1,2,3;x");
    EXPECT_EQ(KeyOf(semicolon), "geopak");
    EXPECT_EQ(semicolon.settings.geopakDelimiter, ';');
}

TEST(DetectFileFormat, FilesThatCannotBeOpened) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    EXPECT_FALSE(DetectFileFormat(prompts, (dir.path() / "missing.txt").string()));
    EXPECT_FALSE(DetectFileFormat(prompts, dir.path().string()));
    const auto csv = DetectFileFormat(prompts, dir.Write("a.csv", "1,2,3,4\n"));
    ASSERT_TRUE(csv);
    EXPECT_EQ(KeyOf(*csv), "comma");
}

}  // namespace
}  // namespace tandrel
