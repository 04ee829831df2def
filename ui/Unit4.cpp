/*
 * Builds the delete dialog: typing in the key field is reported to the session as a Delete, and OK
 * removes the key from HTable, passing the probe trace and the outcome to the session. On success
 * the field is cleared and the dialog closes; when the key is absent it stays open with the key
 * kept.
 */
#include "ui/Unit4.h"

#include <QLineEdit>
#include <QPushButton>

#include "hash/UHash.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/Prompts.h"
#include "ui/TableSession.h"

TFormDel* FormDel = nullptr;

TFormDel::TFormDel(QWidget* owner, TTableSession& session)
    : TDialogForm(owner, "FormDel", QStringLiteral("Удаление")), session_(session) {
  PlaceWindow(this, QPoint(270, 134), QSize(231, 185));
  Edit1 = NewEdit("Edit1", QRect(40, 24, 121, 21));
  Button1 = NewButton(QStringLiteral("ОК"), QRect(64, 72, 75, 25));
  setTabOrder(Edit1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TFormDel::Button1Click);
  ReportTyping(Edit1, [this](const QString& typed) { session_.KeyTyped(TProbeOp::Delete, typed); });
  FormDel = this;
}

TFormDel::~TFormDel() {
  if (FormDel == this) FormDel = nullptr;
}

void TFormDel::Button1Click() {
  // Begun before the empty check, as in the other record dialogs.
  const Str255 key = session_.BeginRecordCommand(TProbeOp::Delete, Edit1->text());
  if (Edit1->text().isEmpty()) {
    Prompts().ShowMessage(this, QStringLiteral("Поле пусто"));
    return;
  }
  TProbeTrace trace;
  const bool deleted = HTable->Delete(key, &trace);
  session_.RecordCommandDone(TProbeOp::Delete, key, trace, deleted);
  if (deleted) {
    TellWhenPlayed(QStringLiteral("Удалено"));
    Edit1->clear();
    close();
  } else {
    TellWhenPlayed(QStringLiteral("Ничего не найдено!"));
  }
}
