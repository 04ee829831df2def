// The desktop program: answers --version or finds its display, seeds the
// random generator, makes the windows and runs until the main window is
// closed.
#include <QApplication>

#include "AppSetup.h"
#include "Forms.h"
#include "Platform.h"
#include "Quality.h"
#include "TFormMain.h"
#include "TempFiles.h"

int main(int argc, char* argv[]) {
  if (const auto status = PrepareStart(argc, argv)) return *status;
  // A save cut short by a signal or a file-size limit leaves no temporary file.
  InstallTempCleanup();
  RandomGen.seed(ClockSeed());

  QApplication app(argc, argv);
  SetUpApplication();

  CreateForms();
  FormMain->show();
  const int status = QApplication::exec();
  DestroyForms();
  return status;
}
