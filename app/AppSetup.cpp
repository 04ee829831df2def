#include "app/AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "lab/SetCode.h"
#include "ui/Appearance.h"
#include "ui/TFormExercises.h"
#include "ui/TFormMain.h"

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

void OpenStartWindows(const TCommandLine& options) {
  SetExerciseSeed(options.Seed);
  if (!options.Set) return;
  try {
    TSetCode::Parse(options.Set->trimmed().toStdString());
  } catch (const ESetCode& e) {
    std::fprintf(stderr, "hashlab: --set: %s\n", QString::fromStdString(e.what()).toLocal8Bit().constData());
  }
  SetExerciseCode(options.Set);
  // A code that does not parse opens the window all the same, with the
  // code and its error under the field, to be mended there.
  FormMain->MExercises->trigger();
}
