#include "Forms.h"

#include "TFormMain.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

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
