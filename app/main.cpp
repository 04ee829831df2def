// The desktop program: answers --version or finds its display, seeds the
// random generator, makes the windows and runs until the main window is
// closed.
#include <QApplication>

#include "AppSetup.h"
#include "Forms.h"
#include "Platform.h"
#include "Quality.h"
#include "TFormMain.h"

int main(int argc, char* argv[]) {
  if (const auto status = PrepareStart(argc, argv)) return *status;
  RandomGen.seed(ClockSeed());

  QApplication app(argc, argv);
  SetUpApplication();

  CreateForms();
  FormMain->show();
  const int status = QApplication::exec();
  DestroyForms();
  return status;
}
