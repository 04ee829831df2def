// The chart's picture: shows an image as it was drawn, at its own size, until
// it is given another one.
#pragma once

#include <QImage>
#include <QWidget>

class TImageView : public QWidget {
  Q_OBJECT

 public:
  explicit TImageView(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
