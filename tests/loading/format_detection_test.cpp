#include "loading/format_detection.h"

#include <gtest/gtest.h>

#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Columns: number 1-4, description 5-34, X 35-45, Y 46-56, blank, Z 58-65, blank, feature 67-69.
const std::string kBrevaneLine = "0012" + std::string("IRON PIN") + std::string(22, ' ') +
                                 "   5000.123" + "  6000.500 " + " " + " 900.250" + " " + "IP " +
                                 std::string(7, ' ') + "XXXX";

TEST(DetectFileFormat, RulesInOrder) {
    ASSERT_EQ(kBrevaneLine.size(), 80u);
    ASSERT_EQ(kBrevaneLine[41], '.');
    const struct {
        std::string text;
        FileFormat format;
    } cases[] = {
        {"", FileFormat::Unrecognized},
        {"$ header\r\n\r\n$ more\r\n", FileFormat::Unrecognized},
        {"$ a\n\n$b\nPN:1001\n", FileFormat::SdmsPoints},
        {"AC:SS\r\n", FileFormat::SdmsPoints},
        {"   GEOPAK copyright 2011, listing\n", FileFormat::GeopakPrintPoints},
        {kBrevaneLine + "\r\n", FileFormat::Brevane80Column},
        {kBrevaneLine.substr(0, 79) + "\r\n", FileFormat::Unrecognized},
        {"just some words\n", FileFormat::Unrecognized},
        {"   \n101,1,2,3\n", FileFormat::Unrecognized},  // a line of blanks is a data line
        {"101,5000.0,6000.0,900.0;iron pin\n", FileFormat::GeopakDelimited},
        {"101,5000.0,6000.0,900.0;a/b\n", FileFormat::GeopakDelimited},
        {"101,5000.0,6000.0,900.0,IRON PIN\n", FileFormat::CommaDelimited},
    };
    for (const auto& c : cases) {
        Session session = test::DefaultSession();
        test::ScriptedPrompts prompts;
        EXPECT_EQ(DetectFormatOfText(session, prompts, c.text), c.format) << c.text;
        EXPECT_TRUE(prompts.questions.empty()) << c.text;
    }
}

TEST(DetectFileFormat, BinaryBytesInTheFirst4KAreUnrecognized) {
    const std::string line = "101,5000.0,6000.0,900.0,IRON PIN\r\n";
    const std::string controls(40, '\x01');
    const struct {
        std::string text;
        FileFormat format;
    } cases[] = {
        {line + std::string(1, '\0') + "more", FileFormat::Unrecognized},
        {"\xEF\xBB\xBF" + std::string(1, '\0') + line, FileFormat::Unrecognized},
        // Past the first 4,096 bytes a NUL is not looked at.
        {line + std::string(4096, 'x') + std::string(1, '\0'), FileFormat::CommaDelimited},
        // More than a tenth control bytes: 40 of 74.
        {line + controls, FileFormat::Unrecognized},
        // A tenth or fewer: 3 of 37.
        {line + "\x01\x02\x7f", FileFormat::CommaDelimited},
        // Tab, CR, LF, form feed, 1A and 8-bit letters are text.
        {line + "\t\t\f\x1a\x1a\x1a\x1a\xe9\xe9\xe9\xe9\xe9\xe9\r\n", FileFormat::CommaDelimited},
    };
    for (const auto& c : cases) {
        Session session = test::DefaultSession();
        test::ScriptedPrompts prompts;
        EXPECT_EQ(DetectFormatOfText(session, prompts, c.text), c.format) << c.text.size();
        EXPECT_TRUE(prompts.questions.empty());
    }
}

TEST(DetectFileFormat, SlashAsksWhetherItIsAGeopakDelimiter) {
    const std::string line = "101,5000.0,6000.0,900.0/iron pin\n";
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(DetectFormatOfText(session, prompts, line), FileFormat::GeopakDelimited);
    EXPECT_EQ(session.GeopakDelimiter, '/');
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].title, "File Format");
    EXPECT_EQ(prompts.questions[0].text,
              "This appears to be a comma-delimited Geopak file\r\nusing '/' as the comment "
              "delimiter.\r\n\r\nIs this correct?");

    EXPECT_EQ(DetectFormatOfText(session, prompts, line), FileFormat::CommaDelimited);
    // Semicolon files put the delimiter back.
    EXPECT_EQ(DetectFormatOfText(session, prompts, "1,2,3;x"), FileFormat::GeopakDelimited);
    EXPECT_EQ(session.GeopakDelimiter, ';');
}

TEST(DetectFileFormat, FilesThatCannotBeOpened) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    EXPECT_EQ(DetectFileFormat(session, prompts, (dir.path() / "missing.txt").string()),
              FileFormat::CannotOpen);
    EXPECT_EQ(DetectFileFormat(session, prompts, dir.path().string()), FileFormat::CannotOpen);
    EXPECT_EQ(DetectFileFormat(session, prompts, dir.Write("a.csv", "1,2,3,4\n")),
              FileFormat::CommaDelimited);
}

}  // namespace
}  // namespace tandrel
