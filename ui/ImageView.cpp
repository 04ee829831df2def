/*
 * Keeps one image and paints it unscaled at the widget's top-left corner; a null image paints
 * nothing.
 */
#include "ui/ImageView.h"

#include <QPainter>

TImageView::TImageView(QWidget* parent) : QWidget(parent) {}

void TImageView::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TImageView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawImage(QPoint(0, 0), picture_);
}
