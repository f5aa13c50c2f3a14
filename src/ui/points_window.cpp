#include "ui/points_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "model/shot_store.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

constexpr double kNoLimit = 1.0e29;
constexpr int kSortRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

// Sorts by the value kept under kSortRole: numbers as numbers, point numbers by their sort key.
class SortedItem : public QTableWidgetItem {
  public:
    SortedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(kSortRole, key);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(kSortRole), b = other.data(kSortRole);
        if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
            return a.toDouble() < b.toDouble();
        return a.toString() < b.toString();
    }
};

QString Number(double value, uint8_t decimals) {
    return FromText(FormatValue(value, decimals, false));
}

// An empty cell for a figure the point does not have sorts before every number.
SortedItem* Figure(bool present, double value, uint8_t decimals) {
    return present ? new SortedItem(Number(value, decimals), value)
                   : new SortedItem(QString(), -1.0);
}

const QStringList kPointColumns = {"Point",     "Description", "Shots",        "Mean Hor",
                                   "Mean Ver",  "SD Hor",      "SD Ver",       "Split Hor",
                                   "Split Ver", "Over Limit",  "Suspect Shots"};
const QStringList kShotColumns = {"Excluded", "File", "Line", "North", "East", "Elev",
                                  "dN",       "dE",   "dZ",   "Hor",   "Mark", "Reason"};
constexpr int kReasonColumn = 11;

QString Mark(const ShotResult& s) {
    QStringList marks;
    if (s.Worst) marks << "worst";
    if (s.Suspect) marks << "suspect";
    return marks.join(", ");
}

}  // namespace

int ReportLineOfPoint(const std::string& report, const std::string& number) {
    // A point's lines start with its number in the first column of the listing.
    const std::string start = LeftAlign("       " + number, 18);
    size_t at = report.compare(0, start.size(), start) == 0 ? 0 : std::string::npos;
    if (at == std::string::npos) {
        at = report.find("\n" + start);
        if (at == std::string::npos) return -1;
        ++at;
    }
    return static_cast<int>(
        std::count(report.begin(), report.begin() + static_cast<long>(at), '\n'));
}

PointPlot::PointPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("pltPoint");
    setMinimumSize(360, 220);
}

void PointPlot::SetPoint(const PointResult& point, double horLimit, double verLimit) {
    point_ = point;
    horLimit_ = horLimit;
    verLimit_ = verLimit;
    shown_ = true;
    update();
}

void PointPlot::Clear() {
    point_ = PointResult{};
    shown_ = false;
    update();
}

void PointPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    if (!shown_) {
        painter.drawText(rect(), Qt::AlignCenter, "Choose a point");
        return;
    }
    const bool horLimit = horLimit_ < kNoLimit, verLimit = verLimit_ < kNoLimit;
    const int margin = 24;
    const int side = std::max(40, std::min(width() * 2 / 3, height()) - 2 * margin);
    const QRectF plan(margin, (height() - side) / 2.0, side, side);
    const QRectF strip(plan.right() + 2 * margin, plan.top(),
                       std::max(40.0, width() - plan.right() - 3.0 * margin), side);

    // One scale for east and north, so that the circle stays a circle.
    double reach = horLimit ? horLimit_ : 0;
    double zReach = verLimit ? verLimit_ : 0;
    for (const ShotResult& s : point_.ShotResults) {
        if (s.HasHor) reach = std::max({reach, std::fabs(s.DE), std::fabs(s.DN)});
        if (s.HasVer) zReach = std::max(zReach, std::fabs(s.DZ));
    }
    reach = std::max(reach * 1.15, 1e-6);
    zReach = std::max(zReach * 1.15, 1e-6);
    const double scale = side / 2.0 / reach;
    const QPointF centre = plan.center();

    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(plan);
    painter.drawLine(QPointF(plan.left(), centre.y()), QPointF(plan.right(), centre.y()));
    painter.drawLine(QPointF(centre.x(), plan.top()), QPointF(centre.x(), plan.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(plan.right() - 12, centre.y() - 4), "E");
    painter.drawText(QPointF(centre.x() + 4, plan.top() + 12), "N");
    painter.drawText(
        QPointF(plan.left(), plan.bottom() + 16),
        "Point " + FromText(point_.Number) + "   square: \u00b1" + QString::number(reach, 'g', 3));
    if (horLimit) {
        QPen pen(QColor(200, 0, 0));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, horLimit_ * scale, horLimit_ * scale);
    }

    // The elevation strip: offsets up and down, the limit as a band about the reference.
    const double zScale = side / 2.0 / zReach;
    const double zMid = strip.center().y();
    painter.setPen(QColor(200, 200, 200));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(strip);
    if (verLimit)
        painter.fillRect(
            QRectF(strip.left(), zMid - verLimit_ * zScale, strip.width(), 2 * verLimit_ * zScale),
            QColor(220, 240, 220));
    painter.drawLine(QPointF(strip.left(), zMid), QPointF(strip.right(), zMid));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(strip.left(), strip.bottom() + 16),
                     "dZ  \u00b1" + QString::number(zReach, 'g', 3));

    const auto count = static_cast<double>(point_.ShotResults.size());
    for (size_t i = 0; i < point_.ShotResults.size(); ++i) {
        const ShotResult& s = point_.ShotResults[i];
        QColor fill = s.Excluded  ? QColor(255, 255, 255)
                      : s.Suspect ? QColor(240, 140, 0)
                                  : QColor(30, 90, 200);
        auto dot = [&](QPointF at) {
            painter.setPen(s.Excluded ? QColor(130, 130, 130) : Qt::black);
            painter.setBrush(fill);
            painter.drawEllipse(at, 4, 4);
            if (s.Excluded) {
                painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
                painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
            }
            if (s.Worst) {
                painter.setPen(QPen(QColor(200, 0, 0), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(at, 8, 8);
            }
        };
        if (s.HasHor) dot(centre + QPointF(s.DE * scale, -s.DN * scale));
        if (s.HasVer)
            dot(QPointF(strip.left() + strip.width() * (i + 0.5) / count, zMid - s.DZ * zScale));
    }
}

PointsWindow::PointsWindow(Session& session, std::function<void()> recompute,
                           std::function<void(const std::string&)> showPoint, QWidget* parent)
    : QDialog(parent),
      session_(session),
      recompute_(std::move(recompute)),
      showPoint_(std::move(showPoint)) {
    setObjectName("frmPoints");
    setWindowTitle("Points");
    setWindowFlag(Qt::Window);

    overOnly_ = new QCheckBox("Over the limit only", this);
    overOnly_->setObjectName("chkPtsOver");
    filter_ = new QLineEdit(this);
    filter_->setObjectName("txtPtsFilter");
    filter_->setPlaceholderText("Point number");
    filter_->setClearButtonEnabled(true);
    copy_ = new QPushButton("Copy", this);
    copy_->setObjectName("btnPtsCopy");
    copy_->setToolTip("Copy the table of points as tab-separated text.");
    copy_->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Point:", this));
    top->addWidget(filter_, 1);
    top->addWidget(overOnly_);
    top->addStretch();
    top->addWidget(copy_);

    points_ = new QTableWidget(0, static_cast<int>(kPointColumns.size()), this);
    points_->setObjectName("tblPoints");
    points_->setHorizontalHeaderLabels(kPointColumns);
    points_->setSelectionBehavior(QAbstractItemView::SelectRows);
    points_->setSelectionMode(QAbstractItemView::SingleSelection);
    points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    points_->verticalHeader()->hide();
    points_->setSortingEnabled(true);
    points_->sortByColumn(0, Qt::AscendingOrder);

    shots_ = new QTableWidget(0, static_cast<int>(kShotColumns.size()), this);
    shots_->setObjectName("tblShots");
    shots_->setHorizontalHeaderLabels(kShotColumns);
    shots_->verticalHeader()->hide();
    shots_->setSelectionBehavior(QAbstractItemView::SelectRows);

    plot_ = new PointPlot(this);

    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(shots_);
    right->addWidget(plot_);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(points_);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    resize(1200, 640);

    connect(overOnly_, &QCheckBox::toggled, this, &PointsWindow::ApplyFilter);
    connect(filter_, &QLineEdit::textChanged, this, &PointsWindow::ApplyFilter);
    connect(copy_, &QPushButton::clicked, this, &PointsWindow::CopyTable);
    connect(points_, &QTableWidget::itemSelectionChanged, this, &PointsWindow::ShowChosenPoint);
    connect(points_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem* item = points_->item(row, 0)) showPoint_(ToText(item->text()));
    });
    connect(shots_, &QTableWidget::cellChanged, this, &PointsWindow::ShotChanged);
}

void PointsWindow::Refresh() {
    const std::string chosen = ChosenPoint();
    filling_ = true;
    points_->setSortingEnabled(false);
    points_->clearContents();
    const std::vector<int32_t> order = ResultPoints(session_);
    points_->setRowCount(static_cast<int>(order.size()));
    const uint8_t h = session_.Last.HorReportDecimals, v = session_.Last.VerReportDecimals;
    int row = 0;
    for (int32_t index : order) {
        const PointResult r = ResultOfPoint(session_, index);
        const PointFigures& f = r.Figures;
        const int suspects =
            static_cast<int>(std::count_if(r.ShotResults.begin(), r.ShotResults.end(),
                                           [](const ShotResult& s) { return s.Suspect; }));
        const bool over = r.HorOverLimit || r.VerOverLimit;
        auto* number = new SortedItem(FromText(r.Number), FromText(ShotStore::SortKey(r.Number)));
        number->setData(kIndexRole, index);
        points_->setItem(row, 0, number);
        points_->setItem(row, 1, new SortedItem(FromText(r.Description), FromText(r.Description)));
        points_->setItem(row, 2, new SortedItem(QString::number(r.Shots), double(r.Shots)));
        points_->setItem(row, 3, Figure(f.horClosures > 0, f.meanHor, h));
        points_->setItem(row, 4, Figure(f.verClosures > 0, f.meanVer, v));
        points_->setItem(row, 5, Figure(f.horClosures > 1, f.sdHor, h));
        points_->setItem(row, 6, Figure(f.verClosures > 1, f.sdVer, v));
        points_->setItem(row, 7, Figure(f.hasHorSplit, f.horSplit, h));
        points_->setItem(row, 8, Figure(f.hasVerSplit, f.verSplit, v));
        QString overText = r.HorOverLimit && r.VerOverLimit ? "H, V"
                           : r.HorOverLimit                 ? "H"
                           : r.VerOverLimit                 ? "V"
                                                            : "";
        points_->setItem(row, 9, new SortedItem(overText, over ? 1.0 : 0.0));
        points_->setItem(
            row, 10,
            new SortedItem(suspects ? QString::number(suspects) : QString(), double(suspects)));
        if (over)
            for (int c = 0; c < points_->columnCount(); ++c)
                points_->item(row, c)->setForeground(QColor(180, 0, 0));
        ++row;
    }
    points_->setSortingEnabled(true);
    points_->resizeColumnsToContents();
    filling_ = false;
    ApplyFilter();
    if (!chosen.empty()) ChoosePoint(chosen);
    ShowChosenPoint();
}

void PointsWindow::ApplyFilter() {
    const QString text = filter_->text().trimmed();
    for (int row = 0; row < points_->rowCount(); ++row) {
        const bool over = points_->item(row, 9) && !points_->item(row, 9)->text().isEmpty();
        const bool matches =
            text.isEmpty() || points_->item(row, 0)->text().contains(text, Qt::CaseInsensitive);
        points_->setRowHidden(row, !(matches && (over || !overOnly_->isChecked())));
    }
    // A point filtered out is no longer shown as chosen.
    const auto rows = points_->selectionModel()->selectedRows();
    if (!rows.isEmpty() && points_->isRowHidden(rows.first().row())) points_->clearSelection();
}

std::string PointsWindow::ChosenPoint() const {
    const auto rows = points_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    const QTableWidgetItem* item = points_->item(rows.first().row(), 0);
    return item ? ToText(item->text()) : std::string();
}

void PointsWindow::ChoosePoint(const std::string& number) {
    for (int row = 0; row < points_->rowCount(); ++row) {
        if (ToText(points_->item(row, 0)->text()) == number) {
            points_->selectRow(row);
            points_->scrollToItem(points_->item(row, 0));
            return;
        }
    }
}

void PointsWindow::ShowChosenPoint() {
    if (filling_) return;
    const auto rows = points_->selectionModel()->selectedRows();
    filling_ = true;
    shots_->clearContents();
    shots_->setRowCount(0);
    if (rows.isEmpty()) {
        plot_->Clear();
        filling_ = false;
        return;
    }
    const int32_t index = points_->item(rows.first().row(), 0)->data(kIndexRole).toInt();
    shown_ = ResultOfPoint(session_, index);
    const uint8_t h = session_.Last.HorReportDecimals, v = session_.Last.VerReportDecimals;
    shots_->setRowCount(static_cast<int>(shown_.ShotResults.size()));
    int row = 0;
    for (const ShotResult& s : shown_.ShotResults) {
        auto* excluded = new QTableWidgetItem;
        excluded->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        excluded->setCheckState(s.Excluded ? Qt::Checked : Qt::Unchecked);
        shots_->setItem(row, 0, excluded);
        const std::string path = SourcePath(session_, s.File);
        auto text = [](const QString& t) {
            auto* item = new QTableWidgetItem(t);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            return item;
        };
        auto* file = text(FromPath(std::filesystem::path(path).filename().string()));
        file->setToolTip(FromPath(path));
        shots_->setItem(row, 1, file);
        shots_->setItem(row, 2, text(QString::number(s.Line)));
        shots_->setItem(row, 3, text(s.HasHor ? Number(s.N, h) : QString()));
        shots_->setItem(row, 4, text(s.HasHor ? Number(s.E, h) : QString()));
        shots_->setItem(row, 5, text(s.HasVer ? Number(s.Z, v) : QString()));
        shots_->setItem(row, 6, text(s.HasHor ? Number(s.DN, h) : QString()));
        shots_->setItem(row, 7, text(s.HasHor ? Number(s.DE, h) : QString()));
        shots_->setItem(row, 8, text(s.HasVer ? Number(s.DZ, v) : QString()));
        shots_->setItem(row, 9, text(s.HasHor ? Number(s.HorClosure, h) : QString()));
        shots_->setItem(row, 10, text(Mark(s)));
        // The reason can be typed before or after the shot is left out.
        shots_->setItem(row, kReasonColumn, new QTableWidgetItem(FromText(s.Reason)));
        if (s.Excluded)
            for (int c = 1; c < shots_->columnCount(); ++c)
                shots_->item(row, c)->setForeground(QColor(130, 130, 130));
        else if (s.Suspect || s.Worst)
            shots_->item(row, 10)->setForeground(QColor(200, 0, 0));
        ++row;
    }
    shots_->resizeColumnsToContents();
    plot_->SetPoint(shown_, session_.Last.HorLimitInUse, session_.Last.VerLimitInUse);
    filling_ = false;
}

void PointsWindow::ShotChanged(int row, int column) {
    if (filling_ || row < 0 || static_cast<size_t>(row) >= shown_.ShotResults.size()) return;
    if (column != 0 && column != kReasonColumn) return;
    const ShotResult& s = shown_.ShotResults[static_cast<size_t>(row)];
    const bool excluded = shots_->item(row, 0)->checkState() == Qt::Checked;
    // A reason typed for a shot that is not left out waits for its check box.
    if (column == kReasonColumn && !excluded) return;
    const QTableWidgetItem* reason = shots_->item(row, kReasonColumn);
    SetExclusion(session_, SourcePath(session_, s.File), s.Line, excluded,
                 reason ? Trim(ToText(reason->text())) : std::string());
    // The tables are refilled after this signal has returned, never inside it.
    QTimer::singleShot(0, this, [this] {
        recompute_();
        Refresh();
    });
}

QString PointsWindow::TableText() const {
    QStringList lines;
    QStringList heading;
    for (int c = 0; c < points_->columnCount(); ++c)
        heading << points_->horizontalHeaderItem(c)->text();
    lines << heading.join('\t');
    for (int row = 0; row < points_->rowCount(); ++row) {
        if (points_->isRowHidden(row)) continue;
        QStringList cells;
        for (int c = 0; c < points_->columnCount(); ++c)
            cells << (points_->item(row, c) ? points_->item(row, c)->text() : QString());
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void PointsWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(TableText());
}

}  // namespace tandrel::ui
