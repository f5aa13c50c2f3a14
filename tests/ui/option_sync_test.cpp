/*
 * Checks that the window's option controls (radio buttons, check boxes, decimal and limit boxes
 * and their menu marks) stay in step with one another and with session.Options. Each test builds a
 * fresh WindowFixture, changes one control, menu item or option, then reads the matching controls
 * and option fields back. Some cases show that a value stored in the options survives while a
 * control shows something forced, such as decimal places while not modifying them, or limits under
 * a photo format. activationSetsControlsFromOptions goes the other way, setting options directly
 * and having ApplyStoredOptions push them to the controls.
 */
#include <QTest>

#include "window_fixture.h"

using tandrel::test::Find;
using tandrel::test::WindowFixture;

class OptionSyncTest : public QObject {
    Q_OBJECT
  private slots:
    void metricFromTheMenu();
    void decimalBoxesClamp();
    void modifyDecimalsKeepsTheUserValues();
    void briefFormatHidesPointStatistics();
    void photoFormatForcesTheLimitsCheck();
    void limitBoxesReformatWhenLeft();
    void checkBoxesAndMenuMarksAgree();
    void choosingTheSelectedItemChangesNothing();
    void activationSetsControlsFromOptions();
};

void OptionSyncTest::metricFromTheMenu() {
    WindowFixture f;
    auto& w = *f.window;
    // Choosing Metric from the menu checks its radio button, clears the English mark, rewords the
    // conversion frame for metric, sets the decimal boxes to 4 and 3, and switches the unit letter
    // to 'm'.
    Find<QAction>(w, "mnuMetU")->trigger();
    QVERIFY(Find<QRadioButton>(w, "btnMetU")->isChecked());
    QVERIFY(Find<QAction>(w, "mnuMetU")->isChecked() && !Find<QAction>(w, "mnuEngU")->isChecked());
    QCOMPARE(Find<QGroupBox>(w, "FrameConv")->title(),
             QString("If an input file contains elevations above 500 :"));
    QCOMPARE(Find<QRadioButton>(w, "btnConvert")->text(),
             QString("Convert all coordinates in the file to Metric Units"));
    QCOMPARE(Find<QLineEdit>(w, "txtHDec")->text(), QString("4"));
    QCOMPARE(Find<QLineEdit>(w, "txtVDec")->text(), QString("3"));
    QVERIFY(!f.session.Options.EnglishUnits);
    QCOMPARE(UnitLetter(f.session.Options), 'm');
}

void OptionSyncTest::decimalBoxesClamp() {
    WindowFixture f;
    auto& w = *f.window;
    auto* txtHDec = Find<QLineEdit>(w, "txtHDec");
    auto* txtExpDec = Find<QLineEdit>(w, "txtExpDec");
    // The decimal boxes apply only while chkModDec is checked, as modifyDecimalsKeepsTheUserValues
    // shows by disabling txtHDec when it is cleared.
    Find<QCheckBox>(w, "chkModDec")->setChecked(true);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {txtHDec, "7", "4"},
        {txtHDec, "", "1"},
        {txtHDec, "2", "2"},
        {txtExpDec, "0", "0"},
        {txtExpDec, "12", "9"},
        // Emptied, the export box reads 0 places but keeps its empty text: its rule only
        // rewrites numbers above 9 or below 0.
        {txtExpDec, "", ""},
    };
    for (const auto& c : cases) {
        c.box->setText(c.typed);
        QCOMPARE(c.box->text(), QString(c.shown));
    }
    // The options hold the last value each box read: 2 from txtHDec, and 0 from the emptied export
    // box.
    QCOMPARE(int(f.session.Options.HDecimal), 2);
    QCOMPARE(int(f.session.Options.XDecimal), 0);
}

void OptionSyncTest::modifyDecimalsKeepsTheUserValues() {
    WindowFixture f;
    auto& w = *f.window;
    auto* chkModDec = Find<QCheckBox>(w, "chkModDec");
    auto* txtHDec = Find<QLineEdit>(w, "txtHDec");
    chkModDec->setChecked(true);
    // The user's 2 is kept in HDecimal while the disabled box shows 3, and checking the box again
    // shows the 2.
    txtHDec->setText("2");
    chkModDec->setChecked(false);
    QCOMPARE(txtHDec->text(), QString("3"));
    QVERIFY(!txtHDec->isEnabled());
    QCOMPARE(int(f.session.Options.HDecimal), 2);
    QVERIFY(!f.session.Options.ModifyDP);
    chkModDec->setChecked(true);
    QCOMPARE(txtHDec->text(), QString("2"));
}

void OptionSyncTest::briefFormatHidesPointStatistics() {
    WindowFixture f;
    auto& w = *f.window;
    auto* chkIncPtSD = Find<QCheckBox>(w, "chkIncPtSD");
    // Brief format hides the point-statistics box and its menu item, but the box keeps its checked
    // state, which returns once the detailed format is chosen.
    chkIncPtSD->setChecked(true);
    Find<QAction>(w, "mnuRptB")->trigger();
    QVERIFY(chkIncPtSD->isHidden() && !Find<QAction>(w, "mnuIncPtSD")->isVisible());
    QVERIFY(Find<QAction>(w, "mnuRptB")->isChecked() && !Find<QAction>(w, "mnuRptD")->isChecked());
    Find<QRadioButton>(w, "btnRptFmtD")->setChecked(true);
    QVERIFY(!chkIncPtSD->isHidden() && Find<QAction>(w, "mnuIncPtSD")->isVisible());
    QVERIFY(chkIncPtSD->isChecked());
}

void OptionSyncTest::photoFormatForcesTheLimitsCheck() {
    WindowFixture f;
    auto& w = *f.window;
    auto* chkIncLim = Find<QCheckBox>(w, "chkIncLim");
    auto* txtHLim = Find<QLineEdit>(w, "txtHLim");
    // The option is set directly to 0.3; the photo format forces the limits check on and locked
    // and shows its own limits (0.15 and 0.1, or 0.25 and 0.2 with chkRptMax), while HorLimit
    // keeps 0.3, which the detailed format shows again.
    f.session.Options.HorLimit = 0.3;
    Find<QRadioButton>(w, "btnRptFmtPhoD")->setChecked(true);
    QVERIFY(chkIncLim->isChecked() && !chkIncLim->isEnabled());
    QVERIFY(Find<QAction>(w, "mnuIncLC")->isChecked() && f.session.Options.IncLimit);
    QCOMPARE(txtHLim->text(), QString("0.15"));
    QCOMPARE(Find<QLineEdit>(w, "txtVLim")->text(), QString("0.1"));
    QVERIFY(!txtHLim->isEnabled());
    Find<QCheckBox>(w, "chkRptMax")->setChecked(true);
    QCOMPARE(txtHLim->text(), QString("0.25"));
    QCOMPARE(Find<QLineEdit>(w, "txtVLim")->text(), QString("0.2"));
    Find<QRadioButton>(w, "btnRptFmtD")->setChecked(true);
    QVERIFY(chkIncLim->isChecked() && chkIncLim->isEnabled());
    QCOMPARE(txtHLim->text(), QString("0.3"));
    QVERIFY(txtHLim->isEnabled());
    QCOMPARE(f.session.Options.HorLimit, 0.3);
}

void OptionSyncTest::limitBoxesReformatWhenLeft() {
    WindowFixture f;
    auto& w = *f.window;
    auto* txtHLim = Find<QLineEdit>(w, "txtHLim");
    auto* txtVLim = Find<QLineEdit>(w, "txtVLim");
    Find<QCheckBox>(w, "chkIncLim")->setChecked(true);
    txtHLim->setText("0.2");
    // The focus-out event is sent straight to the box, so the reformatting runs without the window
    // having to be shown or given focus; "0.2" becomes "0.200".
    QEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(txtHLim, &focusOut);
    QCOMPARE(txtHLim->text(), QString("0.200"));
    // What is no limit stays as typed, for Compute to refuse; 0 is a limit, not an empty box.
    // The limit a box holds is the option at once; what is no limit leaves the last one.
    for (const char* kept : {"abc", "-1", "", "0,02"}) {
        txtVLim->setText(kept);
        QApplication::sendEvent(txtVLim, &focusOut);
        QCOMPARE(txtVLim->text(), QString(kept));
        QCOMPARE(f.session.Options.VerLimit, 0.1);
    }
    txtVLim->setText("0");
    QApplication::sendEvent(txtVLim, &focusOut);
    QCOMPARE(txtVLim->text(), QString("0.000"));
    QCOMPARE(f.session.Options.HorLimit, 0.2);
    QCOMPARE(f.session.Options.VerLimit, 0.0);
}

void OptionSyncTest::checkBoxesAndMenuMarksAgree() {
    WindowFixture f;
    auto& w = *f.window;
    // Each menu action and its check box must agree at the start, follow each other when the
    // action is triggered, and follow back when the box is clicked.
    const std::pair<QAction*, QCheckBox*> pairs[] = {
        {Find<QAction>(w, "mnuDoSort"), Find<QCheckBox>(w, "chkDoSort")},
        {Find<QAction>(w, "mnuExcBadZ"), Find<QCheckBox>(w, "chkExcBadZ")},
        {Find<QAction>(w, "mnuExcStubZ"), Find<QCheckBox>(w, "chkExcStubZ")},
        {Find<QAction>(w, "mnuIncSD"), Find<QCheckBox>(w, "chkIncSD")},
        {Find<QAction>(w, "mnuRptMax"), Find<QCheckBox>(w, "chkRptMax")},
        {Find<QAction>(w, "mnuIncLC"), Find<QCheckBox>(w, "chkIncLim")},
        {Find<QAction>(w, "mnuSetDecPl"), Find<QCheckBox>(w, "chkModDecX")},
    };
    for (const auto& [action, box] : pairs) {
        const bool before = box->isChecked();
        QCOMPARE(action->isChecked(), before);
        action->trigger();
        QCOMPARE(box->isChecked(), !before);
        QCOMPARE(action->isChecked(), !before);
        box->click();
        QCOMPARE(action->isChecked(), before);
    }
    // Each pair ends where it began, so SortByPN is still on until the menu item is triggered once
    // more.
    QVERIFY(f.session.Options.SortByPN);
    Find<QAction>(w, "mnuDoSort")->trigger();
    QVERIFY(!f.session.Options.SortByPN);
}

void OptionSyncTest::choosingTheSelectedItemChangesNothing() {
    WindowFixture f;
    auto& w = *f.window;
    QVERIFY(Find<QRadioButton>(w, "btnDblStb")->isChecked());
    // Triggering the item already chosen keeps it chosen rather than clearing it, and the mode
    // stays field shots only.
    Find<QAction>(w, "mnuDblStb")->trigger();
    QVERIFY(Find<QRadioButton>(w, "btnDblStb")->isChecked() &&
            Find<QAction>(w, "mnuDblStb")->isChecked() &&
            !Find<QAction>(w, "mnuIncCtl")->isChecked());
    QVERIFY(f.session.Options.AnalysisMode == tandrel::AnalysisMode::FieldShotsOnly);
    // Ignore maps to the Never conversion policy and marks its radio button and menu item,
    // clearing Confirm.
    Find<QAction>(w, "mnuIgnore")->trigger();
    QVERIFY(f.session.Options.ConversionPolicy == tandrel::ConversionPolicy::Never);
    QVERIFY(Find<QRadioButton>(w, "btnIgnore")->isChecked() &&
            Find<QAction>(w, "mnuIgnore")->isChecked() &&
            !Find<QAction>(w, "mnuConfirm")->isChecked());
}

void OptionSyncTest::activationSetsControlsFromOptions() {
    WindowFixture f;
    auto& w = *f.window;
    // The options are changed directly, bypassing the controls, so only ApplyStoredOptions can
    // bring the controls into line.
    tandrel::SessionOptions& o = f.session.Options;
    o.Detailed = false;
    o.Photo = true;
    o.EnglishUnits = false;
    o.SortByPN = false;
    o.ModifyDP = true;
    o.HDecimal = 2;
    o.ExpDecPl = true;
    o.XDecimal = 5;
    o.AnalysisMode = tandrel::AnalysisMode::FieldVsControl;
    // The control check box is checked beforehand so the check below can show that applying the
    // options clears it.
    Find<QRadioButton>(w, "btnIncCtl")->setChecked(true);
    Find<QCheckBox>(w, "chkCtlFile")->setChecked(true);
    w.ApplyStoredOptions();
    // Photo with Detailed off selects the brief photo format; the limits box ends up checked, as
    // photo formats force it in photoFormatForcesTheLimitsCheck.
    QVERIFY(Find<QRadioButton>(w, "btnRptFmtPhoB")->isChecked() &&
            Find<QAction>(w, "mnuRptPhoB")->isChecked());
    QVERIFY(Find<QRadioButton>(w, "btnMetU")->isChecked());
    QVERIFY(!Find<QCheckBox>(w, "chkDoSort")->isChecked() &&
            !Find<QAction>(w, "mnuDoSort")->isChecked());
    QCOMPARE(Find<QLineEdit>(w, "txtHDec")->text(), QString("2"));
    QCOMPARE(Find<QLineEdit>(w, "txtExpDec")->text(), QString("5"));
    // ExpDecPl on makes the export decimal box visible, showing the stored 5.
    QVERIFY(!Find<QLineEdit>(w, "txtExpDec")->isHidden());
    QVERIFY(!Find<QCheckBox>(w, "chkCtlFile")
                 ->isChecked());  // returning to the window unchecks Control
    QVERIFY(Find<QCheckBox>(w, "chkIncLim")->isChecked());
}

QTEST_MAIN(OptionSyncTest)
#include "option_sync_test.moc"
