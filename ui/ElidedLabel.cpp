/*
 * Paints a one-line plain-text label cut to its contents width by the given elide mode, while
 * text() keeps the whole string. An ignored horizontal size policy and a minimum width of 0 let
 * layouts shrink it freely.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setTextFormat(Qt::PlainText);
}

void TElidedLabel::SetText(const QString& text, const QString& toolTip) {
  setText(text);
  setToolTip(toolTip.isEmpty() ? text : toolTip);
}

bool TElidedLabel::Elided() const {
  // The same comparison decides whether paintEvent's elidedText cuts anything, since both use the
  // contents width.
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize TElidedLabel::minimumSizeHint() const { return QSize(0, fontMetrics().height()); }

QSize TElidedLabel::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), mode_, r.width());
  // Vertical centring is always added to the label's alignment.
  style()->drawItemText(&p, r, static_cast<int>(alignment() | Qt::AlignVCenter), palette(),
                        isEnabled(), shown, foregroundRole());
}
