/*
 * Turns a layout's series into pixel geometry: clipped paths for lines and steps, closed shapes
 * for bands, marker points, and marks where data leave over the top edge. It also paints the
 * visible data into a coarse coverage mask and measures how much of a rectangle that mask covers,
 * which is how a legend box can be scored against the data. HitTest uses the same pixel mapping to
 * find the data point nearest the mouse. Every function reads the layout's own copy of the plot. A
 * point whose pixel is not finite counts as a gap and breaks a line.
 */
#include "render/PlotGeometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The index is not checked; callers pass indices of the layout's series or legend list.
const TPlotSeries& SeriesOf(const TPlotLayout& layout, int index) {
  return layout.Plot().Series[static_cast<std::size_t>(index)];
}

// The pixel of (x, y); none for a gap.
std::optional<QPointF> PixelOf(const TPlotLayout& layout, double x, double y) {
  const QPointF p = layout.ToPixel(x, y);
  // A NaN or infinite data value, or a value not above 0 on a log axis, yields a non-finite pixel
  // and so a gap.
  if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return std::nullopt;
  return p;
}

std::optional<QPointF> PointAt(const TPlotLayout& layout, const std::vector<double>& ys,
                               const TPlotSeries& s, std::size_t i) {
  if (i >= s.X.size() || i >= ys.size()) return std::nullopt;
  return PixelOf(layout, s.X[i], ys[i]);
}

std::size_t CountOf(const TPlotSeries& s) {
  // Arrays of unequal length are cut to the shortest, with High counting only for a Band.
  std::size_t n = std::min(s.X.size(), s.Y.size());
  if (s.Kind == TSeriesKind::Band) n = std::min(n, s.High.size());
  return n;
}

// The left and right pixel edges of the i-th of n X pixels held as a step:
// halfway to each neighbour, as far out at the ends as inside.
std::pair<double, double> StepEdges(const TPlotLayout& layout, const TPlotSeries& s,
                                    std::size_t i) {
  const auto px = [&](std::size_t k) { return layout.PixelX(s.X[k]); };
  const std::size_t n = CountOf(s);
  // With a single point the step is 8 px wide around it. For X pixels 100, 120 and 150, point 0
  // spans 90–110 and point 2 spans 135–165.
  if (n < 2) return {px(i) - 4, px(i) + 4};
  const double left = i > 0 ? (px(i - 1) + px(i)) / 2 : px(0) - (px(1) - px(0)) / 2;
  // At the last point i is at least 1 here, because n is at least 2.
  const double right = i + 1 < n ? (px(i) + px(i + 1)) / 2 : px(i) + (px(i) - px(i - 1)) / 2;
  return {left, right};
}

// The part of the segment from a to b inside r (Liang and Barsky's clip),
// or none.
std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF& r) {
  // t0 and t1 bound the part of the segment inside the rectangle. For a = (0, 5), b = (20, 5) and
  // x from 10 to 30, the left edge gives t0 = −10 / −20 = 0.5, so the result is (10, 5) to (20,
  // 5).
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // Each edge as p * t <= q for the points a + t (b - a) inside it.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;  // parallel to the edge and outside it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy),
                   QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

// A path of straight pieces cut to a rectangle as it is drawn. The cut is in
// the path itself, not left to the painter: an SVG generator writes no clip.
class TClippedPath {
 public:
  explicit TClippedPath(const std::optional<QRectF>& clip) : clip_(clip) {}

  void MoveTo(QPointF p) { at_ = p; }
  void LineTo(QPointF p) {
    // Before any point, LineTo only places the pen.
    if (!at_) return MoveTo(p);
    const QPointF from = *at_;
    // The pen moves to the real point even when this piece lies wholly outside, so the next piece
    // is clipped from where the line truly is.
    at_ = p;
    if (!clip_) return Add(from, p);
    if (const auto part = ClipSegment(from, p, *clip_)) Add(part->first, part->second);
  }
  QPainterPath Path() const { return path_; }

 private:
  void Add(QPointF a, QPointF b) {
    // A piece that starts where the last one ended continues the subpath. One that re-enters the
    // rectangle elsewhere starts a new subpath, so nothing is drawn along the edge.
    if (path_.elementCount() == 0 || path_.currentPosition() != a) path_.moveTo(a);
    path_.lineTo(b);
  }

  std::optional<QRectF> clip_;
  std::optional<QPointF> at_;  // the pen, inside the rectangle or not
  QPainterPath path_;
};

// The polyline through the points of ys, broken at gaps; held as steps if
// asked; cut to the clip rectangle if one is given.
QPainterPath Polyline(const TPlotLayout& layout, const TPlotSeries& s,
                      const std::vector<double>& ys, bool steps,
                      const std::optional<QRectF>& clip = std::nullopt) {
  TClippedPath path(clip);
  bool drawing = false;
  for (std::size_t i = 0; i < CountOf(s); ++i) {
    const std::optional<QPointF> p = PointAt(layout, ys, s, i);
    if (!p) {
      drawing = false;
      continue;
    }
    if (!steps) {
      drawing ? path.LineTo(*p) : path.MoveTo(*p);
    } else {
      const auto [left, right] = StepEdges(layout, s, i);
      // The previous step's right edge equals this step's left edge (both are halfway between the
      // two X pixels). The LineTo therefore draws the vertical riser, then the flat top across.
      drawing ? path.LineTo(QPointF(left, p->y())) : path.MoveTo(QPointF(left, p->y()));
      path.LineTo(QPointF(right, p->y()));
    }
    drawing = true;
  }
  return path.Path();
}

// The area between the edges, one closed shape for each run without gaps.
QPainterPath BandArea(const TPlotLayout& layout, const TPlotSeries& s) {
  QPainterPath area;
  const std::size_t n = CountOf(s);
  for (std::size_t from = 0; from < n;) {
    std::size_t to = from;
    while (to < n && PointAt(layout, s.Y, s, to) && PointAt(layout, s.High, s, to)) ++to;
    if (to == from) {
      ++from;
      continue;
    }
    const auto part = [&](const std::vector<double>& v) {
      return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(from),
                                 v.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // The copy holds only the run's points, so CountOf and StepEdges see the run's own ends when
    // held as steps.
    TPlotSeries run = s;
    run.X = part(s.X);
    run.Y = part(s.Y);
    run.High = part(s.High);
    const QPainterPath high = Polyline(layout, run, run.High, s.Stepped);
    const QPainterPath low = Polyline(layout, run, run.Y, s.Stepped);
    QPainterPath shape = high;
    // The high edge goes left to right, the low edge is appended reversed, and closing joins them
    // into one polygon for the run.
    shape.connectPath(low.toReversed());
    shape.closeSubpath();
    area.addPath(shape);
    from = to;
  }
  return area;
}

// The comparison is in data units, against the Y range's top.
bool AboveTop(const TPlotLayout& layout, double y) { return y > layout.YRange().Max; }

bool WithinX(const TPlotLayout& layout, double px) {
  const QRectF r = layout.PlotRect();
  // Half a pixel of slack keeps points exactly on the left or right edge.
  return px >= r.left() - 0.5 && px <= r.right() + 0.5;
}

}  // namespace

QFontMetricsF PlotMetrics(const QFont& font) {
  // The static 1 x 1 image gives metrics at an image's resolution, the same device PaintSvg takes
  // its resolution from, whatever the screen.
  static const QImage device(1, 1, QImage::Format_RGB32);
  return QFontMetricsF(font, &device);
}

QFont TitleFont(const QFont& font) {
  QFont f = font;
  f.setBold(true);
  return f;
}

std::vector<QSizeF> LegendEntrySizes(const TPlotLayout& layout) {
  const QFontMetricsF fm = PlotMetrics(layout.Font());
  std::vector<QSizeF> sizes;
  for (const int i : layout.LegendSeries())
    sizes.emplace_back(kLegendSample + kPlotGap + fm.horizontalAdvance(SeriesOf(layout, i).Name),
                       std::max(fm.height(), 12.0));
  return sizes;
}

std::vector<QRectF> LegendEntries(const std::vector<QSizeF>& sizes, bool rows, double width) {
  std::vector<QRectF> out;
  QPointF at(kLegendPadding, kLegendPadding);
  double rowHeight = 0;
  for (const QSizeF& s : sizes) {
    // A wrap happens only when the entry is not first on its row, so an entry wider than the box
    // still takes a row of its own.
    if (rows && at.x() > kLegendPadding && at.x() + s.width() + kLegendPadding > width) {
      at = QPointF(kLegendPadding, at.y() + rowHeight);
      rowHeight = 0;
    }
    out.emplace_back(at, s);
    rowHeight = std::max(rowHeight, s.height());
    // In rows, entries run left to right with spacing between them; in a column, they stack with
    // no spacing.
    if (rows)
      at.rx() += s.width() + kLegendSpacing;
    else
      at.ry() += s.height();
  }
  return out;
}

QSizeF LegendBoxSize(const std::vector<QRectF>& entries) {
  QRectF all;
  for (const QRectF& e : entries) all |= e;
  // The entries already start at the padding, so only the right and bottom padding is added.
  return {all.right() + kLegendPadding, all.bottom() + kLegendPadding};
}

QPainterPath SeriesPath(const TPlotLayout& layout, int index) {
  const TPlotSeries& s = SeriesOf(layout, index);
  switch (s.Kind) {
    case TSeriesKind::Line:
      return Polyline(layout, s, s.Y, false, layout.PlotRect());
    case TSeriesKind::Steps:
      return Polyline(layout, s, s.Y, true, layout.PlotRect());
    case TSeriesKind::Band:
      return BandArea(layout, s);
    case TSeriesKind::Level: {
      QPainterPath path;
      const double y = layout.PixelY(s.Level);
      // A Level that cannot be mapped, such as 0 on a log axis, draws nothing.
      if (!std::isfinite(y)) return path;
      path.moveTo(layout.PlotRect().left(), y);
      path.lineTo(layout.PlotRect().right(), y);
      return path;
    }
    case TSeriesKind::Points:
      // Points have no path; they are drawn from MarkerPoints.
      break;
  }
  return {};
}

std::vector<QPointF> MarkerPoints(const TPlotLayout& layout, int index) {
  const TPlotSeries& s = SeriesOf(layout, index);
  std::vector<QPointF> out;
  if (s.Kind != TSeriesKind::Points && !(s.Kind == TSeriesKind::Line && s.Markers)) return out;
  // Half a pixel of slack keeps points on the plot's edge.
  const QRectF r = layout.PlotRect().adjusted(-0.5, -0.5, 0.5, 0.5);
  for (std::size_t i = 0; i < CountOf(s); ++i) {
    const std::optional<QPointF> p = PointAt(layout, s.Y, s, i);
    if (p && r.contains(*p)) out.push_back(*p);
  }
  return out;
}

std::vector<QPointF> ClipMarks(const TPlotLayout& layout, int index) {
  const TPlotSeries& s = SeriesOf(layout, index);
  std::vector<QPointF> out;
  const double top = layout.PlotRect().top();
  if (s.Kind == TSeriesKind::Level) {
    // A Level above the top gets one mark, 6 px in from the right edge.
    if (AboveTop(layout, s.Level)) out.emplace_back(layout.PlotRect().right() - 6, top);
    return out;
  }
  if (s.Kind == TSeriesKind::Band) return out;
  std::optional<QPointF> before;  // the last point drawn, if it was below the top
  bool above = false;
  for (std::size_t i = 0; i < CountOf(s); ++i) {
    const std::optional<QPointF> p = PointAt(layout, s.Y, s, i);
    const bool up = p && AboveTop(layout, s.Y[i]);
    // A Line or Steps series is marked once per run above the top, while Points mark each point
    // above it.
    if (up && (!above || s.Kind == TSeriesKind::Points)) {
      double x = p->x();
      // A line leaves where it crosses the top edge.
      if (s.Kind == TSeriesKind::Line && before && p->y() != before->y())
        x = before->x() + (p->x() - before->x()) * (top - before->y()) / (p->y() - before->y());
      if (WithinX(layout, x)) out.emplace_back(x, top);
    }
    above = up;
    // Only a drawn point below the top can anchor the next crossing.
    before = p && !up ? p : std::nullopt;
  }
  return out;
}

QImage DataCoverage(const TPlotLayout& layout) {
  const QRectF r = layout.PlotRect();
  // The mask is half the plot's resolution, so a 400 x 300 plot rectangle gives a 200 x 150 mask.
  const double scale = 0.5;
  QImage cover(std::max(1, static_cast<int>(std::ceil(r.width() * scale))),
               std::max(1, static_cast<int>(std::ceil(r.height() * scale))),
               QImage::Format_ARGB32_Premultiplied);
  cover.fill(Qt::transparent);
  QPainter p(&cover);
  p.scale(scale, scale);
  // Scaling then translating maps the plot rectangle's top-left to the mask's origin.
  p.translate(-r.topLeft());
  p.setClipRect(r);
  for (std::size_t i = 0; i < layout.Plot().Series.size(); ++i) {
    const TPlotSeries& s = layout.Plot().Series[i];
    if (!s.Visible) continue;
    const int index = static_cast<int>(i);
    const QPainterPath path = SeriesPath(layout, index);
    if (s.Kind == TSeriesKind::Band) p.fillPath(path, Qt::black);
    // Broad: a legend should keep clear of a line, not merely miss it.
    p.strokePath(path, QPen(Qt::black, s.Width + 6));
    for (const QPointF& m : MarkerPoints(layout, index))
      p.fillRect(QRectF(m - QPointF(5, 5), QSizeF(10, 10)), Qt::black);
  }
  return cover;
}

double CoveredShare(const QImage& coverage, const QRect& rect) {
  const QRect r = rect.intersected(coverage.rect());
  // The rectangle is in the mask's pixels. A rectangle wholly off the mask counts as fully
  // covered.
  if (r.isEmpty()) return 1;
  long covered = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) covered += qAlpha(row[x]) > 0;
  }
  return static_cast<double>(covered) / (static_cast<double>(r.width()) * r.height());
}

std::optional<TPlotHit> TPlotLayout::HitTest(QPointF pos, qreal radius) const {
  // Nothing is found over the legend.
  if (legendRect_.contains(pos)) return std::nullopt;
  std::optional<TPlotHit> best;
  double nearest = radius;
  const auto consider = [&](int series, int point, double x, double y, QPointF pixel) {
    const double d = std::hypot(pixel.x() - pos.x(), pixel.y() - pos.y());
    // The search starts at the radius, so farther points are never taken. A tie goes to the later
    // point considered.
    if (d > nearest) return;
    nearest = d;
    best = TPlotHit{series, point, x, y, pixel};
  };
  for (std::size_t k = 0; k < plot_.Series.size(); ++k) {
    const TPlotSeries& s = plot_.Series[k];
    if (!s.Visible) continue;
    const int index = static_cast<int>(k);
    if (s.Kind == TSeriesKind::Level) {
      const double y = PixelY(s.Level);
      if (std::isfinite(y) && y >= plotRect_.top() - 0.5 && y <= plotRect_.bottom() + 0.5 &&
          pos.x() >= plotRect_.left() && pos.x() <= plotRect_.right())
        consider(index, 0, DataX(pos.x()), s.Level, QPointF(pos.x(), y));
      continue;
    }
    for (const std::vector<double>* ys : {&s.Y, &s.High}) {
      // Only a Band looks at its High edge as well.
      if (ys == &s.High && s.Kind != TSeriesKind::Band) break;
      for (std::size_t i = 0; i < CountOf(s); ++i) {
        std::optional<QPointF> p = PointAt(*this, *ys, s, i);
        // A point is skipped when it lies outside the plot's width or below its bottom.
        if (!p || !WithinX(*this, p->x()) || p->y() > plotRect_.bottom() + 0.5) continue;
        // A point above the top is drawn, and found, at the top edge.
        p->setY(std::max(p->y(), plotRect_.top()));
        // The hit keeps the data value, not the clamped pixel's value.
        consider(index, static_cast<int>(i), s.X[i], (*ys)[i], *p);
      }
    }
  }
  return best;
}
