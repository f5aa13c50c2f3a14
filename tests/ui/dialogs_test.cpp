#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>

#include "settings/settings_file.h"
#include "ui/about_box.h"
#include "ui/header_dialog.h"
#include "ui/prefix_dialog.h"
#include "ui/report_printing.h"
#include "ui/report_window.h"
#include "window_fixture.h"

using tandrel::test::WindowFixture;

class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void printedPagesBreakAtFormFeeds();
    void printingMakesOneJobPerCopy();
    void printerFailureIsTold();
    void printsToPdfPageByPage();
    void saveToFileUsesTheChooser();
    void reportWindowLayoutAndEscape();
    void headerDialogButtons();
    void headerDialogSaveAllWritesTheBoxes();
    void projectionListFile();
    void aboutBox();
    void prefixDialog();
};

void DialogsTest::printedPagesBreakAtFormFeeds() {
    const auto pages = tandrel::ui::PrintedPages("P1 L1\r\nP1 L2\f\r\nP2 L1\f\r\nP3 L1\r\n\r\n");
    QCOMPARE(pages.size(), size_t(3));
    QCOMPARE(pages[0], QStringList({"", "", "", "", "P1 L1", "P1 L2"}));
    QCOMPARE(pages[1], QStringList({"", "", "", "", "P2 L1"}));
    QCOMPARE(pages[2], QStringList({"", "", "", "", "P3 L1", ""}));
    QCOMPARE(tandrel::ui::PrintedPages("").size(), size_t(0));
}

void DialogsTest::printingMakesOneJobPerCopy() {
    WindowFixture f;
    f.session.ReportText = "A\f\r\nB\f\r\nC\r\n";
    auto* report = f.window->reportWindow();
    report->Print();  // dialog cancelled
    QVERIFY(f.printer.jobs.empty());
    f.printer.copies = 2;
    report->findChild<QPushButton*>("btnPrint")->click();
    QCOMPARE(f.printer.jobs.size(), size_t(2));
    for (const auto& job : f.printer.jobs) {
        QCOMPARE(job.size(), size_t(3));
        QCOMPARE(job[2], QStringList({"", "", "", "", "C"}));
    }
}

void DialogsTest::printerFailureIsTold() {
    WindowFixture f;
    f.session.ReportText = "A\r\n";
    f.printer.copies = 1;
    f.printer.fail = true;
    f.window->reportWindow()->Print();
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
    QVERIFY(f.prompts.messages[0].text.find("out of paper") != std::string::npos);
}

void DialogsTest::printsToPdfPageByPage() {
    tandrel::test::TempDir dir;
    const QString pdf = QString::fromStdString((dir.path() / "report.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const std::string report = tandrel::test::ReadBytes(std::string(TANDREL_TEST_DATA) +
                                                        "/golden/detailed-four-pages.txt");
    QString error;
    QVERIFY(tandrel::ui::PrintPagesTo(printer, tandrel::ui::PrintedPages(report), error));
    const std::string bytes = tandrel::test::ReadBytes(pdf.toStdString());
    size_t pages = 0;
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1))
        ++pages;
    QCOMPARE(pages, size_t(4));
}

void DialogsTest::saveToFileUsesTheChooser() {
    WindowFixture f;
    f.session.ReportText = "THE REPORT\r\n";
    f.session.ReportFileName = (f.dir.path() / "old.txt").string();
    auto* report = f.window->reportWindow();
    report->SaveToFile();  // chooser cancelled: nothing written, even with a name set
    QVERIFY(!std::filesystem::exists(f.dir.path() / "old.txt"));
    QCOMPARE(f.choosers.calls.back().title, QString("Save The Tandrel Report To"));

    const std::string chosen = (f.dir.path() / "saved.txt").string();
    f.choosers.answers.push_back(QString::fromStdString(chosen));
    report->findChild<QPushButton*>("btnSave")->click();
    QCOMPARE(tandrel::test::ReadBytes(chosen), std::string("\r\nTHE REPORT\r\n\r\n"));
    QCOMPARE(f.window->rFileName->text(), QString::fromStdString(chosen));
    QCOMPARE(f.session.ReportFileName, chosen);
}

void DialogsTest::reportWindowLayoutAndEscape() {
    WindowFixture f;
    f.session.ReportText = "LINE ONE\r\nLINE TWO\r\n";
    auto* report = f.window->reportWindow();
    report->ShowReport();
    QCOMPARE(report->windowTitle(), QString(" Tandrel Report "));
    auto* text = report->findChild<QPlainTextEdit*>("txtReport");
    QCOMPARE(text->toPlainText(), QString("LINE ONE\nLINE TWO\n"));
    QCOMPARE(text->font().family(), QString("Courier New"));
    QCOMPARE(text->font().pointSizeF(), 8.4);
    QCOMPARE(report->findChild<QPushButton*>("btnClose")->toolTip(),
             QString("Close the report dialog.  It can be reopened."));
    report->resize(700, 400);
    QCOMPARE(report->width(), 593);  // only the height changes
    report->resize(593, 1000 / 15);
    QCOMPARE(text->height(), 1000 / 15 - 64);
    QTest::keyClick(report, Qt::Key_Escape);
    QVERIFY(!report->isVisible());
    QCOMPARE(f.window->reportWindow(), report);  // kept, not destroyed
}

void DialogsTest::headerDialogButtons() {
    WindowFixture f;
    f.session.HeaderInfo.THNumber = "OLD";
    auto* dialog = f.window->headerDialog();
    auto* th = dialog->findChild<QLineEdit*>("txtTH");
    QCOMPARE(th->text(), QString("OLD"));
    th->setText(" 1234 ");
    dialog->findChild<QComboBox*>("txtPR")->setEditText("My Own Zone");
    dialog->findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    QCOMPARE(f.session.HeaderInfo.CoordSys, std::string("My Own Zone"));

    dialog->findChild<QPushButton*>("btnClear")->click();
    QCOMPARE(th->text(), QString());
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    dialog->findChild<QPushButton*>("btnCancel")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    QCOMPARE(th->text(), QString());  // the boxes keep what was typed

    dialog->findChild<QPushButton*>("btnClear")->click();
    dialog->findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string());
    QVERIFY(f.session.HeaderInfo.FileList);  // the check box is not cleared
}

void DialogsTest::headerDialogSaveAllWritesTheBoxes() {
    WindowFixture f;
    auto* dialog = f.window->headerDialog();
    dialog->show();
    dialog->findChild<QLineEdit*>("txtSP")->setText("  77-B ");
    dialog->findChild<QPushButton*>("btnSave")->click();
    QVERIFY(dialog->isVisible());  // stays open
    QCOMPARE(f.session.HeaderInfo.SPNumber, std::string());
    const std::string text = tandrel::test::ReadBytes(f.session.SettingsFilePath);
    QVERIFY(text.find("  SPNumber=77-B\r\n") != std::string::npos);
}

void DialogsTest::projectionListFile() {
    tandrel::test::TempDir dir;
    const std::string path =
        dir.Write("projections.txt", "# sample\r\nAlder County\r\n\r\nBirch County North\r\n");
    QCOMPARE(tandrel::ui::ReadProjectionList(QString::fromStdString(path)),
             QStringList({"Alder County", "Birch County North"}));
    const QStringList fallback = tandrel::ui::ReadProjectionList("/no/such/file");
    QCOMPARE(fallback.size(), 5);
    QCOMPARE(fallback.last(), QString("Latitude & Longitude"));
    // The list shipped with the program: 98 sample zones, then the five statewide entries.
    const QStringList shipped = tandrel::ui::ReadProjectionList(TANDREL_PROJECTIONS);
    QCOMPARE(shipped.size(), 103);
    QCOMPARE(shipped.mid(98), fallback);
}

void DialogsTest::aboutBox() {
    auto* about = new tandrel::ui::AboutBox;
    QCOMPARE(about->windowTitle(), QString("About Tandrel"));
    QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(),
             QString("Version 2.4.2    November 16, 2015"));
    QCOMPARE(about->findChild<QPlainTextEdit*>("Text1")->toPlainText(),
             QString("Tandrel loads one or more ASCII coordinate files and computes a statistical "
                     "analysis of all points with identical numbers located in any of the files."
                     "\n\nTandrel supports Brevane 80-Column, Geopak Delimited, Comma Delimited, "
                     "Geopak Print Points & Cogo Input, and SDMS Points File formats .\n"));
    auto* ok = about->findChild<QPushButton*>("cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->toolTip(), QString("Return to the program."));
    QPointer<tandrel::ui::AboutBox> watch(about);
    about->show();
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(watch.isNull());  // discarded on close
}

void DialogsTest::prefixDialog() {
    tandrel::ui::PrefixDialog dialog;
    dialog.Prepare("/jobs/a.csv", {"A", "B"});
    QCOMPARE(dialog.windowTitle(), QString(" Tandrel - Point Number Prefixes"));
    auto* list = dialog.findChild<QComboBox*>("PrefixList");
    auto* typed = dialog.findChild<QLineEdit*>("txtSkip");
    QCOMPARE(list->count(), 2);
    emit list->activated(0);
    emit list->activated(1);
    QCOMPARE(typed->text(), QString("A,B"));
    dialog.findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(dialog.result(), std::optional<std::string>("A,B"));
    dialog.Prepare("/jobs/b.csv", {"PT"});
    dialog.findChild<QPushButton*>("btnCancel")->click();
    QVERIFY(!dialog.result().has_value());
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
