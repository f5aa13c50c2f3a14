/*
 * Lists the non-numeric prefixes found in a file in a drop-down and gathers the ones to discard as
 * comma-separated text in a line edit. Prepare resets the list, the typed text and the result.
 * Choose calls Prepare, runs the dialog modally and returns whatever one of the two buttons left
 * in result_. Picking from the list adds to the typed text rather than replacing it. Closing the
 * window leaves the result empty, as Prepare set it.
 */
#include "ui/prefix_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace tandrel::ui {

PrefixDialog::PrefixDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTDLPrefix");
    setWindowTitle(" Tandrel - Point Number Prefixes");
    auto* explanation = new QLabel(
        "This file contains one or more point numbers with non-numeric prefixes. To facilitate "
        "comparisons, the user may choose to discard any of these prefixes by entering it in the "
        "box below or by selecting it from the list of those found in the file.  Use commas to "
        "separate multiple prefixes.");
    explanation->setObjectName("txtGpkSkip");
    explanation->setWordWrap(true);
    fileName_ = new QLabel;
    fileName_->setObjectName("inFName");
    prefixList_ = new QComboBox;
    prefixList_->setObjectName("PrefixList");
    prefixList_->setToolTip("Select from this list of prefixes from the current file.");
    typed_ = new QLineEdit;
    typed_->setObjectName("txtSkip");
    typed_->setToolTip("Enter one or more point number prefixes to be discarded.");
    auto* keep = new QPushButton("Keep All Prefixes");
    keep->setObjectName("btnCancel");
    keep->setToolTip("Use all point numbers as found.");
    auto* discard = new QPushButton("Discard Selected Prefixes");
    discard->setObjectName("btnContinue");
    discard->setToolTip("Discard all point number prefixes listed in the box above.");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(keep);
    buttons->addWidget(discard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(fileName_);
    layout->addWidget(prefixList_);
    layout->addWidget(typed_);
    layout->addLayout(buttons);
    resize(460, 220);

    // activated fires on every choice by the user, even of the item already current, so choosing a
    // prefix twice appends it twice.
    connect(prefixList_, &QComboBox::activated, this, &PrefixDialog::AppendSelected);
    connect(keep, &QPushButton::clicked, this, [this] {
        result_.reset();
        // Hiding the modal dialog ends exec in Choose, which then returns result_.
        hide();
    });
    connect(discard, &QPushButton::clicked, this, [this] {
        // The typed text goes on unparsed. Even an empty box gives a value, not nothing, so it
        // counts as discarding.
        result_ = ToText(typed_->text());
        hide();
    });
}

void PrefixDialog::Prepare(const std::string& path, const std::vector<std::string>& found) {
    fileName_->setText(FromPath(path));
    typed_->clear();
    prefixList_->clear();
    for (const std::string& prefix : found) prefixList_->addItem(FromText(prefix));
    // The list shows "Select" until a prefix is chosen.
    prefixList_->setPlaceholderText("Select");
    // Adding items made the first one current. Clearing the index keeps any prefix from looking
    // chosen before it has been appended.
    prefixList_->setCurrentIndex(-1);
    // The dialog may be kept and reused, so a closed window must not return the answer from the
    // run before.
    result_.reset();
}

std::optional<std::string> PrefixDialog::Choose(const std::string& path,
                                                const std::vector<std::string>& found) {
    Prepare(path, found);
    exec();
    return result_;
}

void PrefixDialog::AppendSelected(int index) {
    // No item is chosen, so nothing is appended.
    if (index < 0) return;
    QString text = typed_->text();
    // With "AB" typed, choosing "XY" gives "AB,XY"; with an empty box it gives "XY".
    if (!text.isEmpty()) text += ",";
    typed_->setText(text + prefixList_->itemText(index));
}

}  // namespace tandrel::ui
