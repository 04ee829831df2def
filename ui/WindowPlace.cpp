#include "ui/WindowPlace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "ui/Settings.h"

QRect FitInto(const QRect& frame, const QRect& area, QSize least) {
  const int w = std::min(std::max(frame.width(), least.width()), area.width());
  const int h = std::min(std::max(frame.height(), least.height()), area.height());
  const int x = std::clamp(frame.x(), area.left(), area.left() + area.width() - w);
  const int y = std::clamp(frame.y(), area.top(), area.top() + area.height() - h);
  return {x, y, w, h};
}

QRect BesidePlace(QSize size, const QRect& anchor, const QRect& area) {
  const QSize fit = size.boundedTo(area.size());
  const int right = anchor.left() + anchor.width();
  if (right + fit.width() <= area.left() + area.width())
    return FitInto(QRect(QPoint(right, anchor.top()), fit), area);
  if (anchor.left() - fit.width() >= area.left())
    return FitInto(QRect(QPoint(anchor.left() - fit.width(), anchor.top()), fit), area);
  QRect centred(QPoint(), fit);
  centred.moveCenter(anchor.center());
  return FitInto(centred, area);
}

QString PlaceKey(const QWidget* window) {
  return QStringLiteral("Windows/") + window->objectName();
}

namespace {

// The available area of the screen the frame mostly lies on; the owner's or
// the first screen where it lies on none.
QRect AreaFor(const QRect& frame, const QWidget* window) {
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen && window->parentWidget()) screen = window->parentWidget()->window()->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : frame;
}

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Gives a window its place as it is first shown, keeps its outer size while
// its frame becomes known, fits it to the screen whenever it is shown, and
// remembers where it was when it is hidden or the program ends.
class TPlacer : public QObject {
 public:
  enum TMode { Fixed, FixedSize, Beside };

  TPlacer(QWidget* window, TMode mode, QPoint pos, QSize outer)
      : QObject(window), window_(window), mode_(mode), pos_(pos), outer_(outer) {
    window->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      if (window_->isVisible()) Remember();
    });
    Choose();
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::Show:
        // The owner may have moved since the window was made, and the
        // screen may have changed since it was last shown.
        if (shown_) {
          Refit();
        } else {
          shown_ = true;
          Choose();
          Apply();
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Apply();
        break;
      case QEvent::Hide:
        Remember();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // A window sized by its layout alone keeps the size it has.
  bool Resizable() const { return mode_ != FixedSize && outer_.isValid(); }

  QSize LeastOuter() const {
    const QMargins m = FrameMargins(window_);
    const QSize least = window_->minimumSize().expandedTo(window_->minimumSizeHint());
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
  }

  // The first place: where it was left, else the window's own.
  void Choose() {
    const QSize size = Resizable() ? outer_ : window_->frameGeometry().size();
    std::optional<QRect> frame;
    const std::optional<QVariant> saved = KeptValue(PlaceKey(window_));
    if (saved && saved->canConvert<QRect>() && saved->toRect().isValid()) {
      frame = saved->toRect();
      if (!Resizable()) frame->setSize(size);
    } else if (mode_ == Beside && window_->parentWidget()) {
      const QWidget* owner = window_->parentWidget()->window();
      const QRect anchor = owner->frameGeometry();
      frame = BesidePlace(size, anchor, AreaFor(anchor, window_));
    } else {
      frame = QRect(pos_, size);
    }
    target_ = FitInto(*frame, AreaFor(*frame, window_), Resizable() ? LeastOuter() : QSize());
    applied_ = false;
    done_ = false;
  }

  // Shown again: brought back onto the screen if it lies off it now.
  void Refit() {
    if (Maximised()) return;
    const QRect frame = window_->frameGeometry();
    const QRect fitted = FitInto(frame, AreaFor(frame, window_), Resizable() ? LeastOuter() : QSize());
    if (fitted != frame) {
      target_ = fitted;
      applied_ = false;
      done_ = false;
    }
    Apply();
  }

  bool Maximised() const {
    return window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
  }

  void Apply() {
    if (done_ || Maximised()) return;
    const QMargins m = FrameMargins(window_);
    if (applied_ && m == margins_) return;
    applied_ = true;
    margins_ = m;
    if (Resizable())
      window_->resize(target_.width() - m.left() - m.right(), target_.height() - m.top() - m.bottom());
    window_->move(target_.topLeft());
    // A real frame is known now; later changes of it (maximising, say) are
    // the window manager's business.
    if (!m.isNull()) done_ = true;
  }

  void Remember() const {
    if (!shown_ || Maximised()) return;
    KeepValue(PlaceKey(window_), window_->frameGeometry());
  }

  QWidget* window_;
  TMode mode_;
  QPoint pos_;
  QSize outer_;
  QRect target_;
  QMargins margins_;
  bool shown_ = false;
  bool applied_ = false;
  bool done_ = false;
};

}  // namespace

void PlaceWindow(QWidget* window, QPoint pos, QSize outer) {
  new TPlacer(window, TPlacer::Fixed, pos, outer);
}

void PlaceWindow(QWidget* window, QPoint pos) { new TPlacer(window, TPlacer::FixedSize, pos, QSize()); }

void PlaceBesideOwner(QWidget* window) { new TPlacer(window, TPlacer::Beside, QPoint(), QSize()); }

void PlaceBesideOwner(QWidget* window, QSize outer) {
  new TPlacer(window, TPlacer::Beside, QPoint(), outer);
}
