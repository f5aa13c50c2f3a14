/*
 * Shows the report by indexing it rather than copying it. SetText scans the text once for line
 * feeds, storing the byte offset of each line start and the lines that follow a form feed; every
 * later read slices the caller's string by those offsets through RawLine and ShownLine. A Position
 * is a line and a column counted in shown characters, with form feeds not counted, and the cursor
 * and anchor are kept clamped to them. Painting, hit-testing and scrolling share one grid:
 * whole-pixel line heights, the advance of 'M' for each column, the margin, and the vertical
 * scroll bar's value as the first visible line.
 */
#include "ui/report_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace tandrel::ui {

namespace {

// Room between the view's edge and the text, as a text box leaves it.
constexpr int kMargin = ReportView::kTextMargin;

QString Latin1(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Latin-1 letters folded to one case, for finding text whatever its case.
const std::array<unsigned char, 256>& FoldTable() {
    // Built once, on first use. Each byte from 0 to 255 is case-folded as a Latin-1 character, and
    // a fold that lands outside Latin-1 keeps the byte itself, so the table always maps bytes to
    // bytes; for example 'A' (65) maps to 'a' (97).
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const char16_t folded = QChar(static_cast<char16_t>(c)).toCaseFolded().unicode();
            t[c] = static_cast<unsigned char>(folded < 256 ? folded : c);
        }
        return t;
    }();
    return table;
}

// Letters, digits, underscore and dot count as word bytes, so a double click takes a whole number
// such as 12.50.
bool IsWordByte(unsigned char c) {
    return QChar(static_cast<char16_t>(c)).isLetterOrNumber() || c == '_' || c == '.';
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Even an empty view has one line starting at offset 0, so lineCount is never below 1 and
    // Clamped always has a line to clamp to.
    starts_.push_back(0);
}

void ReportView::SetText(const std::string& text) {
    // Only the address is kept. The offsets built below hold only for this content, so the caller
    // must call again whenever the string changes.
    text_ = &text;
    starts_.clear();
    pageStarts_.clear();
    widestLine_ = 0;
    starts_.push_back(0);
    const char* const data = text.data();
    const size_t size = text.size();
    size_t from = 0;
    while (true) {
        // memchr finds each LF. The offset stored is the byte just past it, so line n runs from
        // starts_[n] to one before starts_[n + 1].
        const void* found = std::memchr(data + from, '\n', size - from);
        const size_t end = found ? static_cast<const char*>(found) - data : size;
        std::string_view line(data + from, end - from);
        // The CR of a CR LF does not count toward the line's width.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widestLine_ =
            std::max(widestLine_, static_cast<int>(std::min<size_t>(line.size(), 1 << 20)));
        // A feed anywhere in a line ends the page after that line.
        if (line.find('\f') != std::string_view::npos && found)
            pageStarts_.push_back(static_cast<int>(starts_.size()));
        if (!found) break;
        from = end + 1;
        starts_.push_back(from);
    }
    // A new text puts the cursor and the selection back at the top, because old positions may not
    // exist in it.
    cursor_ = anchor_ = {};
    wantedColumn_ = 0;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

std::string_view ReportView::RawLine(int line) const {
    if (!text_ || line < 0 || line >= lineCount()) return {};
    // Never past the text's end, should the text have changed since it was shown.
    const size_t size = text_->size();
    const size_t start = std::min(starts_[line], size);
    // The next line's start minus one is this line's LF. The last line runs to the text's end.
    size_t end = line + 1 < lineCount() ? std::min(starts_[line + 1] - 1, size) : size;
    // When a shrunken text clamps both ends, max stops end from falling before start.
    end = std::max(end, start);
    std::string_view bytes(text_->data() + start, end - start);
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    return bytes;
}

std::string_view ReportView::ShownLine(int line, std::string& buffer) const {
    const std::string_view raw = RawLine(line);
    // A line without a feed is returned as a view into the text, with no copy. Only a line holding
    // a feed is copied into buffer, so the result stays valid only while buffer is alive and
    // unchanged.
    if (raw.find('\f') == std::string_view::npos) return raw;
    buffer.assign(raw);
    std::erase(buffer, '\f');
    return buffer;
}

QString ReportView::lineText(int line) const {
    std::string buffer;
    return Latin1(ShownLine(line, buffer));
}

int ReportView::LineLength(int line) const {
    const std::string_view raw = RawLine(line);
    // Form feeds are not counted, so columns match what ShownLine returns and what is drawn.
    return static_cast<int>(raw.size() - std::count(raw.begin(), raw.end(), '\f'));
}

ReportView::Position ReportView::Clamped(Position p) const {
    // lineCount is at least 1, so the range is never empty. A column past the end lands at the
    // line end, which is why INT_MAX works as "end of line".
    p.line = std::clamp(p.line, 0, lineCount() - 1);
    p.column = std::clamp(p.column, 0, LineLength(p.line));
    return p;
}

QString ReportView::selectedText() const {
    // The defaulted <=> orders a Position by line, then by column, so min and max give the
    // selection's start and end whichever way it was dragged.
    const Position from = std::min(cursor_, anchor_);
    const Position to = std::max(cursor_, anchor_);
    QString out;
    std::string buffer;
    for (int line = from.line; line <= to.line; ++line) {
        const std::string_view shown = ShownLine(line, buffer);
        // Only the first and last lines are cut at the selection's columns; the lines between are
        // taken whole.
        const size_t begin = line == from.line ? std::min<size_t>(from.column, shown.size()) : 0;
        const size_t end =
            line == to.line ? std::min<size_t>(to.column, shown.size()) : shown.size();
        // Lines are joined by a plain '\n' whatever line end the report uses.
        if (line > from.line) out += '\n';
        if (end > begin) out += Latin1(shown.substr(begin, end - begin));
    }
    return out;
}

void ReportView::moveCursorTo(Position to, bool keepAnchor) {
    cursor_ = Clamped(to);
    // Without keepAnchor the selection collapses onto the cursor.
    if (!keepAnchor) anchor_ = cursor_;
    // Every move resets the column that Up and Down aim for; keyPressEvent puts the old value back
    // after vertical moves.
    wantedColumn_ = cursor_.column;
    ensureCursorVisible();
    viewport()->update();
}

void ReportView::selectAll() {
    anchor_ = {};
    // INT_MAX is clamped to the last line's length, so the selection runs to the very end of the
    // text.
    cursor_ = Clamped({lineCount() - 1, INT_MAX});
    viewport()->update();
}

void ReportView::copy() const {
    // With no selection the clipboard keeps what it had.
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

namespace {

// `wanted` as the folded bytes the report is searched for; nothing when it cannot be in a report
// (empty, or with a character beyond Latin-1).
std::optional<std::string> FoldedNeedle(const QString& wanted) {
    // A character beyond Latin-1 can never match a report byte. Returning nothing here keeps
    // toLatin1 from turning it into a substitute that might match something else.
    if (wanted.isEmpty()) return std::nullopt;
    for (const QChar c : wanted)
        if (c.unicode() > 0xff) return std::nullopt;
    const auto& fold = FoldTable();
    std::string needle = wanted.toLatin1().toStdString();
    // The needle is folded once, here. The comparison folds only the report's byte, which is why
    // same() compares fold[a] with b as it stands.
    for (char& c : needle) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return needle;
}

}  // namespace

void ReportView::SelectFound(int line, int column, size_t length) {
    anchor_ = {line, column};
    // The anchor goes to the match's start and the cursor to its end. The next forward find starts
    // at the later end, so it looks past this match instead of finding it again.
    cursor_ = {line, column + static_cast<int>(length)};
    wantedColumn_ = cursor_.column;
    ensureCursorVisible();
    viewport()->update();
}

bool ReportView::find(const QString& wanted, bool fromTop) {
    const auto needle = FoldedNeedle(wanted);
    if (!needle || !text_) return false;
    const auto& fold = FoldTable();
    const auto same = [&fold](char a, char b) {
        return fold[static_cast<unsigned char>(a)] == static_cast<unsigned char>(b);
    };
    const Position after = fromTop ? Position{} : std::max(cursor_, anchor_);
    std::string buffer;
    for (int line = after.line; line < lineCount(); ++line) {
        const std::string_view shown = ShownLine(line, buffer);
        const auto from =
            shown.begin() + (line == after.line ? std::min<size_t>(after.column, shown.size()) : 0);
        // std::search with the folding predicate finds the first match, ignoring case, at or after
        // from.
        const auto at = std::search(from, shown.end(), needle->begin(), needle->end(), same);
        if (at == shown.end()) continue;
        SelectFound(line, static_cast<int>(at - shown.begin()), needle->size());
        return true;
    }
    return false;
}

bool ReportView::findBackward(const QString& wanted, bool fromBottom) {
    const auto needle = FoldedNeedle(wanted);
    if (!needle || !text_ || lineCount() == 0) return false;
    const auto& fold = FoldTable();
    const auto same = [&fold](char a, char b) {
        return fold[static_cast<unsigned char>(a)] == static_cast<unsigned char>(b);
    };
    const Position before =
        fromBottom ? Position{lineCount() - 1, INT_MAX} : std::min(cursor_, anchor_);
    std::string buffer;
    for (int line = before.line; line >= 0; --line) {
        const std::string_view shown = ShownLine(line, buffer);
        // On the selection's line a match must start before the selection does.
        size_t end = shown.size();
        if (line == before.line && before.column != INT_MAX)
            end = std::min(end, static_cast<size_t>(before.column) + needle->size() - 1);
        const auto stop = shown.begin() + static_cast<std::ptrdiff_t>(end);
        const auto at = std::find_end(shown.begin(), stop, needle->begin(), needle->end(), same);
        if (at == stop) continue;
        SelectFound(line, static_cast<int>(at - shown.begin()), needle->size());
        return true;
    }
    return false;
}

int ReportView::lineHeight() const {
    // Whole pixels, so that page-break lines and selections fall on the same rows every line.
    return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).height())));
}

qreal ReportView::columnWidth() const {
    // Columns become pixels by multiplying by this advance, so the grid is exact only for a
    // fixed-pitch font.
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M'));
}

int ReportView::linesPerPage() const {
    // The top margin comes off first. The result is at least one line even in a tiny viewport, so
    // paging always moves.
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

int ReportView::firstVisibleLine() const {
    // The vertical scroll bar counts lines, not pixels.
    return verticalScrollBar()->value();
}

void ReportView::scrollToLine(int line) {
    verticalScrollBar()->setValue(line);
}

void ReportView::centerOnLine(int line) {
    // The line goes half a page down from the top. The scroll bar clamps values past either end,
    // so lines near the top or bottom of the report stay where they can be shown.
    verticalScrollBar()->setValue(line - linesPerPage() / 2);
}

void ReportView::ensureCursorVisible() {
    const int first = firstVisibleLine();
    const int page = linesPerPage();
    // Scrolls only as far as needed: a cursor above the view becomes the top line, and one below
    // it becomes the bottom line.
    if (cursor_.line < first)
        scrollToLine(cursor_.line);
    else if (cursor_.line >= first + page)
        scrollToLine(cursor_.line - page + 1);
    // ColumnX subtracts the scroll offset, so adding it back gives the cursor's x within the whole
    // text.
    const int x = ColumnX(cursor_.column) + horizontalScrollBar()->value();
    const int width = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    // Keeps the cursor at least kMargin pixels inside either edge of the viewport.
    if (x - kMargin < bar->value())
        bar->setValue(x - kMargin);
    else if (x + kMargin > bar->value() + width)
        bar->setValue(x + kMargin - width);
}

int ReportView::ColumnX(int column) const {
    // Column 0 lies kMargin pixels in. With a column width of 7.5, column 10 lies at 4 + 75 = 79
    // pixels before any horizontal scrolling.
    return kMargin + static_cast<int>(column * columnWidth()) - horizontalScrollBar()->value();
}

ReportView::Position ReportView::PositionAt(QPoint point) const {
    // floor, not truncation, so a point above the text gives the line before the first visible
    // one. Clamped and ensureCursorVisible then move a drag above the view upward.
    const int line = firstVisibleLine() +
                     static_cast<int>(std::floor((point.y() - kMargin) / qreal(lineHeight())));
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    // Rounding picks the nearest character boundary, so a click past the middle of a character
    // puts the cursor after it.
    const int column = static_cast<int>(std::lround(x / columnWidth()));
    return Clamped({line, column});
}

void ReportView::UpdateScrollBars() {
    const int page = linesPerPage();
    // The range ends where the last line reaches the bottom of the view, not the top.
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    // The text's full pixel width, margins included; the scroll range is the part that does not
    // fit.
    const int width = static_cast<int>(std::ceil(widestLine_ * columnWidth())) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(static_cast<int>(columnWidth() * 2));
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Lines per page and the horizontal overflow both depend on the viewport's size.
    UpdateScrollBars();
}

void ReportView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the line height and the column width, so both ranges are worked out
    // again.
    if (event->type() == QEvent::FontChange) UpdateScrollBars();
}

void ReportView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QFontMetricsF metrics(font());
    const int height = lineHeight();
    const QPalette& colours = palette();
    const Position from = std::min(cursor_, anchor_);
    const Position to = std::max(cursor_, anchor_);
    const int first = firstVisibleLine();
    // Only the lines from the first visible one down to the bottom of the area being repainted are
    // drawn. The extra line covers a row that is partly visible.
    const int last =
        std::min(lineCount() - 1, first + static_cast<int>(event->rect().bottom() / height) + 1);
    const int width = viewport()->width();
    std::string buffer;
    for (int line = first; line <= last; ++line) {
        const int top = kMargin + (line - first) * height;
        // Rows wholly above the area being repainted are skipped.
        if (top + height < event->rect().top()) continue;
        const QString shown = Latin1(ShownLine(line, buffer));
        const qreal baseline = top + metrics.ascent();
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(QPointF(ColumnX(0), baseline), shown);
        // A selection is painted over the plain text: a highlight band first, then the selected
        // part drawn again in the highlighted text colour.
        if (from != to && line >= from.line && line <= to.line) {
            const int begin = line == from.line ? std::min<int>(from.column, shown.size()) : 0;
            int end = line == to.line ? std::min<int>(to.column, shown.size()) : shown.size();
            // A selected line end shows as a little room past the text.
            const int right = line < to.line
                                  ? ColumnX(end) + static_cast<int>(metrics.horizontalAdvance(' '))
                                  : ColumnX(end);
            const QRect band(ColumnX(begin), top, right - ColumnX(begin), height);
            painter.fillRect(band, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
            painter.drawText(QPointF(ColumnX(begin), baseline), shown.mid(begin, end - begin));
        }
        // pageStarts_ is sorted by the way SetText builds it, so binary_search can test each
        // painted line.
        if (std::binary_search(pageStarts_.begin(), pageStarts_.end(), line)) {
            painter.setPen(QPen(colours.color(QPalette::Mid), 1, Qt::DashLine));
            painter.drawLine(0, top, width, top);
        }
    }
    // The caret is drawn only while the view has focus, which is why the focus events repaint.
    if (hasFocus() && cursor_.line >= first && cursor_.line <= last) {
        const int top = kMargin + (cursor_.line - first) * height;
        const int x = ColumnX(cursor_.column);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawLine(x, top, x, top + height - 1);
    }
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    // Copy and Select All follow the platform's key bindings rather than fixed keys.
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    // Shift extends the selection by keeping the anchor. Control changes only Home and End.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    Position to = cursor_;
    bool keepColumn = false;
    switch (event->key()) {
        case Qt::Key_Left:
            // Left at the start of a line wraps to the end of the line before; Right at the end of
            // a line wraps to the start of the next.
            if (to.column > 0)
                --to.column;
            else if (to.line > 0)
                to = {to.line - 1, LineLength(to.line - 1)};
            break;
        case Qt::Key_Right:
            if (to.column < LineLength(to.line))
                ++to.column;
            else if (to.line + 1 < lineCount())
                to = {to.line + 1, 0};
            break;
        case Qt::Key_Up:
            // Up and Down aim at wantedColumn_ rather than the current column. Clamped shortens it
            // on a shorter line, and the wanted column is kept for the next line.
            to = {to.line - 1, wantedColumn_};
            keepColumn = true;
            break;
        case Qt::Key_Down:
            to = {to.line + 1, wantedColumn_};
            keepColumn = true;
            break;
        case Qt::Key_PageUp:
            to = {to.line - linesPerPage(), wantedColumn_};
            // The page keys move the cursor and the view by the same number of lines, so the
            // cursor keeps its place on screen.
            scrollToLine(firstVisibleLine() - linesPerPage());
            keepColumn = true;
            break;
        case Qt::Key_PageDown:
            to = {to.line + linesPerPage(), wantedColumn_};
            scrollToLine(firstVisibleLine() + linesPerPage());
            keepColumn = true;
            break;
        case Qt::Key_Home:
            to = control ? Position{0, 0} : Position{to.line, 0};
            break;
        case Qt::Key_End:
            to = control ? Position{lineCount() - 1, INT_MAX} : Position{to.line, INT_MAX};
            break;
        default:
            // Other keys go to the base class, and the cursor stays where it is.
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // moveCursorTo sets wantedColumn_ to the clamped column, so for vertical moves the earlier
    // value is put back. Going down from column 30 across a 10-character line lands at column 10,
    // and the next Down tries column 30 again.
    const int column = wantedColumn_;
    moveCursorTo(to, extend);
    if (keepColumn) wantedColumn_ = column;
    event->accept();
}

void ReportView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    // A Shift-click extends the selection from the existing anchor.
    moveCursorTo(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    // Dragging past an edge scrolls on, as ensureCursorVisible brings the cursor into sight.
    moveCursorTo(PositionAt(event->position().toPoint()), true);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
    // The selection was made while pressing and moving.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const Position at = PositionAt(event->position().toPoint());
    std::string buffer;
    const std::string_view shown = ShownLine(at.line, buffer);
    // Grows both ways from the clicked column over word bytes. A click between words finds none
    // and leaves an empty selection at that point.
    int begin = at.column;
    int end = at.column;
    const auto word = [&shown](int i) { return IsWordByte(static_cast<unsigned char>(shown[i])); };
    while (begin > 0 && word(begin - 1)) --begin;
    while (end < static_cast<int>(shown.size()) && word(end)) ++end;
    // The anchor goes to the word's start and the cursor to its end, so Shift with the arrow keys
    // extends from the end.
    anchor_ = {at.line, begin};
    moveCursorTo({at.line, end}, true);
}

void ReportView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the caret appears or disappears with focus.
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace tandrel::ui
