// Where a plot's parts go on a picture: ranges from the data, round ticks
// that fit the pixels, margins for the numbers and names, and a legend placed
// where it covers no data.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "render/Plot.h"
#include "render/PlotGeometry.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Usable(double v, TPlotScale scale) {
  return std::isfinite(v) && (scale == TPlotScale::Linear || v > 0);
}

// The extent of the visible data along one axis.
struct TExtent {
  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
  bool Empty() const { return Min > Max; }
};

TExtent DataExtent(const TPlot& plot, bool alongY) {
  const TPlotScale scale = alongY ? plot.Y.Scale : plot.X.Scale;
  TExtent e;
  const auto add = [&](const std::vector<double>& values) {
    for (const double v : values)
      if (Usable(v, scale)) e.Add(v);
  };
  for (const TPlotSeries& s : plot.Series) {
    if (!s.Visible) continue;
    if (s.Kind == TSeriesKind::Level) {
      if (alongY && Usable(s.Level, scale)) e.Add(s.Level);
      continue;
    }
    add(alongY ? s.Y : s.X);
    if (alongY && s.Kind == TSeriesKind::Band) add(s.High);
  }
  return e;
}

// The ends before rounding: fixed ones as given, the others from the data
// (up to the clip), widened where they meet.
TPlotRange RawRange(const TPlotAxis& axis, const TExtent& data) {
  const bool log = axis.Scale == TPlotScale::Log;
  double lo = data.Empty() ? (log ? 1 : 0) : data.Min;
  double hi = data.Empty() ? (log ? 10 : 1) : data.Max;
  if (axis.ClipAbove) hi = std::min(hi, *axis.ClipAbove);
  if (axis.Min) lo = *axis.Min;
  if (axis.Max) hi = *axis.Max;
  if (log && !(lo > 0)) lo = hi > 0 ? hi / 10 : 1;
  if (!(hi > lo)) {
    // Flat data in the middle; a fixed end kept.
    const double pad = std::max(1.0, std::fabs(lo) * 0.1);
    if (axis.Max && !axis.Min) {
      lo = log ? hi / 10 : hi - pad;
    } else if (axis.Min || axis.Max) {
      hi = log ? lo * 10 : lo + pad;
    } else {
      const double v = lo;
      lo = log ? v / 10 : v - pad;
      hi = log ? v * 10 : v + pad;
    }
  }
  return {lo, hi};
}

// The range and its ticks: ends that follow the data rounded out to a tick
// (a power of ten on a log axis), though not above the clip.
TPlotRange RoundOut(const TPlotAxis& axis, TPlotRange r, int maxCount) {
  const bool autoLo = !axis.Min, autoHi = !axis.Max;
  if (!axis.RoundOut || (!autoLo && !autoHi)) return r;
  TPlotRange out = r;
  if (axis.Scale == TPlotScale::Log) {
    if (autoLo) out.Min = std::pow(10.0, std::floor(std::log10(r.Min) + 1e-9));
    if (autoHi) out.Max = std::pow(10.0, std::ceil(std::log10(r.Max) - 1e-9));
  } else {
    // The step grows as the range does; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
      const std::vector<TPlotTick> ticks = PlotTicks(out, axis.Scale, maxCount);
      if (ticks.size() < 2) break;
      const double step = ticks[1].Value - ticks[0].Value;
      if (autoLo) out.Min = std::floor(r.Min / step + 1e-9) * step;
      if (autoHi) out.Max = std::ceil(r.Max / step - 1e-9) * step;
    }
  }
  if (autoHi && axis.ClipAbove && out.Max > *axis.ClipAbove && *axis.ClipAbove > out.Min)
    out.Max = *axis.ClipAbove;
  return out;
}

double WidestText(const QFontMetricsF& fm, const std::vector<TPlotTick>& ticks) {
  double w = 0;
  for (const TPlotTick& t : ticks) w = std::max(w, fm.horizontalAdvance(t.Text));
  return w;
}

double Transform(double v, TPlotScale scale) {
  if (scale == TPlotScale::Linear) return v;
  return v > 0 ? std::log10(v) : kNaN;
}

double Untransform(double t, TPlotScale scale) {
  return scale == TPlotScale::Linear ? t : std::pow(10.0, t);
}

}  // namespace

TPlotLayout::TPlotLayout(TPlot plot, QSize size, const QFont& font)
    : plot_(std::move(plot)), size_(size.expandedTo(QSize(1, 1))), font_(font) {
  for (std::size_t i = 0; i < plot_.Series.size(); ++i)
    if (plot_.Series[i].Visible && plot_.Series[i].InLegend && !plot_.Series[i].Name.isEmpty())
      legend_.push_back(static_cast<int>(i));
  Place(false);
  if (legend_.empty()) return;
  const std::optional<std::pair<QRectF, double>> inside = LegendInside();
  if (inside && inside->second == 0) {
    legendRect_ = inside->first;
    return;
  }
  // Below the plot unless that squeezes the plot flat; then over the data
  // where it covers least, or on a picture too small for that, nowhere.
  const double fullHeight = plotRect_.height();
  Place(true);
  if (plotRect_.height() >= 0.6 * fullHeight) return;
  Place(false);
  if (inside)
    legendRect_ = inside->first;
  else
    legend_.clear();
}

void TPlotLayout::Place(bool legendBelow) {
  const QFontMetricsF fm = PlotMetrics(font_);
  const double line = fm.height();
  legendBelow_ = legendBelow;
  legendRect_ = QRectF();

  // Whether visible data run past the top is known before the pixels are.
  const TExtent dataY = DataExtent(plot_, true);
  const std::optional<double> ceiling = plot_.Y.Max ? plot_.Y.Max : plot_.Y.ClipAbove;
  clippedAbove_.reset();
  if (ceiling && !dataY.Empty() && dataY.Max > *ceiling) clippedAbove_ = ceiling;

  double top = kPlotMargin + line / 2;
  if (!plot_.Title.isEmpty()) top += PlotMetrics(TitleFont(font_)).height() + kPlotGap;
  if (clippedAbove_) top += line + kPlotGap;
  double bottom = kPlotMargin + kPlotTick + line;
  if (!plot_.X.Name.isEmpty()) bottom += kPlotGap + line;
  if (legendBelow) {
    const double room = size_.width() - 2 * kPlotMargin;
    const QSizeF box = LegendBoxSize(LegendEntries(LegendEntrySizes(*this), true, room));
    legendRect_ = QRectF(QPointF(kPlotMargin + std::max(0.0, room - box.width()) / 2,
                                 size_.height() - kPlotMargin - box.height()),
                         box);
    bottom += kPlotGap + legendRect_.height();
  }

  const double height = std::max(1.0, size_.height() - top - bottom);
  const int yCount = std::max(2, static_cast<int>(height / (line * 2.2)) + 1);
  y_.Range = RoundOut(plot_.Y, RawRange(plot_.Y, dataY), yCount);
  y_.Ticks = PlotTicks(y_.Range, plot_.Y.Scale, yCount);

  double left = kPlotMargin + WidestText(fm, y_.Ticks) + kPlotGap + kPlotTick;
  if (!plot_.Y.Name.isEmpty()) left += line + kPlotGap;
  // The X numbers: as many as fit side by side with room between them.
  const TPlotRange rawX = RawRange(plot_.X, DataExtent(plot_, false));
  double right = kPlotMargin;
  for (int xCount = 12;; --xCount) {
    const double width = std::max(1.0, size_.width() - left - right);
    x_.Range = RoundOut(plot_.X, rawX, xCount);
    x_.Ticks = PlotTicks(x_.Range, plot_.X.Scale, xCount);
    const double widest = WidestText(fm, x_.Ticks);
    right = kPlotMargin + widest / 2;
    if (xCount <= 2 || (widest + 2 * line) * static_cast<double>(x_.Ticks.size()) <= width) break;
  }
  plotRect_ = QRectF(QPointF(left, top), QPointF(std::max(left + 1, size_.width() - right),
                                                 std::max(top + 1, size_.height() - bottom)));
}

std::optional<std::pair<QRectF, double>> TPlotLayout::LegendInside() const {
  const QSizeF box = LegendBoxSize(LegendEntries(LegendEntrySizes(*this), false, 0));
  const QRectF area = plotRect_.adjusted(kPlotGap, kPlotGap, -kPlotGap, -kPlotGap);
  if (box.width() > area.width() || box.height() > area.height()) return std::nullopt;

  const QImage cover = DataCoverage(*this);
  const double scale = static_cast<double>(cover.width()) / plotRect_.width();
  // Corners first, then the middles of the edges; the first that covers
  // nothing wins, else the one that covers least.
  const double xs[] = {area.right() - box.width(), area.left(),
                       area.center().x() - box.width() / 2};
  const double ys[] = {area.top(), area.bottom() - box.height(),
                       area.center().y() - box.height() / 2};
  const std::pair<int, int> order[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1},
                                       {2, 0}, {2, 1}, {0, 2}, {1, 2}};
  std::optional<std::pair<QRectF, double>> best;
  for (const auto& [ix, iy] : order) {
    const QRectF at(QPointF(xs[ix], ys[iy]), box);
    const QRectF inCover((at.left() - plotRect_.left()) * scale,
                         (at.top() - plotRect_.top()) * scale, at.width() * scale,
                         at.height() * scale);
    const double share = CoveredShare(cover, inCover.toAlignedRect());
    if (!best || share < best->second) best = {at, share};
    if (share == 0) break;
  }
  return best;
}

double TPlotLayout::PixelX(double x) const {
  const double a = Transform(x_.Range.Min, plot_.X.Scale),
               b = Transform(x_.Range.Max, plot_.X.Scale);
  return plotRect_.left() + (Transform(x, plot_.X.Scale) - a) / (b - a) * plotRect_.width();
}

double TPlotLayout::PixelY(double y) const {
  const double a = Transform(y_.Range.Min, plot_.Y.Scale),
               b = Transform(y_.Range.Max, plot_.Y.Scale);
  return plotRect_.bottom() - (Transform(y, plot_.Y.Scale) - a) / (b - a) * plotRect_.height();
}

double TPlotLayout::DataX(double px) const {
  const double a = Transform(x_.Range.Min, plot_.X.Scale),
               b = Transform(x_.Range.Max, plot_.X.Scale);
  return Untransform(a + (px - plotRect_.left()) / plotRect_.width() * (b - a), plot_.X.Scale);
}

double TPlotLayout::DataY(double py) const {
  const double a = Transform(y_.Range.Min, plot_.Y.Scale),
               b = Transform(y_.Range.Max, plot_.Y.Scale);
  return Untransform(a + (plotRect_.bottom() - py) / plotRect_.height() * (b - a), plot_.Y.Scale);
}
