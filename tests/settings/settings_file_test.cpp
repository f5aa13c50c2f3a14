/*
 * Checks the settings file in both directions. ReadSettings parses key=value lines into a Session
 * and keeps the defaults for anything missing or unusable. SettingsText and WriteSettings write
 * thirty lines in fixed sections from the SettingsSources that SourcesFromSession builds, plus a
 * [LAYOUT] section when a point file layout is set. ReadSettingsOrTell tells through prompts
 * whether a file was read, missing, unreadable or refused, and warns about parts it could not use.
 * Many tests write text, read it back and compare, so a change to either side shows up as a
 * mismatch.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/text.h"
#include "loading/crs_conversion.h"
#include "support/proj_reference.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

class SettingsFile : public ::testing::Test {
  protected:
    // The file is written into the temporary folder and read into a fresh default session; the
    // result of ReadSettings is ignored here.
    Session Read(const std::string& content) {
        Session s = test::DefaultSession();
        ReadSettings(s, dir.Write("Tandrel.ini", content));
        return s;
    }
    test::TempDir dir;
};

TEST_F(SettingsFile, MissingEmptyAndGarbledFilesKeepTheDefaults) {
    Session s = test::DefaultSession();
    // A missing file gives false and leaves the session as it was.
    EXPECT_FALSE(ReadSettings(s, (dir.path() / "none.ini").string()));
    const SessionOptions defaults = test::DefaultSession().Options;
    // The second text is given an explicit length of 11 so its leading NUL byte is kept. None of
    // the three texts holds a usable key, so every checked field keeps its default.
    for (const std::string& content : {std::string(), std::string("\0\x01=\xff\n==\n[X]", 11),
                                       std::string("garbage without equals\r\n")}) {
        const Session r = Read(content);
        EXPECT_EQ(r.Options.HorLimit, defaults.HorLimit);
        EXPECT_EQ(r.Options.Detailed, defaults.Detailed);
        EXPECT_EQ(r.HeaderInfo.THNumber, "");
    }
}

// A CRS given as WKT text spans lines: it is written on one line, so it is read back whole and no
// text inside it (a name carrying "[REPORT] HorLimit=99") is read as a setting.
TEST_F(SettingsFile, ACoordinateSystemWrittenOverLinesIsSavedOnOne) {
    std::string wkt = test::Wkt2Of("EPSG:25833");
    // Without its identifier the text is kept as given, not as its code.
    wkt.erase(wkt.rfind(",\n    ID["));
    wkt += "]";
    const std::string name = "\"ETRS89 / UTM zone 33N";
    ASSERT_NE(wkt.find(name), std::string::npos);
    // The line break and a "[REPORT] HorLimit=99" line go inside the quoted name, so the system
    // text holds line breaks, as the next assertion confirms.
    wkt.insert(wkt.find(name) + name.size(), "\r\n[REPORT]\r\n  HorLimit=99\r\n");
    Session s = test::DefaultSession();
    std::string problem, warning;
    ASSERT_TRUE(ChooseTargetCrs(s, wkt, problem, warning)) << problem;
    ASSERT_NE(s.Options.Crs.find('\n'), std::string::npos);
    const std::string text = SettingsText(s, SourcesFromSession(s));
    // The written text must not give the inserted key a line of its own, or reading would take it
    // as a setting.
    EXPECT_EQ(text.find("\n  HorLimit=99"), std::string::npos) << text;

    const Session r = Read(text);
    EXPECT_EQ(r.Options.HorLimit, test::DefaultSession().Options.HorLimit);
    // Each CR and each LF becomes one blank, so a CR LF pair reads back as two blanks.
    std::string oneLine = s.Options.Crs;
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    EXPECT_EQ(r.Options.Crs, oneLine);
    // The file also brings back metric units rather than the English default.
    EXPECT_FALSE(r.Options.EnglishUnits);
}

TEST_F(SettingsFile, TheTwoFamiliesOfBooleans) {
    const Session s = Read(
        "  IncStats=no\r\n  DoCtlPts=yes\r\n  BriefRpt=\r\n  PhotoRpt=NO\r\n"
        "  ModifyDP=YES\r\n  FileList=NO\r\n  SortByPN=maybe\r\n");
    // Two families of booleans. IncStats, BriefRpt, SortByPN and FileList are on unless the value
    // is exactly "NO", so "no", an empty value and "maybe" all count as yes. DoCtlPts and ModifyDP
    // are on only for exactly "YES", so "yes" leaves control off. PhotoRpt's "NO" fits either
    // family.
    EXPECT_TRUE(s.Options.IncStats);
    EXPECT_EQ(s.Options.AnalysisMode, AnalysisMode::FieldShotsOnly);
    EXPECT_FALSE(s.Options.Detailed);
    EXPECT_FALSE(s.Options.Photo);
    EXPECT_TRUE(s.Options.ModifyDP);
    EXPECT_FALSE(s.HeaderInfo.FileList);
    EXPECT_TRUE(s.Options.SortByPN);
}

TEST_F(SettingsFile, KeysAreExactAndTheLastOneWins) {
    const Session s = Read(
        "IncStats =NO\nincstats=NO\nTHNumber=first\n[OPTION]\nTHNumber=  a=b  \n"
        "DefUnits=METRIC\nUnitConv=NEVER\nComments=\tTabbed\t \n");
    // "IncStats " with a blank and the lower-case "incstats" are not the key, so IncStats keeps
    // its default. The last THNumber wins even under [OPTION], and only the first "=" splits,
    // leaving "a=b". Blanks are trimmed but tabs stay, as Comments shows.
    EXPECT_TRUE(s.Options.IncStats);
    EXPECT_EQ(s.HeaderInfo.THNumber, "a=b");
    EXPECT_FALSE(s.Options.EnglishUnits);
    EXPECT_EQ(UnitLetter(s.Options), 'm');
    EXPECT_EQ(s.Options.ConversionPolicy, ConversionPolicy::Never);
    EXPECT_EQ(s.HeaderInfo.Comments, "\tTabbed\t");
}

TEST_F(SettingsFile, NumbersAndLimits) {
    const struct {
        std::string line;
        double hor;
        int hdec, xdec;
    } cases[] = {
        {"HorLimit=0.25\nHDecimal=2.5\nXDecimal=3.6", 0.25, 2, 4},
        {"HorLimit=0\nHDecimal=3.5\nXDecimal=12", 0.15, 4, 9},
        {"HorLimit=-1\nHDecimal=0\nXDecimal=-2", 0.15, 1, 0},
        {"HorLimit=1,5\nHDecimal=x\nXDecimal=", 1, 1, 0},
    };
    for (const auto& c : cases) {
        const Session s = Read(c.line);
        EXPECT_EQ(s.Options.HorLimit, c.hor) << c.line;
        EXPECT_EQ(s.Options.HDecimal, c.hdec) << c.line;
        EXPECT_EQ(s.Options.XDecimal, c.xdec) << c.line;
    }
}

TEST_F(SettingsFile, WritesThirtyLinesInOrder) {
    Session s = test::DefaultSession();
    SettingsSources sources = SourcesFromSession(s);
    sources.headerTexts.Comments = "  Rim = top  ";
    // The thirty lines are four headings and 26 keys; Comments is trimmed of its outer blanks, and
    // the limits are written with three decimals.
    const std::string expected =
        "[HEADER]\r\n  THNumber=\r\n  SPNumber=\r\n  HorDatum=\r\n  VerDatum=\r\n  CoordSys=\r\n"
        "  Comments=Rim = top\r\n  FileList=YES\r\n[OPTION]\r\n  DoCtlPts=NO\r\n"
        "  DefUnits=ENGLISH\r\n  SortByPN=YES\r\n  UnitConv=CONFIRM\r\n[REPORT]\r\n"
        "  ModifyDP=NO\r\n  HDecimal=3\r\n  VDecimal=3\r\n  BriefRpt=NO\r\n  PhotoRpt=NO\r\n"
        "  IncStats=YES\r\n  IncPStat=NO\r\n  RptMaxSp=NO\r\n  IncLimit=NO\r\n"
        "  HorLimit=0.150\r\n  VerLimit=0.100\r\n[EXPORT]\r\n  ExpDecPl=NO\r\n  XDecimal=3\r\n"
        "  ExcStubZ=NO\r\n  ExcOverZ=NO\r\n";
    EXPECT_EQ(SettingsText(s, sources), expected);
}

TEST_F(SettingsFile, LimitsRule) {
    Session s = test::DefaultSession();
    s.Options.IncLimit = true;
    SettingsSources sources = SourcesFromSession(s);
    sources.horLimitText = " 0.200";
    sources.verLimitText = "abc";
    // With limits checked, the box texts are written as typed, even a leading blank or "abc".
    std::string text = SettingsText(s, sources);
    EXPECT_NE(text.find("  IncLimit=YES\r\n  HorLimit= 0.200\r\n  VerLimit=abc\r\n"),
              std::string::npos);

    s.Options.Photo = true;  // the boxes show photo limits, which are never saved
    sources.horLimitText = "0.25";
    // In photo mode IncLimit is written NO, and the limits come from the session, not from the
    // boxes.
    text = SettingsText(s, sources);
    EXPECT_NE(text.find("  IncLimit=NO\r\n  HorLimit=0.150\r\n  VerLimit=0.100\r\n"),
              std::string::npos);
}

TEST_F(SettingsFile, ByteOrderMarkIsSkipped) {
    // The mark is skipped whether or not blanks follow it.
    const Session s = Read("\xEF\xBB\xBF  THNumber=2611\r\n  DoCtlPts=YES\r\n");
    EXPECT_EQ(s.HeaderInfo.THNumber, "2611");
    EXPECT_EQ(s.Options.AnalysisMode, AnalysisMode::FieldVsControl);
    EXPECT_EQ(Read("\xEF\xBB\xBFTHNumber=7\r\n").HeaderInfo.THNumber, "7");
}

// A line break typed into a header box is one blank, so each key stays on one line.
TEST_F(SettingsFile, HeaderLineBreaksAreOneBlank) {
    Session s = test::DefaultSession();
    SettingsSources sources = SourcesFromSession(s);
    sources.headerTexts.Comments = "North\r\nRidge\nLot\r4\n";
    sources.headerTexts.CoordSys = " \nZone 5";
    const std::string text = SettingsText(s, sources);
    // The blank-only start of CoordSys and the break at the end of Comments are trimmed, and the
    // file read back gives the same joined text.
    EXPECT_NE(text.find("\r\n  CoordSys=Zone 5\r\n  Comments=North Ridge Lot 4\r\n"),
              std::string::npos)
        << text;
    const std::string path = (dir.path() / "lines.ini").string();
    std::string reason;
    ASSERT_TRUE(WriteSettings(s, sources, path, reason)) << reason;
    Session back = test::DefaultSession();
    ASSERT_TRUE(ReadSettings(back, path));
    EXPECT_EQ(back.HeaderInfo.Comments, "North Ridge Lot 4");
}

// Saved without touching the limit boxes, the limits are written as the boxes show them.
TEST_F(SettingsFile, UntouchedLimitBoxesAreFreeFormat) {
    Session s = test::DefaultSession();
    s.Options.IncLimit = true;
    s.Options.HorLimit = 0.15;
    s.Options.VerLimit = 0.12345678;
    s.Last.HorDecimals = 4;
    const SettingsSources sources = SourcesFromSession(s);
    // An untouched box shows at most six decimals with trailing zeros dropped: 0.15 stays "0.15",
    // 0.12345678 becomes "0.123457", and HorDecimals of 4 adds no padding.
    EXPECT_EQ(sources.horLimitText, "0.15");
    EXPECT_EQ(sources.verLimitText, "0.123457");
}

// A limit too small for the decimals it is shown or kept with is in general form, so the file
// written from it reads back as that limit, not as a zero limit (which keeps the default).
TEST_F(SettingsFile, LimitsTooSmallForTheirDecimalsKeepTheirValue) {
    // Each limit must read back exactly equal and be written again as the same text; values near
    // 1E-45 need the general form to carry enough digits.
    for (const bool checked : {true, false})
        for (const double limit : {1E-45, 8.967167258053254E-45, 4E-7, 0.0004, 0.15}) {
            Session s = test::DefaultSession();
            s.Options.IncLimit = checked;  // unchecked, the limit is kept with the report decimals
            s.Options.HorLimit = limit;
            const std::string text = SettingsText(s, SourcesFromSession(s));
            Session again = Read(text);
            EXPECT_EQ(again.Options.HorLimit, limit) << text;
            EXPECT_EQ(SettingsText(again, SourcesFromSession(again)), text);
        }
    Session tiny = test::DefaultSession();
    tiny.Options.HorLimit = 4E-7;
    // At six decimals 4E-7 would show 0.000000, a zero limit, so it is written "4E-07". 0.0000006
    // rounds to 0.000001, which is not zero, so it stays fixed.
    EXPECT_EQ(SourcesFromSession(tiny).horLimitText, "4E-07");
    tiny.Options.HorLimit = 0.0000006;
    EXPECT_EQ(SourcesFromSession(tiny).horLimitText, "0.000001");
}

TEST_F(SettingsFile, RoundTrip) {
    Session s = test::DefaultSession();
    SessionOptions& o = s.Options;
    o.AnalysisMode = AnalysisMode::FieldVsControl;
    SelectUnits(s, false);
    o.SortByPN = false;
    o.ConversionPolicy = ConversionPolicy::Always;
    o.ModifyDP = true;
    o.HDecimal = 4;
    o.VDecimal = 2;
    o.Detailed = false;
    o.IncStats = false;
    o.IncPStat = true;
    o.RptMaxSp = true;
    o.IncLimit = true;
    o.HorLimit = 0.2;
    o.VerLimit = 0.05;
    o.ExpDecPl = true;
    o.XDecimal = 0;
    o.ExcStubZ = true;
    o.ExcOverZ = true;
    // Each option is set away from its default, so comparing the full written texts covers every
    // key; "Desc = x" checks that only the first "=" on a line splits it.
    s.HeaderInfo = {"T1", "S2", "Desc = x", "NAD83", "NAVD88", "Zone 5", false};
    const std::string path = (dir.path() / "Tandrel.ini").string();
    std::string reason;
    ASSERT_TRUE(WriteSettings(s, SourcesFromSession(s), path, reason)) << reason;

    Session r = test::DefaultSession();
    ASSERT_TRUE(ReadSettings(r, path));
    EXPECT_EQ(SettingsText(r, SourcesFromSession(r)), SettingsText(s, SourcesFromSession(s)));
    EXPECT_EQ(r.Options.HorLimit, 0.2);
    EXPECT_EQ(r.HeaderInfo.Comments, "Desc = x");
    EXPECT_EQ(UnitLetter(r.Options), 'm');
}

TEST_F(SettingsFile, PointFileLayoutKeysComeLast) {
    Session s = test::DefaultSession();
    const std::string without = SettingsText(s, SourcesFromSession(s));
    s.Options.Layout = {"P-NEZD", FieldDelimiter::Tab, DecimalMark::Comma};
    const std::string with = SettingsText(s, SourcesFromSession(s));
    // The layout section comes only after the thirty lines and only when a layout is set, with its
    // keys written in lower-case words.
    EXPECT_EQ(with,
              without + "[LAYOUT]\r\n  Columns=P-NEZD\r\n  FieldSep=tab\r\n  DecMark=comma\r\n");

    const Session back = Read(with);
    EXPECT_EQ(back.Options.Layout, s.Options.Layout);

    s.Options.Layout = {"AUTO"};
    EXPECT_EQ(Read(SettingsText(s, SourcesFromSession(s))).Options.Layout, s.Options.Layout);

    // A file without the keys, or with a columns word that cannot be used, detects formats.
    EXPECT_FALSE(Read(without).Options.Layout.Active());
    const Session garbled = Read("  Columns=PN\r\n  FieldSep=pipes\r\n  DecMark=\r\n");
    EXPECT_FALSE(garbled.Options.Layout.Active());
    EXPECT_EQ(garbled.Options.Layout.Delimiter, FieldDelimiter::Auto);
    // The columns word and the delimiter are read regardless of case, and a missing DecMark leaves
    // that setting at its default.
    EXPECT_EQ(Read("Columns=pnez\r\nFieldSep=Blanks\r\n").Options.Layout,
              (PointFileLayout{"PNEZ", FieldDelimiter::Blanks}));
}

// A layout is used whole or not at all: a key that spoils it is named, and formats are detected.
TEST_F(SettingsFile, AnUnusableLayoutIsToldAndLeftUnset) {
    struct Case {
        std::string content;
        // Only the start of each problem is given; rfind with position 0 matches it as a prefix.
        // Problems come in file order, one per spoiled key.
        std::vector<std::string> problems;  // the start of each
        PointFileLayout layout;
    };
    const std::vector<Case> cases = {
        {"[LAYOUT]\r\n  Columns=PN\r\n  FieldSep=tab\r\n", {"Columns=PN: "}, {}},
        {"[LAYOUT]\r\n  Columns=\r\n", {"Columns=: "}, {}},
        {"[LAYOUT]\r\n  FieldSep=tab\r\n", {"Columns: missing"}, {}},
        {"  FieldSep=tab\r\n", {"Columns: missing"}, {}},
        {"[LAYOUT]\r\n  Columns=PNEZD\r\n  FieldSep=comma\r\n  DecMark=comma\r\n",
         {"FieldSep=comma with DecMark=comma: "},
         {}},
        {"[LAYOUT]\r\n  Columns=PNEZD\r\n  FieldSep=pipes\r\n  DecMark=dot\r\n",
         {"FieldSep=pipes: ", "DecMark=dot: "},
         {}},
        // A heading without its bracket is a stray line, and nothing asks for a layout.
        {"[LAYOUT\r\n  Columns=\r\n", {}, {}},
        {"[LAYOUT]\r\n  Columns=pnezd\r\n", {}, {"PNEZD"}},
        {"[LAYOUT]\r\n  Columns=auto\r\n  FieldSep=comma\r\n  DecMark=point\r\n",
         {},
         {"AUTO", FieldDelimiter::Comma, DecimalMark::Point}},
    };
    for (const Case& c : cases) {
        Session s = test::DefaultSession();
        SettingsReadNotes notes;
        // ReadSettings still succeeds when the layout is refused; the problems go only into notes.
        ASSERT_TRUE(ReadSettings(s, dir.Write("Tandrel.ini", c.content), &notes));
        EXPECT_EQ(s.Options.Layout, c.layout) << c.content;
        ASSERT_EQ(notes.layoutProblems.size(), c.problems.size()) << c.content;
        for (size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_EQ(notes.layoutProblems[i].rfind(c.problems[i], 0), 0u)
                << notes.layoutProblems[i];
    }

    test::ScriptedPrompts prompts;
    Session s = test::DefaultSession();
    const std::string path = dir.Write("Tandrel.ini",
                                       "[LAYOUT]\r\n  Columns=PNEZD\r\n  FieldSep=comma\r\n  "
                                       "DecMark=comma\r\n  DefUnits=METRIC\r\n");
    // The refused layout is shown as one warning naming the file and the problem, and the read
    // still counts as Read.
    EXPECT_EQ(ReadSettingsOrTell(s, path, prompts), SettingsRead::Read);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Warning");
    EXPECT_EQ(prompts.messages[0].text,
              "Point File Layout Not Used From The Settings File:\r\n" + path +
                  "\r\nFieldSep=comma with DecMark=comma: a decimal comma cannot go with the "
                  "comma delimiter\r\nFormats are detected instead.");
    EXPECT_FALSE(s.Options.EnglishUnits);  // the rest of the file is read as ever
}

// The mark after the line end is its own literal because a hex escape would take the following D,
// e and f as more hex digits.
TEST_F(SettingsFile, EveryByteOrderMarkAtTheStartIsSkipped) {
    for (const std::string marks :
         {"\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"}) {
        EXPECT_FALSE(Read(marks + "DefUnits=METRIC\r\n").Options.EnglishUnits) << marks.size();
        EXPECT_EQ(Read(marks + "[LAYOUT]\r\nColumns=PNEZD\r\n").Options.Layout.Columns, "PNEZD");
    }
    // A mark further on is text like any other.
    EXPECT_TRUE(Read("\r\n\xEF\xBB\xBF"
                     "DefUnits=METRIC\r\n")
                    .Options.EnglishUnits);
}

TEST_F(SettingsFile, UnwritablePlacesAreReported) {
    Session s = test::DefaultSession();
    std::string reason;
    EXPECT_FALSE(WriteSettings(s, SourcesFromSession(s),
                               (dir.path() / "no-such-folder" / "Tandrel.ini").string(), reason));
    EXPECT_FALSE(reason.empty());
    // A folder path fails with a fixed reason; for the missing folder, only a non-empty reason is
    // checked.
    EXPECT_FALSE(WriteSettings(s, SourcesFromSession(s), dir.path().string(), reason));
    EXPECT_EQ(reason, "it is a folder, not a file");
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

TEST(SettingsFileReading, UnreadableIsAnErrorMissingIsNot) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session s = test::DefaultSession();
    // A missing file is not an error: no prompt is shown.
    EXPECT_EQ(ReadSettingsOrTell(s, (dir.path() / "none.ini").string(), prompts),
              SettingsRead::Missing);
    EXPECT_TRUE(prompts.messages.empty());

    // A folder, a file the system cannot read (root reads through permission bits, not this),
    // and one without read permission.
    std::vector<std::string> unreadable = {dir.path().string(), "/proc/self/mem"};
    if (geteuid() != 0) {
        unreadable.push_back(dir.Write("locked.ini", "  DefUnits=METRIC\r\n"));
        std::filesystem::permissions(unreadable.back(), std::filesystem::perms::none);
    }
    for (const std::string& path : unreadable) {
        prompts.messages.clear();
        Session r = test::DefaultSession();
        // Each unreadable path gives Failed and exactly one error prompt that starts with the
        // fixed text and the path.
        EXPECT_EQ(ReadSettingsOrTell(r, path, prompts), SettingsRead::Failed) << path;
        ASSERT_EQ(prompts.messages.size(), 1u) << path;
        EXPECT_EQ(prompts.messages[0].title, "Tandrel Error");
        EXPECT_EQ(prompts.messages[0].text.rfind(
                      "Unable To Read The Settings File:\r\n" + path + "\r\n", 0),
                  0u)
            << prompts.messages[0].text;
    }
}

// A system PROJ does not know is a typing error that would take degrees for grid values: an error.
// One PROJ knows but of the wrong kind stays a warning.
TEST(SettingsFileReading, ACoordinateSystemPROJDoesNotKnowIsAnError) {
    test::TempDir dir;
    const struct {
        std::string crs;
        SettingsRead read;
        const char* title;
        std::string told;
    } cases[] = {
        {"  CRS=EPSG:25383x\r\n", SettingsRead::Refused, "Tandrel Error",
         "Unknown Coordinate Reference System In The Settings File:\r\n"},
        {"  SourceCRS=no such datum\r\n", SettingsRead::Refused, "Tandrel Error",
         "Unknown Coordinate Reference System In The Settings File:\r\n"},
        {"  CRS=EPSG:4326\r\n", SettingsRead::Read, "Tandrel Warning",
         "Coordinate Reference System From The Settings File:\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crs);
        test::ScriptedPrompts prompts;
        Session s = test::DefaultSession();
        const std::string path = dir.Write("Tandrel.ini", "[CRS]\r\n" + c.crs);
        // The prompt must begin with its text, the path and the first four characters of the
        // offending line ("CRS=" or "Sour"). An unknown system refuses the whole file, while a
        // known one of the wrong kind only warns.
        EXPECT_EQ(ReadSettingsOrTell(s, path, prompts), c.read);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].title, c.title);
        EXPECT_EQ(
            prompts.messages[0].text.rfind(c.told + path + "\r\n" + Trim(c.crs).substr(0, 4), 0),
            0u)
            << prompts.messages[0].text;
        // Neither a refused system nor one of the wrong kind is kept.
        EXPECT_EQ(s.Options.Crs, "");
    }
}

TEST(SettingsFileReading, HeaderTextsLongerThanTheLimitAreCutWithAWarning) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session s = test::DefaultSession();
    const std::string longText = std::string(250, 'a') + "    bcdefgh";
    const std::string path = dir.Write(
        "Tandrel.ini", "  THNumber=" + longText + "\r\n  Comments=" + std::string(255, 'c') +
                           "\r\n  CoordSys=" + std::string(400, 'p') + "\r\n  DefUnits=METRIC\r\n");
    // The text is cut to 255 characters and then trimmed: 250 "a", four blanks and "b" fill 255,
    // so the four blanks stay inside and "cdefgh" is lost. Comments at exactly 255 is not cut and
    // is not named in the warning.
    EXPECT_EQ(ReadSettingsOrTell(s, path, prompts), SettingsRead::Read);
    // Cut at 255 characters, then trimmed.
    EXPECT_EQ(s.HeaderInfo.THNumber, std::string(250, 'a') + "    b");
    EXPECT_EQ(s.HeaderInfo.Comments, std::string(255, 'c'));
    EXPECT_EQ(s.HeaderInfo.CoordSys, std::string(255, 'p'));
    EXPECT_FALSE(s.Options.EnglishUnits);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Warning");
    EXPECT_NE(prompts.messages[0].text.find(path), std::string::npos);
    // One warning names only the keys that were cut, in the order they appear in the file, and the
    // rest of the file, such as DefUnits, is still read.
    EXPECT_NE(prompts.messages[0].text.find("THNumber, CoordSys: cut to 255"), std::string::npos)
        << prompts.messages[0].text;
}

}  // namespace
}  // namespace tandrel
