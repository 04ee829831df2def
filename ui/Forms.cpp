#include "ui/Forms.h"

#include "ui/TFormMain.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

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
