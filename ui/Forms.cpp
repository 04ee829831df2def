#include "Forms.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "DesktopIdentity.h"
#include "TFormMain.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

void SetUpApplication() {
  // The name, not the display name: a display name would be added to every
  // window's caption. Plain message boxes take it as their title.
  QApplication::setApplicationName(QStringLiteral("hashlab"));
  // Qt's own words (file dialogs, edit menus) in Russian, like the rest.
  auto* qtWords = new QTranslator(qApp);
  if (qtWords->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(qtWords);
  SetDesktopIdentity();
}

void CreateForms() {
  new TFormMain;
  // The dialogs belong to the main window: they stay over it, and closing it
  // ends the program even while one of them is open.
  new TFormAdd(FormMain);
  new TFormEdit(FormMain);
  new TFormFind(FormMain);
  new TFormDel(FormMain);
}

void DestroyForms() { delete FormMain; }
