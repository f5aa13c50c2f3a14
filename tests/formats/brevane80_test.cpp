/*
 * Tests reading the 80-column Brevane layout, both through a full load into a session and through
 * a collecting sink that records each point and title. The Line helper builds lines in the fixed
 * columns. The texts mix CR LF and LF line ends, and include a header line, a blank line and a
 * line cut short after the X column.
 */
#include "formats/brevane80.h"

#include <gtest/gtest.h>

#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Number 1-4, description 5-34, X 35-45, Y 46-56, blank, Z 58-65, blank, feature 67-69.
std::string Line(const std::string& number, const std::string& description, const std::string& x,
                 const std::string& y, const std::string& z, const std::string& feature) {
    // pad fills with blanks or cuts to exactly n characters, while right expects s to fit within
    // n.
    auto pad = [](const std::string& s, size_t n) {
        return (s + std::string(n, ' ')).substr(0, n);
    };
    auto right = [](const std::string& s, size_t n) { return std::string(n - s.size(), ' ') + s; };
    // 4 + 30 + 11 + 11 + 1 + 8 + 1 + 3 + 7 + 4 columns make the 80 of a line.
    return pad(number, 4) + pad(description, 30) + right(x, 11) + right(y, 11) + " " + right(z, 8) +
           " " + pad(feature, 3) + std::string(7, ' ') + "XXXX";
}

TEST(ReadBrevane80Column, FixedColumns) {
    const std::string first = Line("0012", "IRON PIN", "5000.123", "6000.500", "900.250", "IP");
    ASSERT_EQ(first.size(), 80u);
    const std::string text = "$HEADER  \r\n" + first + "\r\n\r\n" +
                             Line("  13", " FENCE  (c)", "5100.000", "1234567.891", "0.000", "F") +
                             "\r\n" + first.substr(0, 45) + "\r\n";
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    ASSERT_EQ(test::LoadText(session, prompts, dir, "b.dat", text).status, LoadStatus::Loaded);
    // The format is recognised from the text itself, and the header line is kept with its trailing
    // blanks.
    EXPECT_EQ(session.Files.FirstFileFormat, "brevane80");
    EXPECT_EQ(session.Store.Head().RecordText, "$HEADER  ");

    const PointRecord& p12 = test::PointNamed(session, "12");
    // The line cut short after the X column has no usable coordinate.
    EXPECT_EQ(p12.ShotCount, 1);
    EXPECT_EQ(test::FieldShot(session, "12").Description, "IRON PIN" + std::string(22, ' '));
    EXPECT_EQ(test::FieldShot(session, "12").X, 5000.123);
    EXPECT_EQ(test::FieldShot(session, "12").Y, 6000.5);
    EXPECT_EQ(test::FieldShot(session, "12").Z, 900.25);
    // The feature keeps its three columns and the description its thirty, trailing blanks
    // included.
    EXPECT_EQ(p12.FeatureCode, "IP ");
    EXPECT_EQ(p12.RecordText, first);

    const PointRecord& p13 = test::PointNamed(session, "13");
    EXPECT_EQ(test::FieldShot(session, "13").Y, 1234567.891);
    // A Z read as 0.000 gives point 13 no vertical shot.
    EXPECT_EQ(p13.VerShotCount, 0);
}

using test::Collected;
using test::Rec;

TEST(ReadBrevane80Column, IntoASink) {
    const std::string first = Line("0012", "IRON PIN", "5000.123", "6000.500", "900.250", "IP");
    const std::string second = Line("  13", "FENCE", "5100.000", "1234567.891", "0.000", "F");
    const std::string text =
        "$HEADER  \r\n" + first + "\r\n\r\n" + second + "\n" + first.substr(0, 45) + "\r\n";
    test::CollectingSink sink;
    test::ReadText("brevane80", text, sink);
    EXPECT_EQ(sink.Of(Collected::Kind::Record),
              (std::vector<Collected>{
                  Rec(2, "0012", 5000.123, 6000.5, 900.25, "IRON PIN" + std::string(22, ' '), "IP ",
                      first),
                  Rec(4, "13", 5100, 1234567.891, 0, "FENCE" + std::string(25, ' '), "F  ", second),
                  // Cut short after the X column: the rest reads as empty.
                  Rec(5, "0012", 5000.123, 0, 0, "IRON PIN" + std::string(22, ' '), "",
                      first.substr(0, 45)),
              }));
    // The header line is reported once, as a title.
    ASSERT_EQ(sink.Of(Collected::Kind::Title).size(), 1u);
    EXPECT_EQ(sink.Of(Collected::Kind::Title)[0].text, "$HEADER  ");
}

}  // namespace
}  // namespace tandrel
