// The plot painted from its layout: grid, series, axes with their numbers and
// names, the clip note and the legend; and its image, PNG and SVG.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <new>
#include <stdexcept>

#include "render/PictureBytes.h"
#include "render/Plot.h"
#include "render/PlotGeometry.h"

namespace {

// The colour is taken by value, so the caller's colour keeps its alpha.
QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// A series in ink takes the ground's text colour, black on white as the
// main chart draws it, light on a dark ground.
QColor InkOf(const TPlotSeries& s, const TPlotColors& colors) { return s.Ink ? colors.Text : s.Color; }

// Steps and Level get flat caps and mitre joins, so corners stay square and ends stop at the last
// point; other kinds get round caps and joins.
QPen SeriesPen(const TPlotSeries& s, const TPlotColors& colors) {
  const bool square = s.Kind == TSeriesKind::Steps || s.Kind == TSeriesKind::Level;
  return QPen(InkOf(s, colors), s.Width, s.Style, square ? Qt::FlatCap : Qt::RoundCap,
              square ? Qt::MiterJoin : Qt::RoundJoin);
}

void PaintDot(QPainter& p, QPointF at, const TPlotSeries& s, const TPlotColors& colors) {
  // The radius is the width plus one, never under 2.5: width 1 gives 2.5 and width 3 gives 4. The
  // ring in the background colour parts dots that touch.
  const double r = std::max(2.5, s.Width + 1);
  p.setPen(QPen(colors.Background, 1));
  p.setBrush(InkOf(s, colors));
  p.drawEllipse(at, r, r);
}

// An upward triangle standing on the top edge: a value above the plot.
void PaintClipMark(QPainter& p, QPointF at, QColor color, const TPlotColors& colors) {
  // The base lies one pixel below at and is 9 pixels wide, and the apex is 6 pixels above, so the
  // triangle points out of the edge it stands on.
  const QPolygonF mark{at + QPointF(-4.5, 1), at + QPointF(4.5, 1), at + QPointF(0, -6)};
  p.setPen(QPen(colors.Background, 1));
  p.setBrush(color);
  p.drawPolygon(mark);
}

// One line for each tick on each axis, across the whole plot rectangle. It is painted first, so
// series and axes cover it.
void PaintGrid(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  const QRectF r = l.PlotRect();
  p.setPen(QPen(colors.Grid, 1));
  for (const TPlotTick& t : l.XTicks()) {
    const double x = l.PixelX(t.Value);
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
  for (const TPlotTick& t : l.YTicks()) {
    const double y = l.PixelY(t.Value);
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void PaintOneSeries(QPainter& p, const TPlotLayout& l, int index, const TPlotColors& colors) {
  const TPlotSeries& s = l.Plot().Series[static_cast<std::size_t>(index)];
  const QPainterPath path = SeriesPath(l, index);
  // Lines and band edges are cut exactly at the plot rectangle.
  p.setClipRect(l.PlotRect());
  if (s.Kind == TSeriesKind::Band) {
    // A band is filled faintly (alpha 64) and outlined more strongly (alpha 150), so the lines
    // painted after it still show through.
    p.fillPath(path, WithAlpha(InkOf(s, colors), 64));
    p.strokePath(path, QPen(WithAlpha(InkOf(s, colors), 150), s.Width, s.Style));
  } else if (!path.isEmpty()) {
    p.strokePath(path, SeriesPen(s, colors));
  }
  // Dots on the edge show whole.
  p.setClipRect(l.PlotRect().adjusted(-8, -8, 8, 8));
  for (const QPointF& at : MarkerPoints(l, index)) PaintDot(p, at, s, colors);
  // Clip marks stand above the top edge, outside both clips, so clipping is turned off for them.
  p.setClipping(false);
  for (const QPointF& at : ClipMarks(l, index)) PaintClipMark(p, at, InkOf(s, colors), colors);
}

// Bands under everything, the rest in their order.
void PaintSeries(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  const std::vector<TPlotSeries>& all = l.Plot().Series;
  // The first pass takes only bands and the second takes the rest, so each visible series is
  // painted exactly once.
  for (const bool bands : {true, false})
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].Visible && (all[i].Kind == TSeriesKind::Band) == bands)
        PaintOneSeries(p, l, static_cast<int>(i), colors);
}

// Only the left and bottom edges are framed. X numbers are centred under their ticks in 200-pixel
// boxes. Y numbers are right-aligned in the room left of the tick and gap, which the layout
// reserved from the widest number.
void PaintAxes(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  const QRectF r = l.PlotRect();
  const double line = PlotMetrics(l.Font()).height();
  p.setPen(QPen(colors.Frame, 1));
  p.drawLine(r.bottomLeft(), r.topLeft());
  p.drawLine(r.bottomLeft(), r.bottomRight());
  for (const TPlotTick& t : l.XTicks()) {
    const double x = l.PixelX(t.Value);
    p.setPen(QPen(colors.Frame, 1));
    p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + kPlotTick));
    // The text colour replaces the frame pen, so the frame pen is set again for each tick.
    p.setPen(colors.Text);
    p.drawText(QRectF(x - 100, r.bottom() + kPlotTick, 200, line), Qt::AlignHCenter | Qt::AlignTop,
               t.Text);
  }
  for (const TPlotTick& t : l.YTicks()) {
    const double y = l.PixelY(t.Value);
    p.setPen(QPen(colors.Frame, 1));
    p.drawLine(QPointF(r.left() - kPlotTick, y), QPointF(r.left(), y));
    p.setPen(colors.Text);
    p.drawText(QRectF(0, y - line / 2, r.left() - kPlotTick - kPlotGap, line),
               Qt::AlignRight | Qt::AlignVCenter, t.Text);
  }
}

void PaintNames(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  const QRectF r = l.PlotRect();
  const QFontMetricsF fm = PlotMetrics(l.Font());
  const double line = fm.height();
  p.setPen(colors.Text);
  const TPlot& plot = l.Plot();
  if (!plot.X.Name.isEmpty())
    p.drawText(QRectF(r.left(), r.bottom() + kPlotTick + line + kPlotGap, r.width(), line),
               Qt::AlignHCenter | Qt::AlignTop,
               fm.elidedText(plot.X.Name, Qt::ElideRight, r.width()));
  if (!plot.Y.Name.isEmpty()) {
    p.save();
    // Rotating by -90 about the left margin, at the plot's vertical middle, makes the Y name read
    // bottom to top. Its box is centred on that point and elided to the plot's height.
    p.translate(kPlotMargin, r.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-r.height() / 2, 0, r.height(), line), Qt::AlignHCenter | Qt::AlignTop,
               fm.elidedText(plot.Y.Name, Qt::ElideRight, r.height()));
    p.restore();
  }
  if (!plot.Title.isEmpty()) {
    const QFont title = TitleFont(l.Font());
    const QFontMetricsF tm = PlotMetrics(title);
    // The title spans the picture less its margins, not just the plot.
    const double width = l.Size().width() - 2 * kPlotMargin;
    p.setFont(title);
    p.drawText(QRectF(kPlotMargin, kPlotMargin, width, tm.height()),
               Qt::AlignHCenter | Qt::AlignTop, tm.elidedText(plot.Title, Qt::ElideRight, width));
    // The base font is set back because the clip note and legend measure with it.
    p.setFont(l.Font());
  }
}

// Above the plot's top-left corner: which values the top edge cut off.
void PaintClipNote(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  if (!l.ClippedAbove()) return;
  const QFontMetricsF fm = PlotMetrics(l.Font());
  const QRectF r = l.PlotRect();
  // The note takes the line plus gap that the layout added above the half-line top margin.
  const double y = r.top() - fm.height() / 2 - kPlotGap - fm.height();
  // The mark sits 5 pixels in, with its base 3 pixels above the line's bottom. The text starts at
  // 13 pixels, past the mark's 9-pixel width.
  PaintClipMark(p, QPointF(r.left() + 5, y + fm.height() - 3), colors.Text, colors);
  p.setPen(colors.Text);
  const QString text =
      QStringLiteral("значения выше %1 срезаны").arg(PlotValueText(*l.ClippedAbove()));
  p.drawText(QRectF(r.left() + 13, y, l.Size().width() - r.left() - 13, fm.height()),
             Qt::AlignLeft | Qt::AlignTop, text);
}

void PaintLegendSample(QPainter& p, QRectF at, const TPlotSeries& s, const TPlotColors& colors) {
  const QPointF mid(at.center().x(), at.center().y());
  switch (s.Kind) {
    case TSeriesKind::Band:
      // The band sample is inset 1 pixel at the sides and 2 at top and bottom, so it reads as a
      // strip rather than a full box.
      p.fillRect(at.adjusted(1, 2, -1, -2), WithAlpha(InkOf(s, colors), 64));
      p.setPen(QPen(WithAlpha(InkOf(s, colors), 150), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(at.adjusted(1, 2, -1, -2));
      break;
    case TSeriesKind::Points:
      PaintDot(p, mid, s, colors);
      break;
    default:
      // Line, Steps and Level all show a short horizontal stroke in the series' own pen, with a
      // dot when markers are on.
      p.setPen(SeriesPen(s, colors));
      p.drawLine(QPointF(at.left() + 1, mid.y()), QPointF(at.right() - 1, mid.y()));
      if (s.Markers) PaintDot(p, mid, s, colors);
  }
}

void PaintLegend(QPainter& p, const TPlotLayout& l, const TPlotColors& colors) {
  const QRectF box = l.LegendRect();
  if (box.isEmpty()) return;
  // Only a legend over the plot gets a frame and a nearly opaque ground (alpha 235) to hide the
  // data under it. A legend below the plot needs neither.
  if (!l.LegendBelow()) {
    p.setPen(QPen(colors.Frame, 1));
    p.setBrush(WithAlpha(colors.Background, 235));
    p.drawRect(box);
  }
  // The entries are laid out again with the sizes, row flag and width the layout used, so they
  // fall where the box was sized. Their places are relative to the box's top-left corner.
  const std::vector<QRectF> entries =
      LegendEntries(LegendEntrySizes(l), l.LegendBelow(), l.Size().width() - 2 * kPlotMargin);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // LegendSeries holds the indices of the series in the legend, in entry order.
    const TPlotSeries& s = l.Plot().Series[static_cast<std::size_t>(l.LegendSeries()[k])];
    const QRectF e = entries[k].translated(box.topLeft());
    PaintLegendSample(p, QRectF(e.left(), e.top(), kLegendSample, e.height()), s, colors);
    p.setPen(colors.Text);
    p.drawText(e.adjusted(kLegendSample + kPlotGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               s.Name);
  }
}

}  // namespace

void PaintPlot(QPainter& painter, const TPlotLayout& layout, const TPlotColors& colors) {
  // The painter's state is saved and restored, so the caller gets it back as it was. Later parts
  // cover earlier ones, which puts the legend over the data.
  painter.save();
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(layout.Size())), colors.Background);
  painter.setFont(layout.Font());
  // Straight lines sharp on the pixel grid; curves and text smooth.
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintGrid(painter, layout, colors);
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintSeries(painter, layout, colors);
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintAxes(painter, layout, colors);
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintNames(painter, layout, colors);
  PaintClipNote(painter, layout, colors);
  PaintLegend(painter, layout, colors);
  painter.restore();
}

QImage RenderPlotImage(const TPlot& plot, QSize size, const TPlotColors& colors,
                       qreal devicePixelRatio) {
  // A size with no area gives a null image rather than a layout.
  if (size.width() <= 0 || size.height() <= 0) return QImage();
  // The buffer is the logical size times the ratio. The ratio set on the image lets the painter
  // and layout keep working in logical pixels.
  QImage image(size * devicePixelRatio, QImage::Format_RGB32);
  // A null image at a positive size is reported as std::bad_alloc.
  if (image.isNull()) throw std::bad_alloc();
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  PaintPlot(painter, TPlotLayout(plot, size), colors);
  return image;
}

QByteArray RenderPlotPng(const TPlot& plot, QSize size, const TPlotColors& colors) {
  return PngBytes(RenderPlotImage(plot, size, colors));
}

QByteArray RenderPlotSvg(const TPlot& plot, QSize size, const TPlotColors& colors) {
  if (size.width() <= 0 || size.height() <= 0) return {};
  // The description lists every visible named series, whether or not it is in the legend, joined
  // by semicolons. An empty title is replaced by a fixed text.
  QStringList names;
  for (const TPlotSeries& s : plot.Series)
    if (s.Visible && !s.Name.isEmpty()) names << s.Name;
  const QString title = plot.Title.isEmpty() ? QStringLiteral("График") : plot.Title;
  return PaintSvg(size, title, names.join(QStringLiteral("; ")),
                  [&](QPainter& p) { PaintPlot(p, TPlotLayout(plot, size), colors); });
}
