// The desktop program: reads its options, answers --help and --version or
// finds its display, seeds the random generator, makes the windows and runs
// until the main window is closed.
#include <QApplication>
#include <cstdio>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/Platform.h"
#include "files/TempFiles.h"
#include "quality/Quality.h"
#include "ui/ElidedLabel.h"
#include "ui/Forms.h"
#include "ui/LanguageChoice.h"
#include "ui/Settings.h"
#include "ui/TFormExercises.h"
#include "ui/TFormMain.h"
#include "ui/TableSession.h"

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // First, so that everything after, an option's error included, comes in it.
  SetLanguage(LanguageOfCommandLine(arguments).value_or(SavedLanguage()));
  const TCommandLine options = ReadCommandLine(arguments);
  if (!options.Error.isEmpty()) {
    std::fprintf(stderr, "hashlab: %s\n", options.Error.toLocal8Bit().constData());
    return 2;
  }
  if (options.Help) {
    std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (const auto status = PrepareStart(argc, argv)) return *status;
  // A save cut short by a signal or a file-size limit leaves no temporary file.
  InstallTempCleanup();
  RandomGen.seed(ClockSeed());

  QApplication app(argc, argv);
  SetUpApplication();
  // The settings' home: ~/.config/hashlab/hashlab.conf.
  QApplication::setOrganizationName(QStringLiteral("hashlab"));
  StartSettings(options.ResetSettings);

  // The record dialogs come just after the window shows.
  CreateForms(TDialogs::AfterFirstPaint);
  FormMain->KeepChoices();
  SetSettingsNote([](const QString& line, const QString& toolTip) {
    if (FormMain) FormMain->ProbeLabel->SetText(line, toolTip);
  });
  FormMain->show();
  OpenStartWindows(options);
  const int status = QApplication::exec();
  DestroyForms();
  StopSettings();
  return status;
}
