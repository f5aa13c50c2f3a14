// Jobs in the window: Save Job keeps the files, options, answers and shots left out with their
// reasons; Open Job brings them back without a question and computes the same report.
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <filesystem>

#include "window_fixture.h"

using tandrel::Answer;
using tandrel::Question;
using tandrel::test::Find;
using tandrel::test::WindowFixture;

namespace {

// Elevations a metric file gives an English session: the units question is asked on load.
const char* kMetric = "7,5000,6000,250\r\n7,5000.02,6000,250.01\r\n8,5100,6100,260\r\n";

}  // namespace

class JobWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void savedJobOpensToTheSameReport();
    void unsavedExclusionsAreAskedAbout();
    void jobThatCannotBeReproducedIsRefused();
};

void JobWindowTest::savedJobOpensToTheSameReport() {
    WindowFixture saving;
    Find<QCheckBox>(*saving.window, "chkIncLim")->setChecked(true);
    Find<QLineEdit>(*saving.window, "txtHLim")->setText("0.015");
    saving.prompts.answers.push_back(Answer::Yes);  // convert the metric file
    saving.Load("metric.csv", kMetric);
    saving.Load("a.csv", tandrel::test::kTwoShots);
    const std::string metric = saving.session.Files.Paths.at(0);
    Find<QPushButton>(*saving.window, "btnCompute")->click();
    saving.window->ChangeExclusion("7", metric, 2, true, "rod bubble out");
    QTRY_VERIFY(ReportStands(saving.session));  // computed again once the change is made

    const std::string job = (saving.dir.path() / "check.json").string();
    saving.choosers.answers.push_back(QString::fromStdString(job));
    Find<QAction>(*saving.window, "mnuSaveJobAs")->trigger();
    QVERIFY(std::filesystem::exists(job));
    QCOMPARE(saving.window->windowTitle(), QString(" Tandrel - check.json[*]"));
    QVERIFY(!saving.window->isWindowModified());
    // A change to what the job keeps marks the title until the job is saved again.
    Find<QLineEdit>(*saving.window, "txtHLim")->setText("0.02");
    QVERIFY(saving.window->isWindowModified());
    Find<QLineEdit>(*saving.window, "txtHLim")->setText("0.015");
    QVERIFY(!saving.window->isWindowModified());

    WindowFixture opening;
    opening.choosers.answers.push_back(QString::fromStdString(job));
    QCOMPARE(Find<QAction>(*opening.window, "mnuOpenJob")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    Find<QAction>(*opening.window, "mnuOpenJob")->trigger();
    QVERIFY(opening.prompts.asked.empty());  // the job answers the units question
    QVERIFY(ReportStands(opening.session));
    QCOMPARE(opening.session.ReportText, saving.session.ReportText);
    QCOMPARE(opening.session.Exclusions.size(), size_t(1));
    QCOMPARE(opening.session.Exclusions[0].Reason, std::string("rod bubble out"));
    QCOMPARE(Find<QLineEdit>(*opening.window, "txtHLim")->text(), QString("0.015"));
    QCOMPARE(opening.window->jobPath(), job);
    QVERIFY(!opening.window->isWindowModified());
}

void JobWindowTest::unsavedExclusionsAreAskedAbout() {
    WindowFixture f;
    f.Load("a.csv", tandrel::test::kTwoShots);
    const std::string path = f.session.Files.Paths.at(0);
    Find<QPushButton>(*f.window, "btnCompute")->click();
    f.window->ChangeExclusion("1", path, 2, true, "prism");

    f.prompts.answers.push_back(Answer::Cancel);
    QCloseEvent refused;
    QApplication::sendEvent(f.window.get(), &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(f.prompts.asked.back(), Question::ExitExclusions);
    QVERIFY(f.prompts.questions.back().text.find("1 shot is left out") != std::string::npos);

    // Saved in a job, they are not lost: neither Exit nor Clear All asks.
    f.choosers.answers.push_back(QString::fromStdString((f.dir.path() / "j.json").string()));
    QVERIFY(f.window->SaveJobAs());
    // A change to the job since it was saved is asked about too; Cancel keeps everything.
    Find<QCheckBox>(*f.window, "chkIncSD")->toggle();
    QVERIFY(f.window->isWindowModified());
    f.prompts.answers.push_back(Answer::Cancel);
    Find<QPushButton>(*f.window, "btnClr")->click();
    QCOMPARE(f.prompts.asked.back(), Question::ClearExclusions);
    QVERIFY(f.prompts.questions.back().text.starts_with(
        "The job " + (f.dir.path() / "j.json").string() + " has changes that are not saved."));
    QCOMPARE(f.session.Files.FileCount, 1);
    Find<QCheckBox>(*f.window, "chkIncSD")->toggle();
    QVERIFY(!f.window->isWindowModified());
    const size_t asked = f.prompts.asked.size();
    QCloseEvent accepted;
    QApplication::sendEvent(f.window.get(), &accepted);
    QVERIFY(accepted.isAccepted());
    Find<QPushButton>(*f.window, "btnClr")->click();
    QCOMPARE(f.prompts.asked.size(), asked);
    QCOMPARE(f.session.Files.FileCount, 0);
    QCOMPARE(f.window->windowTitle(), QString(" Tandrel"));
}

void JobWindowTest::jobThatCannotBeReproducedIsRefused() {
    WindowFixture f;
    f.Load("a.csv", tandrel::test::kTwoShots);
    const std::string job = (f.dir.path() / "j.json").string();
    f.choosers.answers.push_back(QString::fromStdString(job));
    QVERIFY(f.window->SaveJobAs());

    std::filesystem::remove(f.session.Files.Paths.at(0));
    WindowFixture other;
    QVERIFY(!other.window->OpenJobFile(job));
    QCOMPARE(other.session.Files.FileCount, 0);
    QCOMPARE(other.prompts.messages.back().title, std::string("Tandrel Error"));
    QVERIFY(other.prompts.messages.back().text.find("a.csv") != std::string::npos);

    tandrel::test::TempDir dir;
    const std::string corrupt =
        dir.Write("bad.json", "{\n  \"format\": \"tandrel-job\",\n  oops\n");
    QVERIFY(!other.window->OpenJobFile(corrupt));
    QVERIFY(other.prompts.messages.back().text.find("bad.json:3:") != std::string::npos);
}

QTEST_MAIN(JobWindowTest)
#include "job_window_test.moc"
