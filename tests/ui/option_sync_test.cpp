#include <QTest>

#include "window_fixture.h"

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
    w.mnuMetU->trigger();
    QVERIFY(w.btnMetU->isChecked());
    QVERIFY(w.mnuMetU->isChecked() && !w.mnuEngU->isChecked());
    QCOMPARE(w.FrameConv->title(), QString("If an input file contains elevations above 500 :"));
    QCOMPARE(w.btnConvert->text(), QString("Convert all coordinates in the file to Metric Units"));
    QCOMPARE(w.txtHDec->text(), QString("4"));
    QCOMPARE(w.txtVDec->text(), QString("3"));
    QVERIFY(!f.session.Options.EnglishUnits);
    QCOMPARE(f.session.UnitLetter, 'm');
}

void OptionSyncTest::decimalBoxesClamp() {
    WindowFixture f;
    auto& w = *f.window;
    w.chkModDec->setChecked(true);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {w.txtHDec, "7", "4"},
        {w.txtHDec, "", "1"},
        {w.txtHDec, "2", "2"},
        {w.txtExpDec, "0", "0"},
        {w.txtExpDec, "12", "9"},
        // Emptied, the export box reads 0 places but keeps its empty text: its rule only
        // rewrites numbers above 9 or below 0.
        {w.txtExpDec, "", ""},
    };
    for (const auto& c : cases) {
        c.box->setText(c.typed);
        QCOMPARE(c.box->text(), QString(c.shown));
    }
    QCOMPARE(int(f.session.Options.HDecimal), 2);
    QCOMPARE(int(f.session.Options.XDecimal), 0);
}

void OptionSyncTest::modifyDecimalsKeepsTheUserValues() {
    WindowFixture f;
    auto& w = *f.window;
    w.chkModDec->setChecked(true);
    w.txtHDec->setText("2");
    w.chkModDec->setChecked(false);
    QCOMPARE(w.txtHDec->text(), QString("3"));
    QVERIFY(!w.txtHDec->isEnabled());
    QCOMPARE(int(f.session.Options.HDecimal), 2);
    QVERIFY(!f.session.Options.ModifyDP);
    w.chkModDec->setChecked(true);
    QCOMPARE(w.txtHDec->text(), QString("2"));
}

void OptionSyncTest::briefFormatHidesPointStatistics() {
    WindowFixture f;
    auto& w = *f.window;
    w.chkIncPtSD->setChecked(true);
    w.mnuRptB->trigger();
    QVERIFY(w.chkIncPtSD->isHidden() && !w.mnuIncPtSD->isVisible());
    QVERIFY(w.mnuRptB->isChecked() && !w.mnuRptD->isChecked());
    w.btnRptFmtD->setChecked(true);
    QVERIFY(!w.chkIncPtSD->isHidden() && w.mnuIncPtSD->isVisible());
    QVERIFY(w.chkIncPtSD->isChecked());
}

void OptionSyncTest::photoFormatForcesTheLimitsCheck() {
    WindowFixture f;
    auto& w = *f.window;
    f.session.Options.HorLimit = 0.3;
    w.btnRptFmtPhoD->setChecked(true);
    QVERIFY(w.chkIncLim->isChecked() && !w.chkIncLim->isEnabled());
    QVERIFY(w.mnuIncLC->isChecked() && f.session.Options.IncLimit);
    QCOMPARE(w.txtHLim->text(), QString("0.15"));
    QCOMPARE(w.txtVLim->text(), QString("0.1"));
    QVERIFY(!w.txtHLim->isEnabled());
    w.chkRptMax->setChecked(true);
    QCOMPARE(w.txtHLim->text(), QString("0.25"));
    QCOMPARE(w.txtVLim->text(), QString("0.2"));
    w.btnRptFmtD->setChecked(true);
    QVERIFY(w.chkIncLim->isChecked() && w.chkIncLim->isEnabled());
    QCOMPARE(w.txtHLim->text(), QString("0.3"));
    QVERIFY(w.txtHLim->isEnabled());
    QCOMPARE(f.session.Options.HorLimit, 0.3);
}

void OptionSyncTest::limitBoxesReformatWhenLeft() {
    WindowFixture f;
    auto& w = *f.window;
    w.chkIncLim->setChecked(true);
    w.txtHLim->setText("0.2");
    QEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(w.txtHLim, &focusOut);
    QCOMPARE(w.txtHLim->text(), QString("0.200"));
    w.txtVLim->setText("abc");
    QApplication::sendEvent(w.txtVLim, &focusOut);
    QCOMPARE(w.txtVLim->text(), QString("      "));
    QCOMPARE(f.session.Options.HorLimit, 0.15);  // stored only by Compute
}

void OptionSyncTest::checkBoxesAndMenuMarksAgree() {
    WindowFixture f;
    auto& w = *f.window;
    const std::pair<QAction*, QCheckBox*> pairs[] = {
        {w.mnuDoSort, w.chkDoSort},    {w.mnuExcBadZ, w.chkExcBadZ}, {w.mnuExcStubZ, w.chkExcStubZ},
        {w.mnuIncSD, w.chkIncSD},      {w.mnuRptMax, w.chkRptMax},   {w.mnuIncLC, w.chkIncLim},
        {w.mnuSetDecPl, w.chkModDecX},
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
    QVERIFY(f.session.Options.SortByPN);
    w.mnuDoSort->trigger();
    QVERIFY(!f.session.Options.SortByPN);
}

void OptionSyncTest::choosingTheSelectedItemChangesNothing() {
    WindowFixture f;
    auto& w = *f.window;
    QVERIFY(w.btnDblStb->isChecked());
    w.mnuDblStb->trigger();
    QVERIFY(w.btnDblStb->isChecked() && w.mnuDblStb->isChecked() && !w.mnuIncCtl->isChecked());
    QVERIFY(f.session.Options.AnalysisMode == tandrel::AnalysisMode::FieldShotsOnly);
    w.mnuIgnore->trigger();
    QVERIFY(f.session.Options.ConversionPolicy == tandrel::ConversionPolicy::Never);
    QVERIFY(w.btnIgnore->isChecked() && w.mnuIgnore->isChecked() && !w.mnuConfirm->isChecked());
}

void OptionSyncTest::activationSetsControlsFromOptions() {
    WindowFixture f;
    auto& w = *f.window;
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
    w.btnIncCtl->setChecked(true);
    w.chkCtlFile->setChecked(true);
    w.ApplyStoredOptions();
    QVERIFY(w.btnRptFmtPhoB->isChecked() && w.mnuRptPhoB->isChecked());
    QVERIFY(w.btnMetU->isChecked());
    QVERIFY(!w.chkDoSort->isChecked() && !w.mnuDoSort->isChecked());
    QCOMPARE(w.txtHDec->text(), QString("2"));
    QCOMPARE(w.txtExpDec->text(), QString("5"));
    QVERIFY(!w.txtExpDec->isHidden());
    QVERIFY(!w.chkCtlFile->isChecked());  // returning to the window unchecks Control
    QVERIFY(w.chkIncLim->isChecked());
}

QTEST_MAIN(OptionSyncTest)
#include "option_sync_test.moc"
