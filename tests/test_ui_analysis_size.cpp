// The analysis window's table size: the same keys' 8-bit sums modulo
// another m, drawn against the staircase and band of that m, as
// `hashlab-cli quality --size M` counts them; 71 draws as ever.
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <nlohmann/json.hpp>

#include "quality/SizeLesson.h"
#include "render/AnalysisPlot.h"
#include "tests/ui_support.h"
#include "ui/PlotView.h"
#include "ui/TFormAnalysis.h"

namespace analysis_size {

class TAnalysisSize : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    if (HasFatalFailure()) return;
    FormMain->MAnalysis->trigger();
    w = FormAnalysis;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }

  // Sets m and waits for whatever draw it starts.
  void SetSize(int m) {
    QSignalSpy drawn(w, &TFormAnalysis::Drawn);
    w->SizeBox->setValue(m);
    while (w->Busy()) ASSERT_TRUE(drawn.wait(60000));
  }

  TFormAnalysis* w = nullptr;
};

nlohmann::json Tool(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(HASHLAB_CLI), args);
  EXPECT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  return nlohmann::json::parse(cli.readAllStandardOutput().toStdString());
}

TEST_F(TAnalysisSize, AnotherSizeShowsTheSameKeysSumsAsTheTool) {
  w->SeedEdit->setText(QStringLiteral("12"));
  QSignalSpy drawn(w, &TFormAnalysis::Drawn);
  Press(w->DrawButton);
  const QString title71 = w->PlotView->Plot().Title;
  for (const int m : {64, 1021, 2}) {
    SCOPED_TRACE(m);
    SetSize(m);
    ASSERT_TRUE(w->Lesson());
    EXPECT_EQ(w->Lesson()->M, m);
    const nlohmann::json doc = Tool({"quality", "--seed", "12", "--size", QString::number(m), "--json"});
    const TPlot& plot = w->PlotView->Plot();
    ASSERT_EQ(static_cast<int>(plot.Series.size()), AnalysisSeriesCount);
    for (int f = 0; f < 3; ++f) {
      const auto want = doc["functions"][f]["counts"].get<std::vector<double>>();
      EXPECT_EQ(plot.Series[static_cast<std::size_t>(FunctionSeries(f))].Y, want) << f;
    }
    EXPECT_EQ(plot.Series[asStaircase].Y, doc["expected_counts_8bit"].get<std::vector<double>>());
    EXPECT_EQ(plot.Series[asBand].High, doc["band_8bit_high"].get<std::vector<double>>());
    EXPECT_EQ(w->MessageLabel->text().toStdString().find(doc["lesson"].get<std::string>()), 0u);
  }
  // Back at the program's size, the picture is the one it always was.
  SetSize(TableSize);
  EXPECT_FALSE(w->Lesson());
  EXPECT_EQ(w->PlotView->Plot().Title, title71);
  EXPECT_EQ(w->PlotView->Plot().Series[asStaircase].Y.size(), static_cast<std::size_t>(TableSize));
}

}  // namespace analysis_size
