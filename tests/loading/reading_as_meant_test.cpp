// Point files that were once read silently wrong: each is read as meant and says how, or is
// refused with the way out.
#include <gtest/gtest.h>

#include <vector>

#include "report/computation.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

struct Expected {
    const char* point;
    double north, east, elevation;
};

struct Case {
    const char* name;
    std::string content;
    PointFileLayout layout;  // not set: detected
    LoadStatus status;
    std::string readAs;
    std::vector<Expected> means;
    bool geographic = false;  // asked about as longitude and latitude
    int64_t headerRow = 0;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // An elevation below the datum is measured.
        {"below-datum.csv",
         "1,2000.00,5000.00,-0.092\n1,2000.02,5000.04,0.600\n2,-150.5,-75.25,-3.5\n",
         {},
         LoadStatus::Loaded,
         "plain comma-delimited (P,E,N,Z,D)",
         {{"1", 5000.02, 2000.01, 0.254}, {"2", -75.25, -150.5, -3.5}}},
        // A header row on the classic path names the columns: north stays north.
        {"id-header.csv",
         "ID,northing,easting,elev\n7,5000.00,2000.00,100.00\n7,5000.02,2000.04,100.02\n",
         {},
         LoadStatus::Loaded,
         "header row (P=ID, N=northing, E=easting, Z=elev), comma, decimal point",
         {{"7", 5000.01, 2000.02, 100.01}},
         false,
         1},
        // Semicolons before the first comma: not Geopak delimited, and not guessed.
        {"semicolon.txt", "11;91515,44;2815,22;111,92\n", {}, LoadStatus::Unrecognized, "", {}},
        // A tab header whose names hold blanks is split on tabs; unknown names are ignored.
        {"tab-names.txt",
         "SS\tPoint ID\tVert Angle\tNorthing\tEasting\tElevation\tRod Height\n"
         "SS\t101\t90.1234\t5000.00\t2000.00\t100.00\t1.500\n"
         "SS\t101\t89.8766\t5000.04\t2000.02\t100.04\t1.500\n",
         {"AUTO"},
         LoadStatus::Loaded,
         "layout auto (P=Point ID, N=Northing, E=Easting, Z=Elevation, from the header row), tab, "
         "decimal point or comma",
         {{"101", 5000.02, 2000.01, 100.02}},
         false,
         1},
        // A decimal comma keeps the comma from being the delimiter.
        {"decimal-comma.txt",
         "21 1335,995\n21 1336,005\n",
         {"PZ", FieldDelimiter::Auto, DecimalMark::Comma},
         LoadStatus::Loaded,
         "layout PZ, blanks, decimal comma",
         {{"21", 0, 0, 1336.0}}},
        {"decimal-comma-found.txt",
         "21 1335,995\n21 1336,005\n",
         {"PZ"},
         LoadStatus::Loaded,
         "layout PZ, blanks, decimal point or comma",
         {{"21", 0, 0, 1336.0}}},
        // Longitude and latitude are asked about on the classic path too (read as grid
        // coordinates here, on the user's word).
        {"lonlat.csv",
         "1,-77.03653,38.89768,12.5\n1,-77.03655,38.89770,12.7\n",
         {},
         LoadStatus::Loaded,
         "plain comma-delimited (P,E,N,Z,D)",
         {{"1", 38.89769, -77.03654, 12.6}},
         true},
        // The usual names, with axis and unit words around them.
        {"gis-names.csv",
         "FID,POINT_X,POINT_Y,POINT_Z,Point_ID\n1,2000.0,5000.0,10.0,A1\n2,2000.2,5000.4,10.2,A1\n",
         {"AUTO"},
         LoadStatus::Loaded,
         "layout auto (E=POINT_X, N=POINT_Y, Z=POINT_Z, P=Point_ID, from the header row), comma, "
         "decimal point",
         {{"A1", 5000.2, 2000.1, 10.1}},
         false,
         1},
        {"local-names.csv",
         "Pt;Local_N;Local_E;Elev (m);Rod Height\n5;100,5;200,5;10,0;1,8\n5;100,7;200,9;10,4;1,8\n",
         {},
         LoadStatus::Loaded,
         "header row (P=Pt, N=Local_N, E=Local_E, Z=Elev (m)), semicolon, decimal point or comma",
         {{"5", 100.6, 200.7, 10.2}},
         false,
         1},
        {"lon-lat-names.txt",
         "name lon lat h\nB2 -77.03653 38.89768 12.5\n",
         {},
         LoadStatus::Loaded,
         "header row (P=name, O=lon, A=lat, Z=h), blanks, decimal point or comma",
         {{"B2", 38.89768, -77.03653, 12.5}},
         true,
         1},
        // A chosen layout leaves a file that says what it is to its own reader.
        {"under-layout.sdm",
         "JN:JOB\nAC:SS\nPN:102\nXC:2000.00\nYC:5000.00\nZC:800.00\nAC:SS\nPN:102\nXC:2000.02\n"
         "YC:5000.04\nZC:800.02\n",
         {"PNEZD"},
         LoadStatus::Loaded,
         "SDMS points",
         {{"102", 5000.02, 2000.01, 800.01}}},
    };
    return cases;
}

// A session in the layout given (none: formats detected) that reads small elevations as they are,
// without the units question.
struct Loading {
    explicit Loading(const PointFileLayout& layout) {
        session.Options.Layout = layout;
        session.Options.ConversionPolicy = ConversionPolicy::Never;
    }
    LoadResult Load(const std::string& name, const std::string& content) {
        return test::LoadText(session, prompts, dir, name, content);
    }
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
};

TEST(ReadingAsMeant, EachFileReadAsMeantOrRefusedWithTheWayOut) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Loading loading(c.layout);
        Session& session = loading.session;
        test::ScriptedPrompts& prompts = loading.prompts;
        const LoadResult result = loading.Load(c.name, c.content);
        ASSERT_EQ(result.status, c.status);
        if (c.status != LoadStatus::Loaded) {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_NE(prompts.messages[0].text.find(kChooseLayoutHint), std::string::npos);
            continue;
        }
        EXPECT_EQ(result.summary.ReadAs, c.readAs);
        EXPECT_EQ(prompts.asked == std::vector<Question>{Question::GeographicCoordinates},
                  c.geographic);
        EXPECT_EQ(result.summary.HeaderRow, c.headerRow);
        EXPECT_EQ(result.summary.UnusableRecords, 0);
        EXPECT_EQ(session.Files.Summaries.size(), 1u);
        RunComputation(session, prompts, "");
        EXPECT_EQ(session.Store.PointCount(), static_cast<int32_t>(c.means.size()));
        for (const Expected& m : c.means) {
            EXPECT_NEAR(test::ReferenceNamed(session, m.point).Y, m.north, 1e-9) << m.point;
            EXPECT_NEAR(test::ReferenceNamed(session, m.point).X, m.east, 1e-9) << m.point;
            EXPECT_NEAR(test::ReferenceNamed(session, m.point).Z, m.elevation, 1e-9) << m.point;
        }
    }
}

// The classic reading takes the number leading a field, and says when text followed it; a value
// that is no usable number leaves its record out, counted.
TEST(ReadingAsMeant, NumbersReadOnlyInPartAreCounted) {
    const struct {
        const char* name;
        std::string content;
        PointFileLayout layout;
        int64_t stored, unusable, firstUnusable, textAfter, firstTextAfter;
    } cases[] = {
        {"classic.csv",
         "1,1_000,2000,100\n2,5000,2000,1e\n3,5000,2000,1d3\n4,12\t34,2000,100\n"
         "5,0x1p3,2000,100\n6,nan,2000,100\n7,5000,INF,100\n8,5000,2000,1e308\n"
         "9,5000,2000,12.5ft\n10,5000.00 ,2000.00 ,100.00 \n",
         {},
         7,
         3,
         6,
         6,
         1},
        {"layout.csv", "1,5000,2000,100\n2,5000,2000,1_000\n3,5000,,\n", {"PNEZ"}, 1, 2, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadSummary s = Loading(c.layout).Load(c.name, c.content).summary;
        EXPECT_EQ(s.ShotsStored, c.stored);
        EXPECT_EQ(s.UnusableRecords, c.unusable);
        EXPECT_EQ(s.FirstUnusableLine, c.firstUnusable);
        EXPECT_EQ(s.TextAfterNumberRecords, c.textAfter);
        EXPECT_EQ(s.FirstTextAfterNumberLine, c.firstTextAfter);
        EXPECT_EQ(s.RecordsRead, s.ShotsStored + s.UnusableRecords);
        EXPECT_TRUE(SummaryNeedsWarning(s));
    }
    Loading classic({});
    const LoadSummary told =
        classic.Load("p.csv", "$ job\n1,1_000,2000,12.5ft\n2,nan,1,1\n").summary;
    // The lines named are quoted as read, for the window's list.
    EXPECT_EQ(told.FirstTextAfterNumberText, "1,1_000,2000,12.5ft");
    EXPECT_EQ(told.FirstUnusableText, "2,nan,1,1");
    EXPECT_EQ(test::FieldShot(classic.session, "1").X, 1);  // the classic reading stays
    EXPECT_EQ(test::FieldShot(classic.session, "1").Z, 12.5);
    LoadSummary one;
    one.RecordsRead = one.ShotsStored = one.TextAfterNumberRecords = 1;
    one.FirstTextAfterNumberLine = 1;
    EXPECT_EQ(LoadSummaryText(one),
              "1 record read, 1 shot stored, 0 lines skipped as titles or comments, 0 records "
              "without usable coordinates, 1 record with text after a number (first: line 1)");
}

}  // namespace
}  // namespace tandrel
