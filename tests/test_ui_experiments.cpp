// The experiments window: seeded runs show what RunExperiment and
// `hashlab-cli experiment` give, a stop shows the trials measured so far and
// says so, the plot holds the measured and the classic series, the exports
// write their bytes through the prompts, and the program's table is never
// touched.
#include <sys/stat.h>

#include <algorithm>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

#include "hash/Stats.h"
#include "lab/ExperimentText.h"
#include "render/ExperimentPlot.h"
#include "tests/ui_support.h"
#include "text/RussianWords.h"
#include "ui/ElidedLabel.h"
#include "ui/PlotView.h"
#include "ui/TFormExperiments.h"

namespace {

struct TWindowSetup {
  int Hash;  // 1..3
  TStepRule Step;
  int C1, C2;
  int Trials;
  std::uint32_t Seed;

  TExperimentSetup Setup() const {
    TExperimentSetup s;
    const THashFunc homes[] = {THTable::Hash1, THTable::Hash2, THTable::Hash3};
    s.Home = homes[Hash - 1];
    s.Step = Step;
    s.C1 = C1;
    s.C2 = C2;
    s.Trials = Trials;
    s.Seed = Seed;
    return s;
  }
  QStringList CliArgs() const {
    const char* steps[] = {"linear", "quadratic", "double"};
    QStringList args{"experiment", "--hash", QString::number(Hash), "--step",
                     steps[static_cast<int>(Step)]};
    if (Step == TStepRule::Quadratic) args << "--c1" << QString::number(C1) << "--c2" << QString::number(C2);
    return args << "--trials" << QString::number(Trials) << "--seed" << QString::number(Seed);
  }
};

// The tool's standard output for these arguments.
QByteArray CliOutput(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(HASHLAB_CLI), args);
  EXPECT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  return cli.readAllStandardOutput();
}

double Value(const std::optional<double>& v) { return v ? *v : std::nan(""); }

// The same numbers, NaN for NaN.
void ExpectSameValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (std::isnan(want[k]))
      EXPECT_TRUE(std::isnan(got[k])) << k;
    else
      EXPECT_EQ(got[k], want[k]) << k;
  }
}

class TExperimentsWindow : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    FormMain->MExperiments->trigger();
    ASSERT_NE(FormExperiments, nullptr);
    w = FormExperiments;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Where the screen has no room beside the main window the plot lies over
    // it; the offscreen platform gives the pointer to the window it knows
    // first, not to the one on top, so the main window steps aside.
    FormMain->move(w->frameGeometry().topRight() + QPoint(1, 0));
  }

  void Choose(const TWindowSetup& s) {
    w->HomeBox->setCurrentIndex(s.Hash - 1);
    QRadioButton* steps[] = {w->LinearButton, w->QuadraticButton, w->DoubleButton};
    steps[static_cast<int>(s.Step)]->setChecked(true);
    w->C1Edit->setValue(s.C1);
    w->C2Edit->setValue(s.C2);
    w->TrialsEdit->setValue(s.Trials);
    w->ClockSeedBox->setChecked(false);
    w->SeedEdit->setText(QString::number(s.Seed));
  }

  // Presses Run and waits until the result shows.
  void RunToEnd() {
    QSignalSpy finished(w, &TFormExperiments::Finished);
    Press(w->RunButton);
    ASSERT_TRUE(w->Running() || finished.size() == 1);
    ASSERT_TRUE(finished.size() == 1 || finished.wait(60000));
    ASSERT_FALSE(w->Running());
  }

  const TPlotSeries& Series(int s) const {
    return w->PlotView->Plot().Series[static_cast<std::size_t>(s)];
  }

  // A measured series and its faded part as one: never both at one point.
  std::vector<double> Measured(int line, int few) const {
    std::vector<double> y = Series(line).Y;
    for (std::size_t k = 0; k < y.size(); ++k) {
      const double faded = Series(few).Y[k];
      EXPECT_FALSE(std::isfinite(y[k]) && std::isfinite(faded)) << k;
      if (std::isfinite(faded)) y[k] = faded;
    }
    return y;
  }

  TFormExperiments* w = nullptr;
};

TEST_F(TExperimentsWindow, OpensOnceWithItsChoicesAndIsKept) {
  EXPECT_EQ(w->windowTitle(), "Опыты");
  EXPECT_EQ(FormMain->MExperiments->text(), "&Опыты…");
  EXPECT_EQ(w->HomeBox->count(), 3);
  EXPECT_EQ(w->HomeBox->currentText(), "Hash1");
  EXPECT_TRUE(w->LinearButton->isChecked());
  EXPECT_FALSE(w->C1Edit->isEnabled());
  EXPECT_EQ(w->C1Edit->value(), 0);
  EXPECT_EQ(w->C2Edit->value(), 1);
  EXPECT_EQ(w->DoubleRuleLabel->text().replace('\n', ' '), QString::fromUtf8(DoubleHashStepRule));
  EXPECT_EQ(w->TrialsEdit->value(), 1000);
  EXPECT_EQ(w->TrialsEdit->minimum(), 1);
  EXPECT_EQ(w->TrialsEdit->maximum(), 10000000);
  EXPECT_EQ(w->TrialsEdit->text(), QStringLiteral("1\u00A0000"));  // thousands as Russian writes them
  EXPECT_TRUE(w->ClockSeedBox->isChecked());
  EXPECT_TRUE(w->SeedEdit->isReadOnly());
  EXPECT_FALSE(w->StopButton->isEnabled());
  EXPECT_FALSE(w->Result());
  EXPECT_FALSE(w->PlotView->SaveCsvAction()->isEnabled());
  w->QuadraticButton->setChecked(true);
  EXPECT_TRUE(w->C1Edit->isEnabled() && w->C2Edit->isEnabled());
  w->DoubleButton->setChecked(true);
  EXPECT_FALSE(w->C1Edit->isEnabled());
  EXPECT_TRUE(w->DoubleRuleLabel->isEnabled());

  // Closed, it is only hidden, and the same window comes back by its shortcut.
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  ActivateMain();
  QTest::keyClick(FormMain->SGMain, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(FormExperiments, w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->DoubleButton->isChecked());
}

TEST_F(TExperimentsWindow, ASeededRunShowsWhatRunExperimentAndTheToolGive) {
  const std::vector<TWindowSetup> cases{
      {1, TStepRule::Linear, 0, 1, 300, 7},
      {2, TStepRule::Quadratic, 0, 1, 200, 3},
      {3, TStepRule::Double, 0, 1, 150, 11},
  };
  for (const TWindowSetup& c : cases) {
    SCOPED_TRACE(c.CliArgs().join(' ').toStdString());
    Choose(c);
    RunToEnd();
    const TExperimentResult want = RunExperiment(c.Setup());
    ASSERT_TRUE(w->Result());
    const TExperimentResult& got = *w->Result();
    EXPECT_EQ(got.Sums, want.Sums);
    EXPECT_EQ(got.Trials, c.Trials);
    EXPECT_FALSE(got.Interrupted);
    EXPECT_EQ(w->Progress->value(), c.Trials);
    EXPECT_EQ(w->RunLabel->text(),
              QStringLiteral("Проведено %1, зерно %2.")
                  .arg(QString::fromStdString(Counted(c.Trials, "испытание", "испытания", "испытаний")))
                  .arg(c.Seed));

    // The figures beside the plot are the tool's summary lines.
    const QList<QByteArray> lines = CliOutput(c.CliArgs()).trimmed().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(w->FailuresLabel->text(), QString::fromUtf8(lines[lines.size() - 2]) + '.');
    EXPECT_EQ(w->ClusterLabel->text(), QString::fromUtf8(lines.back()) + '.');
    // The plotted means are the tool's numbers, which its CSV holds.
    EXPECT_EQ(QByteArray::fromStdString(ExperimentCsv(got)), CliOutput(c.CliArgs() << "--csv"));
    std::vector<double> successful, inserts;
    for (const TFillPoint& p : want.Points) {
      successful.push_back(Value(p.SuccessfulProbes));
      inserts.push_back(Value(p.InsertProbes));
    }
    // Each mean on one series: the line where most trials got so far, the
    // faded dots where fewer did.
    ExpectSameValues(Measured(esSuccessful, esFewSuccessful), successful);
    ExpectSameValues(Measured(esUnsuccessful, esFewUnsuccessful), inserts);
    for (std::size_t k = 0; k < 71; ++k)
      EXPECT_EQ(std::isfinite(Series(esFewUnsuccessful).Y[k]),
                want.Points[k].Reached > 0 && want.Points[k].Reached < 0.95 * c.Trials)
          << k;
    EXPECT_TRUE(Series(esSuccessful).Visible);
    const QString step = c.Step == TStepRule::Double ? QStringLiteral("двойное хеширование")
                                                      : QString::fromStdString(StepText(c.Setup()));
    EXPECT_EQ(w->PlotView->Plot().Title,
              QStringLiteral("Hash%1, %2: %3 испытаний, зерно %4").arg(c.Hash).arg(step).arg(c.Trials).arg(c.Seed));
  }
  // The quadratic step left free slots in some trials, and said so.
  Choose(cases[1]);
  RunToEnd();
  EXPECT_GT(w->Result()->FailedTrials, 0);
  EXPECT_TRUE(w->FailuresLabel->text().contains("в среднем на n = "));
}

TEST_F(TExperimentsWindow, TheClockSeedIsShownAndRepeatsTheRun) {
  w->TrialsEdit->setValue(100);
  RunToEnd();
  const TExperimentResult first = *w->Result();
  EXPECT_EQ(w->SeedEdit->text(), QString::number(first.Setup.Seed));
  w->ClockSeedBox->setChecked(false);
  EXPECT_FALSE(w->SeedEdit->isReadOnly());
  RunToEnd();
  EXPECT_EQ(w->Result()->Setup.Seed, first.Setup.Seed);
  EXPECT_EQ(w->Result()->Sums, first.Sums);
}

TEST_F(TExperimentsWindow, ASeedOutsideThirtyTwoBitsIsRefused) {
  struct TCase {
    const char* Typed;
    bool Runs;
  };
  for (const TCase& c : {TCase{"", false}, TCase{"4294967296", false}, TCase{"9999999999", false},
                         TCase{"4294967295", true}, TCase{"0", true}}) {
    SCOPED_TRACE(c.Typed);
    prompts.Calls.clear();
    w->TrialsEdit->setValue(5);
    w->ClockSeedBox->setChecked(false);
    w->SeedEdit->setText(c.Typed);
    if (c.Runs) {
      RunToEnd();
      EXPECT_EQ(w->Result()->Setup.Seed, QString(c.Typed).toULongLong());
      EXPECT_TRUE(prompts.Calls.empty());
    } else {
      Press(w->RunButton);
      EXPECT_FALSE(w->Running());
      EXPECT_EQ(prompts.Messages(), QStringList{"Зерно — целое число от 0 до 4294967295"});
    }
  }
}

TEST_F(TExperimentsWindow, AStoppedRunShowsTheTrialsMeasuredSoFarAndSaysSo) {
  const TWindowSetup c{1, TStepRule::Linear, 0, 1, 100000, 5};
  Choose(c);
  QSignalSpy finished(w, &TFormExperiments::Finished);
  Press(w->RunButton);
  ASSERT_TRUE(w->Running());
  EXPECT_TRUE(w->StopButton->isEnabled());
  EXPECT_FALSE(w->RunButton->isEnabled());
  EXPECT_FALSE(w->TrialsEdit->isEnabled());
  // Some trials done, most not: the stop comes at once after.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (w->TrialsDone() < 300 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  Press(w->StopButton);
  ASSERT_TRUE(finished.size() == 1 || finished.wait(60000));

  ASSERT_TRUE(w->Result());
  const TExperimentResult& got = *w->Result();
  ASSERT_TRUE(got.Interrupted);
  // The threads finish trials of later blocks too; the result is the first
  // trials without a gap, which may be fewer than were counted.
  ASSERT_LT(got.Trials, c.Trials);
  if (got.Trials > 0) {
    TExperimentSetup prefix = c.Setup();
    prefix.Trials = got.Trials;
    EXPECT_EQ(got.Sums, RunExperiment(prefix).Sums) << "the first trials, without a gap";
    EXPECT_EQ(w->FailuresLabel->text(), QString::fromStdString(FailuresText(got)) + '.');
  } else {
    EXPECT_EQ(got.Sums, TExperimentSums{});
    EXPECT_EQ(w->FailuresLabel->text(), "Ни одно испытание не успело закончиться.");
  }
  const QString measured =
      QString::fromStdString(Counted(got.Trials, "испытание", "испытания", "испытаний"));
  EXPECT_EQ(w->RunLabel->text(),
            QStringLiteral("Опыт остановлен: проведено %1 из 100000 — ниже и на графике то, что "
                           "успели измерить. Зерно 5.")
                .arg(measured));
  EXPECT_EQ(w->PlotView->Plot().Title,
            QStringLiteral("Hash1, линейный шаг (C1 = 1, C2 = 0): %1 из 100000 испытаний "
                           "(остановлен), зерно 5")
                .arg(got.Trials));
  EXPECT_EQ(w->Progress->value(), got.Trials);
  EXPECT_TRUE(w->RunButton->isEnabled());
  EXPECT_FALSE(w->StopButton->isEnabled());
  // Its numbers are the ones to save.
  EXPECT_TRUE(w->PlotView->SaveCsvAction()->isEnabled());
}

TEST_F(TExperimentsWindow, ThePlotHoldsTheMeasuredTheExactTheLimitsAndTheEightBitSeries) {
  Choose({1, TStepRule::Linear, 0, 1, 200, 9});
  RunToEnd();
  const TPlot& plot = w->PlotView->Plot();
  ASSERT_EQ(plot.Series.size(), static_cast<std::size_t>(ExperimentSeriesCount));
  // The theory of the same 71 slots, exact; the limits beside it, named as
  // limits; one legend entry a pair.
  using TFigure = std::optional<double> (*)(int n);
  struct TCase {
    int Series;
    const char* Name;
    TFigure Figure;
  };
  const std::vector<TCase> cases{
      {esLinearSuccessful, "линейное пробирование: точно для 71 ячейки",
       [](int n) { return LinearProbingSuccessful(71, n); }},
      {esLinearUnsuccessful, "линейное пробирование, вставка: точно для 71 ячейки",
       [](int n) { return LinearProbingUnsuccessful(71, n - 1); }},
      {esUniformSuccessful, "равномерное хеширование: точно для 71 ячейки",
       [](int n) { return UniformHashingSuccessful(71, n); }},
      {esUniformUnsuccessful, "равномерное хеширование, вставка: точно для 71 ячейки",
       [](int n) { return UniformHashingUnsuccessful(71, n - 1); }},
      {esLinearLimitSuccessful, "предел бесконечной таблицы: линейное ½(1 + 1/(1 − α))",
       [](int n) { return LinearSuccessfulEstimate(n / 71.0); }},
      {esLinearLimitUnsuccessful, "предел бесконечной таблицы: линейное ½(1 + 1/(1 − α)²)",
       [](int n) { return LinearUnsuccessfulEstimate((n - 1) / 71.0); }},
      {esUniformLimitSuccessful, "предел бесконечной таблицы: равномерное (1/α)·ln(1/(1 − α))",
       [](int n) { return UniformSuccessfulEstimate(n / 71.0); }},
      {esUniformLimitUnsuccessful, "предел бесконечной таблицы: равномерное 1/(1 − α)",
       [](int n) { return UniformUnsuccessfulEstimate((n - 1) / 71.0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPlotSeries& series = Series(c.Series);
    EXPECT_EQ(series.Name, QString::fromUtf8(c.Name));
    EXPECT_TRUE(series.Visible);
    EXPECT_EQ(series.InLegend, c.Series % 2 == 0);
    std::vector<double> x, y;
    for (int n = 1; n <= 71; ++n) {
      // Successful search among n keys, unsuccessful before the n-th insert.
      x.push_back((c.Series % 2 == 0 ? n : n - 1) / 71.0);
      y.push_back(Value(c.Figure(n)));
    }
    ExpectSameValues(series.X, x);
    ExpectSameValues(series.Y, y);
  }
  // The ideal 8-bit function with the same step, from its own seeded run.
  const TReferenceRun& ideal = *w->Result()->EightBit;
  for (std::size_t k = 0; k < 71; ++k) {
    EXPECT_EQ(Series(esEightBitSuccessful).Y[k], *ideal.Points[k].SuccessfulProbes) << k;
    EXPECT_EQ(Series(esEightBitUnsuccessful).Y[k], *ideal.Points[k].InsertProbes) << k;
  }
  // A linear run reaches every fill: no faded dots, no quadratic estimate.
  EXPECT_FALSE(Series(esFewSuccessful).Visible);
  EXPECT_FALSE(Series(esQuadraticSuccessful).Visible);
  EXPECT_FALSE(plot.X.Name.isEmpty());
  EXPECT_FALSE(plot.Y.Name.isEmpty());
  EXPECT_EQ(plot.Y.Scale, TPlotScale::Log);
  EXPECT_EQ(plot.Y.ClipAbove, ExperimentLogClipAbove);
  EXPECT_EQ(w->PlotView->Layout().LegendSeries(),
            (std::vector<int>{esSuccessful, esLinearSuccessful, esUniformSuccessful,
                              esLinearLimitSuccessful, esUniformLimitSuccessful,
                              esEightBitSuccessful}));

  w->LogScaleBox->setChecked(false);
  EXPECT_EQ(w->PlotView->Plot().Y.Scale, TPlotScale::Linear);
  EXPECT_EQ(w->PlotView->Plot().Y.ClipAbove, ExperimentClipAbove);
  EXPECT_TRUE(w->PlotView->Layout().ClippedAbove());
  w->LinearEstimatesBox->setChecked(false);
  EXPECT_FALSE(Series(esLinearSuccessful).Visible);
  EXPECT_FALSE(Series(esLinearUnsuccessful).Visible);
  EXPECT_TRUE(Series(esUniformSuccessful).Visible);
  w->UniformEstimatesBox->setChecked(false);
  EXPECT_FALSE(Series(esUniformUnsuccessful).Visible);
  // A new picture keeps what was switched off.
  w->LogScaleBox->setChecked(true);
  EXPECT_FALSE(Series(esUniformUnsuccessful).Visible);

  // A quadratic run shows its estimate, and fades the late means.
  Choose({1, TStepRule::Quadratic, 0, 1, 200, 3});
  RunToEnd();
  EXPECT_TRUE(Series(esQuadraticSuccessful).Visible);
  EXPECT_TRUE(Series(esFewSuccessful).Visible);
  EXPECT_EQ(Series(esFewSuccessful).Kind, TSeriesKind::Points);
  EXPECT_LT(Series(esFewSuccessful).Color.alpha(), 255);
}

TEST_F(TExperimentsWindow, EachModelsBoxSwitchesItsExactCurvesAndItsLimitsTogether) {
  Choose({1, TStepRule::Linear, 0, 1, 50, 4});
  RunToEnd();
  const auto shown = [this](const std::vector<int>& series) {
    std::vector<bool> v;
    for (const int s : series) v.push_back(Series(s).Visible);
    return v;
  };
  const std::vector<int> linear{esLinearSuccessful, esLinearUnsuccessful, esLinearLimitSuccessful,
                                esLinearLimitUnsuccessful};
  const std::vector<int> uniform{esUniformSuccessful, esUniformUnsuccessful, esUniformLimitSuccessful,
                                 esUniformLimitUnsuccessful};
  const auto inLegend = [this](int s) {
    const std::vector<int> legend = w->PlotView->Layout().LegendSeries();
    return std::find(legend.begin(), legend.end(), s) != legend.end();
  };
  const std::vector<bool> all(4, true), none(4, false);
  EXPECT_EQ(shown(linear), all);
  EXPECT_EQ(shown(uniform), all);

  // Off: no curve of the model is left, exact or limit, nor its legend entry.
  w->LinearEstimatesBox->setChecked(false);
  EXPECT_EQ(shown(linear), none);
  EXPECT_EQ(shown(uniform), all);
  EXPECT_FALSE(inLegend(esLinearSuccessful));
  EXPECT_FALSE(inLegend(esLinearLimitSuccessful));
  EXPECT_TRUE(inLegend(esUniformLimitSuccessful));
  w->UniformEstimatesBox->setChecked(false);
  EXPECT_EQ(shown(uniform), none);
  // What no box governs stays: the measured means and the ideal 8-bit function.
  EXPECT_TRUE(Series(esSuccessful).Visible);
  EXPECT_TRUE(Series(esEightBitUnsuccessful).Visible);

  // A new picture keeps the switches; on again brings both kinds back.
  w->LogScaleBox->setChecked(false);
  EXPECT_EQ(shown(linear), none);
  EXPECT_EQ(shown(uniform), none);
  w->LinearEstimatesBox->setChecked(true);
  EXPECT_EQ(shown(linear), all);
  EXPECT_EQ(shown(uniform), none);
  EXPECT_TRUE(inLegend(esLinearLimitSuccessful));
}

TEST_F(TExperimentsWindow, TheValueUnderTheMouseIsMeasuredAgainstTheEstimates) {
  Choose({1, TStepRule::Linear, 0, 1, 200, 9});
  RunToEnd();
  const TExperimentResult& r = *w->Result();
  const int n = 30;
  const TFillPoint& p = r.Points[n - 1];
  const TFillEstimates e = EstimatesAtFill(n);
  // From elsewhere first: a move to where the mouse already is moves nothing.
  QTest::mouseMove(w->PlotView, QPoint(1, 1));
  QTest::mouseMove(w->PlotView,
                   w->PlotView->Layout()
                       .ToPixel(FillAlpha(n - 1), *p.InsertProbes)
                       .toPoint());
  ASSERT_TRUE(w->PlotView->Hover());
  ASSERT_EQ(w->PlotView->Hover()->Series, esUnsuccessful);
  const TFillTheory t = TheoryAtFill(n);
  const TFillPoint& ideal = r.EightBit->Points[n - 1];
  const QString want =
      QStringLiteral("Неуспешный поиск: вставка n = 30, α = 29/71 = %1\nопыт: %2 ± %3\n"
                     "точно для 71 ячейки: линейное пробирование %4, равномерное хеширование %5\n"
                     "идеальная 8-битная функция, тот же шаг: %6\n"
                     "предел бесконечной таблицы: линейное %7, равномерное %8")
          .arg(QString::fromStdString(RussianFixed(29 / 71.0, 3)),
               QString::fromStdString(ProbeFigure(*p.InsertProbes)), PlotValueText(*p.InsertProbesSE),
               QString::fromStdString(ProbeFigure(*t.LinearUnsuccessful)),
               QString::fromStdString(ProbeFigure(*t.UniformUnsuccessful)),
               QString::fromStdString(ProbeFigure(*ideal.InsertProbes)),
               QString::fromStdString(ProbeFigure(*e.LinearUnsuccessful)),
               QString::fromStdString(ProbeFigure(*e.UniformUnsuccessful)));
  EXPECT_EQ(w->PlotView->HoverText(), want);
  EXPECT_EQ(w->HoverLabel->text(), QString(want).replace('\n', "; "));

  // A successful search's limit at n = 71 is infinite; its exact figure is not.
  const QString last = ExperimentHoverText(&r, {esLinearSuccessful, 70, 1, 1, {}});
  EXPECT_TRUE(last.endsWith("предел бесконечной таблицы: линейное ∞, равномерное ∞")) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("точно для 71 ячейки: линейное пробирование %1,")
                                .arg(QString::fromStdString(ProbeFigure(*LinearProbingSuccessful(71, 71))))));
}

TEST_F(TExperimentsWindow, ExportsWriteThePictureAndTheNumbers) {
  Choose({2, TStepRule::Double, 0, 1, 100, 4});
  RunToEnd();
  // A name without a suffix takes the chosen filter's.
  prompts.FileNames.push_back(Path("plot"));
  prompts.Filters.push_back("Рисунок SVG (*.svg)");
  w->SaveImageButton->click();
  EXPECT_EQ(ReadFile(Path("plot.svg")), w->PlotView->SvgBytes());
  prompts.FileNames.push_back(Path("plot.png"));
  w->PlotView->SaveImageAction()->trigger();
  const QByteArray png = ReadFile(Path("plot.png"));
  EXPECT_TRUE(png.startsWith("\x89PNG"));
  EXPECT_EQ(png, w->PlotView->PngBytes());
  const auto dialogs = prompts.Of(TPromptCall::FileDialog);
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].Dialog.Filter, "Рисунок PNG (*.png);;Рисунок SVG (*.svg)");
  EXPECT_EQ(dialogs[0].Owner, w);
  // The dialog starts where the last one ended.
  EXPECT_EQ(dialogs[1].Dialog.FileName, Path("plot"));

  prompts.FileNames.push_back(Path("numbers"));
  w->SaveCsvButton->click();
  const QByteArray csv = ReadFile(Path("numbers.csv"));
  EXPECT_EQ(csv, QByteArray::fromStdString(ExperimentCsv(*w->Result())));
  // The run's settings first, then the table.
  EXPECT_TRUE(csv.startsWith("# hash: Hash2\n# step: double\n"));
  EXPECT_TRUE(csv.contains("\nn,alpha,insert_probes,successful_probes,"));

  // An existing file is replaced only when allowed.
  Choose({2, TStepRule::Double, 0, 1, 100, 5});
  RunToEnd();
  for (const bool allow : {false, true}) {
    prompts.FileNames.push_back(Path("numbers.csv"));
    prompts.ReplaceAnswers.push_back(allow);
    w->PlotView->SaveCsvAction()->trigger();
    EXPECT_EQ(ReadFile(Path("numbers.csv")) == csv, !allow);
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());

  QGuiApplication::clipboard()->clear();
  w->CopyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            w->PlotView->ExportImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(TExperimentsWindow, AnExportThatCannotBeWrittenSaysSoAndLosesNothing) {
  Choose({1, TStepRule::Linear, 0, 1, 20, 1});
  RunToEnd();
  const QString fifo = Path("pipe.csv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = Path("folder.csv");
  ASSERT_TRUE(QDir().mkdir(folder));
  QFile target(Path("target.csv"));
  ASSERT_TRUE(target.open(QIODevice::WriteOnly) && target.write("old") == 3);
  target.close();
  const QString link = Path("link.csv");
  ASSERT_TRUE(QFile::link(Path("target.csv"), link));

  struct TCase {
    QString Name;
    bool Written;
  };
  for (const TCase& c : {TCase{fifo, false}, TCase{folder, false},
                         TCase{Path("no/such/folder/x.csv"), false}, TCase{link, true}}) {
    SCOPED_TRACE(c.Name.toStdString());
    prompts.Calls.clear();
    prompts.FileNames.push_back(c.Name);
    // Only a file is asked about: a folder or a pipe is refused at once.
    if (QFileInfo(c.Name).isFile()) prompts.ReplaceAnswers.push_back(true);
    w->SaveNumbers();
    const auto errors = prompts.Of(TPromptCall::Error);
    EXPECT_EQ(errors.size(), c.Written ? 0u : 1u);
    if (!errors.empty()) {
      EXPECT_TRUE(errors[0].Text.startsWith(
          QStringLiteral("Не удалось сохранить «%1»: ").arg(QFileInfo(c.Name).fileName())))
          << errors[0].Text.toStdString();
    }
  }
  // Bytes that could not be made (a picture too large to hold) leave no file.
  prompts.Calls.clear();
  prompts.FileNames.push_back(Path("huge"));
  TFileDialog dialog;
  const auto cannot = []() -> QByteArray { throw std::bad_alloc(); };
  EXPECT_FALSE(ExportFile(w, dialog, PictureFormats(cannot, cannot)));
  EXPECT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(Path("huge.png")));
  // The pipe and the folder are as they were; the link still links, to the new numbers.
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadFile(Path("target.csv")), QByteArray::fromStdString(ExperimentCsv(*w->Result())));
}

TEST_F(TExperimentsWindow, NeverTouchesTheProgramsTable) {
  Add("abc", "1");
  Add("def", "2");
  Modified = false;
  const auto image = HTable->Image();
  const QString words = FormMain->ProbeLabel->text();
  const TRandom rng = RandomGen;
  ASSERT_TRUE(FormMain->SGMain->ProbeRole(HTable->IndexOf(Str255::From("def"))));

  Choose({3, TStepRule::Quadratic, 2, 3, 300, 8});
  RunToEnd();
  w->ClockSeedBox->setChecked(true);
  RunToEnd();
  prompts.FileNames.push_back(Path("n.csv"));
  w->SaveNumbers();
  w->close();

  EXPECT_TRUE(HTable->Image() == image);
  EXPECT_FALSE(Modified);
  EXPECT_EQ(RandomGen, rng) << "the window draws its keys from its own seeds";
  EXPECT_EQ(FormMain->ProbeLabel->text(), words);
  EXPECT_TRUE(FormMain->SGMain->ProbeRole(HTable->IndexOf(Str255::From("def"))));
  ExpectGridShowsTable();
}

TEST_F(TExperimentsWindow, TheProgramEndsWhileARunIsUnderWay) {
  Choose({1, TStepRule::Double, 0, 1, 100000, 2});
  Press(w->RunButton);
  ASSERT_TRUE(w->Running());
  Modified = false;
  DestroyForms();
  EXPECT_EQ(FormExperiments, nullptr);
  // TearDown frees nothing more.
}

}  // namespace
