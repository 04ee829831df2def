// The desktop program: seeds the random generator, makes the windows and
// runs until the main window is closed.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <chrono>
#include <cstdint>
#include <random>

#include "DesktopIdentity.h"
#include "Forms.h"
#include "TFormMain.h"

namespace {

void SeedFromClock(TRandom& rng) {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  rng.seed(seed);
}

}  // namespace

int main(int argc, char* argv[]) {
  SeedFromClock(RandomGen);

  QApplication app(argc, argv);
  // The name, not the display name: a display name would be added to every
  // window's caption. Plain message boxes take it as their title.
  QApplication::setApplicationName(QStringLiteral("hashlab"));
  // Qt's own words (file dialogs, edit menus) in Russian, like the rest.
  QTranslator qtWords;
  if (qtWords.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtWords);
  SetDesktopIdentity();

  CreateForms();
  FormMain->show();
  const int status = QApplication::exec();
  DestroyForms();
  return status;
}
