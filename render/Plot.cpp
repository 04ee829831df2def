// The plot's description, colours, ticks and numbers; the layout is in
// PlotLayout.cpp, the painting in PlotPaint.cpp.
#include "render/Plot.h"

#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "render/ChartRender.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace {

TPlotSeries MakeSeries(TSeriesKind kind, const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> y) {
  TPlotSeries s;
  s.Kind = kind;
  s.Name = name;
  s.Color = color;
  s.X = std::move(x);
  s.Y = std::move(y);
  return s;
}

// Channel-wise linear blend: t = 0 gives a, t = 1 gives b, and the alpha of both is dropped, so
// the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Places after the comma that a step of this size needs.
int DecimalsOf(double step) {
  // The 1e-9 keeps exact powers of ten from gaining a place. Step 0.1 gives ceil(1 − 1e-9) = 1,
  // step 0.05 gives 2, and any step of 1 or more gives 0.
  return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

TPlotTick MakeTick(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  v = std::round(v * scale) / scale;
  if (v == 0) v = 0;  // no "-0"
  return {v, Text(RussianNumber(v, decimals))};
}

// How many multiples of step lie within range, with a little slack for rounding.
double CountOfMultiples(TPlotRange r, double step) {
  const double eps = 1e-9;
  // For the range [0.3, 1.2] and step 0.5: floor(2.4) − ceil(0.6) + 1 = 2 − 1 + 1 = 2, the ticks
  // 0.5 and 1.
  return std::floor(r.Max / step + eps) - std::ceil(r.Min / step - eps) + 1;
}

std::vector<TPlotTick> Multiples(TPlotRange r, double step) {
  std::vector<TPlotTick> ticks;
  const double first = std::ceil(r.Min / step - 1e-9);
  const int count = static_cast<int>(CountOfMultiples(r, step));
  const int decimals = DecimalsOf(step);
  for (int k = 0; k < count; ++k) ticks.push_back(MakeTick((first + k) * step, decimals));
  return ticks;
}

// The next round step: 1, 2, 5 times a power of ten.
double NextStep(double step) {
  // The mantissa m is compared at midpoints, so float noise around 1, 2 or 5 still picks the right
  // next step: 0.2 → 5 × 0.1 = 0.5, 0.5 → 1, 1 → 2.
  const double mag = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = step / mag;
  return (m < 1.5 ? 2 : m < 3.5 ? 5 : 10) * mag;
}

std::vector<TPlotTick> LinearTicks(TPlotRange r, int maxCount) {
  const double span = r.Max - r.Min;
  // A zero, negative, infinite or NaN span gives a single tick at Min with six decimals.
  if (!(span > 0) || !std::isfinite(span)) return {MakeTick(r.Min, 6)};
  // From a step too fine for maxCount up to the first that fits.
  double step = std::pow(10.0, std::floor(std::log10(span / (2.0 * maxCount))));
  while (CountOfMultiples(r, step) > maxCount) step = NextStep(step);
  // For the range [0, 1] with maxCount 5, the start is 0.1 (11 ticks), then 0.2 (6), then 0.5,
  // which gives 0, 0.5 and 1.
  return Multiples(r, step);
}

// Powers of ten within the range, each times the multipliers, and every
// `every`-th power only.
std::vector<TPlotTick> LogValues(TPlotRange r, const std::vector<double>& multipliers, int every) {
  std::vector<TPlotTick> ticks;
  const double lo = std::log10(r.Min), hi = std::log10(r.Max), eps = 1e-9;
  // A negative p still divides cleanly by every, since C++ takes the remainder's sign from p, so
  // −2 % 2 is 0.
  for (int p = static_cast<int>(std::floor(lo)); p <= static_cast<int>(std::ceil(hi)); ++p) {
    if (p % every != 0) continue;
    for (const double m : multipliers) {
      const double v = m * std::pow(10.0, p);
      const double at = std::log10(v);
      // The eps keeps the range's own ends as ticks. A value such as 0.02 (p = −2) gets two
      // decimals.
      if (at >= lo - eps && at <= hi + eps) ticks.push_back(MakeTick(v, std::max(0, -p)));
    }
  }
  return ticks;
}

std::vector<TPlotTick> LogTicks(TPlotRange r, int maxCount) {
  // Within a decade the powers say too little: round steps as on a line.
  if (std::log10(r.Max) - std::log10(r.Min) < 1) return LinearTicks(r, maxCount);
  // Over [1, 1000] this gives 1, 2, 5, 10, …, 500, 1000: ten ticks. If maxCount is 6, the loop
  // below falls back to 1, 10, 100 and 1000.
  std::vector<TPlotTick> ticks = LogValues(r, {1, 2, 5}, 1);
  if (static_cast<int>(ticks.size()) <= maxCount) return ticks;
  // every runs 1, 2, 3, 6, 12, … and stops past 300 whatever the count, so the loop always ends.
  for (int every = 1;; every = every < 3 ? every + 1 : every * 2) {
    ticks = LogValues(r, {1}, every);
    if (static_cast<int>(ticks.size()) <= maxCount || every > 300) return ticks;
  }
}

// A cell of the CSV, quoted if it holds a separator, a quote or a line break.
QByteArray CsvCell(const QString& text) {
  QByteArray s = text.toUtf8();
  // Semicolons separate cells, so they force quoting; an embedded quote is doubled inside the
  // quotes.
  if (!s.contains(';') && !s.contains('"') && !s.contains('\n') && !s.contains('\r')) return s;
  s.replace("\"", "\"\"");
  return '"' + s + '"';
}

QByteArray CsvNumber(double v) {
  // NaN and infinity give an empty cell, not a number.
  if (!std::isfinite(v)) return {};
  return QByteArray::fromStdString(RussianNumber(v, 6));
}

// One CSV column: a header and the values by X; a Level holds everywhere.
struct TCsvColumn {
  QString Header;
  std::map<double, double> ByX;
  std::optional<double> Everywhere;
};

void AddCsvColumns(const TPlotSeries& s, int index, std::vector<TCsvColumn>& out) {
  // An unnamed series gets the translated "series N" header with its 1-based position.
  const QString name = s.Name.isEmpty() ? QString::fromUtf8(Tr("Plot", "Ряд %1")).arg(index + 1) : s.Name;
  if (s.Kind == TSeriesKind::Level) {
    // A Level has no X values of its own: it adds no rows, only a value that fills every row.
    out.push_back({name, {}, s.Level});
    return;
  }
  const auto column = [&](const QString& header, const std::vector<double>& y) {
    TCsvColumn c{header, {}, std::nullopt};
    for (std::size_t i = 0; i < s.X.size() && i < y.size(); ++i)
      if (std::isfinite(s.X[i])) c.ByX.emplace(s.X[i], y[i]);
    out.push_back(std::move(c));
  };
  if (s.Kind == TSeriesKind::Band) {
    column(name + QString::fromUtf8(Tr("Plot", ", нижняя граница")), s.Y);
    column(name + QString::fromUtf8(Tr("Plot", ", верхняя граница")), s.High);
  } else {
    column(name, s.Y);
  }
}

}  // namespace

TPlotSeries LineSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> y) {
  return MakeSeries(TSeriesKind::Line, name, color, std::move(x), std::move(y));
}

TPlotSeries StepSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> y) {
  TPlotSeries s = MakeSeries(TSeriesKind::Steps, name, color, std::move(x), std::move(y));
  s.Width = 2;
  return s;
}

TPlotSeries BandSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> low, std::vector<double> high) {
  TPlotSeries s = MakeSeries(TSeriesKind::Band, name, color, std::move(x), std::move(low));
  s.High = std::move(high);
  s.Width = 1;
  return s;
}

TPlotSeries LevelSeries(const QString& name, QColor color, double level) {
  TPlotSeries s = MakeSeries(TSeriesKind::Level, name, color, {}, {});
  s.Level = level;
  s.Style = Qt::DashLine;
  return s;
}

TPlotSeries PointSeries(const QString& name, QColor color, std::vector<double> x,
                        std::vector<double> y) {
  return MakeSeries(TSeriesKind::Points, name, color, std::move(x), std::move(y));
}

TPlotColors PlotColorsFor(QColor background, QColor text) {
  // Grid lies 16% of the way from the ground to the text colour, Frame 60%, so both follow a light
  // or dark ground.
  return {background, text, Mix(background, text, 0.16), Mix(background, text, 0.6)};
}

TPlotColors LightPlotColors() { return PlotColorsFor(Qt::white, QColor(0x1a, 0x1a, 0x1a)); }

TPlotColors DarkPlotColors() {
  return PlotColorsFor(QColor(0x1e, 0x1e, 0x1e), QColor(0xe6, 0xe6, 0xe6));
}

TPlotColors PlotColorsOf(const QPalette& palette) {
  return PlotColorsFor(palette.color(QPalette::Base), palette.color(QPalette::Text));
}

QColor PlotSeriesColor(int i) {
  // Mid-light hues: dark enough for white, light enough for a dark ground.
  static const std::array<QRgb, PlotSeriesColorCount> colors{
      0x3b7dd8, 0xe8590c, 0x2b9a3e, 0x9c4fd6, 0xd6337a, 0x128a96, 0xb07d12, 0x7a7f86};
  const int n = PlotSeriesColorCount;
  // The double modulo maps negative i into range: −1 gives ((−1 % 8) + 8) % 8 = 7.
  return QColor(colors[static_cast<std::size_t>(((i % n) + n) % n)]);
}

QFont PlotFont() { return SmallFont(); }

std::vector<TPlotTick> PlotTicks(TPlotRange range, TPlotScale scale, int maxCount) {
  // A maxCount below 2 is raised to 2. A log scale falls back to linear ticks when the range is
  // not positive and increasing.
  maxCount = std::max(maxCount, 2);
  if (scale == TPlotScale::Log && range.Min > 0 && range.Max > range.Min)
    return LogTicks(range, maxCount);
  return LinearTicks(range, maxCount);
}

QByteArray PlotCsv(const TPlot& plot, bool visibleOnly) {
  std::vector<TCsvColumn> columns;
  for (std::size_t i = 0; i < plot.Series.size(); ++i)
    if (plot.Series[i].Visible || !visibleOnly)
      AddCsvColumns(plot.Series[i], static_cast<int>(i), columns);
  std::vector<double> xs;
  for (const TCsvColumn& c : columns)
    for (const auto& [x, y] : c.ByX) xs.push_back(x);
  // The rows are the union of every column's X, sorted and freed of exact duplicates.
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  QByteArray csv = CsvCell(plot.X.Name.isEmpty() ? QStringLiteral("x") : plot.X.Name);
  for (const TCsvColumn& c : columns) csv += ';' + CsvCell(c.Header);
  csv += '\n';
  for (const double x : xs) {
    csv += CsvNumber(x);
    for (const TCsvColumn& c : columns) {
      const auto at = c.ByX.find(x);
      csv += ';';
      // A Level's value fills every row; other columns stay empty where they have no value at that
      // X.
      if (c.Everywhere)
        csv += CsvNumber(*c.Everywhere);
      else if (at != c.ByX.end())
        csv += CsvNumber(at->second);
    }
    csv += '\n';
  }
  return csv;
}

QString PlotValueText(double v) {
  if (!std::isfinite(v)) return QStringLiteral("—");
  const double a = std::fabs(v);
  // The places follow the magnitude for three significant figures: 0.5 has floor(log10) = −1, so 3
  // places. At 1000 and above this clamps to 0, and it never gives more than 9.
  const int decimals =
      a == 0 ? 0 : std::clamp(2 - static_cast<int>(std::floor(std::log10(a))), 0, 9);
  return Text(RussianNumber(v, decimals));
}

QString DefaultHoverText(const TPlot& plot, const TPlotHit& hit) {
  // A hit whose series index is out of range gives an empty text.
  if (hit.Series < 0 || hit.Series >= static_cast<int>(plot.Series.size())) return {};
  const TPlotSeries& s = plot.Series[static_cast<std::size_t>(hit.Series)];
  const QString head = s.Name.isEmpty() ? QString() : s.Name + QStringLiteral(": ");
  // A Level's X is only where the mouse is, so only its value is shown.
  if (s.Kind == TSeriesKind::Level) return head + PlotValueText(hit.Y);
  return head + PlotValueText(hit.X) + QStringLiteral("; ") + PlotValueText(hit.Y);
}
