/*
 * Implements the chart's drawing steps on a QPainter. It keeps a pen width, a pen colour and a
 * current point that LineTo draws from and then moves. ApplyPen rebuilds the pen from width_ and
 * color_ after each change, so setting one keeps the other. Rectangles are filled white, and text
 * is drawn in black on a white band.
 */
#include "render/QtCanvas.h"

#include <QFontMetrics>

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter) {
  painter_.setBrush(Qt::white);
  ApplyPen();
}

void TQtCanvas::ApplyPen() {
  QPen pen(color_);
  pen.setWidth(width_);
  // Square joints keep a wide polyline's peaks where the counts put them.
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void TQtCanvas::SetPenWidth(int width) {
  width_ = width;
  ApplyPen();
}

void TQtCanvas::SetPenColor(TColor color) {
  color_ = QColor(color.R, color.G, color.B);
  ApplyPen();
}

void TQtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  painter_.setBrush(Qt::white);
  // The far corner is exclusive: x2 - 1 and y2 - 1 make the outline cover columns x1 to x2 - 1 and
  // rows y1 to y2 - 1.
  painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TQtCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

void TQtCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  painter_.drawLine(pos_, to);
  pos_ = to;
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  // Measured on the painter's device, whose resolution sizes the font.
  const QFontMetrics fm = painter_.fontMetrics();
  const QRect band(x, y, fm.horizontalAdvance(s), fm.height());
  painter_.fillRect(band, Qt::white);
  // The caller's pen is kept and put back, so the next line is drawn in its own colour and width.
  const QPen pen = painter_.pen();
  painter_.setPen(Qt::black);
  painter_.drawText(band, Qt::AlignLeft | Qt::AlignTop, s);
  painter_.setPen(pen);
}

int TQtCanvas::FontSize() const {
  // A font sized in pixels reports a point size of -1, so 8 is returned in that case.
  const int pt = painter_.font().pointSize();
  return pt > 0 ? pt : 8;
}
