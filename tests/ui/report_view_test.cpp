/*
 * Tests the report view, a widget that draws a report by indexing the lines of the caller's string
 * rather than copying them into a text document. The helpers build numbered reports with form
 * feeds, set up a view the way the report window does, and count pixels of a colour to check what
 * was painted. Each case makes its own view through ShownView and drives it with QTest key and
 * mouse events, then checks the cursor, selection, scroll position and painted rows. The last case
 * goes through the whole window fixture, its report window and find box.
 */
#include "ui/report_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "shown_report.h"
#include "window_fixture.h"

using tandrel::test::WindowFixture;
using tandrel::ui::ReportView;
using Position = ReportView::Position;

// Qt Test runs these private slots in the order they are declared, each on a view of its own.
class ReportViewTest : public QObject {
    Q_OBJECT
  private slots:
    void largeReportIsIndexedNotCopied();
    void pageBreaksAreDrawnWhereAPageBegins();
    void aShrunkenTextIsNeverReadPastItsEnd();
    void keyboardSelectionAndCopy();
    void mouseSelection();
    void feedsAreNeitherShownNorFound();
    void pageKeysAndWideLines();
    void windowPutsALineAtTheTopAndFindWraps();
};

namespace {

// `lines` numbered lines, CR LF ended, a form feed ending every `perPage`th.
std::string NumberedReport(int lines, int perPage) {
    std::string text;
    // Each line takes 17 bytes, or 18 with a feed, so 24 a line leaves room and the loop never
    // reallocates.
    text.reserve(static_cast<size_t>(lines) * 24);
    char line[32];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "  %06d  POINT%s\r\n", i,
                      i % perPage == perPage - 1 ? "\f" : "");
        text += line;
    }
    return text;
}

// A view as the report window sets it up, in sight.
std::unique_ptr<ReportView> ShownView(const std::string& text) {
    // The string must stay alive while the view shows it, since the view reads its bytes in place.
    // In each case `text` is declared before the view for this reason.
    auto view = std::make_unique<ReportView>();
    QFont font("Courier New");
    font.setPointSizeF(8.4);
    // The TypeWriter hint asks for a fixed-pitch face if Courier New is absent, because CellCentre
    // assumes one width for every column.
    font.setStyleHint(QFont::TypeWriter);
    view->setFont(font);
    // The fixed size sets linesPerPage, which the paging and scrolling checks work from.
    view->resize(600, 400);
    view->SetText(text);
    view->show();
    return view;
}

// Pixels of the colour in one row of the view's picture (palette colours may be finer than the
// picture's 8 bits a channel).
int PixelsOfColour(const QImage& image, int row, QColor colour) {
    const QRgb wanted = colour.rgb();
    // A tolerance of one step a channel allows for the rounding in colour.rgb(). Alpha is not
    // compared.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, row);
        if (near(qRed(pixel), qRed(wanted)) && near(qGreen(pixel), qGreen(wanted)) &&
            near(qBlue(pixel), qBlue(wanted)))
            ++count;
    }
    return count;
}

// The middle of the character cell at `at`.
QPoint CellCentre(const ReportView& view, Position at) {
    // Lines are counted from firstVisibleLine, so a line scrolled out of sight gives a point
    // outside the viewport. As an example, with a margin of 4 and columns 7 wide, column 2 is
    // centred at x = 4 + 2.5 * 7 = 21.
    const int margin = ReportView::kTextMargin;
    return QPoint(
        static_cast<int>(margin + (at.column + 0.5) * view.columnWidth()),
        margin + (at.line - view.firstVisibleLine()) * view.lineHeight() + view.lineHeight() / 2);
}

// Pixels in the picture that are not the background.
int InkedPixels(const QImage& image, QColor background) {
    int count = 0;
    for (int row = 0; row < image.height(); ++row)
        count += image.width() - PixelsOfColour(image, row, background);
    return count;
}

}  // namespace

void ReportViewTest::largeReportIsIndexedNotCopied() {
    std::string text = NumberedReport(200000, 50);
    auto view = ShownView(text);
    QVERIFY(!view->inherits("QPlainTextEdit"));
    QVERIFY(view->findChildren<QTextDocument*>().isEmpty());
    // 200000 lines ending in CR LF give 200001 lines.
    QCOMPARE(view->lineCount(), 200001);  // the last line end begins an empty line
    QCOMPARE(view->pageStartLines().size(), size_t(4000));
    QCOMPARE(view->pageStartLines().front(), 50);
    QCOMPARE(view->lineText(123456), QString("  123456  POINT"));
    // The view reads the report's own bytes: a change in place shows without setting it again.
    text[text.find("  123456") + 2] = 'X';
    QCOMPARE(view->lineText(123456), QString("  X23456  POINT"));

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), Position({200000, 0}));
    // Ctrl+End scrolls only far enough that the last page fills the view.
    QCOMPARE(view->firstVisibleLine(), view->lineCount() - view->linesPerPage());
    const QImage page = view->viewport()->grab().toImage();
    QVERIFY(InkedPixels(page, view->palette().color(QPalette::Base)) > 500);
    // An empty view is blank, so the count above is the text's.
    std::string none;
    view->SetText(none);
    // With focus cleared no cursor is drawn, so an empty text must paint no ink at all.
    view->clearFocus();
    QCOMPARE(InkedPixels(view->viewport()->grab().toImage(), view->palette().color(QPalette::Base)),
             0);
}

void ReportViewTest::pageBreaksAreDrawnWhereAPageBegins() {
    const std::string text = NumberedReport(300, 50);
    auto view = ShownView(text);
    view->scrollToLine(98);  // line 100 begins a page, two lines down
    const QImage page = view->viewport()->grab().toImage();
    const int height = view->lineHeight();
    const QColor dash = view->palette().color(QPalette::Mid);
    const int breakRow = ReportView::kTextMargin + 2 * height;
    const int plainRow = ReportView::kTextMargin + height;
    QVERIFY(PixelsOfColour(page, breakRow, dash) > page.width() / 4);
    QVERIFY(PixelsOfColour(page, plainRow, dash) < page.width() / 20);
    // The feed is kept out of the text.
    QCOMPARE(view->lineText(49), QString("  000049  POINT"));
}

void ReportViewTest::aShrunkenTextIsNeverReadPastItsEnd() {
    std::string text = NumberedReport(1000, 50);
    auto view = ShownView(text);
    view->scrollToLine(500);
    text.resize(40);  // a report being computed again while the view is open
    QCOMPARE(view->lineText(0), QString("  000000  POINT"));
    QCOMPARE(view->lineText(1), QString("  000001  POINT"));
    QCOMPARE(view->lineText(2), QString("  0000"));
    QCOMPARE(view->lineText(600), QString());
    view->selectAll();
    // The view still has its 1001 lines. After the two newlines in the kept text, the 998 lines
    // left past the end read as empty.
    QCOMPARE(view->selectedText(),
             QString("  000000  POINT\n  000001  POINT\n  0000") + QString(998, '\n'));
    view->viewport()->grab();  // paints without reading past the end
}

void ReportViewTest::keyboardSelectionAndCopy() {
    const std::string text = "ALPHA ONE LONG\r\nX\r\nBRAVO TWO LONG\r\n";
    auto view = ShownView(text);
    view->setFocus();
    view->moveCursorTo({0, 10});
    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(view->cursorPosition(), Position({1, 1}));
    QTest::keyClick(view.get(), Qt::Key_Down);  // back to the column it came from
    QCOMPARE(view->cursorPosition(), Position({2, 10}));
    QVERIFY(!view->hasSelection());

    view->moveCursorTo({0, 6});
    // Shift+Down clamps to (1,1) and End stays there. Left and Right return to it, and the second
    // Right crosses the line end to (2,0).
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);  // over the line end
    QCOMPARE(view->selectedText(), QString("ONE LONG\nX\n"));
    QApplication::clipboard()->clear();
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    // Line ends are copied as a single newline, not CR LF.
    QCOMPARE(QApplication::clipboard()->text(), QString("ONE LONG\nX\n"));
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->selectedText(), QString("ALPHA ONE LONG\nX\nBRAVO TWO LONG\n"));
    QTest::keyClick(view.get(), Qt::Key_Left);  // moving without Shift leaves no selection
    QVERIFY(!view->hasSelection());
}

void ReportViewTest::mouseSelection() {
    const std::string text = "ALPHA ONE\r\nBRAVO TWO\r\nCHARLIE\r\n";
    auto view = ShownView(text);
    QWidget* area = view->viewport();
    // Three pixels left of a cell's centre falls in the cell's left half, which gives column 0.
    // Three pixels right of (2,2) gives column 3, so the selection ends after "CHA".
    QTest::mousePress(area, Qt::LeftButton, {}, CellCentre(*view, {0, 0}) - QPoint(3, 0));
    QMouseEvent drag(QEvent::MouseMove, CellCentre(*view, {2, 2}) + QPoint(3, 0),
                     area->mapToGlobal(CellCentre(*view, {2, 2}) + QPoint(3, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    QTest::mouseRelease(area, Qt::LeftButton, {}, CellCentre(*view, {2, 2}) + QPoint(3, 0));
    QCOMPARE(view->selectedText(), QString("ALPHA ONE\nBRAVO TWO\nCHA"));
    QTest::mouseDClick(area, Qt::LeftButton, {}, CellCentre(*view, {1, 7}));
    QCOMPARE(view->selectedText(), QString("TWO"));
    // Shift-click keeps the start of the double-clicked word, (1,6), as the anchor and moves the
    // cursor to (0,2).
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier,
                      CellCentre(*view, {0, 2}) - QPoint(3, 0));
    QCOMPARE(view->selectedText(), QString("PHA ONE\nBRAVO "));
}

void ReportViewTest::feedsAreNeitherShownNorFound() {
    const std::string text = "AB\fCD\r\nab cd\r\nzz \xe9t\xe9\r\n";
    auto view = ShownView(text);
    QCOMPARE(view->lineText(0), QString("ABCD"));
    QCOMPARE(view->pageStartLines(), std::vector<int>({1}));
    QVERIFY(view->find("bc"));  // ignoring case, and the feed between
    // The match covers columns 1 to 3 of the shown text, with the feed already left out.
    QCOMPARE(view->anchorPosition(), Position({0, 1}));
    QCOMPARE(view->cursorPosition(), Position({0, 3}));
    QVERIFY(view->find("Cd"));  // after the selection, not on it
    QCOMPARE(view->anchorPosition(), Position({1, 3}));
    QVERIFY(view->find(QString::fromUtf8("\xc3\x89T\xc3\x89")));  // Latin-1 letters fold too
    QCOMPARE(view->cursorPosition(), Position({2, 6}));
    QVERIFY(!view->find("bc"));  // nothing further: the selection stays
    QCOMPARE(view->selectedText(), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    QVERIFY(!view->find(QString::fromUtf8("\xe2\x82\xac")));  // not a Latin-1 character
    QVERIFY(!view->find(" cd\nzz"));                          // a match never runs over a line end
}

void ReportViewTest::pageKeysAndWideLines() {
    std::string text = NumberedReport(1000, 50);
    text.insert(text.find("  000010"), std::string(300, 'W'));
    auto view = ShownView(text);
    view->setFocus();
    const int page = view->linesPerPage();
    QVERIFY(page > 5);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QCOMPARE(view->firstVisibleLine(), page);
    QCOMPARE(view->cursorPosition().line, page);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    QCOMPARE(view->firstVisibleLine(), 0);
    QCOMPARE(view->cursorPosition().line, 0);

    QScrollBar* across = view->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    view->moveCursorTo({10, 0});
    QTest::keyClick(view.get(), Qt::Key_End);
    QCOMPARE(view->cursorPosition(), Position({10, 315}));
    QVERIFY(across->value() > 0);
    QTest::keyClick(view.get(), Qt::Key_Home);
    QCOMPARE(across->value(), 0);
}

void ReportViewTest::windowPutsALineAtTheTopAndFindWraps() {
    WindowFixture f;
    f.session.ReportText = NumberedReport(500, 60);
    f.session.ReportSerial = 9;
    auto* report = f.window->reportWindow();
    report->ShowReportAt(300);
    auto* view = report->findChild<ReportView*>("txtReport");
    QVERIFY(QTest::qWaitForWindowActive(report));
    QCOMPARE(view->firstVisibleLine(), 300);
    QCOMPARE(view->cursorPosition(), Position({300, 0}));
    QCOMPARE(report->PageStartLines().front(), 60);

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    auto* find = report->findChild<QLineEdit*>("txtFind");
    QTest::keyClicks(find, "000007");
    QTest::keyClick(find, Qt::Key_Return);  // only above the cursor: found from the top again
    // The match starts at column 2, after the two leading spaces of the line.
    QCOMPARE(view->anchorPosition(), Position({7, 2}));
    QVERIFY(view->firstVisibleLine() <= 7);
    find->setText("no such text");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(view->selectedText(), QString("000007"));  // kept when nothing is found
}

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
