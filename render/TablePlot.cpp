/*
 * Builds the four plots of a table experiment: TableExperimentPlot picks one builder by kind and
 * then sets the run's title on its result. Each builder walks the result's points in order, fills
 * parallel x and y vectors with NaN wherever a value is absent, and turns them into series through
 * the styling helpers Measured, Theory and Limit. Push drops any series without a single finite y,
 * so a run that lacks some data shows neither a line nor a legend entry for it. The theory and
 * work vectors of the experiment are read at the same index as the points they belong to.
 */
#include "render/TablePlot.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// NaN marks "no value": every y-vector keeps one entry per drawn point so it stays aligned with
// its x-vector, and the plot leaves a gap there.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// An absent optional becomes NaN rather than 0, so a missing measurement breaks the line instead
// of drawing a false zero.
double Or(const std::optional<double>& v) { return v ? *v : kNone; }

QString Text(const std::string& s) { return QString::fromStdString(s); }

QColor Faint(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// What a theory is called in the legend.
QString TheoryName(TTheoryKind kind, TScheme s, const TTableSetup& setup) {
  // With GrowAt set, the theory is computed for each point's own m and n, and the legend says so;
  // otherwise it names the fixed size, e.g. Size 1000 gives "для m = 1000".
  const QString m = setup.GrowAt ? QStringLiteral("для m и n каждой точки")
                                 : QStringLiteral("для m = %1").arg(setup.Size);
  switch (kind) {
    case TTheoryKind::Exact:
      return s == TScheme::RobinHood ? QStringLiteral("теория: точно (как у линейного), %1").arg(m)
                                     : QStringLiteral("теория: точно, %1").arg(m);
    case TTheoryKind::Model: return QStringLiteral("равномерное хеширование: точно, %1").arg(m);
    case TTheoryKind::Estimate: return QStringLiteral("оценка вторичного скучивания");
    case TTheoryKind::None: break;
  }
  // None yields an empty name; the builders ask only for kinds other than None.
  return {};
}

TPlotSeries Measured(const QString& name, int color, std::vector<double> x, std::vector<double> y) {
  TPlotSeries s = LineSeries(name, PlotSeriesColor(color), std::move(x), std::move(y));
  s.Markers = true;
  s.Width = 2;
  return s;
}

TPlotSeries Theory(const QString& name, int color, std::vector<double> x, std::vector<double> y, bool estimate) {
  TPlotSeries s = LineSeries(name, PlotSeriesColor(color), std::move(x), std::move(y));
  s.Width = 1.25;
  if (estimate) s.Style = Qt::DashDotLine;
  return s;
}

TPlotSeries Limit(const QString& name, int color, std::vector<double> x, std::vector<double> y) {
  TPlotSeries s = LineSeries(name, Faint(PlotSeriesColor(color), 110), std::move(x), std::move(y));
  s.Style = Qt::DashLine;
  s.Width = 1;
  return s;
}

// Point k's load before its add (its search's) and after it.
double AlphaBefore(const TTableTrialResult& r, std::size_t k) {
  // Point 0's insert starts from an empty table, so its load before is 0; any other point takes
  // point k-1's load, or NaN if that load is absent.
  return k == 0 ? 0.0 : Or(r.Points[k - 1].Alpha);
}

bool AnyFinite(const std::vector<double>& v) {
  for (const double x : v)
    if (std::isfinite(x)) return true;
  return false;
}

void Push(TPlot& plot, TPlotSeries s) {
  // Only series with something to draw enter the plot and its legend.
  if (AnyFinite(s.Y)) plot.Series.push_back(std::move(s));
}

TPlot ProbesPlot(const TTableExperiment& e, TProbeScale scale) {
  const TTableTrialResult& r = e.Result;
  const TScheme s = r.Setup.Table.Scheme;
  TPlot plot;
  plot.X.Name = s == TScheme::Cuckoo     ? QStringLiteral("α — доля занятых из 2m ячеек")
                : s == TScheme::Chaining ? QStringLiteral("α — ключей на ячейку")
                                         : QStringLiteral("α — доля занятых ячеек");
  plot.X.Min = 0;
  // Chaining's α counts keys per cell and can pass 1, so only the other schemes cap x at 1.
  if (s != TScheme::Chaining) plot.X.Max = 1;
  plot.Y.Name = s == TScheme::Chaining
                    ? QStringLiteral("сравнения ключей в среднем: выше — вставка, ниже — успешный поиск")
                    : QStringLiteral("пробы в среднем: у каждой пары выше — вставка, ниже — успешный поиск");
  // Chaining's unsuccessful search among few keys compares none: a log axis
  // would lose it.
  if (scale == TProbeScale::Log && s != TScheme::Chaining) {
    plot.Y.Scale = TPlotScale::Log;
    // A log axis cannot show 0, so its floor is 1.
    plot.Y.Min = 1;
    plot.Y.ClipAbove = ExperimentLogClipAbove;
  } else {
    plot.Y.Min = 0;
    plot.Y.ClipAbove = ExperimentClipAbove;
  }
  // Paired vectors: the s ones are successful searches at each point's load (xs), the u ones
  // inserts at the load before it (xu); m is measured, f faded measured, t theory, l the
  // endless-table limit.
  std::vector<double> xs, xu, ms, mu, ts, tu, ls, lu, fs, fu;
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    // Drawing ends at the first point no trial reached, even if later points have data.
    if (p.Reached == 0) break;
    // e.Theory must have an entry for every point drawn, since it is read at the same k.
    const TTablePointTheory& t = e.Theory[k];
    xs.push_back(Or(p.Alpha));
    xu.push_back(AlphaBefore(r, k));
    // A mean few trials got to stands apart, faded.
    const bool few = !WellReached(p.Reached, r.Trials);
    // A point lands in exactly one of the solid and faded series, with NaN in the other, so each
    // line breaks where the other takes over.
    ms.push_back(few ? kNone : Or(p.SuccessfulProbes));
    mu.push_back(few ? kNone : Or(p.SearchProbes));
    fs.push_back(few ? Or(p.SuccessfulProbes) : kNone);
    fu.push_back(few ? Or(p.SearchProbes) : kNone);
    ts.push_back(Or(t.Successful));
    tu.push_back(Or(t.Search));
    ls.push_back(Or(t.SuccessfulLimit));
    lu.push_back(Or(t.SearchLimit));
  }
  TPlotSeries a = Measured(QStringLiteral("опыт"), 0, xs, ms);
  TPlotSeries b = Measured(QStringLiteral("опыт: вставка (неуспешный поиск)"), 0, xu, mu);
  // The insert curve shares the search curve's colour and its single legend entry.
  b.InLegend = false;
  Push(plot, a);
  Push(plot, b);
  TPlotSeries fa = PointSeries(QStringLiteral("опыт: дошли меньше 95 % испытаний"), Faint(PlotSeriesColor(0), 140), xs, fs);
  TPlotSeries fb = PointSeries(QStringLiteral("опыт, вставка: дошли меньше 95 % испытаний"), Faint(PlotSeriesColor(0), 140), xu, fu);
  fb.InLegend = false;
  Push(plot, fa);
  Push(plot, fb);
  const TTheoryKind sk = SuccessfulTheoryKind(s), uk = SearchTheoryKind(s);
  const TTableSetup& setup = r.Setup.Table;
  if (sk != TTheoryKind::None)
    Push(plot, Theory(TheoryName(sk, s, setup), 1, xs, ts, sk == TTheoryKind::Estimate));
  if (uk != TTheoryKind::None) {
    TPlotSeries u = Theory(TheoryName(uk, s, setup) + QStringLiteral(": вставка"), 1, xu, tu,
                           uk == TTheoryKind::Estimate);
    // The pair shares one entry where both are of one kind.
    u.InLegend = sk == TTheoryKind::None || sk != uk;
    // The cuckoo name is set after InLegend is decided, so it does not change whether the curve is
    // listed.
    if (s == TScheme::Cuckoo) u.Name = QStringLiteral("теория: неуспешный поиск — ровно 2 ячейки");
    Push(plot, u);
  }
  TPlotSeries l1 = Limit(QStringLiteral("предел бесконечной таблицы при том же α"), 1, xs, ls);
  TPlotSeries l2 = Limit(QStringLiteral("предел бесконечной таблицы: вставка"), 1, xu, lu);
  // The insert limit takes the legend entry only when the successful limit has no finite value and
  // Push will drop it.
  l2.InLegend = !AnyFinite(ls);
  Push(plot, l1);
  Push(plot, l2);
  return plot;
}

TPlot GrowthPlot(const TTableExperiment& e, TProbeScale scale) {
  const TTableTrialResult& r = e.Result;
  const bool chaining = r.Setup.Table.Scheme == TScheme::Chaining;
  TPlot plot;
  plot.X.Name = QStringLiteral("n — номер вставки");
  plot.X.Min = 0;
  plot.Y.Name = chaining ? QStringLiteral("работа вставки: сравнения ключей, при росте и перенос каждого ключа")
                         : QStringLiteral("работа вставки: пробы, при росте и пробы перестройки");
  // The spikes of the rebuilds are hundreds of times the work between them.
  if (scale == TProbeScale::Log) {
    plot.Y.Scale = TPlotScale::Log;
    plot.Y.Min = chaining ? 0.1 : 1;
  } else {
    plot.Y.Min = 0;
    plot.Y.ClipAbove = ExperimentClipAbove;
  }
  std::vector<double> x, work, workTheory, mean, meanTheory;
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    if (p.Reached == 0) break;
    const TTablePointTheory& t = e.Theory[k];
    x.push_back(p.N);
    // Work and WorkMean may be shorter than Points; points past their end get NaN and leave a gap.
    work.push_back(k < e.Work.size() ? Or(e.Work[k]) : kNone);
    workTheory.push_back(Or(t.Work));
    mean.push_back(k < e.WorkMean.size() ? Or(e.WorkMean[k]) : kNone);
    meanTheory.push_back(Or(t.WorkMean));
  }
  TPlotSeries w = LineSeries(QStringLiteral("опыт: работа n-й вставки (пики — перестройки)"),
                             PlotSeriesColor(0), x, work);
  w.Width = 1.25;
  Push(plot, w);
  TPlotSeries wt = Theory(QStringLiteral("теория работы n-й вставки"), 1, x, workTheory, false);
  wt.Style = Qt::DashLine;
  Push(plot, wt);
  TPlotSeries m = Measured(QStringLiteral("опыт: средняя работа на вставку (амортизированная)"), 2, x, mean);
  // The mean is drawn without markers and thicker, so it stays visible among the spikes of the
  // per-insert work.
  m.Markers = false;
  m.Width = 2.5;
  Push(plot, m);
  TPlotSeries mt = Theory(QStringLiteral("теория средней работы"), 3, x, meanTheory, false);
  mt.Style = Qt::DashLine;
  mt.Width = 1.5;
  Push(plot, mt);
  return plot;
}

TPlot SpreadPlot(const TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  TPlot plot;
  // A growing table's α falls at each growth: its points go by n.
  const bool byN = r.Setup.Table.GrowAt.has_value();
  plot.X.Name = byN ? QStringLiteral("n — ключей в таблице") : QStringLiteral("α — доля занятых ячеек");
  plot.X.Min = 0;
  if (!byN) plot.X.Max = 1;
  plot.Y.Name = QStringLiteral("разброс (дисперсия) проб успешного поиска по ключам таблицы");
  plot.Y.Min = 0;
  std::vector<double> x, robin, linear, xl;
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    if (p.Reached == 0) break;
    x.push_back(byN ? p.N : Or(p.Alpha));
    robin.push_back(Or(p.Spread));
  }
  // The linear-probing run is optional; without it, xl and linear stay empty and Push drops that
  // series.
  if (e.Linear)
    for (const TTablePoint& p : e.Linear->Points) {
      if (p.Reached == 0) break;
      xl.push_back(byN ? p.N : Or(p.Alpha));
      linear.push_back(Or(p.Spread));
    }
  Push(plot, Measured(QStringLiteral("опыт: Робин Гуд"), 0, x, robin));
  TPlotSeries l = Measured(QStringLiteral("опыт: линейное пробирование на тех же ключах"), 1, xl, linear);
  l.Style = Qt::DashLine;
  Push(plot, l);
  return plot;
}

TPlot RehashPlot(const TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  TPlot plot;
  const bool byN = r.Setup.Table.GrowAt.has_value();
  plot.X.Name = byN ? QStringLiteral("n — номер вставки") : QStringLiteral("α — доля занятых из 2m ячеек");
  plot.X.Min = 0;
  if (!byN) plot.X.Max = 1;
  plot.Y.Name = QStringLiteral("доля вставок (с перестройкой) или испытаний (неудавшихся)");
  plot.Y.Min = 0;
  plot.Y.Max = 1;
  std::vector<double> x, share, grew;
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    if (p.Reached == 0) break;
    // Without growth, each insert is placed at the load the table had before it.
    x.push_back(byN ? p.N : AlphaBefore(r, k));
    share.push_back(Or(p.NewFunctionsShare));
    grew.push_back(Or(p.GrewShare));
  }
  Push(plot, Measured(QStringLiteral("опыт: вставки, которым понадобились новые функции"), 0, x, share));
  // Those shares are of the trials still going: the share that has failed
  // by then is the wall itself.
  std::vector<double> xf, failed;
  // Cuckoo has 2m cells, so the N-th insert starts at load (N - 1) / 2m: with Size 100 and N = 51
  // that is 50 / 200 = 0.25.
  const double cells = 2.0 * r.Setup.Table.Size;
  for (const TTablePoint& p : r.Points) {
    // Unlike the other loops, this one goes on past unreached points: with 20 trials, Reached 15
    // gives a failed share of 0.25; the first point with Reached 0 gives 1 and is still drawn, and
    // the next such point ends the loop.
    if (p.Reached == 0 && !failed.empty() && failed.back() == 1) break;
    xf.push_back(byN ? p.N : (p.N - 1) / cells);
    // With no trials, the share is NaN instead of a division by zero.
    failed.push_back(r.Trials > 0 ? 1 - static_cast<double>(p.Reached) / r.Trials : kNone);
  }
  TPlotSeries f = LineSeries(QStringLiteral("опыт: доля испытаний, где вставка уже не удалась"),
                             PlotSeriesColor(3), xf, failed);
  f.Width = 2;
  Push(plot, f);
  if (r.Setup.Table.GrowAt) {
    TPlotSeries g = Measured(QStringLiteral("опыт: вставки с ростом таблицы"), 2, x, grew);
    g.Markers = false;
    Push(plot, g);
  }
  if (!byN) {
    // A vertical segment at x = 0.5 spanning the whole 0..1 y-axis.
    TPlotSeries wall = Limit(QStringLiteral("стена α = 0,5: предел бесконечной таблицы"), 1, {0.5, 0.5}, {0, 1});
    wall.Width = 1.5;
    // Added without Push, as all its values are finite.
    plot.Series.push_back(wall);
  }
  return plot;
}

}  // namespace

QString TablePlotKindText(TTablePlotKind kind) {
  switch (kind) {
    case TTablePlotKind::Probes: return QStringLiteral("пробы против α");
    case TTablePlotKind::Growth: return QStringLiteral("работа вставок с ростом");
    case TTablePlotKind::Spread: return QStringLiteral("разброс проб");
    case TTablePlotKind::Rehash: return QStringLiteral("доля перестроек");
  }
  // Reached only by a value outside the enum's listed cases.
  return {};
}

TPlot TableExperimentPlot(const TTableExperiment& e, TTablePlotKind kind, TProbeScale scale) {
  TPlot plot;
  switch (kind) {
    case TTablePlotKind::Probes: plot = ProbesPlot(e, scale); break;
    case TTablePlotKind::Growth: plot = GrowthPlot(e, scale); break;
    case TTablePlotKind::Spread: plot = SpreadPlot(e); break;
    case TTablePlotKind::Rehash: plot = RehashPlot(e); break;
  }
  // Set after the switch, so every kind of plot carries the run's title.
  plot.Title = Text(TableRunTitle(e.Result));
  return plot;
}
