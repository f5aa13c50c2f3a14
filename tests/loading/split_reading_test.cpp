#include "loading/split_reading.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "loading/file_loading.h"
#include "model/session.h"
#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Collected;

TEST(SplitPoint, AfterTheFirstLineEndFromAThirtySecond) {
    const struct {
        const char* text;
        size_t cut;
    } cases[] = {
        {"ab\ncd\nef", 3},
        {"ab\r\ncd\r\n", 4},
        {"abc\r\nd", 5},
        {"a\rb\rc\rd", 2},
        {"abcdef\n", 7},
        {"abcdef", 6},
        {"", 0},
        {"a\n\nb", 2},
        // A thirty-second of 74 bytes is 2: past the first line end.
        {"a\nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\nq", 73},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitPoint(c.text), c.cut) << c.text;
}

// Reading in two halves gives the sink the very calls of one reading of the whole text.
std::vector<Collected> Whole(FormatKey format, const std::string& text,
                             const ReadSettings& settings) {
    test::CollectingSink sink;
    test::ReadText(format, text, sink, settings);
    return sink.calls;
}
std::vector<Collected> Halves(FormatKey format, const std::string& text,
                              const ReadSettings& settings) {
    test::CollectingSink sink;
    EXPECT_EQ(ReadIntoSink(*FindFormat(format), text, settings, sink, nullptr, 0, 1, 1),
              ReadOutcome::Read);
    return sink.calls;
}

// `count` lines of records, titles, blanks and records without coordinates, with every kind of
// line end.
std::string Lines(int count, const std::string& (*record)(int)) {
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i % 7 == 0)
            text += "$ title " + std::to_string(i);
        else if (i % 11 == 0)
            text += "";
        else
            text += record(i);
        text += ends[i % 3];
    }
    return text;
}

const std::string& CommaRecord(int i) {
    static std::string line;
    line = std::to_string(i % 50) + ",5" + std::to_string(i) + ".25,6000,9" +
           std::to_string(i % 13) + ", desc " + std::to_string(i) + ",FC,rest";
    if (i % 5 == 0) line = "X" + std::to_string(i);
    return line;
}
const std::string& GeopakRecord(int i) {
    static std::string line;
    line = std::to_string(i % 50) + ",5000.5,6" + std::to_string(i) + ",900,MH;rim " +
           std::to_string(i);
    return line;
}
const std::string& BrevaneRecord(int i) {
    static std::string line;
    line = std::string(4 - std::to_string(i % 1000).size(), ' ') + std::to_string(i % 1000) +
           "desc" + std::string(26, ' ') + "   5000.123   6000.456  900.250 IP        XXXX";
    if (i % 5 == 0) line.resize(40);
    return line;
}
const std::string& LayoutRecord(int i) {
    static std::string line;
    line = i % 9 == 0 ? "# note " + std::to_string(i)
                      : std::to_string(i) + ";6000,5;\"5000,25 \";" + std::to_string(i % 900) +
                            ";\" PIN " + std::to_string(i) + "\"";
    return line;
}

TEST(ReadIntoSink, TwoHalvesGiveWhatOneReadingGives) {
    ResolvedLayout layout;
    layout.columns = "PNEZD";
    layout.delimiter = FieldDelimiter::Semicolon;
    layout.marks = MarksAccepted::Either;
    const struct {
        FormatKey format;
        const std::string& (*record)(int);
        const ResolvedLayout* layout;
    } formats[] = {
        {"comma", &CommaRecord, nullptr},
        {"geopak", &GeopakRecord, nullptr},
        {"brevane80", &BrevaneRecord, nullptr},
        {"layout", &LayoutRecord, &layout},
    };
    for (const auto& f : formats) {
        ReadSettings settings;
        settings.layout = f.layout;
        // Sizes that put the cut at every kind of line, and one past the bound of calls waiting.
        for (const int count : {1, 2, 3, 5, 8, 13, 21, 34, 40000}) {
            const std::string text = Lines(count, f.record);
            const std::vector<Collected> whole = Whole(f.format, text, settings);
            ASSERT_EQ(Halves(f.format, text, settings), whole) << f.format << " " << count;
        }
    }
}

// A layout file whose header row, or whose first record, lies after the cut: the rest
// is read again once the first part has told how.
TEST(ReadIntoSink, LayoutWhoseRecordsBeginLate) {
    std::string notes;
    for (int i = 0; i < 20; ++i) notes += "# note\n";
    const struct {
        const char* name;
        const char* columns;
        std::string text;
        int64_t headerLine;
    } cases[] = {
        {"header row late", "PNEZ", notes + "Point,N,E,Z\n1,6000,5000,900\n2,6100,5100,910\n", 21},
        {"lines before the records", "PNEZ",
         notes + "title line\nPoint of no return\n1,6000,5000,900\n2,6100,5100,910\n", 0},
    };
    for (const auto& c : cases) {
        ResolvedLayout layout;
        layout.columns = c.columns;
        layout.headerLine = c.headerLine;
        ReadSettings settings;
        settings.layout = &layout;
        const std::vector<Collected> whole = Whole("layout", c.text, settings);
        EXPECT_EQ(Halves("layout", c.text, settings), whole) << c.name;
        size_t records = 0;
        for (const Collected& call : whole) records += call.kind == Collected::Kind::Record;
        EXPECT_EQ(records, 2u) << c.name;
    }
}

// A file big enough for two threads loads with the lines of the whole file, the titles of the
// rest left alone, and the progress told to the end.
TEST(ReadIntoSink, BigFileLoadsAsOne) {
    std::string text = "$ head\r\n";
    const int lines = 60000;
    for (int i = 2; i <= lines; ++i) {
        if (i == 45000)
            text += "$ late title\r\n";
        else if (i == 45001 || i == 45003)
            text += "P" + std::to_string(i) + ",0,0,0\r\n";
        else
            text += std::to_string(i % 1000) + ",5000." + std::to_string(i % 7) + ",6000,900\r\n";
    }
    ASSERT_GT(text.size(), kSplitReadingFrom);
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    std::vector<double> progress;
    LoadRequest request{dir.Write("big.csv", text)};
    request.progress = [&progress](double done) { progress.push_back(done); };
    const LoadResult result = LoadCoordinateFile(session, prompts, request);
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.summary.RecordsRead, lines - 2);
    EXPECT_EQ(result.summary.UnusableRecords, 2);
    EXPECT_EQ(result.summary.FirstUnusableLine, 45001);
    EXPECT_EQ(session.Store.Head().RecordText, "$ head");
    // Point 999's shots came from lines 999, 1999, ... 59999: the last from the rest.
    const PointRecord& p = test::PointNamed(session, "999");
    ASSERT_EQ(p.ShotCount, 60);
    EXPECT_EQ(test::FieldShot(session, "999", 60).Source.Line, 59999);
    EXPECT_EQ(test::FieldShot(session, "999", 50).Source.Line, 49999);
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_GT(progress.back(), 0.9);
    EXPECT_LE(progress.back(), 1.0);
}

// A sink that fails part-way, on either side of the cut, stops the reading thread and the failure
// reaches the caller (as running out of memory does while filing shots).
TEST(ReadIntoSink, AFailureInEitherHalfReachesTheCaller) {
    struct Failing final : ReadSink {
        int64_t left;
        explicit Failing(int64_t records) : left(records) {}
        bool WantsWholeRecords() const override { return true; }
        void Record(const RecordFields&) override {
            if (--left == 0) throw std::bad_alloc();
        }
        void Title(std::string_view, int32_t) override {}
        void Skipped(int32_t) override {}
    };
    std::string text;
    for (int i = 1; i <= 100000; ++i) text += std::to_string(i) + ",5000,6000,900\n";
    for (const int64_t failAt : {1, 50000, 50001, 99999, 100000}) {
        Failing sink(failAt);
        EXPECT_THROW(ReadIntoSink(*FindFormat("comma"), text, {}, sink, nullptr, 0, 1, 1),
                     std::bad_alloc)
            << failAt;
        EXPECT_EQ(sink.left, 0) << failAt;
    }
}

}  // namespace
}  // namespace tandrel
