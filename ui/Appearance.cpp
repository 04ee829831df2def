#include "ui/Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QFontMetrics>
#include <QLabel>
#include <QMargins>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QWidget>

QFont HeadingFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return f;
}

void FitFontToLabel(QLabel* label, int pixelSize) {
  QFont f = label->font();
  for (int px = pixelSize; px > 6; --px) {
    f.setPixelSize(px);
    const QFontMetrics fm(f);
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
    return new TLazyStandardIcon(style_, which_, hasOption_ ? &option_ : nullptr);
  }
  bool isNull() override { return false; }

 private:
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
        return QIcon(new TLazyStandardIcon(baseStyle(), which, option));
      default:
        break;
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

// Keeps a window's outer size as asked while its frame becomes known; once
// the size is set for the real frame it leaves the window to the user.
class TOuterSize : public QObject {
 public:
  TOuterSize(QWidget* window, QPoint pos, QSize outer)
      : QObject(window), window_(window), pos_(pos), outer_(outer) {
    window->installEventFilter(this);
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
          Apply();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Apply() {
    if (done_ || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen |
                                            Qt::WindowMinimized)))
      return;
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom());
    if (applied_ && m == margins_) return;
    applied_ = true;
    margins_ = m;
    window_->resize(outer_.width() - m.left() - m.right(), outer_.height() - m.top() - m.bottom());
    window_->move(pos_);
    // A real frame is known now; later changes of it (maximising, say) are
    // the window manager's business.
    if (!m.isNull()) done_ = true;
  }

  QWidget* window_;
  QPoint pos_;
  QSize outer_;
  QMargins margins_;
  bool applied_ = false;
  bool done_ = false;
};

}  // namespace

void DeferStyleImageFiles() { QApplication::setStyle(new TDeferredImagesStyle); }

void PlaceWindow(QWidget* window, QPoint pos, QSize outer) { new TOuterSize(window, pos, outer); }

void MakeToolBarTight(QToolBar* toolBar) {
  // The style is the tool bar's alone: its buttons keep the application's.
  auto* style = new TTightToolBarStyle;
  style->setParent(toolBar);
  toolBar->setStyle(style);
}
