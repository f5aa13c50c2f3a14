// The window's controls, each in its section. The option controls are built and bound from the
// option table: the control is the master; its change stores the option, runs what follows from
// it and sets its menu item's mark. Qt signals a check box or option button only when its state
// really changes, so no behaviour runs twice and no loop arises between a box and its menu item.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "model/option_table.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace tandrel {
struct Session;
struct SessionOptions;
struct HeaderInfo;
}  // namespace tandrel

namespace tandrel::ui {

class ControlPanel : public QWidget {
    Q_OBJECT
  public:
    // The command buttons the panel places in its sections; the window runs them.
    struct Buttons {
        QPushButton *add, *header, *saveAll, *reportFile, *clear, *exportPoints, *compute, *exit;
    };
    // `grid`: the row of the grid the shots are kept in, placed below the units.
    ControlPanel(Session& session, const Buttons& buttons, QWidget* grid,
                 QWidget* parent = nullptr);
    // Clear All, Export, Compute and Exit: made here, placed by the window.
    QWidget* commandRow = nullptr;

    // The menu item of an option's check box, or of one word's option button; made once for each,
    // before Bind.
    QAction* OptionItem(QMenu* menu, Opt option, const char* word = nullptr);
    // Binds every option control and its menu item to the stored options.
    void Bind();

    // Sets every option control from the stored options (window activation).
    void ShowStored();
    // Selects the button of the choice `option` whose word `options` hold.
    void SelectStored(Opt option, const SessionOptions& options);
    void SelectUnitsButton(bool english);
    // The limits section from the stored options.
    void UpdateLimitControls();
    // The report's options as the controls show them.
    // With the limits check on, a limit box holds what is no limit (empty, negative, not a number).
    bool LimitBoxHoldsNoLimit() const;

    // Controls, named as their objectName (tests find them by it).
    QGroupBox *frameAnalysis, *FrameConv, *FrameExp, *FrameRpt;
    QLabel *lblAnalyze, *lblUseStub, *lblUseCtrl, *Label1, *lblEng, *lblMet, *lblSorted, *lblExpDec,
        *lblCount, *Label4, *Label3, *LabelH, *LabelV, *lblReportFile;
    QRadioButton *btnDblStb, *btnIncCtl, *btnEngU, *btnMetU, *btnConvert, *btnConfirm, *btnIgnore,
        *btnRptFmtD, *btnRptFmtPhoD, *btnRptFmtB, *btnRptFmtPhoB;
    QCheckBox *chkDoSort, *chkModDecX, *chkExcStubZ, *chkExcBadZ, *chkCtlFile, *chkModDec,
        *chkIncSD, *chkIncPtSD, *chkRptMax, *chkIncLim;
    QLineEdit *txtExpDec, *txtHDec, *txtVDec, *txtHLim, *txtVLim, *rFileName;
    QComboBox* loadedFiles;

  signals:
    // An option changed, after it was stored: what the report says may have changed.
    void optionChanged();
    // The Control box is shown (control mode) or hidden; its menu command follows it.
    void controlBoxShown(bool shown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildSections(QVBoxLayout* column, const Buttons& buttons, QWidget* grid);

    // A check box that mirrors one stored switch: its change sets the switch, then runs `then`
    // (if any); activation sets the box.
    struct FlagBox {
        const OptionRow* option;
        QCheckBox* box;
        void (ControlPanel::*then)();
        bool restored = true;  // false: activation leaves the box (it follows other options)
    };
    std::vector<FlagBox> FlagBoxes();
    // An option button: selecting it stores its word, then runs `then` (if any); activation
    // selects the button whose word the stored options hold.
    struct RadioChoice {
        const OptionRow* option;
        const OptionWord* word;
        QRadioButton* button;
        QAction* item;
        void (ControlPanel::*then)();
        bool Held(const SessionOptions& options, const HeaderInfo& header) const;
    };
    std::vector<RadioChoice> RadioChoices();
    // A decimal-places box of an option with a range; `onlyModified`: stored only while the
    // default decimals are modified.
    struct DecimalBox {
        const OptionRow* option;
        QLineEdit* box;
        bool onlyModified;
    };
    std::vector<DecimalBox> DecimalBoxes();
    void UpdatePointStatsVisibility();
    void ShowUnits();
    void ModeChosen();
    void ShowControlBox();
    void ShowDecimals();
    void ShowExportDecimals();
    void ShowDefaultDecimals(bool english);
    void SyncRadioMarks();
    void DecimalBoxChanged(const DecimalBox& decimal);
    void LimitBoxLeft(QLineEdit* box);
    void LimitBoxChanged(QLineEdit* box);

    Session& session_;
    QPushButton* compute_;
    std::map<std::string, QAction*> items_;  // the option menu items, by objectName
};

}  // namespace tandrel::ui
