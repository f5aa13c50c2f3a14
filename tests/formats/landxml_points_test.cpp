/*
 * Tests reading LandXML CgPoint elements into a sink and through full loads, and writing them with
 * the LandXML export and reading that back. Document wraps a body in an XML declaration and a root
 * element, so each case varies only the points, units or namespace. The cases cover where points
 * count, pntRef, declared linear units and the units question a load asks, refusal of malformed or
 * too deeply nested documents, the parser running out of memory, and commas in coordinates. They
 * also cover whether exported names and descriptions survive a round trip, and whether a report
 * matches one made from a comma file.
 */
#include "formats/landxml_points.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pugixml.hpp>

#include "export/export_points.h"
#include "loading/file_loading.h"
#include "report/computation.h"
#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Collected;
using test::Rec;

std::string Document(const std::string& body, const std::string& root = "LandXML",
                     const std::string& attributes =
                         " xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\"") {
    return "<?xml version=\"1.0\"?>\n<" + root + attributes + ">\n" + body + "</" + root + ">\n";
}

// A case that prepends this puts its CgPoints one line lower, which shifts every expected record
// line by one.
const std::string kMetric =
    "<Units><Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\"/>"
    "</Units>\n";

TEST(LandXmlPoints, ReadsPointsAsTheSchemaPlacesThem) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Collected> records;
    } cases[] = {
        {"north first; two values have no elevation; number as written",
         Document(kMetric + "<CgPoints>\n<CgPoint name=\"007\" code=\"IP\" desc=\"IRON PIN\">"
                            "6000.5 5000.25 900.125</CgPoint>\n"
                            "<CgPoint name=\"8\">6100 5100</CgPoint>\n</CgPoints>\n"),
         {Rec(5, "007", 5000.25, 6000.5, 900.125, "IRON PIN", "IP"), Rec(6, "8", 5100, 6100, 0)}},
        {"pntRef takes the coordinates of the point it names",
         Document("<CgPoints>\n<CgPoint name=\"1\">10 20 30</CgPoint>\n"
                  "<CgPoint name=\"2\" pntRef=\"1\" code=\"CP\"/>\n"
                  "<CgPoint name=\"3\" pntRef=\"missing\"/>\n"
                  "<CgPoint name=\"4\" pntRef=\"4\"/>\n</CgPoints>\n"),
         {Rec(4, "1", 20, 10, 30), Rec(5, "2", 20, 10, 30, "", "CP"), Rec(6, "3", 0, 0, 0),
          Rec(7, "4", 0, 0, 0)}},
        {"nested groups, points elsewhere ignored",
         Document("<CgPoints>\n<CgPoints name=\"inner\">\n<CgPoint name=\"1\">1 2 3</CgPoint>\n"
                  "</CgPoints>\n<CgPoint name=\"2\">4 5</CgPoint>\n</CgPoints>\n"
                  "<Surfaces><Surface><CgPoint name=\"9\">7 8 9</CgPoint></Surface></Surfaces>\n"),
         {Rec(5, "1", 2, 1, 3), Rec(7, "2", 5, 4, 0)}},
        {"a namespace prefix, LandXML 1.0",
         Document("<lx:CgPoints><lx:CgPoint name=\"A1\">100 200 3.5</lx:CgPoint></lx:CgPoints>\n",
                  "lx:LandXML",
                  " xmlns:lx=\"http://www.landxml.org/schema/LandXML-1.0\" version=\"1.0\""),
         {Rec(3, "A1", 200, 100, 3.5)}},
        {"text that is not three numbers gives no position",
         Document("<CgPoints><CgPoint name=\"1\">1 2 3 4</CgPoint>"
                  "<CgPoint name=\"2\">north east</CgPoint><CgPoint name=\"3\"/></CgPoints>\n"),
         {Rec(3, "1", 0, 0, 0), Rec(3, "2", 0, 0, 0), Rec(3, "3", 0, 0, 0)}},
    };
    // Every case must read, with no refusal. A point under a Surface, outside CgPoints, must give
    // no record, and text of four numbers, of words or of nothing still gives a record, at zero.
    for (const auto& c : cases) {
        test::CollectingSink sink;
        EXPECT_EQ(test::ReadText(kLandXmlPointsKey, c.text, sink), ReadOutcome::Read) << c.name;
        EXPECT_EQ(sink.Of(Collected::Kind::Record), c.records) << c.name;
        EXPECT_EQ(sink.refusal, "") << c.name;
    }
}

// Each case gives the Units element, the units the sink must be told, and the factor applied to
// all three coordinates. Millimetres scale by 0.001 into metres, US survey feet pass unchanged,
// and international feet scale by 0.999998 into US survey feet. Without a Units element, or with a
// chain, nothing is told and values stay as written.
TEST(LandXmlPoints, UnitsAreToldAndInternationalFeetConverted) {
    const auto units = [](const char* system, const char* unit) {
        return "<Units><" + std::string(system) + " linearUnit=\"" + unit + "\"/></Units>\n";
    };
    const std::string point = "<CgPoints><CgPoint name=\"1\">1000 2000 100</CgPoint></CgPoints>\n";
    const struct {
        std::string units;
        std::vector<DeclaredUnit> told;
        double scale;
    } cases[] = {
        {units("Metric", "meter"), {DeclaredUnit::Metres}, 1.0},
        {units("Metric", "millimeter"), {DeclaredUnit::Metres}, 0.001},
        {units("Imperial", "USSurveyFoot"), {DeclaredUnit::UsSurveyFeet}, 1.0},
        // 0.3048 m against 1200/3937 m: 2 parts in a million.
        {units("Imperial", "foot"), {DeclaredUnit::InternationalFeet}, 0.999998},
        {"", {}, 1.0},
        {units("Imperial", "chain"), {}, 1.0},
    };
    for (const auto& c : cases) {
        test::CollectingSink sink;
        test::ReadText(kLandXmlPointsKey, Document(c.units + point), sink);
        EXPECT_EQ(sink.units, c.told) << c.units;
        const auto records = sink.Of(Collected::Kind::Record);
        ASSERT_EQ(records.size(), 1u);
        // The text 1000 2000 100 is north, east, elevation, so y starts from 1000 and x from 2000;
        // with millimetres y must be 1.0.
        EXPECT_NEAR(records[0].y, 1000 * c.scale, 1e-9) << c.units;
        EXPECT_NEAR(records[0].x, 2000 * c.scale, 1e-9) << c.units;
        EXPECT_NEAR(records[0].z, 100 * c.scale, 1e-9) << c.units;
    }
}

TEST(LandXmlPoints, ADocumentThatIsNotWellFormedIsRefusedWithTheParsersReasonAndLine) {
    test::CollectingSink sink;
    const std::string text =
        "<?xml version=\"1.0\"?>\r\n<LandXML>\r\n<CgPoints>\r\n"
        "<CgPoint name=\"1\">1 2 3</CgPoint>\r\n</CgPointz>\r\n</LandXML>\r\n";
    EXPECT_EQ(test::ReadText(kLandXmlPointsKey, text, sink), ReadOutcome::Refused);
    EXPECT_EQ(sink.refusal, "Not Well-Formed XML (line 5: Start-end tags mismatch)");
    EXPECT_TRUE(sink.calls.empty());

    // Through a load: told, nothing stored.
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    // The same text through a load ends Unrecognized, with one error message made of the refusal,
    // a CRLF and the file's path, and no file counted in the session.
    const LoadResult result = test::LoadText(session, prompts, dir, "bad.xml", text);
    EXPECT_EQ(result.status, LoadStatus::Unrecognized);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Error");
    EXPECT_EQ(prompts.messages[0].text,
              "Not Well-Formed XML (line 5: Start-end tags mismatch) in\r\n" +
                  (dir.path() / "bad.xml").string());
    EXPECT_EQ(session.Files.FileCount, 0);
}

// Nesting is walked without recursion: a point at the deepest nesting taken is read, and a
// document nested absurdly deep (100,000 levels once overflowed the stack) is refused.
TEST(LandXmlPoints, NestingIsBoundedAndNeverOverflowsTheStack) {
    // Puts the single CgPoint inside the given number of nested g elements, all on one line under
    // CgPoints.
    const auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<g>";
            close += "</g>";
        }
        return Document("<CgPoints>\n" + open + "<CgPoint name=\"1\">1 2 3</CgPoint>" + close +
                        "</CgPoints>\n");
    };
    const struct {
        int levels;
        bool read;
    } cases[] = {{250, true}, {300, false}, {100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        test::CollectingSink sink;
        EXPECT_EQ(test::ReadText(kLandXmlPointsKey, nested(c.levels), sink),
                  c.read ? ReadOutcome::Read : ReadOutcome::Refused);
        EXPECT_EQ(sink.Of(Collected::Kind::Record).size(), c.read ? 1u : 0u);
        EXPECT_EQ(sink.refusal,
                  c.read ? "" : "Not Well-Formed XML (line 4: elements nested more than 256 deep)");
    }
}

// Each case pairs the file's declared unit with the session's unit. Yes is scripted so that a
// question, when asked, converts. Metres in a feet session are asked about and scaled by
// kMetresToFeet, and US feet in a metric session by kFeetToMetres. A file in the session's own
// unit asks nothing. International feet in a feet session ask nothing but are still scaled by
// 0.999998.
TEST(LandXmlPoints, LoadingAsksTheUnitsQuestionWhenTheFilesUnitIsNotTheSessions) {
    const std::string point = "<CgPoints><CgPoint name=\"1\">1000 2000 100</CgPoint></CgPoints>\n";
    const std::string feet = "<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>\n" + point;
    const std::string intlFeet = "<Units><Imperial linearUnit=\"foot\"/></Units>\n" + point;
    const struct {
        std::string body;
        bool english;
        bool asked;
        double northing;
    } cases[] = {
        // Metres in a feet session: asked, answered Yes, converted.
        {kMetric + point, true, true, 1000 * kMetresToFeet},
        // The file's own unit: no question, whatever its elevations look like.
        {kMetric + point, false, false, 1000},
        {feet, true, false, 1000},
        {feet, false, true, 1000 * kFeetToMetres},
        {intlFeet, true, false, 1000 * 0.999998},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        Session session = test::DefaultSession();
        // english true gives a feet session, false a metric one, matching the case comments.
        SelectUnits(session, c.english);
        test::ScriptedPrompts prompts;
        prompts.answers = {Answer::Yes};
        const LoadResult result = test::LoadText(session, prompts, dir, "p.xml", Document(c.body));
        ASSERT_EQ(result.status, LoadStatus::Loaded) << c.body;
        EXPECT_EQ(prompts.questions.size(), c.asked ? 1u : 0u) << c.body;
        EXPECT_NEAR(test::FieldShot(session, "1").Y, c.northing, 1e-6) << c.body;
    }

    // The summary of a load of international feet records the conversion. The load warning and the
    // one-line load summary must both name it, and ReadAs names the format.
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    const LoadResult result = test::LoadText(session, prompts, dir, "p.xml", Document(intlFeet));
    EXPECT_TRUE(result.summary.InternationalFeet);
    EXPECT_TRUE(SummaryNeedsWarning(result.summary));
    EXPECT_NE(LoadWarningText("p.xml", result.summary)
                  .find("The file's values are in international feet; they were converted to US "
                        "survey feet"),
              std::string::npos);
    EXPECT_EQ(result.summary.ReadAs, "LandXML points");
    // The load line tells it too, where the batch tool and the list of loaded files show it.
    EXPECT_NE(LoadSummaryText(result.summary)
                  .find(", converted from international feet to US survey feet"),
              std::string::npos);
}

// A comma is no digit-group mark in an XML number: the point is unusable and counted by its line,
// never read as 10005.
TEST(LandXmlPoints, ACommaInACoordinateMakesThePointUnusable) {
    const std::string text =
        Document(kMetric +
                 "<CgPoints>\n<CgPoint name=\"1\">6000.5 5000.25 900</CgPoint>\n"
                 "<CgPoint name=\"2\">1000,5 2000 100</CgPoint>\n"
                 "<CgPoint name=\"3\">1000 2000 100,25</CgPoint>\n</CgPoints>\n");
    test::MetricLoad load("comma.xml", text);
    const Session& session = load.session;
    const LoadResult& result = load.result;
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.summary.RecordsRead, 3);
    EXPECT_EQ(result.summary.ShotsStored, 1);
    EXPECT_EQ(result.summary.UnusableRecords, 2);
    EXPECT_EQ(result.summary.FirstUnusableLine, 6);
    ASSERT_EQ(session.Store.ShotCount(), 1);
    EXPECT_EQ(session.Store.Shot(0).Y, 6000.5);
}

// The first file named at start-up sets the job's units without a question; a file that says it
// is in feet cannot make the job metric, so it is asked about.
TEST(LandXmlPoints, TheFirstFileNamedAtStartUpAndItsDeclaredUnit) {
    const std::string point = "<CgPoints><CgPoint name=\"1\">1000 2000 100</CgPoint></CgPoints>\n";
    const struct {
        std::string body;
        bool english;
        bool switched;
        size_t asked;
    } cases[] = {
        {kMetric + point, true, true, 0},
        {"<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>\n" + point, false, false, 1},
    };
    // No is scripted, so any question that is asked declines. Loaded as the first file named at
    // start-up, metres in a feet session switch the job to metric without a question, while US
    // feet in a metric session ask once and do not switch.
    for (const auto& c : cases) {
        test::TempDir dir;
        Session session = test::DefaultSession();
        SelectUnits(session, c.english);
        test::ScriptedPrompts prompts;
        prompts.answers = {Answer::No};
        const std::string path = dir.Write("p.xml", Document(c.body));
        const LoadResult result = LoadCoordinateFile(session, prompts, {path, true, true});
        ASSERT_EQ(result.status, LoadStatus::Loaded) << c.body;
        EXPECT_EQ(result.switchedToMetric, c.switched) << c.body;
        EXPECT_EQ(prompts.questions.size(), c.asked) << c.body;
    }
}

// The document is well formed and declares units, but with no CgPoints the load ends
// NothingStored, with one message that begins with the no-valid-point text.
TEST(LandXmlPoints, ADocumentWithoutPointsIsNoValidPoint) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    const LoadResult result =
        test::LoadText(session, prompts, dir, "empty.xml", Document(kMetric + "<Alignments/>\n"));
    EXPECT_EQ(result.status, LoadStatus::NothingStored);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text.rfind("No valid point (no usable coordinates) in", 0), 0u);
}

// The body: everything after the header's file list, which names the file.
std::string ReportBody(const std::string& path) {
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    EXPECT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded) << path;
    RunComputation(session, prompts, "");
    const std::string& report = session.ReportText;
    // Starts at the end of the line after Files:, so the file names, which differ between the two
    // inputs, are left out of the compared text.
    return report.substr(report.find('\n', report.find("Files:")));
}

TEST(LandXmlPoints, SameShotsGiveTheSameReportAsACommaFile) {
    // TANDREL_TEST_DATA is a macro naming the test data directory; both files are expected to hold
    // the same shots, so the report bodies must match exactly.
    const std::string data = TANDREL_TEST_DATA;
    const std::string comma = ReportBody(data + "/layouts/classic-comma.csv");
    ASSERT_NE(comma.find("103"), std::string::npos);
    EXPECT_EQ(ReportBody(data + "/landxml/north-ridge.xml"), comma);
}

// The fixed date makes the date attribute predictable. The two shots of 101 are written as one
// point: X 5000.25 and 5000.27 give 5000.26, and Z 900.125 and 900.135 give 900.13. N7's zero
// elevation is left out, while 7, with zero X and Y, keeps all three numbers. Ampersand, quote and
// angle brackets are written as entities.
TEST(LandXmlPoints, TheExportIsALandXmlDocumentThatReadsBackAsTheSamePoints) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    session.Date = {2026, 12, 17};
    test::ScriptedPrompts prompts;
    test::Shot(session, "101", 5000.25, 6000.5, 900.125, "IRON PIN & \"CAP\"", "IP");
    test::Shot(session, "101", 5000.27, 6000.5, 900.135, "IRON PIN & \"CAP\"", "IP");
    test::Shot(session, "N7", 5100, 6100, 0, "<nail>");
    test::Shot(session, "7", 0, 0, 910.5, "");
    RunComputation(session, prompts, "");
    const std::string path = (dir.path() / "out.xml").string();
    ASSERT_TRUE(ExportPoints(session, prompts, "landxml", path));
    EXPECT_EQ(test::ReadBytes(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" "
              "date=\"2026-12-17\" time=\"00:00:00\">\r\n"
              "  <Units>\r\n"
              "    <Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" "
              "volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\"/>\r\n"
              "  </Units>\r\n"
              "  <CgPoints>\r\n"
              "    <CgPoint name=\"7\">0 0 910.5</CgPoint>\r\n"
              "    <CgPoint name=\"N7\" desc=\"&lt;nail&gt;\">6100.0 5100.0</CgPoint>\r\n"
              "    <CgPoint name=\"101\" code=\"IP\" desc=\"IRON PIN &amp; &quot;CAP&quot;\">"
              "6000.5 5000.26 900.13</CgPoint>\r\n"
              "  </CgPoints>\r\n"
              "</LandXML>\r\n");

    // In a fresh session the export reads back as three points, with the entities undone and the
    // averaged values as written.
    Session back = test::DefaultSession();
    ASSERT_EQ(LoadCoordinateFile(back, prompts, {path}).status, LoadStatus::Loaded);
    EXPECT_EQ(back.Store.PointCount(), 3);
    EXPECT_EQ(test::PointNamed(back, "101").FeatureCode, "IP");
    EXPECT_EQ(test::PointDescription(back, "101"), "IRON PIN & \"CAP\"");
    EXPECT_EQ(test::PointDescription(back, "N7"), "<nail>");
    EXPECT_NEAR(test::FieldShot(back, "101").X, 5000.26, 1e-9);
    EXPECT_NEAR(test::FieldShot(back, "101").Z, 900.13, 1e-9);
    EXPECT_NEAR(test::FieldShot(back, "7").Z, 910.5, 1e-9);
}

// The parser's own memory running out is no fault of the document: the load says memory ran out
// and keeps nothing, as any load that runs out does.
TEST(LandXmlPoints, RunningOutOfMemoryWhileParsingIsNotANotWellFormedDocument) {
    test::TempDir dir;
    const std::string path = dir.Write(
        "points.xml", Document(kMetric + "<CgPoints>\n<CgPoint name=\"1\">10 20 30</CgPoint>\n"
                                         "</CgPoints>\n"));
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    // Every pugixml allocation now returns null, so parsing fails for lack of memory; the standard
    // allocator is put back right after the load, before any check runs.
    pugi::set_memory_management_functions([](size_t) -> void* { return nullptr; }, std::free);
    const LoadResult result = LoadCoordinateFile(session, prompts, {path});
    pugi::set_memory_management_functions(std::malloc, std::free);
    EXPECT_EQ(result.status, LoadStatus::OutOfMemory);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text.find("Not Well-Formed"), std::string::npos)
        << prompts.messages[0].text;
    EXPECT_NE(prompts.messages[0].text.find("Not Enough Memory"), std::string::npos)
        << prompts.messages[0].text;
    // With its memory back the same file loads.
    EXPECT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded);
}

// Texts as the export writes them: the encoding declared as the bytes are, what a parser would
// change written as character references, what XML cannot carry written visibly and told; each
// read back as it was where XML can carry it.
TEST(LandXmlPoints, TheExportDeclaresItsEncodingAndKeepsOrTellsEveryCharacter) {
    // Each case gives a description, the encoding the declaration must name, the desc text as
    // written, and the description read back. Tabs and line ends are written as character
    // references, so reading them back returns them unchanged. Control characters are written as
    // backslash-hex escapes, a warning names the point, and the escapes are what read back. In the
    // 8-bit case, ISO-8859-1 is declared and the bytes are written unchanged.
    const struct {
        const char* name;
        std::string desc;
        const char* declared;
        std::string written;   // the desc attribute as written
        std::string readBack;  // the description the export reads back as
        bool told;             // a warning names the point
    } cases[] = {
        {"UTF-8",
         "Stra\xC3\x9F"
         "e",
         "UTF-8",
         "Stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e",
         false},
        {"8-bit text",
         "Stra\xDF"
         "e",
         "ISO-8859-1",
         "Stra\xDF"
         "e",
         "Stra\xDF"
         "e",
         false},
        {"tab", "A\tB", "UTF-8", "A&#9;B", "A\tB", false},
        {"line ends", "L1\r\nL2\nL3", "UTF-8", "L1&#13;&#10;L2&#10;L3", "L1\r\nL2\nL3", false},
        {"control",
         std::string("A\x01"
                     "B\x1B",
                     4),
         "UTF-8", "A\\x01B\\x1B", "A\\x01B\\x1B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Session session = test::DefaultSession();
        test::ScriptedPrompts prompts;
        test::Shot(session, "P1", 5000.25, 6000.5, 900.125, c.desc);
        RunComputation(session, prompts, "");
        const std::string path = (dir.path() / "out.xml").string();
        // Clearing the messages left by the computation means only the export's own warnings are
        // counted.
        prompts.messages.clear();
        ASSERT_TRUE(ExportPoints(session, prompts, "landxml", path));
        const std::string bytes = test::ReadBytes(path);
        EXPECT_EQ(
            bytes.rfind(std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\r\n",
                        0),
            0u)
            << bytes;
        EXPECT_NE(bytes.find("desc=\"" + c.written + "\""), std::string::npos) << bytes;
        if (c.told) {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].title, kWarningTitle);
            EXPECT_NE(prompts.messages[0].text.find("(first: point P1)"), std::string::npos)
                << prompts.messages[0].text;
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
        // Loading the export into a fresh session must give the description as readBack states it.
        Session back = test::DefaultSession();
        ASSERT_EQ(LoadCoordinateFile(back, prompts, {path}).status, LoadStatus::Loaded);
        EXPECT_EQ(test::PointDescription(back, "P1"), c.readBack);
    }
}

// Two names that differ only in characters XML cannot carry stay two points.
TEST(LandXmlPoints, NamesThatDifferOnlyInControlCharactersStayApart) {
    // Each name is A followed by one control byte. Their escapes differ, so the export warns once,
    // counting two names, and reading back still gives two points.
    test::TempDir dir;
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    test::Shot(session, std::string("A\x01", 2), 5000, 6000, 900, "");
    test::Shot(session, std::string("A\x02", 2), 5100, 6100, 910, "");
    RunComputation(session, prompts, "");
    const std::string path = (dir.path() / "out.xml").string();
    // Clearing the messages here means the single message checked next comes from the export.
    prompts.messages.clear();
    ASSERT_TRUE(ExportPoints(session, prompts, "landxml", path));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text.rfind("2 names or descriptions held control characters", 0),
              0u)
        << prompts.messages[0].text;
    Session back = test::DefaultSession();
    ASSERT_EQ(LoadCoordinateFile(back, prompts, {path}).status, LoadStatus::Loaded);
    EXPECT_EQ(back.Store.PointCount(), 2);
}

}  // namespace
}  // namespace tandrel
