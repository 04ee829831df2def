/*
 * Builds the experiments' plot of mean probes against the fill α, with one point per key count in
 * a TableSize-slot table. ValueOf fills each point from measured means, exact theory,
 * infinite-table limits, the quadratic estimate or the 8-bit function's run, and uses NaN where
 * none applies. kLooks, indexed by series number, gives each series its translated name, colour
 * and style. ExperimentTitle and ExperimentHoverText describe the same result in words. A null
 * result draws the theory curves only.
 */
#include "render/ExperimentPlot.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "lab/ExperimentText.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace {

// NaN marks a point with no value, and Or maps an empty optional to it.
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

// A measured mean of point k: the one of its kind's search.
std::optional<double> MeanOf(const TFillPoint& p, bool successful) {
  // Unsuccessful series take the insertion's mean.
  return successful ? p.SuccessfulProbes : p.InsertProbes;
}

// Whether point k of a result is a late mean that few trials reached.
bool Few(const TExperimentResult& r, int k) {
  const std::int64_t reached = r.Points[static_cast<std::size_t>(k)].Reached;
  // A point no trial reached is not counted as few, so it stays with the main series.
  return reached > 0 && !WellReached(reached, r.Trials);
}

// The value of series s at point k.
double ValueOf(const TExperimentResult* r, int s, int k) {
  const bool successful = SuccessfulSeries(s);
  const TFillEstimates e = EstimatesAtFill(k + 1);
  const TFillTheory t = TheoryAtFill(k + 1);
  switch (s) {
    case esSuccessful:
    case esUnsuccessful:
    case esFewSuccessful:
    case esFewUnsuccessful: {
      // Each measured point appears in exactly one of the main pair and the "few" pair; the other
      // pair gets NaN there. This relies on the few series coming after esFewSuccessful in the
      // enumeration.
      if (!r || Few(*r, k) != (s >= esFewSuccessful)) return kNone;
      return Or(MeanOf(r->Points[static_cast<std::size_t>(k)], successful));
    }
    case esLinearSuccessful: return Or(t.LinearSuccessful);
    case esLinearUnsuccessful: return Or(t.LinearUnsuccessful);
    case esUniformSuccessful: return Or(t.UniformSuccessful);
    case esUniformUnsuccessful: return Or(t.UniformUnsuccessful);
    case esLinearLimitSuccessful: return Or(e.LinearSuccessful);
    case esLinearLimitUnsuccessful: return Or(e.LinearUnsuccessful);
    case esUniformLimitSuccessful: return Or(e.UniformSuccessful);
    case esUniformLimitUnsuccessful: return Or(e.UniformUnsuccessful);
    case esQuadraticSuccessful: return Or(t.QuadraticSuccessful);
    case esQuadraticUnsuccessful: return Or(t.QuadraticUnsuccessful);
    case esEightBitSuccessful:
    case esEightBitUnsuccessful: {
      if (!r || !r->EightBit) return kNone;
      const TFillPoint& p = r->EightBit->Points[static_cast<std::size_t>(k)];
      // Like the measured line, only where most of its trials got so far.
      if (!WellReached(p.Reached, r->EightBit->Trials)) return kNone;
      return Or(MeanOf(p, successful));
    }
  }
  return kNone;
}

enum TLook { lkMeasured, lkExact, lkEstimate, lkEightBit, lkLimit, lkFew };

struct TSeriesLook {
  const char* Name;
  int Color;
  TLook Look;
};

// A pair a kind of curve: one colour a model.
constexpr TSeriesLook kLooks[ExperimentSeriesCount] = {
    {HL_NOOP("ExperimentPlot", "опыт"), 0, lkMeasured},
    {HL_NOOP("ExperimentPlot", "опыт: вставка (неуспешный поиск)"), 0, lkMeasured},
    {HL_NOOP("ExperimentPlot", "линейное пробирование: точно для 71 ячейки"), 1, lkExact},
    {HL_NOOP("ExperimentPlot", "линейное пробирование, вставка: точно для 71 ячейки"), 1, lkExact},
    {HL_NOOP("ExperimentPlot", "равномерное хеширование: точно для 71 ячейки"), 2, lkExact},
    {HL_NOOP("ExperimentPlot", "равномерное хеширование, вставка: точно для 71 ячейки"), 2, lkExact},
    {HL_NOOP("ExperimentPlot", "предел бесконечной таблицы: линейное ½(1 + 1/(1 − α))"), 1, lkLimit},
    {HL_NOOP("ExperimentPlot", "предел бесконечной таблицы: линейное ½(1 + 1/(1 − α)²)"), 1, lkLimit},
    {HL_NOOP("ExperimentPlot", "предел бесконечной таблицы: равномерное (1/α)·ln(1/(1 − α))"), 2, lkLimit},
    {HL_NOOP("ExperimentPlot", "предел бесконечной таблицы: равномерное 1/(1 − α)"), 2, lkLimit},
    {HL_NOOP("ExperimentPlot", "квадратичное: оценка (вторичное скучивание)"), 3, lkEstimate},
    {HL_NOOP("ExperimentPlot", "квадратичное, вставка: оценка (вторичное скучивание)"), 3, lkEstimate},
    {HL_NOOP("ExperimentPlot", "идеальная 8-битная функция, тот же шаг"), 6, lkEightBit},
    {HL_NOOP("ExperimentPlot", "идеальная 8-битная функция, тот же шаг: вставка"), 6, lkEightBit},
    {HL_NOOP("ExperimentPlot", "опыт: до этой вставки дошли меньше 95 % испытаний"), 0, lkFew},
    {HL_NOOP("ExperimentPlot", "опыт, вставка: дошли меньше 95 % испытаний"), 0, lkFew},
};

QColor Faint(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

TPlotSeries MakeSeries(const TExperimentResult* r, int s) {
  std::vector<double> y;
  for (int k = 0; k < TableSize; ++k) y.push_back(ValueOf(r, s, k));
  const TSeriesLook& look = kLooks[s];
  TPlotSeries series = LineSeries(QString::fromUtf8(Tr("ExperimentPlot", look.Name)), PlotSeriesColor(look.Color),
                                  Alphas(SuccessfulSeries(s)), std::move(y));
  // Only the successful series of each pair enter the legend, so every kind of curve is named
  // once.
  series.InLegend = SuccessfulSeries(s);
  switch (look.Look) {
    case lkMeasured:
      series.Markers = true;
      series.Width = 2;
      // Measured lines are shown only when there is a result.
      series.Visible = r != nullptr;
      break;
    case lkExact:
      series.Width = 1.25;
      // The two models' exact curves differ by their dashes as well as colour.
      if (look.Color != 1) series.Style = Qt::DashDotDotLine;
      break;
    case lkEstimate:
      series.Style = Qt::DashDotLine;
      series.Width = 1.25;
      // The secondary-clustering estimate is shown only for a quadratic step.
      series.Visible = r != nullptr && r->Setup.Step == TStepRule::Quadratic;
      break;
    case lkEightBit:
      series.Style = Qt::DotLine;
      series.Width = 2;
      series.Visible = r != nullptr && r->EightBit != nullptr;
      break;
    case lkLimit:
      series.Style = Qt::DashLine;
      series.Width = 1;
      series.Color = Faint(series.Color, 110);
      break;
    case lkFew: {
      series.Kind = TSeriesKind::Points;
      series.Color = Faint(series.Color, 140);
      bool any = false;
      // The few-trials points are shown only if at least one of them is finite.
      for (const double v : series.Y) any = any || std::isfinite(v);
      series.Visible = any;
      break;
    }
  }
  return series;
}

QString Figure(const std::optional<double>& v) {
  // An empty theoretical value is written as ∞.
  return v ? Text(ProbeFigure(*v)) : QStringLiteral("∞");
}

}  // namespace

QString ExperimentTitle(const TExperimentResult* r) {
  if (!r) return QString::fromUtf8(Tr("ExperimentPlot", "Теория таблицы из 71 ячейки: опыта ещё не было"));
  const TExperimentSetup& s = r->Setup;
  // The double step's rule is in the window: a title of one line names it only.
  const QString step = s.Step == TStepRule::Double ? QString::fromUtf8(Tr("ExperimentPlot", "двойное хеширование"))
                                                    : Text(StepText(s));
  // An interrupted run shows how many trials it completed out of those planned, with the plural
  // chosen by the planned count: for example, 37 of 100.
  const QString trials =
      r->Interrupted
          ? QString::fromUtf8(Tr("ExperimentPlot", "%1 из %2 %3 (остановлен)"))
                .arg(r->Trials)
                .arg(s.Trials)
                .arg(QString::fromUtf8(PluralWord(s.Trials, "испытания", "испытаний", "испытаний")))
          : Text(Counted(r->Trials, "испытание", "испытания", "испытаний"));
  return QString::fromUtf8(Tr("ExperimentPlot", "%1, %2: %3, зерно %4"))
      .arg(Text(HomeText(s.Home)), step, trials)
      .arg(s.Seed);
}

TPlot ExperimentPlot(const TExperimentResult* result, TProbeScale scale) {
  TPlot plot;
  plot.Title = ExperimentTitle(result);
  plot.X.Name = QString::fromUtf8(Tr("ExperimentPlot", "α — доля занятых ячеек"));
  plot.X.Min = 0;
  plot.X.Max = 1;
  plot.Y.Name = QString::fromUtf8(Tr("ExperimentPlot", "пробы в среднем: у каждой пары выше — вставка, ниже — успешный поиск"));
  // No search takes fewer than one probe: a log axis starts there.
  if (scale == TProbeScale::Log) {
    plot.Y.Scale = TPlotScale::Log;
    plot.Y.Min = 1;
    plot.Y.ClipAbove = ExperimentLogClipAbove;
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
  // Point 9 gives n = 10: a successful search at α = 10/71 and the 10th insertion at α = 9/71.
  const int n = hit.Point + 1;
  const bool successful = SuccessfulSeries(hit.Series);
  const int keys = successful ? n : n - 1;
  const QString alpha = QStringLiteral("α = %1/%2 = %3")
                            .arg(keys)
                            .arg(TableSize)
                            .arg(Text(RussianFixed(FillAlpha(keys), 3)));
  QStringList lines;
  lines << (successful ? QString::fromUtf8(Tr("ExperimentPlot", "Успешный поиск среди n = %1 ключей, %2")).arg(n).arg(alpha)
                       : QString::fromUtf8(Tr("ExperimentPlot", "Неуспешный поиск: вставка n = %1, %2")).arg(n).arg(alpha));
  if (r) {
    const TFillPoint& p = r->Points[static_cast<std::size_t>(hit.Point)];
    const std::optional<double> mean = MeanOf(p, successful);
    const std::optional<double>& se = successful ? p.SuccessfulProbesSE : p.InsertProbesSE;
    QString measured = QString::fromUtf8(Tr("ExperimentPlot", "опыт: %1")).arg(mean ? Text(ProbeFigure(*mean)) : QStringLiteral("—"));
    // The standard error is added only when both the mean and its error exist.
    if (mean && se) measured += QStringLiteral(" ± %1").arg(PlotValueText(*se));
    // The reached count is shown only when some trials stopped before this point.
    if (p.Reached < r->Trials)
      measured += QString::fromUtf8(Tr("ExperimentPlot", " (дошли %1 из %2 испытаний)")).arg(p.Reached).arg(r->Trials);
    lines << measured;
  }
  const TFillTheory t = TheoryAtFill(n);
  lines << QString::fromUtf8(Tr("ExperimentPlot", "точно для 71 ячейки: линейное пробирование %1, равномерное хеширование %2"))
               .arg(Figure(successful ? t.LinearSuccessful : t.LinearUnsuccessful),
                    Figure(successful ? t.UniformSuccessful : t.UniformUnsuccessful));
  if (r && r->Setup.Step == TStepRule::Quadratic)
    lines << QString::fromUtf8(Tr("ExperimentPlot", "оценка для квадратичного (вторичное скучивание): %1"))
                 .arg(Figure(successful ? t.QuadraticSuccessful : t.QuadraticUnsuccessful));
  if (r && r->EightBit) {
    // Unlike the plot, the hover shows the 8-bit mean even where few of its trials got this far.
    const TFillPoint& p = r->EightBit->Points[static_cast<std::size_t>(hit.Point)];
    const std::optional<double> mean = MeanOf(p, successful);
    lines << QString::fromUtf8(Tr("ExperimentPlot", "идеальная 8-битная функция, тот же шаг: %1"))
                 .arg(mean ? Text(ProbeFigure(*mean)) : QStringLiteral("—"));
  }
  const TFillEstimates e = EstimatesAtFill(n);
  lines << QString::fromUtf8(Tr("ExperimentPlot", "предел бесконечной таблицы: линейное %1, равномерное %2"))
               .arg(Figure(successful ? e.LinearSuccessful : e.LinearUnsuccessful),
                    Figure(successful ? e.UniformSuccessful : e.UniformUnsuccessful));
  return lines.join(QLatin1Char('\n'));
}
