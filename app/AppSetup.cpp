#include "app/AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/DesktopIdentity.h"
#include "text/Lang.h"

bool InstallTranslations(TLanguage language) {
  if (language == TLanguage::English) {
    // Numbers, dates and sizes in Qt's own widgets as in ours; Qt's own
    // words are English already.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* ours = new QTranslator(qApp);
    if (!ours->load(QStringLiteral(":/i18n/hashlab_en.qm"))) {
      delete ours;
      return false;
    }
    QApplication::installTranslator(ours);
    return true;
  }
  // Russian whatever the system's locale: numbers, dates and sizes in Qt's
  // own widgets as in ours.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // Qt's own words (file dialogs, edit menus) in Russian, like the rest.
  auto* qtWords = new QTranslator(qApp);
  if (qtWords->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(qtWords);
  return true;
}

void SetUpApplication() {
  // The name, not the display name: a display name would be added to every
  // window's caption. Plain message boxes take it as their title.
  QApplication::setApplicationName(QStringLiteral("hashlab"));
  InstallTranslations(Language());
  SetDesktopIdentity();
}
