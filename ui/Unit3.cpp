/*
 * Builds the find dialog: typing in the key field is reported to the session as a Find, and OK
 * looks the key up in HTable with a probe trace that goes to the session together with the
 * outcome. A found record's info is shown converted from Windows-1251 and the dialog closes; on a
 * miss it stays open with the key kept.
 */
#include "ui/Unit3.h"

#include <QLineEdit>
#include <QPushButton>

#include "hash/UHash.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/Prompts.h"
#include "ui/TableSession.h"

TFormFind* FormFind = nullptr;

TFormFind::TFormFind(QWidget* owner, TTableSession& session)
    : TDialogForm(owner, "FormFind", QStringLiteral("Поиск по ключу")), session_(session) {
  PlaceWindow(this, QPoint(245, 152), QSize(334, 220));
  Edit1 = NewEdit("Edit1", QRect(32, 32, 249, 21));
  // "OK" in Latin letters here, in Cyrillic in the other dialogs: each
  // dialog's button is spelt as it is on purpose.
  Button1 = NewButton(QStringLiteral("OK"), QRect(120, 96, 75, 25));
  setTabOrder(Edit1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TFormFind::Button1Click);
  ReportTyping(Edit1, [this](const QString& typed) { session_.KeyTyped(TProbeOp::Find, typed); });
  FormFind = this;
}

TFormFind::~TFormFind() {
  if (FormFind == this) FormFind = nullptr;
}

void TFormFind::Button1Click() {
  const Str255 key = session_.BeginRecordCommand(TProbeOp::Find, Edit1->text());
  if (Edit1->text().isEmpty()) {
    Prompts().ShowMessage(this, QStringLiteral("Поле пусто"));
    return;
  }
  THRecord r{};
  TProbeTrace trace;
  const bool found = HTable->Find(key, r, &trace);
  session_.RecordCommandDone(TProbeOp::Find, key, trace, found);
  if (found) {
    TellWhenPlayed(QStringLiteral("Найденная запись: ") + FromCp1251(r.Info.View()));
    Edit1->clear();
    close();
  } else {
    TellWhenPlayed(QStringLiteral("Ничего не найдено!"));
  }
}
