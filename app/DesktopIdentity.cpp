#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

void SetDesktopIdentity() {
  // The same picture the hicolor theme gets, compiled in so that the window
  // has its icon even when the program runs from the build folder.
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/hashlab/hashlab.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral(HASHLAB_APP_ID));
}
