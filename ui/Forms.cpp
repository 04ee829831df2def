#include "ui/Forms.h"

#include <QApplication>

#include "ui/AccessibleTexts.h"
#include "ui/StringGrid.h"
#include "ui/TFormMain.h"
#include "ui/TableSession.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// The program's session: made before its windows, freed after them.
TTableSession* session = nullptr;

}  // namespace

void CreateForms() {
  // Once for the application, whose windows come and go.
  static const bool named = [] {
    NameControlsOfEveryWindow(qApp);
    return true;
  }();
  (void)named;
  session = new TTableSession;
  new TFormMain(*session);
  // The dialogs belong to the main window: they stay over it, and closing it
  // ends the program even while one of them is open.
  new TFormAdd(FormMain, *session);
  new TFormEdit(FormMain, *session, [grid = FormMain->SGMain] { return grid->SelectionTop(); });
  new TFormFind(FormMain, *session);
  new TFormDel(FormMain, *session);
}

void DestroyForms() {
  delete FormMain;
  delete session;
  session = nullptr;
}
