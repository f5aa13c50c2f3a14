/*
 * Checks that WriteReportFile stores the session's report text with a line end before it and a
 * blank line after it, and adds each later report after a form feed. Each failure returns false
 * with a reason naming the system error, and a file that cannot be opened keeps its old bytes.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(WriteReportFile, CreatesThenAppends) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    session.ReportFileName = (dir.path() / "Tandrel121626.txt").string();
    session.ReportText = "REPORT ONE\r\n";
    std::string reason;
    ASSERT_TRUE(WriteReportFile(session, reason)) << reason;
    // The first write creates the file, so no form feed comes before the report.
    EXPECT_EQ(test::ReadBytes(session.ReportFileName), "\r\nREPORT ONE\r\n\r\n");
    session.ReportText = "REPORT TWO\r\n";
    // The second report is appended rather than overwriting, and the form feed parts it from the
    // first: "\r\nREPORT ONE\r\n\r\n" then "\f" then the new framed text.
    ASSERT_TRUE(WriteReportFile(session, reason)) << reason;
    EXPECT_EQ(test::ReadBytes(session.ReportFileName),
              "\r\nREPORT ONE\r\n\r\n\f\r\nREPORT TWO\r\n\r\n");
}

TEST(WriteReportFile, FailuresSayWhyAndKeepWhatWasThere) {
    test::TempDir dir;
    Session session = test::DefaultSession();
    session.ReportText = "REPORT\r\n";
    std::string reason;

    session.ReportFileName = (dir.path() / "missing" / "r.txt").string();
    EXPECT_FALSE(WriteReportFile(session, reason));
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;

    // A folder cannot be opened as a file, so the call fails; only the result is checked here, not
    // the wording of the reason.
    session.ReportFileName = dir.path().string();
    EXPECT_FALSE(WriteReportFile(session, reason));

    // A full disk: the write fails when the data is flushed.
    session.ReportFileName = "/dev/full";
    EXPECT_FALSE(WriteReportFile(session, reason));
    EXPECT_NE(reason.find("No space left"), std::string::npos) << reason;

    if (geteuid() != 0) {  // root writes anyway
        session.ReportFileName = dir.Write("locked.txt", "OLD");
        // Leaving only owner read permission makes the open fail, which shows that a refused open
        // leaves "OLD" untouched.
        std::filesystem::permissions(session.ReportFileName, std::filesystem::perms::owner_read);
        EXPECT_FALSE(WriteReportFile(session, reason));
        EXPECT_EQ(test::ReadBytes(session.ReportFileName), "OLD");
    }
}

}  // namespace
}  // namespace tandrel
