/*
 * Holds the look the windows share: a monospaced heading font, a label font shrunk until the text
 * fits, and two proxy styles. TTightToolBarStyle zeroes a tool bar's frame width, item margin and
 * item spacing. TDeferredImagesStyle, installed application-wide, hands out the tool bar extension
 * arrows as TLazyStandardIcon engines. Such an engine asks the base style for the real icon only
 * on its first paint or measurement, then reuses it.
 */
#include "ui/Appearance.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QFontMetrics>
#include <QLabel>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QWidget>

QFont HeadingFont() {
  // Should that family be missing, the style hint and fixed pitch steer font matching to another
  // monospaced face.
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return f;
}

void FitFontToLabel(QLabel* label, int pixelSize) {
  QFont f = label->font();
  // Sizes are tried downward from pixelSize, stopping at the first that fits: 20 with a fit at 14
  // leaves 14. If none fits, the font ends at 7 px; a pixelSize of 6 or less leaves the font
  // unchanged.
  for (int px = pixelSize; px > 6; --px) {
    f.setPixelSize(px);
    const QFontMetrics fm(f);
    // The label's current width and height are the limits, so the label must already have its
    // geometry.
    if (fm.horizontalAdvance(label->text()) <= label->width() && fm.height() <= label->height())
      break;
  }
  label->setFont(f);
}

namespace {

class TTightToolBarStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      // These three metrics are 0 for tool bars with this style; every other metric comes from the
      // proxied style.
      case PM_ToolBarFrameWidth:
      case PM_ToolBarItemMargin:
      case PM_ToolBarItemSpacing:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// An icon that asks the style for its pictures the first time it is drawn
// or measured, not when it is made.
class TLazyStandardIcon : public QIconEngine {
 public:
  // The option is copied so that no pointer to the caller's option is kept; hasOption_ tells a
  // null option from a default one.
  TLazyStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
      : style_(style), which_(which), option_(option ? *option : QStyleOption()), hasOption_(option != nullptr) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override {
    // A clone starts unmade and asks the style again on its own first use; the icon already made
    // is not shared.
    return new TLazyStandardIcon(style_, which_, hasOption_ ? &option_ : nullptr);
  }
  // Answers without asking the style, so a null check does not trigger the load.
  bool isNull() override { return false; }

 private:
  // The standard icon is fetched at most once per engine; later calls return the stored one.
  const QIcon& Icon() {
    if (!made_) {
      icon_ = style_->standardIcon(which_, hasOption_ ? &option_ : nullptr);
      made_ = true;
    }
    return icon_;
  }

  const QStyle* style_;
  QStyle::StandardPixmap which_;
  QStyleOption option_;
  bool hasOption_;
  QIcon icon_;
  bool made_ = false;
};

class TDeferredImagesStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    switch (which) {
      // What every tool bar makes at once and shows only when it overflows.
      case SP_ToolBarHorizontalExtensionButton:
      case SP_ToolBarVerticalExtensionButton:
        // The engine asks baseStyle(), not this proxy, so its request cannot come back here and
        // make another lazy icon.
        return QIcon(new TLazyStandardIcon(baseStyle(), which, option));
      default:
        break;
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

// QApplication::setStyle takes ownership of the style object.
void DeferStyleImageFiles() { QApplication::setStyle(new TDeferredImagesStyle); }

void MakeToolBarTight(QToolBar* toolBar) {
  // The style is the tool bar's alone: its buttons keep the application's.
  auto* style = new TTightToolBarStyle;
  // The tool bar, as parent, deletes the style when it goes.
  style->setParent(toolBar);
  toolBar->setStyle(style);
}
