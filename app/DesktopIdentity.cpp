#include "app/DesktopIdentity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <QTimer>

namespace {

void SetWindowIcon() {
  // The same picture the hicolor theme gets, compiled in so that the window
  // has its icon even when the program runs from the build folder.
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/hashlab/hashlab.svg")));
}

// Sets the window icon once the first window has been painted: drawing the
// picture at the sizes the window manager takes is a good part of the
// start-up, and the frame's icon can come a moment after the window.
class TIconAfterFirstPaint : public QObject {
 public:
  explicit TIconAfterFirstPaint(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_) {
      posted_ = true;
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        SetWindowIcon();
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool posted_ = false;
};

}  // namespace

void SetDesktopIdentity() {
  SetWindowIcon();
  QGuiApplication::setDesktopFileName(QStringLiteral(HASHLAB_APP_ID));
}

void SetDesktopIdentityAfterFirstPaint() {
  QGuiApplication::setDesktopFileName(QStringLiteral(HASHLAB_APP_ID));
  new TIconAfterFirstPaint(qApp);
}
