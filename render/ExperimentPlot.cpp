#include "render/ExperimentPlot.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "lab/ExperimentText.h"
#include "text/RussianWords.h"

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

QString Text(const std::string& s) { return QString::fromStdString(s); }

double Or(const std::optional<double>& v) { return v ? *v : kNone; }

// α of point k in a series of the successful (n/71) or unsuccessful
// ((n − 1)/71) search.
double AlphaOf(int k, bool successful) { return FillAlpha(successful ? k + 1 : k); }

std::vector<double> Alphas(bool successful) {
  std::vector<double> x;
  for (int k = 0; k < TableSize; ++k) x.push_back(AlphaOf(k, successful));
  return x;
}

// The value of series s at point k.
double ValueOf(const TExperimentResult* r, int s, int k) {
  const TFillEstimates e = EstimatesAtFill(k + 1);
  switch (s) {
    case esSuccessful:
      return r ? Or(r->Points[static_cast<std::size_t>(k)].SuccessfulProbes) : kNone;
    case esUnsuccessful:
      return r ? Or(r->Points[static_cast<std::size_t>(k)].InsertProbes) : kNone;
    case esLinearSuccessful: return Or(e.LinearSuccessful);
    case esLinearUnsuccessful: return Or(e.LinearUnsuccessful);
    case esUniformSuccessful: return Or(e.UniformSuccessful);
    case esUniformUnsuccessful: return Or(e.UniformUnsuccessful);
  }
  return kNone;
}

struct TSeriesLook {
  const char* Name;
  int Color;
  Qt::PenStyle Style;
};

// Measured solid with dots, linear probing dashed, uniform hashing dotted;
// the successful search in cool colours, the unsuccessful in warm ones.
constexpr TSeriesLook kLooks[ExperimentSeriesCount] = {
    {"успешный поиск, опыт", 0, Qt::SolidLine},
    {"неуспешный поиск (вставка), опыт", 1, Qt::SolidLine},
    {"линейное: ½(1 + 1/(1 − α))", 5, Qt::DashLine},
    {"линейное: ½(1 + 1/(1 − α)²)", 4, Qt::DashLine},
    {"равномерное: (1/α)·ln(1/(1 − α))", 2, Qt::DotLine},
    {"равномерное: 1/(1 − α)", 6, Qt::DotLine},
};

TPlotSeries MakeSeries(const TExperimentResult* r, int s) {
  std::vector<double> y;
  for (int k = 0; k < TableSize; ++k) y.push_back(ValueOf(r, s, k));
  const TSeriesLook& look = kLooks[s];
  TPlotSeries series = LineSeries(QString::fromUtf8(look.Name), PlotSeriesColor(look.Color),
                                  Alphas(SuccessfulSeries(s)), std::move(y));
  series.Style = look.Style;
  if (MeasuredSeries(s)) {
    series.Markers = true;
    series.Width = 2;
    series.Visible = r != nullptr;
  }
  return series;
}

QString Figure(const std::optional<double>& v) {
  return v ? Text(ProbeFigure(*v)) : QStringLiteral("∞");
}

}  // namespace

QString ExperimentTitle(const TExperimentResult* r) {
  if (!r) return QStringLiteral("Оценки теории: опыта ещё не было");
  const TExperimentSetup& s = r->Setup;
  // The double step's rule is in the window: a title of one line names it only.
  const QString step = s.Step == TStepRule::Double ? QStringLiteral("двойное хеширование")
                                                    : Text(StepText(s));
  const QString trials =
      r->Interrupted
          ? QStringLiteral("%1 из %2 %3 (остановлен)")
                .arg(r->Trials)
                .arg(s.Trials)
                .arg(QString::fromUtf8(PluralWord(s.Trials, "испытания", "испытаний", "испытаний")))
          : Text(Counted(r->Trials, "испытание", "испытания", "испытаний"));
  return QStringLiteral("%1, %2: %3, зерно %4")
      .arg(Text(HomeText(s.Home)), step, trials)
      .arg(s.Seed);
}

TPlot ExperimentPlot(const TExperimentResult* result, TProbeScale scale) {
  TPlot plot;
  plot.Title = ExperimentTitle(result);
  plot.X.Name = QStringLiteral("α — доля занятых ячеек");
  plot.X.Min = 0;
  plot.X.Max = 1;
  plot.Y.Name = QStringLiteral("пробы, в среднем");
  // No search takes fewer than one probe: a log axis starts there.
  if (scale == TProbeScale::Log) {
    plot.Y.Scale = TPlotScale::Log;
    plot.Y.Min = 1;
  } else {
    plot.Y.Min = 0;
    plot.Y.ClipAbove = ExperimentClipAbove;
  }
  for (int s = 0; s < ExperimentSeriesCount; ++s) plot.Series.push_back(MakeSeries(result, s));
  return plot;
}

QString ExperimentHoverText(const TExperimentResult* r, const TPlotHit& hit) {
  if (hit.Series < 0 || hit.Series >= ExperimentSeriesCount || hit.Point < 0 ||
      hit.Point >= TableSize)
    return {};
  const int n = hit.Point + 1;
  const bool successful = SuccessfulSeries(hit.Series);
  const int keys = successful ? n : n - 1;
  const QString alpha = QStringLiteral("α = %1/%2 = %3")
                            .arg(keys)
                            .arg(TableSize)
                            .arg(Text(RussianFixed(FillAlpha(keys), 3)));
  QStringList lines;
  lines << (successful ? QStringLiteral("Успешный поиск среди n = %1 ключей, %2").arg(n).arg(alpha)
                       : QStringLiteral("Неуспешный поиск: вставка n = %1, %2").arg(n).arg(alpha));
  if (r) {
    const TFillPoint& p = r->Points[static_cast<std::size_t>(hit.Point)];
    const std::optional<double>& mean = successful ? p.SuccessfulProbes : p.InsertProbes;
    const std::optional<double>& se = successful ? p.SuccessfulProbesSE : p.InsertProbesSE;
    QString measured = QStringLiteral("опыт: %1").arg(mean ? Text(ProbeFigure(*mean)) : QStringLiteral("—"));
    if (mean && se) measured += QStringLiteral(" ± %1").arg(PlotValueText(*se));
    if (p.Reached < r->Trials)
      measured += QStringLiteral(" (дошли %1 из %2 испытаний)").arg(p.Reached).arg(r->Trials);
    lines << measured;
  }
  const TFillEstimates e = EstimatesAtFill(n);
  lines << QStringLiteral("линейное пробирование: %1")
               .arg(Figure(successful ? e.LinearSuccessful : e.LinearUnsuccessful));
  lines << QStringLiteral("равномерное хеширование: %1")
               .arg(Figure(successful ? e.UniformSuccessful : e.UniformUnsuccessful));
  return lines.join(QLatin1Char('\n'));
}
