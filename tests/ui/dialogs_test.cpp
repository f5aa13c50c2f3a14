/*
 * Qt Test cases for the report window, the printing path, the header, prefix and layout dialogs
 * and the About box. The printing and saving tests use a WindowFixture whose printer, prompts and
 * choosers record what they were given. Queued answers on those members decide what a dialog or
 * file chooser returns. Other tests drive free functions such as PrintedPages, ReadProjectionList
 * and ReadAboutTexts on files written to a TempDir. Dialogs are checked through their child
 * widgets, which are found by object name, so renaming a widget breaks these tests.
 */
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "formats/format_table.h"
#include "settings/settings_file.h"
#include "shown_report.h"
#include "ui/about_box.h"
#include "ui/header_dialog.h"
#include "ui/layout_dialog.h"
#include "ui/prefix_dialog.h"
#include "ui/report_printing.h"
#include "ui/report_window.h"
#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

// QTest runs each private slot as a separate test in declaration order; Q_OBJECT needs the moc
// file included at the bottom.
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
    void headerTextsHoldAtMost255Characters();
    void headerDialogSaveAllWritesTheBoxes();
    void projectionListFile();
    void aboutBox();
    void aboutTextsFromTheDataFile();
    void prefixDialog();
    void layoutDialogPresetsAndProblems();
    void layoutDialogPreviewSplitsAsRead();
};

void DialogsTest::printedPagesBreakAtFormFeeds() {
    // Each page begins with four blank lines, and a form feed ends a page, so the CRLF after it
    // starts no line. The last "P3 L1\r\n\r\n" gives "P3 L1" and one empty line, while the final
    // CRLF adds none. Empty text gives no pages at all.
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
    // With two copies, each copy is a separate job holding all three pages. Page three ends in a
    // single CRLF, so unlike the first test it has no trailing empty line.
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
    // A failing printer must not fail silently: the test expects exactly one error message whose
    // text contains "out of paper".
    f.printer.fail = true;
    f.window->reportWindow()->Print();
    QCOMPARE(f.prompts.messages.size(), size_t(1));
    QCOMPARE(f.prompts.messages[0].title, std::string("Tandrel Error"));
    QVERIFY(f.prompts.messages[0].text.find("out of paper") != std::string::npos);
}

void DialogsTest::printsToPdfPageByPage() {
    tandrel::test::TempDir dir;
    // A real QPrinter writing a PDF, so the page breaks come from PrintPagesTo itself and not from
    // the fixture.
    const QString pdf = QString::fromStdString((dir.path() / "report.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const std::string report = tandrel::test::ReadBytes(std::string(TANDREL_TEST_DATA) +
                                                        "/golden/detailed-four-pages.txt");
    QString error;
    // PrintPagesTo returns false on failure and fills error; the golden report is expected to give
    // four pages.
    QVERIFY(tandrel::ui::PrintPagesTo(printer, tandrel::ui::PrintedPages(report), error));
    const std::string bytes = tandrel::test::ReadBytes(pdf.toStdString());
    // The pattern ends in a newline, so the "/Type /Pages" tree object is not counted. Each search
    // restarts one byte past the last hit.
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

    // The next chooser call returns this path; the report name set on the session is not used as a
    // default.
    const std::string chosen = (f.dir.path() / "saved.txt").string();
    f.choosers.answers.push_back(QString::fromStdString(chosen));
    report->findChild<QPushButton*>("btnSave")->click();
    // Saved text gains a leading CRLF and one more trailing CRLF: "THE REPORT\r\n" becomes
    // "\r\nTHE REPORT\r\n\r\n".
    QCOMPARE(tandrel::test::ReadBytes(chosen), std::string("\r\nTHE REPORT\r\n\r\n"));
    // Written once: the report file of later computations is not changed.
    QCOMPARE(Find<QLineEdit>(*f.window, "rFileName")->text(), QString());
    QCOMPARE(f.session.ReportFileName, (f.dir.path() / "old.txt").string());
}

void DialogsTest::reportWindowLayoutAndEscape() {
    WindowFixture f;
    f.session.ReportText = "LINE ONE\r\nLINE TWO\r\n";
    auto* report = f.window->reportWindow();
    report->ShowReport();
    QCOMPARE(report->windowTitle(), QString(" Tandrel Report "));
    auto* text = report->findChild<tandrel::ui::ReportView*>("txtReport");
    // The view shows CRLF line ends as plain newlines.
    QCOMPARE(tandrel::test::ShownReport(*text), QString("LINE ONE\nLINE TWO\n"));
    QCOMPARE(text->font().family(), QString("Courier New"));
    QCOMPARE(text->font().pointSizeF(), 8.4);
    QCOMPARE(report->findChild<QPushButton*>("btnClose")->toolTip(),
             QString("Close the report dialog.  It can be reopened."));
    // Both ways resizable; the view takes what the window gains.
    report->resize(report->minimumSizeHint().width() + 10, 400);
    const QSize view = text->size();
    // Widening by 200 and raising the height from 400 to 600 must grow the view by exactly 200
    // each way, so no other widget takes any of the space.
    report->resize(report->width() + 200, 600);
    QCOMPARE(text->width(), view.width() + 200);
    QCOMPARE(text->height(), view.height() + 200);
    // Escape only hides the report window.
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
    // Blanks around the typed number are trimmed when Continue commits it, so " 1234 " is stored
    // as "1234".
    th->setText(" 1234 ");
    // The projection box is editable and accepts a zone that is not in its list, stored as
    // CoordSys.
    dialog->findChild<QComboBox*>("txtPR")->setEditText("My Own Zone");
    dialog->findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    QCOMPARE(f.session.HeaderInfo.CoordSys, std::string("My Own Zone"));

    dialog->show();
    // Clear empties the boxes but commits nothing to the session.
    dialog->findChild<QPushButton*>("btnClear")->click();
    QCOMPARE(th->text(), QString());
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    // Cancel puts back what the boxes held when the dialog was shown, untrimmed text included.
    dialog->findChild<QPushButton*>("btnCancel")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string("1234"));
    QCOMPARE(th->text(), QString(" 1234 "));  // the boxes are as the dialog opened

    // Clear followed by Continue commits the empty boxes.
    dialog->findChild<QPushButton*>("btnClear")->click();
    dialog->findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string());
    QVERIFY(f.session.HeaderInfo.FileList);  // the check box is not cleared
}

void DialogsTest::headerTextsHoldAtMost255Characters() {
    WindowFixture f;
    auto* dialog = f.window->headerDialog();
    // 300 characters is more than every box holds; each one keeps only the first 255.
    const QString tooLong(300, 'x');
    for (const char* name : {"txtTH", "txtSP"}) {
        auto* box = dialog->findChild<QLineEdit*>(name);
        box->setText(tooLong);
        QCOMPARE(box->text().size(), 255);
    }
    for (const char* name : {"txtHD", "txtVD", "txtPR"}) {
        auto* box = dialog->findChild<QComboBox*>(name);
        box->setEditText(tooLong);
        QCOMPARE(box->currentText().size(), 255);
    }
    // The comments editor applies the same 255 limit to pasted text and to typing, so the four
    // typed keys are dropped.
    auto* comments = dialog->findChild<QPlainTextEdit*>("txtCM");
    comments->setPlainText(tooLong);
    QCOMPARE(comments->toPlainText().size(), 255);
    QTest::keyClicks(comments, "more");
    QCOMPARE(comments->toPlainText().size(), 255);
    // Continue commits the truncated texts.
    dialog->findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(f.session.HeaderInfo.Comments, std::string(255, 'x'));
    QCOMPARE(f.session.HeaderInfo.THNumber, std::string(255, 'x'));
}

void DialogsTest::headerDialogSaveAllWritesTheBoxes() {
    WindowFixture f;
    auto* dialog = f.window->headerDialog();
    dialog->show();
    dialog->findChild<QLineEdit*>("txtSP")->setText("  77-B ");
    // Save All writes what the boxes hold, trimmed, to the settings file without committing it to
    // the session or closing the dialog.
    dialog->findChild<QPushButton*>("btnSave")->click();
    QVERIFY(dialog->isVisible());  // stays open
    QCOMPARE(f.session.HeaderInfo.SPNumber, std::string());
    const std::string text = tandrel::test::ReadBytes(f.session.SettingsFilePath);
    // The settings line is indented by two blanks, and the value "  77-B " is stored as "77-B".
    QVERIFY(text.find("  SPNumber=77-B\r\n") != std::string::npos);
}

void DialogsTest::projectionListFile() {
    tandrel::test::TempDir dir;
    const std::string path =
        dir.Write("projections.txt", "# sample\r\nAlder County\r\n\r\nBirch County North\r\n");
    // Lines starting with "#" and blank lines are skipped, and the CRLF ends are dropped.
    QCOMPARE(tandrel::ui::ReadProjectionList(QString::fromStdString(path)),
             QStringList({"Alder County", "Birch County North"}));
    // A file that cannot be read gives a built-in list of five entries.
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
    // The version and the day it was built, in ISO form.
    QVERIFY(QRegularExpression("^Version " TANDREL_VERSION "    built \\d{4}-\\d{2}-\\d{2}$")
                .match(about->findChild<QLabel*>("lblVersion")->text())
                .hasMatch());
    // Every format read and every one written, by the format table's names.
    const QString description = about->findChild<QPlainTextEdit*>("Text1")->toPlainText();
    QCOMPARE(description, tandrel::ui::AboutDescription());
    // The description lists read formats before "It exports" and written formats after it, so each
    // table row is checked on its own side.
    const qsizetype exports = description.indexOf("It exports");
    QVERIFY(exports > 0);
    for (const tandrel::FormatDescription& row : tandrel::Formats()) {
        if (row.read) QVERIFY2(description.left(exports).contains(row.name), row.name);
        if (row.write) QVERIFY2(description.mid(exports).contains(row.name), row.name);
    }
    QVERIFY(description.contains("LandXML points") && description.contains("Leica GSI"));
    auto* ok = about->findChild<QPushButton*>("cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->toolTip(), QString("Return to the program."));
    // QPointer becomes null once the box is deleted, which shows that closing it destroys it.
    QPointer<tandrel::ui::AboutBox> watch(about);
    about->show();
    QTest::keyClick(about, Qt::Key_Escape);
    // QTRY_VERIFY processes events while it retries, so a deletion that comes after the close is
    // still seen.
    QTRY_VERIFY(watch.isNull());  // discarded on close
}

void DialogsTest::aboutTextsFromTheDataFile() {
    using tandrel::ui::AboutTexts;
    const AboutTexts defaults;
    tandrel::test::TempDir dir;
    // Keys match without regard to case, blanks around "=" and a trailing CR are trimmed, and an
    // empty value clears the text. "Telephone" is not a key, and "Disclaimer" has no "=", so
    // neither changes anything.
    const std::string path = dir.Write("about.txt",
                                       "# Brand of the county office\n"
                                       "contact = County Survey Office:  (555) 010-7788\r\n"
                                       "Web=\n"
                                       "Copyright=Copyright (c) 2026 Comté de Lac Vert\n"
                                       "Telephone=not a key\n"
                                       "Disclaimer\n");
    // A key missing from the file keeps its built-in text.
    const AboutTexts texts = tandrel::ui::ReadAboutTexts(QString::fromStdString(path));
    QCOMPARE(texts.contact, QString("County Survey Office:  (555) 010-7788"));
    QCOMPARE(texts.email, defaults.email);  // not in the file
    QCOMPARE(texts.web, QString());         // emptied on purpose
    QCOMPARE(texts.copyright, QString::fromUtf8("Copyright (c) 2026 Comté de Lac Vert"));
    QCOMPARE(texts.disclaimer, defaults.disclaimer);  // a line without "=" is no entry

    // The box shows them, the support lines indented by five blanks.
    auto* about = new tandrel::ui::AboutBox(texts);
    QCOMPARE(about->findChild<QLabel*>("lblContact")->text(),
             QString("     County Survey Office:  (555) 010-7788"));
    // The mail address falls back to the default and is indented like the contact line.
    QCOMPARE(about->findChild<QLabel*>("lblMail")->text(), "     " + defaults.email);
    QCOMPARE(about->findChild<QLabel*>("lblCopyright")->text(), texts.copyright);
    delete about;

    // The file shipped with the program holds exactly the built-in texts; without it, the same.
    const QString shipped = QString(TANDREL_PROJECTIONS).replace("projections.txt", "about.txt");
    for (const AboutTexts& read :
         {tandrel::ui::ReadAboutTexts(shipped), tandrel::ui::ReadAboutTexts("/no/such/file")}) {
        QCOMPARE(read.contact, defaults.contact);
        QCOMPARE(read.email, defaults.email);
        QCOMPARE(read.web, defaults.web);
        QCOMPARE(read.copyright, defaults.copyright);
        QCOMPARE(read.disclaimer, defaults.disclaimer);
    }
}

void DialogsTest::prefixDialog() {
    tandrel::ui::PrefixDialog dialog;
    // Prepare sets the file and the prefixes offered in the list.
    dialog.Prepare("/jobs/a.csv", {"A", "B"});
    QCOMPARE(dialog.windowTitle(), QString(" Tandrel - Point Number Prefixes"));
    auto* list = dialog.findChild<QComboBox*>("PrefixList");
    auto* typed = dialog.findChild<QLineEdit*>("txtSkip");
    QCOMPARE(list->count(), 2);
    // Each activated entry is appended to the typed box, comma separated, which gives "A,B".
    emit list->activated(0);
    emit list->activated(1);
    QCOMPARE(typed->text(), QString("A,B"));
    dialog.findChild<QPushButton*>("btnContinue")->click();
    QCOMPARE(dialog.result(), std::optional<std::string>("A,B"));
    // Preparing again and cancelling leaves no result, so a stale "A,B" is not returned.
    dialog.Prepare("/jobs/b.csv", {"PT"});
    dialog.findChild<QPushButton*>("btnCancel")->click();
    QVERIFY(!dialog.result().has_value());
}

void DialogsTest::layoutDialogPresetsAndProblems() {
    tandrel::test::ScriptedChoosers choosers;
    tandrel::ui::LayoutDialog dialog(choosers);
    QCOMPARE(dialog.windowTitle(), QString("Point File Layout"));
    QVERIFY(dialog.cboColumns->findText("PENZD") >= 0);
    QVERIFY(dialog.cboColumns->findText("auto") >= 0);
    QCOMPARE(dialog.btnDetect->text().remove('&'), QString("Detect format"));

    // Nothing set shows the commonest layout; a set layout shows as it is.
    dialog.Show({});
    // An empty layout is shown as PNEZD.
    QCOMPARE(dialog.cboColumns->currentText(), QString("PNEZD"));
    const tandrel::PointFileLayout tab{"P-NEZD", tandrel::FieldDelimiter::Tab,
                                       tandrel::DecimalMark::Comma};
    dialog.Show(tab);
    QCOMPARE(dialog.cboDelimiter->currentText(), QString("tab"));
    // Shown gives the layout as an optional and is empty while the boxes hold something unusable.
    QVERIFY(dialog.Shown() == tab);

    // "pnx" is refused because X is not a column letter, and the problem label says so.
    dialog.cboColumns->setCurrentText("pnx");
    QVERIFY(!dialog.Shown());
    QVERIFY(dialog.lblProblem->text().contains("unknown column letter"));
    dialog.cboColumns->setCurrentText("penz");
    dialog.cboDelimiter->setCurrentText("comma");
    // The letters are now valid, but the comma delimiter together with the comma decimal mark left
    // from the tab layout is refused.
    QVERIFY(!dialog.Shown());
    // With a point as the decimal mark the layout is accepted, and "penz" is upper-cased to
    // "PENZ".
    dialog.cboDecimal->setCurrentText("point");
    QVERIFY(dialog.Shown() == (tandrel::PointFileLayout{"PENZ", tandrel::FieldDelimiter::Comma,
                                                        tandrel::DecimalMark::Point}));
}

void DialogsTest::layoutDialogPreviewSplitsAsRead() {
    tandrel::test::ScriptedChoosers choosers;
    tandrel::ui::LayoutDialog dialog(choosers);
    dialog.Show({"AUTO"});
    // AUTO takes the column names from the "Pt;East;North;Desc" row and splits on semicolons. The
    // values use decimal commas, and the quotes keep "PIN; IRON" as one field.
    dialog.Preview("Job 12\nPt;East;North;Desc\n# crew 1\n1;2000,5;5000,5;\"PIN; IRON\"\n");
    QTableWidget* table = dialog.tblPreview;
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Easting"));
    QCOMPARE(table->rowCount(), 4);
    // Every line of the preview keeps its line number; "Job 12" and "# crew 1" are shown but
    // marked skipped.
    QCOMPARE(table->verticalHeaderItem(0)->text(), QString("1 skipped"));
    QCOMPARE(table->verticalHeaderItem(2)->text(), QString("3 skipped"));
    QCOMPARE(table->verticalHeaderItem(3)->text(), QString("4"));
    QCOMPARE(table->item(3, 3)->text(), QString("PIN; IRON"));

    // Without a header row automatic columns are refused, naming the first line.
    dialog.Preview("101,2000,5000,800\n");
    // With only a data line and no header row, AUTO cannot name the columns, so the table is
    // emptied.
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(dialog.lblProblem->text().contains("101,2000,5000,800"));
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
