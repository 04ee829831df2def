// A one-line label that never widens its window: text that does not fit is
// cut with "…", and the whole of it is in the tooltip unless one is given.
#pragma once

#include <QLabel>

class TElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

  // text() stays the whole text; only the painting is cut.
  void SetText(const QString& text, const QString& toolTip = QString());
  bool Elided() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::TextElideMode mode_;
};
