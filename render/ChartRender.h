// The quality chart as a picture for the window, the clipboard or a report:
// an image, PNG bytes or SVG bytes, painted with the same steps and font by
// the program and the command-line tool. Text needs a QGuiApplication.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "render/ChartData.h"

// DejaVu Sans, 8 points: the face of the windows and of the chart, whose
// caption rows it puts at 0, 16 and 32 pixels.
QFont SmallFont();

// Paints the chart over the W x H logical area of the painter's device, with
// the chart's font.
void PaintChart(QPainter& painter, int W, int H, const TChartData& data);

// A W x H picture; with a ratio above 1 it holds that many more pixels a side
// for a sharp picture on a dense screen, laid out as at W x H.
QImage RenderChartImage(int W, int H, const TChartData& data, qreal devicePixelRatio = 1);

// The W x H picture as PNG.
QByteArray RenderChartPng(int W, int H, const TChartData& data);

// The same chart as an SVG document W x H pixels in size.
QByteArray RenderChartSvg(int W, int H, const TChartData& data);
