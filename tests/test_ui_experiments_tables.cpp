// The experiments window on other tables: a seeded run shows what
// RunTableExperiment and `hashlab-cli experiment --size/--scheme/--grow`
// give, each plot of the table is offered, and a setup the table refuses
// is said and not run.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "lab/TableExperiment.h"
#include "render/TablePlot.h"
#include "tests/ui_support.h"
#include "ui/PlotView.h"
#include "ui/TFormExperiments.h"

namespace experiments_tables {

// Each test opens the experiments window through the main form's menu action and waits until it is
// shown on screen, so the test body can drive its widgets through w directly.
class TExperimentsTables : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    FormMain->MExperiments->trigger();
    ASSERT_NE(FormExperiments, nullptr);
    w = FormExperiments;
    // An ASSERT failing in SetUp aborts the fixture, so gtest skips the test body rather than
    // letting it drive an unshown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }

  // The other table's choices; scheme is SchemeBox's row.
  void Choose(int size, int scheme, std::optional<double> grow, bool fnv, int trials, std::uint32_t seed) {
    // Checking TableChoices comes first, so the size, scheme and growth fields belong to the other
    // table. With no grow value, GrowBox is unchecked and GrowEdit keeps whatever the chosen
    // scheme put there. The clock seed is turned off so the typed seed is used and the run can be
    // repeated.
    w->TableChoices->setChecked(true);
    w->SizeEdit->setValue(size);
    w->SchemeBox->setCurrentIndex(scheme);
    w->GrowBox->setChecked(grow.has_value());
    if (grow) w->GrowEdit->setValue(*grow);
    w->FnvBox->setChecked(fnv);
    w->TrialsEdit->setValue(trials);
    w->ClockSeedBox->setChecked(false);
    w->SeedEdit->setText(QString::number(seed));
  }

  // The spy exists before the press, so a run that ends during Press is still caught. That is why
  // both a running window and an already recorded Finished are accepted, and the wait is skipped
  // when the signal has come.
  void RunToEnd() {
    QSignalSpy finished(w, &TFormExperiments::Finished);
    Press(w->RunButton);
    ASSERT_TRUE(w->Running() || finished.size() == 1);
    ASSERT_TRUE(finished.size() == 1 || finished.wait(60000));
    ASSERT_FALSE(w->Running());
  }

  // Set once per test in SetUp from FormExperiments.
  TFormExperiments* w = nullptr;
};

// Runs the command-line tool found at HASHLAB_CLI and returns what it printed. A timeout or a
// nonzero exit records a failure with the tool's stderr but still returns the output, so the
// caller's comparison fails as well.
QByteArray ToolOutput(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(HASHLAB_CLI), args);
  EXPECT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  return cli.readAllStandardOutput();
}

TEST_F(TExperimentsTables, ASeededRunShowsWhatTheCoreAndTheToolGive) {
  struct TCase {
    int size, scheme;
    std::optional<double> grow;
    bool fnv;
    TStepRule step;
    QStringList args;
    int plots;
  };
  // Each case pairs the window's settings with the same table's flags for the tool, and gives how
  // many plot kinds PlotKindBox must list. SchemeBox rows 0 to 3 go with double, chaining,
  // robinhood and cuckoo, and a checked FnvBox goes with --hash fnv.
  const std::vector<TCase> cases = {
      {64, 1, 1.0, true, TStepRule::Linear, {"--size", "64", "--scheme", "chaining", "--grow", "1", "--hash", "fnv"}, 1},
      {31, 0, std::nullopt, false, TStepRule::Double, {"--size", "31", "--scheme", "double", "--hash", "2"}, 1},
      {16, 2, std::nullopt, true, TStepRule::Linear, {"--size", "16", "--scheme", "robinhood", "--hash", "fnv"}, 2},
      {16, 3, 0.5, true, TStepRule::Linear, {"--size", "16", "--scheme", "cuckoo", "--grow", "0.5", "--hash", "fnv"}, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    w->HomeBox->setCurrentIndex(1);
    (c.step == TStepRule::Double ? w->DoubleButton : w->LinearButton)->setChecked(true);
    // Forty trials with seed 6 match the --trials 40 --seed 6 given to the tool below, so the
    // window's CSV must equal the tool's byte for byte.
    Choose(c.size, c.scheme, c.grow, c.fnv, 40, 6);
    RunToEnd();
    ASSERT_TRUE(w->TableResult());
    EXPECT_TRUE(w->ShowsTable());
    const TTableExperiment& got = *w->TableResult();
    EXPECT_EQ(got.Result.Trials, 40);
    // The window's numbers are the tool's, as its CSV holds them.
    EXPECT_EQ(QByteArray::fromStdString(TableExperimentCsv(got)),
              ToolOutput(QStringList{"experiment", "--trials", "40", "--seed", "6", "--csv"} << c.args));
    EXPECT_EQ(w->PlotView->Plot().Title, QString::fromStdString(TableRunTitle(got.Result)));
    EXPECT_EQ(w->PlotKindBox->count(), c.plots);
    // Each row's item data holds a TTablePlotKind. Selecting the row must redraw the view with the
    // series, same count and names, that TableExperimentPlot builds for that kind.
    for (int k = 0; k < w->PlotKindBox->count(); ++k) {
      w->PlotKindBox->setCurrentIndex(k);
      const TPlot want = TableExperimentPlot(got, static_cast<TTablePlotKind>(w->PlotKindBox->itemData(k).toInt()));
      ASSERT_EQ(w->PlotView->Plot().Series.size(), want.Series.size()) << k;
      for (std::size_t s = 0; s < want.Series.size(); ++s)
        EXPECT_EQ(w->PlotView->Plot().Series[s].Name, want.Series[s].Name) << k;
    }
    EXPECT_TRUE(w->PlotView->SaveCsvAction()->isEnabled());
  }
  // Back on the program's table, its own plot and choices return.
  w->TableChoices->setChecked(false);
  // This last run uses the program's own table with the linear step. Afterwards no table plot
  // kinds are listed and LinearEstimatesBox is enabled again.
  w->LinearButton->setChecked(true);
  RunToEnd();
  EXPECT_FALSE(w->ShowsTable());
  EXPECT_EQ(w->PlotKindBox->count(), 0);
  EXPECT_TRUE(w->LinearEstimatesBox->isEnabled());
}

// QuadraticButton is enabled at SchemeBox row 0 only; rows 1 to 3 disable it.
TEST_F(TExperimentsTables, OnlyOpenAddressingTakesTheStep) {
  w->TableChoices->setChecked(true);
  for (int scheme = 0; scheme < 4; ++scheme) {
    w->SchemeBox->setCurrentIndex(scheme);
    EXPECT_EQ(w->QuadraticButton->isEnabled(), scheme == 0) << scheme;
  }
  // Each scheme starts from its own threshold and allows its own top.
  w->SchemeBox->setCurrentIndex(1);
  // Chaining (row 1) starts at 1.0 and tops out at 4.0; cuckoo (row 3) starts at 0.5 and tops out
  // at 1.0.
  EXPECT_EQ(w->GrowEdit->value(), 1.0);
  EXPECT_EQ(w->GrowEdit->maximum(), 4.0);
  w->SchemeBox->setCurrentIndex(3);
  EXPECT_EQ(w->GrowEdit->value(), 0.5);
  EXPECT_EQ(w->GrowEdit->maximum(), 1.0);
}

// With C1 = 0 and C2 = 0 the quadratic step goes nowhere. Run must show exactly that one message,
// start nothing and leave no table result.
TEST_F(TExperimentsTables, AStepThatStandsStillIsSaidAndNotRun) {
  w->QuadraticButton->setChecked(true);
  w->C1Edit->setValue(0);
  w->C2Edit->setValue(0);
  Choose(11, 0, std::nullopt, false, 5, 1);
  Press(w->RunButton);
  EXPECT_FALSE(w->Running());
  EXPECT_EQ(prompts.Messages(),
            QStringList{"При C1 = 0 и C2 = 0 шаг стоит на месте: проба не уходит из исходной ячейки."});
  EXPECT_FALSE(w->TableResult());
}

}  // namespace experiments_tables
