/*
 * Tests ExportPoints over each export format: comma, Geopak delimited, Geopak COGO input, SDMS,
 * the 80-column Brevane layout, and LandXML in the round trip. The fixture files shots in a
 * session and then sets the computation's per-point figures by hand, so each case controls the
 * reference coordinates, shot counts and over-limit flags. Other cases load files and run
 * RunComputation instead. Exported writes one file in a temporary folder and returns its bytes.
 * The dialog title and default-name helpers are checked too.
 */
#include "export/export_points.h"

#include <gtest/gtest.h>

#include "report/computation.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

class Export : public ::testing::Test {
  protected:
    // Every test starts with ExpDecPl on and XDecimal at 3, so coordinates print with three
    // decimals unless the test changes them.
    Export() {
        session.Options.ExpDecPl = true;
        session.Options.XDecimal = 3;
    }
    // A point as a computation leaves it: one shot (or a control) filed, and the results of the
    // computation (reference, counts, flags) set as given.
    PointFigures& Point(const std::string& number, double x, double y, double z,
                        const std::string& description = "", const std::string& feature = "",
                        int horShots = 2, int verShots = 1, bool control = false) {
        // A shot is filed at 1 wherever the given x or y is zero or less, while the reference
        // keeps the value as given. This lets a zero reference coordinate reach the export.
        if (control)
            test::ControlShot(session, number, x > 0 ? x : 1, y > 0 ? y : 1, z, description);
        else
            test::Shot(session, number, x > 0 ? x : 1, y > 0 ? y : 1, z, description, feature);
        // The figures go to index PointCount, so the point just filed is taken to be the last one
        // in the store.
        return Results(session.Store.PointCount(), {x, y, z}, horShots, verShots);
    }
    PointFigures& Results(int32_t index, PointReference reference, int horShots, int verShots) {
        // Each call takes the list order again and resizes Figures to one more than the point
        // count, so the newest index fits and earlier points keep their figures.
        session.Last.ComputedOrder = session.Store.ListOrder();
        session.Last.Figures.resize(static_cast<size_t>(session.Store.PointCount()) + 1);
        PointFigures& f = session.Last.Figures[static_cast<size_t>(index)];
        f.reference = reference;
        // The shot count is copied from the store, while the horizontal and vertical counts are
        // set as given; later tests rely on those counts.
        f.shots = session.Store[index].ShotCount;
        f.horShots = horShots;
        f.verShots = verShots;
        return f;
    }
    void Compute() { RunComputation(session, prompts, ""); }
    std::string Exported(std::string_view format) {
        const std::string path = (dir.path() / "out.txt").string();
        // A failed export is flagged, but the file is still read so the comparison can report what
        // was there.
        EXPECT_TRUE(ExportPoints(session, prompts, format, path));
        return test::ReadBytes(path);
    }
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
};

TEST_F(Export, CommaDelimited) {
    Point("101", 5000.1234, 6000.9, 0, "IP");
    Point("102", 0, 0, 900.5);
    // 5000.1234 becomes "5000.123" and 6000.9 becomes "6000.900". A zero Z leaves its field empty,
    // while zero X and Y are written as six blanks.
    EXPECT_EQ(Exported("comma"), "101,5000.123,6000.900,,IP\r\n102,      ,      ,900.500\r\n");
    // With ExpDecPl off the free text appears: 1234.5 stays "1234.5" and 1234 gets "1234.0", as
    // FormatValue gives with decimals 255.
    session.Options.ExpDecPl = false;
    session.Last.Figures[1].reference.X = 1234.5;
    session.Last.Figures[1].reference.Y = 1234;
    EXPECT_EQ(Exported("comma").substr(0, 22), "101,1234.5,1234.0,,IP\r");
}

// The header text and the point's extra record text are written only when the first loaded file
// was comma-delimited; once it is geopak, both are dropped.
TEST_F(Export, CommaDelimitedHeaderAndRecordTextOnlyAfterACommaFirstFile) {
    session.Files.FirstFileFormat = "comma";
    session.Store.Head().RecordText = "$ second header";
    Point("104", 5000, 6000, 900, "desc", "FC");
    session.Store[1].RecordText = "extra,more";
    EXPECT_EQ(Exported("comma"),
              "$ second header\r\n104,5000.000,6000.000,900.000,desc,FC,extra,more\r\n");
    session.Files.FirstFileFormat = "geopak";
    EXPECT_EQ(Exported("comma"), "104,5000.000,6000.000,900.000,desc,FC\r\n");
}

TEST_F(Export, GeopakDelimited) {
    session.Last.LimitTag = "CLSR>0.15";
    Point("12", 5000, 6000, 900, "RIM", "MH");
    Point("13", 5000, 6000, 900);
    // An over-limit point has the limit tag after its description, separated by a blank, or the
    // tag alone when there is no description. Its line also has one comma fewer than those of the
    // other points.
    Point("14", 5000, 6000, 900, "RIM").horOverLimit = true;
    Point("15", 5000, 6000, 900).horOverLimit = true;
    Point("16", 5000, 6000, 900, "RIM", "MH", 2, 1);
    // Each point here has one vertical shot, and with ExcStubZ on every Z comes out empty; with it
    // off, point 12 shows 900.000.
    session.Options.ExcStubZ = true;
    EXPECT_EQ(Exported("geopak-semicolon"),
              "12,5000.000,6000.000,,MH;RIM\r\n"
              "13,5000.000,6000.000,,;\r\n"
              "14,5000.000,6000.000,;RIM CLSR>0.15\r\n"
              "15,5000.000,6000.000,;CLSR>0.15\r\n"
              "16,5000.000,6000.000,,MH;RIM\r\n");
    session.Options.ExcStubZ = false;
    // The slash variant puts a '/' between the feature and the description.
    EXPECT_EQ(Exported("geopak-slash").substr(0, 36), "12,5000.000,6000.000,900.000,MH/RIM\r");
}

TEST_F(Export, GeopakCogoInput) {
    Point("12", 5000.1234, 6000.5, 900.25, "RIM", "MH");
    Point("13", 5000, 6000, 0, "", "", 1, 0);
    Point("14", 5000, 6000, 900, "MON", "", 2, 1, true);
    // N comes before E in this format, and the file always ends with "$ END". Point 13, with one
    // horizontal and no vertical shot, has no EL and is described "SNGL STB". The control point's
    // description gets " CNTRL PT" appended.
    EXPECT_EQ(Exported("cogo-ne"),
              "STO POI 12  N 6000.500  E 5000.123  EL 900.250  FEA MH  DES \"RIM\"\r\n"
              "STO POI 13  N 6000.000  E 5000.000  DES \"SNGL STB\"\r\n"
              "STO POI 14  N 6000.000  E 5000.000  EL 900.000  DES \"MON CNTRL PT\"\r\n"
              "$ END\r\n");
    EXPECT_EQ(Exported("cogo-xy").substr(0, 67),
              "STO POI 12  X 5000.123  Y 6000.500  EL 900.250  FEA MH  DES \"RIM\"\r\n");
}

// Even an empty store writes the closing "$ END" line.
TEST_F(Export, EmptyStoreGivesOnlyTheEnd) {
    EXPECT_EQ(Exported("cogo-ne"), "$ END\r\n");
}

TEST_F(Export, SdmsNewRecords) {
    session.Last.LimitTag = "CLSR>0.15";
    Point("12", 5000.1, 6000.2, 900.3, "RIM", "MH", 2, 1).horOverLimit = true;
    Point("13", 5100, 6100, 0, "", "", 0, 0, true);
    Point("14", 5200, 6200, 920, "", "", 1, 3);
    // Point 12 has two horizontal shots and gets XX/YY, while the single and control points get
    // XC/YC. Point 14 has three vertical shots and gets ZZ, point 12 has one and gets ZC, and the
    // control point has none and gets no Z. CM carries the limit tag, "CNTRL PT" or "SNGL STB".
    EXPECT_EQ(Exported("sdms"),
              "AC:SS\r\nPN:12\r\nXX:5000.100\r\nYY:6000.200\r\nCM:CLSR>0.15\r\nZC:900.300\r\n"
              "FE:MH\r\nPD:RIM\r\n"
              "AC:SS\r\nPN:13\r\nXC:5100.000\r\nYC:6100.000\r\nCM:CNTRL PT\r\n"
              "AC:SS\r\nPN:14\r\nXC:5200.000\r\nYC:6200.000\r\nCM:SNGL STB\r\nZZ:920.000\r\n");
}

TEST_F(Export, SdmsRecordsReadBackAreUpdated) {
    // The three records for 1001 become one point, written once with XX/YY/ZZ and the means
    // 5000.2, 6000.2 and 900.2. The single record for 1002 comes back byte for byte, its XX and
    // late XC included, and the JN line is kept.
    test::LoadText(session, prompts, dir, "in.sdm",
                   "JN:JOB\r\nAC:SS\r\nPN:1001\r\nXC:5000.1\r\nYC:6000.1\r\nZC:900.1\r\nFE:MH\r\n"
                   "PD:RIM\r\nAC:SS\r\nPN:1001\r\nXC:5000.2\r\nYC:6000.2\r\nZC:900.2\r\n"
                   "AC:SS\r\nPN:1001\r\nXC:5000.3\r\nYC:6000.3\r\nZC:900.3\r\n"
                   "AC:SS\r\nPN:1002\r\nXX:5100\r\nYC:6100\r\nZC:910\r\nXC:5100.5\r\n");
    RunComputation(session, prompts, "");
    session.Options.ExcStubZ = true;  // a single-shot record is written back as read anyway
    EXPECT_EQ(Exported("sdms"),
              "JN:JOB\r\n"
              "AC:SS\r\nPN:1001\r\nXX:5000.200\r\nYY:6000.200\r\nZZ:900.200\r\nFE:MH\r\nPD:RIM\r\n"
              "AC:SS\r\nPN:1002\r\nXX:5100\r\nYC:6100\r\nZC:910\r\nXC:5100.5\r\n");
}

std::string BrevaneLine(const std::string& head, const std::string& x, const std::string& y,
                        const std::string& z, const std::string& tail) {
    // The parts are only joined, so the expected lines below can be read field by field.
    return head + x + y + z + tail;
}

TEST_F(Export, Brevane80ColumnNewLines) {
    Point("12", 5000.1234, 6000.5, 900.25, "IRON PIN", "IP");
    Point("PT1234", 5000, 1234567.891, 0, "", "", 1, 0);
    session.Options.XDecimal = 4;  // the layout still shows three
    // "12" is zero-filled to "0012", and point 12, with two shots, gets "(c)" in the last three
    // description columns. "PT1234" loses its letters and becomes "1234", with no mark. Its Z of 0
    // is written as "0.000", not left blank. Its Y of 1234567.891 fills all 11 columns.
    const std::string expected =
        BrevaneLine("0012IRON PIN" + std::string(19, ' ') + "(c)", "   5000.123", "  6000.500  ",
                    " 900.250 ", "IP " + std::string(7, ' ') + "XXXX") +
        "\r\n" +
        BrevaneLine("1234" + std::string(30, ' '), "   5000.000", "1234567.891 ", "   0.000 ",
                    std::string(10, ' ') + "XXXX") +
        "\r\n";
    EXPECT_EQ(Exported("brevane80"), expected);
    // The renamed number gives exactly one warning and nothing else.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Warning");
    EXPECT_NE(prompts.messages[0].text.find("PT1234 written as 1234"), std::string::npos);
}

TEST_F(Export, Brevane80ColumnEmptyNumberIsZeroFilled) {
    // "000" in a field file is the empty point number; its line keeps all 80 columns.
    Point("000", 5000, 6000, 900);
    const std::string text = Exported("brevane80");
    EXPECT_EQ(text.substr(0, 4), "0000");
    // 82 bytes are the 80 columns and CR LF.
    EXPECT_EQ(text.size(), 82u);
}

TEST_F(Export, Brevane80ColumnRewritesLinesItRead) {
    const std::string read = "0012FENCE" + std::string(25, ' ') + "   5000.111" + "  6000.222  " +
                             " 900.100" + " " + "IP " + std::string(7, ' ') + "XXXX";
    ASSERT_EQ(read.size(), 80u);
    // The second line holds only a point number.
    test::LoadText(session, prompts, dir, "in.dat", read + "\r\n0013" + "\r\n");
    // A control elevation of 901 makes the rewritten Z "901.000" and the mark "(@)".
    test::ControlShot(session, "12", 0, 0, 901);  // a control elevation
    Compute();
    // The reference X is changed, yet the written X stays as read, because the point has a single
    // horizontal shot.
    session.Last.Figures[1].reference.X = 5001;
    session.Options.ExpDecPl = false;
    const std::string written = Exported("brevane80");
    // A single horizontal shot keeps its X and Y text; elevation and mark are rewritten.
    EXPECT_EQ(written, read.substr(0, 31) + "(@)" + read.substr(34, 23) + " 901.000 " +
                           read.substr(66) + "\r\n");
}

TEST_F(Export, Brevane80ColumnExclusionAndRefusal) {
    session.Options.ExcStubZ = true;
    Point("7", 5000, 6000, 900, "", "", 1, 1);
    // Offset 57 with 9 characters is the Z field and the blank after it; for a point with one
    // vertical shot under ExcStubZ, all of it is blank.
    EXPECT_EQ(Exported("brevane80").substr(57, 9), std::string(9, ' '));

    const std::string path = dir.Write("keep.dat", "OLD");
    // 12345678.9 at three decimals is 12 characters, one more than the X field, so the whole
    // export is refused and the earlier file keeps "OLD".
    Point("8", 12345678.9, 6000, 900);
    EXPECT_FALSE(ExportPoints(session, prompts, "brevane80", path));
    EXPECT_EQ(test::ReadBytes(path), "OLD");
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().title, "Tandrel Error");
    EXPECT_NE(prompts.messages.back().text.find("Point 8: the value 12345678.900"),
              std::string::npos);
}

// Every written field is checked against the width it is really written in: Y is right-aligned
// in 10 columns up to 999999.995, where rounding to fewer decimals can make it 11 characters.
TEST_F(Export, Brevane80ColumnChecksEachFieldInItsOwnWidth) {
    struct Case {
        double y;
        uint8_t decimals;
        std::string columns;  // columns 46 to 57 as written; empty: refused
    };
    // The field width comes from the value and the check from the rounded text. 999999.51 at 0
    // decimals prints as "1000000.000", 11 characters, but the value is not beyond 999999.995, so
    // it has 10 columns and is refused. 999999.996 at 2 decimals prints the same, but as a value
    // beyond 999999.995 it has 11 columns and passes.
    const Case cases[] = {
        {999999.60, 0, ""},
        {999999.51, 0, ""},
        {999999.96, 1, ""},
        {99999999.5, 0, ""},
        {999999.994, 2, "999999.990  "},
        {999999.49, 0, "999999.000  "},
        {999999.995, 3, "999999.995  "},
        {1000000.4, 0, "1000000.000 "},
        {999999.996, 2, "1000000.000 "},  // beyond 999999.995 Y has 11 columns
    };
    for (const Case& c : cases) {
        Session fresh = test::DefaultSession();
        // A fresh session for each case keeps points from piling up between cases.
        std::swap(session, fresh);
        session.Options.ExpDecPl = true;
        session.Options.XDecimal = c.decimals;
        Point("5", 5000, c.y, 900);
        prompts.messages.clear();
        // The file holds "OLD" first, so a refusal can be seen to leave it untouched.
        const std::string path = dir.Write("y.80c", "OLD");
        EXPECT_EQ(ExportPoints(session, prompts, "brevane80", path), !c.columns.empty())
            << c.y << " with " << int(c.decimals);
        const std::string written = test::ReadBytes(path);
        if (!c.columns.empty()) {
            EXPECT_EQ(written.size(), 82u) << c.y;
            // Offset 45 with 12 characters is columns 46 to 57: the Y field and the blank after
            // it.
            EXPECT_EQ(written.substr(45, 12), c.columns) << c.y;
        } else {
            EXPECT_EQ(written, "OLD") << c.y;
            ASSERT_FALSE(prompts.messages.empty());
            EXPECT_EQ(prompts.messages.back().title, "Tandrel Error");
            EXPECT_NE(prompts.messages.back().text.find("Point 5: the value "), std::string::npos);
        }
    }
}

// The X and Y of a single shot read from an 80-column file stay as read: never refused, even when
// wider than their columns. A point of two shots has them rewritten, and then they must fit.
TEST_F(Export, Brevane80ColumnOnlyWrittenValuesAreChecked) {
    auto record = [](const std::string& number, const std::string& x) {
        return number + "FENCE" + std::string(25, ' ') + x + "  6000.222  " + " 900.100" + " " +
               "IP " + std::string(7, ' ') + "XXXX";
    };
    const std::string plain = record("0011", "   5000.111");
    // This record's X is eleven digits with no decimal point, filling its whole column.
    const std::string wide = record("0012", "12345678901");
    ASSERT_EQ(wide.size(), 80u);
    test::LoadText(session, prompts, dir, "in.dat", plain + "\r\n" + wide + "\r\n");
    ASSERT_EQ(session.Store.PointCount(), 2);
    Compute();  // single shots: each its own reference
    // Both records come back exactly as they were read.
    EXPECT_EQ(Exported("brevane80"), plain + "\r\n" + wide + "\r\n");

    // With two horizontal shots, point 2's X is written from its reference, which no longer fits,
    // so the export fails.
    session.Last.Figures[2].horShots = 2;
    const std::string path = dir.Write("keep.dat", "OLD");
    EXPECT_FALSE(ExportPoints(session, prompts, "brevane80", path));
    EXPECT_EQ(test::ReadBytes(path), "OLD");
}

TEST_F(Export, UnwritablePlaceIsToldAndNothingIsLost) {
    Point("1", 5000, 6000, 900);
    const std::string missing = (dir.path() / "no-folder" / "out.csv").string();
    EXPECT_FALSE(ExportPoints(session, prompts, "comma", missing));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Error");
    // The message names the path and carries the system's own reason.
    EXPECT_NE(prompts.messages[0].text.find(missing), std::string::npos);
    EXPECT_NE(prompts.messages[0].text.find("No such file"), std::string::npos);
}

TEST_F(Export, DialogTitleAndFolder) {
    EXPECT_EQ(ExportDialogTitle("cogo-ne"), "Save All Valid Points (Geopak NE Input Format) As");
    EXPECT_EQ(ExportDialogTitle("sdms"), "Save All Valid Points (SDMS Points Format) As");
    session.Files.FirstFilePath = "/jobs/a/field1.txt";
    const std::pair<const char*, const char*> names[] = {
        {"comma", "/jobs/a/field1.csv"},   {"geopak-semicolon", "/jobs/a/field1.gpk"},
        {"cogo-ne", "/jobs/a/field1.inp"}, {"cogo-xy", "/jobs/a/field1.inp"},
        {"sdms", "/jobs/a/field1.sdm"},    {"brevane80", "/jobs/a/field1.dat"},
    };
    // Each format puts its own extension on the first file's name, and both COGO variants use
    // .inp.
    for (const auto& [format, name] : names) EXPECT_EQ(ExportInitialName(session, format), name);
    // A name without an extension gets one; a filter such as "*.*" is never offered.
    session.Files.FirstFilePath = "/jobs/a/field1";
    EXPECT_EQ(ExportInitialName(session, "comma"), "/jobs/a/field1.csv");
    // Never the name of a file that was loaded: the means would replace the field data.
    session.Files.FirstFilePath = "/jobs/a/field1.csv";
    session.Files.Paths = {"/jobs/a/field1.csv", "/jobs/a/day2.sdm"};
    // When the proposed name is one of the loaded Paths, "-means" goes before the extension. For
    // example, field1.gpk was not loaded and stays, while day2.sdm was loaded and becomes
    // day2-means.sdm.
    EXPECT_EQ(ExportInitialName(session, "comma"), "/jobs/a/field1-means.csv");
    EXPECT_EQ(ExportInitialName(session, "geopak-semicolon"), "/jobs/a/field1.gpk");
    session.Files.FirstFilePath = "/jobs/a/day2.txt";
    EXPECT_EQ(ExportInitialName(session, "sdms"), "/jobs/a/day2-means.sdm");
}

// Exporting the examples and loading the export again gives the same means.
TEST_F(Export, RoundTripThroughEveryReadableFormat) {
    // TANDREL_EXAMPLES is a macro naming the folder of example files.
    const std::string examples = TANDREL_EXAMPLES;
    for (const char* name : {"north-ridge-day1.csv", "north-ridge-day2.gpk", "north-ridge-day3.dat",
                             "north-ridge-listing.txt", "north-ridge-day4.sdm"}) {
        ASSERT_EQ(LoadCoordinateFile(session, prompts, {examples + "/" + name}).status,
                  LoadStatus::Loaded);
    }
    RunComputation(session, prompts, "");
    // With ExpDecPl off, the free formats write their own decimals rather than XDecimal's three.
    session.Options.ExpDecPl = false;
    for (std::string_view format : {"comma", "geopak-semicolon", "landxml", "sdms", "brevane80"}) {
        const std::string path = (dir.path() / "round.txt").string();
        ASSERT_TRUE(ExportPoints(session, prompts, format, path));
        Session back = test::DefaultSession();
        ASSERT_EQ(LoadCoordinateFile(back, prompts, {path}).status, LoadStatus::Loaded);
        ASSERT_EQ(back.Store.PointCount(), session.Store.PointCount());
        for (int32_t i : session.Store.ListOrder()) {
            const PointRecord& p = session.Store[i];
            // The loaded shot is compared with the computed reference of each point, not with its
            // field shots.
            const PointReference& r = ReferenceOf(session, i);
            const test::FiledShot q = test::FieldShot(back, p.PointNumber);
            // Free format keeps six decimals; the 80-column layout three.
            const double tolerance = format == "brevane80" ? 5e-4 : 5e-7;
            EXPECT_NEAR(q.X, r.X, tolerance) << p.PointNumber;
            EXPECT_NEAR(q.Y, r.Y, tolerance) << p.PointNumber;
            EXPECT_NEAR(q.Z, r.Z, tolerance) << p.PointNumber;
        }
    }
}

}  // namespace
}  // namespace tandrel
