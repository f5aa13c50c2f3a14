// The report as the user reads it: a read-only, fixed-pitch view over the report's own bytes.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel::ui {

// Draws only the lines in sight, straight from the report's bytes (Latin-1, CR LF line ends); it
// keeps one offset a line and never a copy of the text, so a report of any size opens at once.
// A form feed ends a page: the next line is drawn with a dashed line above it and the feed itself
// is not shown, copied or searched.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    struct Position {
        int line = 0;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    explicit ReportView(QWidget* parent = nullptr);

    // Shows `text`, which must outlive the view or be shown again after it changes. The view keeps
    // a reference; a text that shrinks meanwhile is never read past its end.
    void SetText(const std::string& text);

    int lineCount() const { return static_cast<int>(starts_.size()); }
    // The line as shown: without its line end and form feeds.
    QString lineText(int line) const;
    // The lines (from 0) that begin a new page.
    const std::vector<int>& pageStartLines() const { return pageStarts_; }

    Position cursorPosition() const { return cursor_; }
    Position anchorPosition() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    // Lines of the selection joined by '\n'.
    QString selectedText() const;
    // Moves the cursor, keeping the anchor (extending the selection) or bringing it along.
    void moveCursorTo(Position to, bool keepAnchor = false);
    void selectAll();
    void copy() const;

    // Finds `wanted` (ignoring case, within a line) after the selection, or from the top, selects
    // it and returns true; false leaves everything as it was.
    bool find(const QString& wanted, bool fromTop = false);
    // The same backwards: the last match before the selection, or from the bottom.
    bool findBackward(const QString& wanted, bool fromBottom = false);
    // The first line in sight, and bringing a line to the top or the middle of the view.
    int firstVisibleLine() const;
    void scrollToLine(int line);
    void centerOnLine(int line);
    void ensureCursorVisible();
    int linesPerPage() const;
    // A line's height and a character's width in pixels; the text begins `kTextMargin` pixels in.
    int lineHeight() const;
    qreal columnWidth() const;
    static constexpr int kTextMargin = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The line's bytes without its line end (form feeds still in).
    std::string_view RawLine(int line) const;
    // The line's shown bytes, in `buffer` when feeds had to be taken out.
    std::string_view ShownLine(int line, std::string& buffer) const;
    int LineLength(int line) const;
    Position Clamped(Position p) const;
    Position PositionAt(QPoint viewportPoint) const;
    int ColumnX(int column) const;
    void UpdateScrollBars();
    void SelectFound(int line, int column, size_t length);

    const std::string* text_ = nullptr;
    std::vector<size_t> starts_;
    std::vector<int> pageStarts_;
    int widestLine_ = 0;
    Position cursor_;
    Position anchor_;
    // Up and down keep to the column the cursor came from across shorter lines.
    int wantedColumn_ = 0;
};

}  // namespace tandrel::ui
