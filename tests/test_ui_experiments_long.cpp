// A long run in the experiments window: how far it has come and the time
// left show while it runs, and Stop keeps what was measured.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <chrono>

#include "lab/ExperimentText.h"
#include "tests/ui_support.h"
#include "ui/SeedEdit.h"
#include "ui/TFormExperiments.h"

namespace {

class TLongExperiment : public TUiTest {};

TEST_F(TLongExperiment, ShowsProgressAndTimeLeftAndStopKeepsTheTrialsDone) {
  FormMain->MExperiments->trigger();
  TFormExperiments* w = FormExperiments;
  ASSERT_NE(w, nullptr);
  w->TrialsEdit->setValue(10000000);
  ASSERT_EQ(w->TrialsEdit->value(), 10000000);
  w->ClockSeedBox->setChecked(false);
  w->SeedEdit->setText(QStringLiteral("3"));
  QSignalSpy finished(w, &TFormExperiments::Finished);
  Press(w->RunButton);
  ASSERT_TRUE(w->Running());

  // The label follows the run: the count, and once there is a pace, the time left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!w->RunLabel->text().contains(QStringLiteral("осталось")) &&
         std::chrono::steady_clock::now() < deadline)
    QTest::qWait(20);
  const QString running = w->RunLabel->text();
  EXPECT_TRUE(running.startsWith(QStringLiteral("Опыт идёт: "))) << running.toStdString();
  EXPECT_TRUE(running.contains(QStringLiteral(" из 10\u00A0000\u00A0000 испытаний ("))) << running.toStdString();
  EXPECT_TRUE(running.contains(QStringLiteral(", осталось "))) << running.toStdString();
  EXPECT_GT(w->Progress->value(), 0);
  EXPECT_EQ(w->Progress->maximum(), 10000000);

  Press(w->StopButton);
  ASSERT_TRUE(finished.size() == 1 || finished.wait(60000));
  ASSERT_TRUE(w->Result());
  const TExperimentResult& got = *w->Result();
  EXPECT_TRUE(got.Interrupted);
  EXPECT_LT(got.Trials, 10000000);
  EXPECT_EQ(w->Progress->value(), got.Trials);
  EXPECT_TRUE(w->RunLabel->text().startsWith(QStringLiteral("Опыт остановлен: проведено ")))
      << w->RunLabel->text().toStdString();
  EXPECT_TRUE(w->RunLabel->text().contains(QStringLiteral(" из 10000000 ")))
      << w->RunLabel->text().toStdString();
  // What is saved says how many trials it covers.
  const std::string csv = ExperimentCsv(got);
  EXPECT_NE(csv.find("# trials: " + std::to_string(got.Trials) + "\n"), std::string::npos);
  EXPECT_NE(csv.find("# trials_asked: 10000000\n# stopped: yes\n"), std::string::npos);
}

}  // namespace
