#include "ui/Forms.h"

#include <QAction>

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
  session = new TTableSession;
  new TFormMain(*session);
  // The dialogs belong to the main window: they stay over it, and closing it
  // ends the program even while one of them is open.
  new TFormAdd(FormMain, *session);
  QObject::connect(FormMain->MCheckRepeat, &QAction::toggled, FormAdd, [](bool on) { FormAdd->CheckRepeat = on; });
  new TFormEdit(FormMain, *session, [grid = FormMain->SGMain] { return grid->SelectionTop(); });
  new TFormFind(FormMain, *session);
  new TFormDel(FormMain, *session);
}

void DestroyForms() {
  delete FormMain;
  delete session;
  session = nullptr;
}
