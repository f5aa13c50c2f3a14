/*
 * Edits the report header in a dialog that is not modal. The boxes are filled once, at
 * construction, from the session's header information. The first show after construction, Continue
 * or Cancel takes a snapshot of the boxes. Cancel puts the snapshot back. Continue passes the
 * texts through HeaderText, stores them in the session, drops the snapshot and then runs the
 * changed callback. Save All hands the boxes to the settings callback as typed, leaving the
 * session and the snapshot alone.
 */
#include "ui/header_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextStream>
#include <QVBoxLayout>

#include "core/crs.h"
#include "core/text.h"
#include "model/session.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// The fallback names, returned when the projection file cannot be opened or holds no name lines.
const QStringList kStatewide = {"State Plane North Zone", "State Plane Central Zone",
                                "State Plane South Zone", "UTM Zone 15E", "Latitude & Longitude"};

// With NoInsert, text typed and confirmed with Enter is not added to the list. It is read back
// through currentText, and the list keeps only the presets.
QComboBox* EditableCombo(const char* name, const QStringList& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

}  // namespace

QStringList ReadProjectionList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return kStatewide;
    QStringList names;
    QTextStream in(&file);
    // Latin-1 maps every byte to one character, so any file reads without a decoding failure.
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) names << line;
    }
    // A file holding only blank and comment lines also gives the fallback names.
    return names.isEmpty() ? kStatewide : names;
}

HeaderDialog::HeaderDialog(Session& session, const QStringList& projections,
                           std::function<void(const HeaderInfo&)> saveAll, QWidget* parent)
    : QDialog(parent), session_(session), saveAll_(std::move(saveAll)) {
    setObjectName("frmTDLHeader");
    setWindowTitle(" Tandrel Header Information");
    // Because the dialog is not modal, the main window stays usable. The snapshot is therefore
    // taken in showEvent, not around an exec call.
    setModal(false);

    auto* instruction = new QLabel(
        "Enter additional information to be included in the report header. Only those items "
        "that contain data will appear in the report.");
    instruction->setWordWrap(true);
    th_ = new QLineEdit;
    th_->setObjectName("txtTH");
    sp_ = new QLineEdit;
    sp_->setObjectName("txtSP");
    comments_ = new QPlainTextEdit;
    comments_->setObjectName("txtCM");
    comments_->setTabChangesFocus(true);  // a tab in the description would reach the report
    // The box is sized for two text lines plus 12 pixels of frame and margin.
    comments_->setFixedHeight(comments_->fontMetrics().lineSpacing() * 2 + 12);
    horDatum_ = EditableCombo("txtHD", {"NAD83(96)", "NAD83(86)", "NAD27"});
    verDatum_ = EditableCombo("txtVD", {"NAVD88", "NGVD29"});
    // The names from the projection list come first, ahead of the PROJ entries added below.
    projection_ = EditableCombo("txtPR", projections);
    // After the office's own names, every projected system PROJ knows, found by typing any part.
    for (const CrsListEntry& crs : CrsEngine().ProjectedMatching(""))
        projection_->addItem(QString::fromUtf8(crs.NameAndCode()));
    // Matching text anywhere in the entry, ignoring case, so typing "zone 15" finds "UTM Zone
    // 15E".
    projection_->completer()->setFilterMode(Qt::MatchContains);
    projection_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    projection_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Each box holds no more than a header text may; the description box has no limit of its
    // own, so what goes beyond is taken off as it is typed or pasted.
    const int limit = static_cast<int>(kHeaderTextLimit);
    for (QLineEdit* box :
         {th_, sp_, horDatum_->lineEdit(), verDatum_->lineEdit(), projection_->lineEdit()})
        box->setMaxLength(limit);
    connect(comments_, &QPlainTextEdit::textChanged, this, [this, limit] {
        const QString text = comments_->toPlainText();
        // Calling setPlainText below fires textChanged again. That second call finds the text
        // within the limit and returns here, so the handler does not loop.
        if (text.size() <= limit) return;
        comments_->setPlainText(text.left(limit));
        // The cursor is moved to the end, so typing goes on after the kept text.
        comments_->moveCursor(QTextCursor::End);
    });
    fileList_ = new QCheckBox("Include List Of &Input File Names");
    fileList_->setObjectName("chkShowInputFiles");
    fileList_->setToolTip("Add a list of all input file names to the header.");

    auto* form = new QFormLayout;
    // Each label takes its box's access letter.
    form->addRow("&T.H. #", th_);
    form->addRow("S.&P. Number", sp_);
    form->addRow("General &Description / Job Limits / Etc.", comments_);
    form->addRow("Datum/&Adjustment", horDatum_);
    form->addRow("&Vert. Datum", verDatum_);
    form->addRow("Coordinate P&rojection :", projection_);
    // An empty label puts the check box in the field column, under the boxes.
    form->addRow(QString(), fileList_);

    auto button = [](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setToolTip(tip);
        // No button becomes the default by having focus, so Enter always reaches Continue, the one
        // default button.
        b->setAutoDefault(false);
        return b;
    };
    auto* clear = button("btnClear", "C&lear", "Clear all the input boxes.");
    auto* cont = button("btnContinue", "Co&ntinue",
                        "Set the header information as displayed and close the dialog.");
    cont->setDefault(true);
    auto* cancel =
        button("btnCancel", "&Cancel", "Close the dialog without changing header information.");
    auto* save = button("btnSave", "&Save All ",
                        "Save the current program options, report settings, and header info as "
                        "defaults.");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {clear, cont, cancel, save}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, 360);

    // The boxes are copies: filled once, from the header information as it stands now.
    Fill(session_.HeaderInfo);

    connect(clear, &QPushButton::clicked, this, &HeaderDialog::Clear);
    connect(cont, &QPushButton::clicked, this, &HeaderDialog::Continue);
    connect(cancel, &QPushButton::clicked, this, &HeaderDialog::reject);
    connect(save, &QPushButton::clicked, this, &HeaderDialog::SaveAll);
}

HeaderDialog::~HeaderDialog() = default;

void HeaderDialog::Fill(const HeaderInfo& h) {
    th_->setText(FromText(h.THNumber));
    sp_->setText(FromText(h.SPNumber));
    comments_->setPlainText(FromText(h.Comments));
    horDatum_->setEditText(FromText(h.HorDatum));
    verDatum_->setEditText(FromText(h.VerDatum));
    projection_->setEditText(FromText(h.CoordSys));
    fileList_->setChecked(h.FileList);
}

// Whatever is typed and then cancelled must never reach a report or the settings file (Save All
// Settings reads these boxes), so the boxes themselves go back.
void HeaderDialog::showEvent(QShowEvent* event) {
    // A snapshot is taken only when none is held. Both Continue and Cancel drop it, so each
    // opening after them records the boxes afresh.
    if (!opened_) opened_ = std::make_unique<HeaderInfo>(Boxes());
    QDialog::showEvent(event);
}

void HeaderDialog::reject() {
    if (opened_) Fill(*opened_);
    opened_.reset();
    // Hiding directly, instead of calling QDialog::reject, means the finished and rejected signals
    // are not emitted.
    hide();
}

HeaderInfo HeaderDialog::Boxes() const {
    HeaderInfo boxes;
    boxes.THNumber = ToText(th_->text());
    boxes.SPNumber = ToText(sp_->text());
    boxes.Comments = ToText(comments_->toPlainText());
    boxes.HorDatum = ToText(horDatum_->currentText());
    boxes.VerDatum = ToText(verDatum_->currentText());
    boxes.CoordSys = ToText(projection_->currentText());
    // A partly checked state counts as checked.
    boxes.FileList = fileList_->checkState() != Qt::Unchecked;
    return boxes;
}

// The check box and the session are left as they are. The session changes only when Continue is
// pressed.
void HeaderDialog::Clear() {
    th_->clear();
    sp_->clear();
    comments_->clear();
    horDatum_->setEditText(QString());
    verDatum_->setEditText(QString());
    projection_->setEditText(QString());
}

void HeaderDialog::Continue() {
    HeaderInfo boxes = Boxes();
    // Only Continue passes the texts through HeaderText. Boxes, and so Save All, keep them as
    // typed. FileList is not text and is copied unchanged.
    for (std::string* text : {&boxes.THNumber, &boxes.SPNumber, &boxes.Comments, &boxes.HorDatum,
                              &boxes.VerDatum, &boxes.CoordSys})
        *text = HeaderText(*text);
    session_.HeaderInfo = boxes;
    opened_.reset();
    hide();
    // The callback is optional; OnContinue may never have been called.
    if (changed_) changed_();
}

void HeaderDialog::SaveAll() {
    // Neither the session nor the snapshot changes, so a later Cancel still restores the boxes as
    // they were when the dialog opened.
    saveAll_(Boxes());
}

}  // namespace tandrel::ui
