#include "app/AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/DesktopIdentity.h"
#include "ui/Appearance.h"

void SetUpApplication() {
  // The name, not the display name: a display name would be added to every
  // window's caption. Plain message boxes take it as their title.
  QApplication::setApplicationName(QStringLiteral("hashlab"));
  // Russian whatever the system's locale: numbers, dates and sizes in Qt's
  // own widgets as in ours.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // Qt's own words (file dialogs, edit menus) in Russian, like the rest.
  auto* qtWords = new QTranslator(qApp);
  if (qtWords->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(qtWords);
  SetDesktopIdentityAfterFirstPaint();
  DeferStyleImageFiles();
}
