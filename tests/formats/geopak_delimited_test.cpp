/*
 * Tests the Geopak delimited reader, whose lines carry number, X, Y, Z and feature code separated
 * by commas, then a ';' or '/' delimiter, then a free comment. ExpectLines loads each case through
 * a session, after a first line that makes detection choose this format. Other tests check the
 * list head, the prefix dialog and the records a sink receives for each delimiter.
 */
#include "formats/geopak_delimited.h"

#include <gtest/gtest.h>

#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// One case: the Geopak line, then the X, Y, Z, feature code and comment expected from it.
struct Expected {
    const char* line;
    double x, y, z;
    const char* feature;
    const char* comment;
};

// Each case loads a fresh two-line file, and point "12" on the second line is the one checked.
void ExpectLines(char delimiter, const std::vector<Expected>& cases) {
    for (const auto& c : cases) {
        test::TempDir dir;
        test::ScriptedPrompts prompts;
        // The Yes answers the slash question, which is asked only when the first line holds '/'
        // and not ';'; for ';' the answer goes unused.
        prompts.answers = {Answer::Yes};  // "/" is the Geopak delimiter
        Session session = test::DefaultSession();
        session.Options.ConversionPolicy = ConversionPolicy::Never;
        // A first line with the delimiter makes the file Geopak delimited.
        const std::string text = std::string("1,1,1,1") + delimiter + "x\n" + c.line + "\n";
        test::LoadText(session, prompts, dir, "g.txt", text);
        ASSERT_EQ(session.Files.FirstFileFormat, "geopak") << c.line;
        const PointRecord& p = test::PointNamed(session, "12");
        EXPECT_EQ(test::FieldShot(session, "12").X, c.x) << c.line;
        EXPECT_EQ(test::FieldShot(session, "12").Y, c.y) << c.line;
        EXPECT_EQ(test::FieldShot(session, "12").Z, c.z) << c.line;
        EXPECT_EQ(p.FeatureCode, c.feature) << c.line;
        EXPECT_EQ(test::FieldShot(session, "12").Description, c.comment) << c.line;
        // The point's record text is the whole second line as written, untrimmed.
        EXPECT_EQ(p.RecordText, c.line);
    }
}

TEST(ReadGeopakDelimited, SemicolonLines) {
    ExpectLines(
        ';', {
                 {"12,5000.0,6000.0,900.0,MH;MANHOLE RIM", 5000, 6000, 900, "MH", "MANHOLE RIM"},
                 {"12,5000.0,6000.0,900.0;RIM, NORTH SIDE", 5000, 6000, 900, "", "RIM, NORTH SIDE"},
                 {"12,5000.0,6000.0;RIM", 5000, 6000, 0, "", "RIM"},
                 {"12,5000.0,6000.0", 5000, 6000, 0, "", ""},
                 {" 12 , 5000.5 ,6000, 900 , MH ;  RIM  ", 5000.5, 6000, 900, "MH", "RIM"},
             });
}

TEST(ReadGeopakDelimited, SlashLines) {
    // Only the first '/' splits the line, so "1/2" stays inside the comment.
    ExpectLines('/', {{"12,5000.0,6000.0,900.0,MH/RIM 1/2 N", 5000, 6000, 900, "MH", "RIM 1/2 N"}});
}

TEST(ReadGeopakDelimited, HeaderAndShortLines) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    const std::string text =
        "$ GEOPAK POINTS  \n"
        "12,5000,6000,900;A\n"
        "NOCOMMA\n"
        "PT13,5000\n"
        "14,5100,6100,910;B\n";
    // One prefix dialog is expected, and it is answered with no prefix.
    prompts.prefixes = {std::nullopt};
    ASSERT_EQ(test::LoadText(session, prompts, dir, "g.txt", text).status, LoadStatus::Loaded);
    // The header is kept as read, trailing blanks included.
    EXPECT_EQ(session.Store.Head().RecordText, "$ GEOPAK POINTS  ");
    // Lines with fewer than two commas give no shot, but their numbers are still scanned.
    EXPECT_EQ(session.Store.PointCount(), 2);
    ASSERT_EQ(prompts.prefixDialogs.size(), 1u);
    // The dialog lists the letters found before the digits in point numbers, "NOCOMMA" and "PT"
    // here.
    EXPECT_EQ(prompts.prefixDialogs[0], (std::vector<std::string>{"NOCOMMA", "PT"}));
}

using test::Collected;
using test::Rec;

TEST(ReadGeopakDelimited, IntoASink) {
    const std::string line1 = " 12 , 5000.5 ,6000, 900 , MH /  RIM 1/2  ";
    const std::string text = "$ GEOPAK  \n" + line1 + "\r\nNOCOMMA\r\n\r\nPT13,5000\n";
    const struct {
        char delimiter;
        std::vector<Collected> records;
    } cases[] = {
        {'/',
         {Rec(2, "12", 5000.5, 6000, 900, "RIM 1/2", "MH", line1),
          Rec(3, "NOCOMMA", 0, 0, 0, "", "", "NOCOMMA"),
          Rec(5, "PT13", 5000, 0, 0, "", "", "PT13,5000")}},
        // The other delimiter is part of the values.
        {';',
         {Rec(2, "12", 5000.5, 6000, 900, "", "MH /  RIM 1/2", line1),
          Rec(3, "NOCOMMA", 0, 0, 0, "", "", "NOCOMMA"),
          Rec(5, "PT13", 5000, 0, 0, "", "", "PT13,5000")}},
    };
    for (const auto& c : cases) {
        test::CollectingSink sink;
        ReadSettings settings;
        settings.geopakDelimiter = c.delimiter;
        test::ReadText("geopak", text, sink, settings);
        EXPECT_EQ(sink.Of(Collected::Kind::Record), c.records) << c.delimiter;
        ASSERT_EQ(sink.Of(Collected::Kind::Title).size(), 1u);
        // As read, not trimmed.
        EXPECT_EQ(sink.Of(Collected::Kind::Title)[0].text, "$ GEOPAK  ");
        EXPECT_EQ(sink.Of(Collected::Kind::Title)[0].line, 1);
    }
}

}  // namespace
}  // namespace tandrel
