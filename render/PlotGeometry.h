// What the plot's layout and its painting share: spacing, fonts, the legend's
// entries and the series' shapes in pixels. Internal to render/.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "render/Plot.h"

inline constexpr double kPlotMargin = 6;     // round the picture
inline constexpr double kPlotGap = 4;        // between a text and what it names
inline constexpr double kPlotTick = 4;       // tick marks' length
inline constexpr double kLegendSample = 24;  // a series' sample in the legend
inline constexpr double kLegendPadding = 5;
inline constexpr double kLegendSpacing = 14;  // between entries on a row

// Measured as on the pictures, at an image's resolution.
QFontMetricsF PlotMetrics(const QFont& font);
QFont TitleFont(const QFont& font);

// Each legend entry's size: the sample, then the name.
std::vector<QSizeF> LegendEntrySizes(const TPlotLayout& layout);
// The entries' places from the box's top-left, padding included: one column,
// or rows that wrap within width.
std::vector<QRectF> LegendEntries(const std::vector<QSizeF>& sizes, bool rows, double width);
QSizeF LegendBoxSize(const std::vector<QRectF>& entries);

// A series in pixels: the polyline of a Line or Steps, cut to the plot
// rectangle, the area of a Band, the line of a Level; empty for Points.
QPainterPath SeriesPath(const TPlotLayout& layout, int index);
// Where a series' dots go (Points, or a Line with markers), within the plot.
std::vector<QPointF> MarkerPoints(const TPlotLayout& layout, int index);
// Where a series leaves the plot at the top: one mark for each run of values
// above it (each point of a Points series).
std::vector<QPointF> ClipMarks(const TPlotLayout& layout, int index);

// The visible series drawn broad over the plot rectangle at half scale:
// a pixel with alpha is data.
QImage DataCoverage(const TPlotLayout& layout);
// The share of rect's pixels that hold data.
double CoveredShare(const QImage& coverage, const QRect& rect);
