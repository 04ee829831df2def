// The program's start-up as a whole process that ends just after its main
// window's first paint: what the program does up to its first paint (the
// same set-up, windows and show as app/main.cpp). What the program leaves
// until after its first paint is not counted. Timed against
// `bare_window --menus --quit`. With --at-once the record dialogs and the
// window icon are made before the window shows, as they were, to show what
// leaving them until after the first paint saves.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/Platform.h"
#include "files/TempFiles.h"
#include "quality/Quality.h"
#include "ui/Forms.h"
#include "ui/Settings.h"
#include "ui/TFormMain.h"

namespace {

class TQuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Straight out once the paint is done, before any other work that
      // waited for it: the process is timed to its first paint, not its end.
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const bool atOnce = arguments.removeAll(QStringLiteral("--at-once")) > 0;
  const TCommandLine options = ReadCommandLine(arguments);
  if (const auto status = PrepareStart(argc, argv)) return *status;
  InstallTempCleanup();
  RandomGen.seed(ClockSeed());
  QApplication app(argc, argv);
  SetUpApplication();
  if (atOnce) SetDesktopIdentity();
  QApplication::setOrganizationName(QStringLiteral("hashlab"));
  StartSettings(options.ResetSettings);
  // The record dialogs come just after the window shows.
  CreateForms(atOnce ? TDialogs::AtOnce : TDialogs::AfterFirstPaint);
  FormMain->KeepChoices();
  // On the application, after the program's own watchers: the first paint
  // ends the run before what the program leaves until after it.
  TQuitAfterPaint quit;
  app.installEventFilter(&quit);
  FormMain->show();
  OpenStartWindows(options);
  const int status = QApplication::exec();
  DestroyForms();
  StopSettings();
  return status;
}
