// One draw of the analysis window, apart from its widgets: the analysis of
// quality/Analysis.h run for the window, with what goes wrong said in
// sentences, and the plot and the texts made from it.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "quality/Analysis.h"
#include "render/Plot.h"

struct TAnalysisFunction {
  QString Name;   // "Hash1" ... "FNV-1a": the table's row and the CSV's column
  QString Title;  // the legend's and the check box's
  THashFunc Func;  // AnalysisFuncs()'s
  QColor Color;     // as the main chart draws the function
  bool Ink = false;  // drawn in the ground's text colour: Hash1's black, light on a dark ground
};
const std::array<TAnalysisFunction, AnalysisFunctionCount>& AnalysisFunctions();

// The reference lines' colours: the uniform level, the 8-bit staircase and
// its band.
QColor LevelColor();
QColor StaircaseColor();

// The plot's series, in painting order: the references under the counts.
enum TAnalysisSeries : int {
  asBand,
  asLevel,
  asStaircase,
  asFirstFunction,  // Hash1; the others follow in AnalysisFunctions' order
  AnalysisSeriesCount = asFirstFunction + AnalysisFunctionCount
};
constexpr int FunctionSeries(int f) { return asFirstFunction + f; }

// The most keys a sample may have, as on the command line.
constexpr std::int64_t MaxAnalysisSample = 1'000'000;

// A draw: its analysis, or why there is none (a sentence for people).
struct TAnalysisOutcome {
  std::optional<TAnalysis> Analysis;
  // The 8-bit sums of the same keys, for a table of another size
  // (quality/SizeLesson.h), when asked for.
  std::optional<TSumEvaluation> Sums;
  QString Error;
  bool Cancelled = false;
};

// AnalyseKeys of the request with the yardstick, files and dictionaries
// converted as `hashlab-cli quality` converts them; a set with no keys is
// an error here, there being nothing to draw. A read stops soon after
// *cancel is set. Never throws for a set that cannot be read: the outcome
// says why.
TAnalysisOutcome RunAnalysis(const TAnalysisRequest& request,
                             const std::atomic<bool>* cancel = nullptr, bool withSums = false);

// Whether a draw may take long enough to freeze a window: every read of a
// file or dictionary, and large generated samples.
bool TakesAWhile(const TKeySource& source);

// The whole picture: the counts of every function, the level, the staircase
// and the band; all visible but the yardstick.
TPlot AnalysisPlot(const TAnalysis& analysis);
// "Hash1 … на 710 ключах, зерно 5": what was drawn, for the plot's title.
QString AnalysisTitle(const TAnalysis& analysis);
// The slot under the mouse: the count hit and what both perfect functions
// would put there.
QString AnalysisHoverText(const TAnalysis& analysis, const TPlot& plot, const TPlotHit& hit);

// A row of the score table: deviation, the two expected deviations, and
// chi-square with its p-value against the level and against the staircase;
// a p-value that may not be read (ChiSquareApplies) shows as "—".
constexpr int ScoreColumnCount = 7;
std::array<QString, ScoreColumnCount> ScoreTexts(const TAnalysis& analysis, int function);
// Why p-values show as "—", for a line under the table, or empty when they
// show: "p-значения не показаны: на ячейку ожидается меньше 5 ключей, а
// хи-квадрат верен лишь от 5".
QString ScoreNote(const TAnalysis& analysis);
// "0,042", or "< 0,001" for what three places would show as nought.
QString PValueText(double p);
