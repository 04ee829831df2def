#include "ui/Forms.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "ui/AccessibleTexts.h"
#include "ui/StringGrid.h"
#include "ui/TFormMain.h"
#include "ui/TFormTables.h"
#include "ui/TableSession.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// The program's session: made before its windows, freed after them.
TTableSession* session = nullptr;

// Makes the dialogs once the main window has been painted the first time.
class TDialogsAfterFirstPaint : public QObject {
 public:
  explicit TDialogsAfterFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_) {
      posted_ = true;
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        EnsureDialogs();
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool posted_ = false;
};

}  // namespace

void CreateForms(TDialogs dialogs) {
  // Once for the application, whose windows come and go.
  static const bool named = [] {
    NameControlsOfEveryWindow(qApp);
    return true;
  }();
  (void)named;
  session = new TTableSession;
  new TFormMain(*session);
  // Another table of its own, made the first time it is asked for; it
  // shares nothing with the program's table.
  QAction* tables = FormMain->AddResearchCommand("MTables", QCoreApplication::translate("Forms", "&Другие таблицы…"));
  QObject::connect(tables, &QAction::triggered, FormMain, [] {
    if (!FormTables) new TFormTables(FormMain);
    FormTables->Present();
  });
  if (dialogs == TDialogs::AtOnce) EnsureDialogs();
  else new TDialogsAfterFirstPaint(FormMain);
}

void EnsureDialogs() {
  if (FormAdd != nullptr || FormMain == nullptr) return;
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
