// Plots of numbers against numbers for the program's windows and the
// command-line tool: a description (axes, series, legend names), a layout that
// places it on a size and maps data to pixels and back, and its pictures
// (image, PNG, SVG) and numbers (CSV). QtGui and QtSvg only; text needs a
// QGuiApplication.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPalette;

enum class TPlotScale { Linear, Log };

struct TPlotAxis {
  QString Name;
  TPlotScale Scale = TPlotScale::Linear;
  // Fixed ends; an end left empty follows the visible data.
  std::optional<double> Min;
  std::optional<double> Max;
  // Ends that follow the data are rounded out to the next tick.
  bool RoundOut = true;
  // The Y axis's top follows the data up to here at most; what lies above is
  // drawn at the top edge, marked, and said under the title.
  std::optional<double> ClipAbove;
};

enum class TSeriesKind {
  Line,    // a polyline through (X, Y), with a dot at each point if Markers
  Steps,   // each Y held across its X, changing halfway to the next X
  Band,    // the area between Y (low) and High at each X
  Level,   // a horizontal line at Level across the plot
  Points,  // a dot at each (X, Y)
};

// A value that is not finite (or not positive on a log axis) is a gap; X
// ascends.
struct TPlotSeries {
  TSeriesKind Kind = TSeriesKind::Line;
  QString Name;  // in the legend, the hover text and the CSV header; empty: not in the legend
  QColor Color = Qt::black;
  Qt::PenStyle Style = Qt::SolidLine;
  qreal Width = 1.5;
  bool Markers = false;
  bool Stepped = false;  // a Band's edges held across each X as Steps are
  bool Visible = true;
  // Drawn in the ground's text colour (TPlotColors::Text), whatever Color
  // says: black on white, light on a dark ground.
  bool Ink = false;
  // A series drawn like another one beside it (a pair's second curve) leaves
  // the legend to that one; it keeps its name for the hover text and the CSV.
  bool InLegend = true;
  std::vector<double> X;
  std::vector<double> Y;     // a Band's low edge
  std::vector<double> High;  // a Band's high edge
  double Level = 0;
};

struct TPlot {
  QString Title;
  TPlotAxis X;
  TPlotAxis Y;
  std::vector<TPlotSeries> Series;
};

TPlotSeries LineSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> y);
TPlotSeries StepSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> y);
TPlotSeries BandSeries(const QString& name, QColor color, std::vector<double> x,
                       std::vector<double> low, std::vector<double> high);
TPlotSeries LevelSeries(const QString& name, QColor color, double level);
TPlotSeries PointSeries(const QString& name, QColor color, std::vector<double> x,
                        std::vector<double> y);

// The ground and the ink of a plot; Grid and Frame are mixed from the two.
struct TPlotColors {
  QColor Background;
  QColor Text;
  QColor Grid;   // grid lines
  QColor Frame;  // the axes and the legend's border
};

TPlotColors PlotColorsFor(QColor background, QColor text);
TPlotColors LightPlotColors();
TPlotColors DarkPlotColors();
// A palette's Base under its Text, as a document view shows them.
TPlotColors PlotColorsOf(const QPalette& palette);

// Series colours that keep a contrast of 3:1 on the light and on the dark
// ground; i wraps round.
constexpr int PlotSeriesColorCount = 8;
QColor PlotSeriesColor(int i);

// The small font of the charts.
QFont PlotFont();

struct TPlotRange {
  double Min = 0;
  double Max = 1;
};

struct TPlotTick {
  double Value = 0;
  QString Text;  // "0,25", "1000"
};

// Round ticks in range, at most maxCount of them (at least two where the
// range holds two): steps of 1, 2 or 5 times a power of ten; on a log axis
// powers of ten, with 2 and 5 between them over a short span.
std::vector<TPlotTick> PlotTicks(TPlotRange range, TPlotScale scale, int maxCount);

// What lies under a point of the picture: a data point of a Line, Steps or
// Points series, an edge of a Band at one of its X, or a Level (Point 0, X
// where the mouse is).
struct TPlotHit {
  int Series = -1;
  int Point = -1;
  double X = 0;
  double Y = 0;
  QPointF Pixel;  // where the point is drawn
};

// A plot placed on a W x H picture in a font: its ranges, ticks, the plot
// rectangle and the legend's place. Keeps its own copy of the plot.
class TPlotLayout {
 public:
  TPlotLayout(TPlot plot, QSize size, const QFont& font = PlotFont());

  const TPlot& Plot() const { return plot_; }
  QSize Size() const { return size_; }
  const QFont& Font() const { return font_; }

  QRectF PlotRect() const { return plotRect_; }
  TPlotRange XRange() const { return x_.Range; }
  TPlotRange YRange() const { return y_.Range; }
  const std::vector<TPlotTick>& XTicks() const { return x_.Ticks; }
  const std::vector<TPlotTick>& YTicks() const { return y_.Ticks; }

  // Data to pixels and back; NaN where a log axis meets a value not above 0.
  double PixelX(double x) const;
  double PixelY(double y) const;
  QPointF ToPixel(double x, double y) const { return {PixelX(x), PixelY(y)}; }
  double DataX(double px) const;
  double DataY(double py) const;

  // The visible series with a name, in legend order, and the legend's box
  // (empty if none): inside the plot where it covers no data, else below it;
  // where below leaves too little plot, inside where it covers least, and on
  // a picture too small for either, no legend.
  const std::vector<int>& LegendSeries() const { return legend_; }
  QRectF LegendRect() const { return legendRect_; }
  bool LegendBelow() const { return legendBelow_; }

  // The Y axis's top when visible data run above it.
  std::optional<double> ClippedAbove() const { return clippedAbove_; }

  // The visible data point nearest to pos within radius pixels; none over
  // the legend or far from every point.
  std::optional<TPlotHit> HitTest(QPointF pos, qreal radius = 10) const;

 private:
  struct TAxisLayout {
    TPlotRange Range;
    std::vector<TPlotTick> Ticks;
  };

  void Place(bool legendBelow);
  // The legend's best place inside the plot and the share of it over data.
  std::optional<std::pair<QRectF, double>> LegendInside() const;

  TPlot plot_;
  QSize size_;
  QFont font_;
  QRectF plotRect_;
  TAxisLayout x_, y_;
  std::vector<int> legend_;
  QRectF legendRect_;
  bool legendBelow_ = false;
  std::optional<double> clippedAbove_;
};

// Paints the layout's plot over its W x H logical area of the painter's device.
void PaintPlot(QPainter& painter, const TPlotLayout& layout, const TPlotColors& colors);

// A W x H picture; with a ratio above 1 it holds that many more pixels a side,
// laid out as at W x H. Null for an empty size.
QImage RenderPlotImage(const TPlot& plot, QSize size, const TPlotColors& colors = LightPlotColors(),
                       qreal devicePixelRatio = 1);
QByteArray RenderPlotPng(const TPlot& plot, QSize size,
                         const TPlotColors& colors = LightPlotColors());
// An SVG document W x H pixels in size.
QByteArray RenderPlotSvg(const TPlot& plot, QSize size,
                         const TPlotColors& colors = LightPlotColors());

// The series' numbers as a table for a spreadsheet: a row for each X of any
// series, a column for each series (a Band's low and high edge apart), cells
// empty where a series has no finite value at that X. Semicolons between
// cells, decimal commas, UTF-8, a header row of the axis's and the series'
// names. Only visible series if visibleOnly.
QByteArray PlotCsv(const TPlot& plot, bool visibleOnly = false);

// A value for people: three significant figures, whole numbers bare ("0,0141",
// "1,50", "12,3", "2521").
QString PlotValueText(double v);

// "Name: x; y" of a hit, in PlotValueText's figures.
QString DefaultHoverText(const TPlot& plot, const TPlotHit& hit);
