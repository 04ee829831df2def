// Paints the chart's steps with a QPainter, on an image, a widget or an SVG.
#pragma once

#include <QPainter>
#include <QPoint>

#include "quality/Chart.h"

class TQtCanvas : public TCanvas {
 public:
  explicit TQtCanvas(QPainter& painter);

  void SetPenWidth(int width) override;
  void SetPenColor(TColor color) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int FontSize() const override;

 private:
  void ApplyPen();

  QPainter& painter_;
  QPoint pos_;
  int width_ = 1;
  QColor color_ = Qt::black;
};
