#include "ui/Appearance.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMargins>
#include <QProxyStyle>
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

void PlaceWindow(QWidget* window, QPoint pos, QSize outer) { new TOuterSize(window, pos, outer); }

void MakeToolBarTight(QToolBar* toolBar) {
  // The style is the tool bar's alone: its buttons keep the application's.
  auto* style = new TTightToolBarStyle;
  style->setParent(toolBar);
  toolBar->setStyle(style);
}
