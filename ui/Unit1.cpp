/*
 * Builds the add dialog and turns its OK press into a new record in HTable. Typing in the key
 * field is reported to the session as an Add. On OK the session begins the recorded command and
 * hands back the key. The record is then stored through the session's AddUnique when CheckRepeat
 * is set, else straight through HTable->Insert, with the probe trace and the outcome passed back
 * to the session. FormAdd names the live dialog from construction to destruction.
 */
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "hash/UniqueInsert.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/Prompts.h"
#include "ui/TableSession.h"

TFormAdd* FormAdd = nullptr;

TFormAdd::TFormAdd(QWidget* owner, TTableSession& session)
    : TDialogForm(owner, "FormAdd", QCoreApplication::translate("Unit1", "Добавление новой записи")), session_(session) {
  // A fixed border: no resizing, no maximising.
  setWindowFlags(Kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The two-argument PlaceWindow below keeps this fixed size and only moves the frame.
  setFixedSize(465, 187);
  PlaceWindow(this, QPoint(256, 143));

  Label1 = new QLabel(QCoreApplication::translate("Unit1", "Ключ          Информация"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 16, 361, 36);
  Label1->setFont(HeadingFont());
  Edit1 = NewEdit("Edit1", QRect(16, 80, 185, 21));
  Edit2 = NewEdit("Edit2", QRect(240, 80, 201, 21));
  // One heading over both fields: each is named for a screen reader.
  Edit1->setAccessibleName(QCoreApplication::translate("Unit1", "Ключ"));
  Edit2->setAccessibleName(QCoreApplication::translate("Unit1", "Информация"));
  Button1 = NewButton(QCoreApplication::translate("Unit1", "ОК"), QRect(176, 136, 75, 25));
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Button1);
  connect(Button1, &QPushButton::clicked, this, &TFormAdd::Button1Click);
  // Only the key field's typing reaches the session; the info field is not reported.
  ReportTyping(Edit1, [this](const QString& typed) { session_.KeyTyped(TProbeOp::Add, typed); });
  FormAdd = this;
}

TFormAdd::~TFormAdd() {
  // Cleared only while it still names this dialog, so destroying an older dialog leaves a newer
  // one's pointer in place.
  if (FormAdd == this) FormAdd = nullptr;
}

void TFormAdd::showEvent(QShowEvent* event) {
  // Fitting loads the heading's font; a hidden dialog need not pay for it at
  // start-up.
  if (!headingFitted_) {
    FitFontToLabel(Label1, 32);
    headingFitted_ = true;
  }
  TDialogForm::showEvent(event);
}

void TFormAdd::Button1Click() {
  // The command is begun before the fields are checked, so an empty submission still begins one.
  const Str255 key = session_.BeginRecordCommand(TProbeOp::Add, Edit1->text());
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
    Prompts().ShowMessage(this, QCoreApplication::translate("Unit1", "Все поля должны быть заполнены!"));
    return;
  }
  const THRecord r{key, ToStr255(Edit2->text())};
  if (CheckRepeat) {
    const TUniqueAdd add = session_.AddUnique(r);
    if (add.Result == TUniqueAddResult::Present)
      TellWhenPlayed(QString::fromStdString(PresentText(FromCp1251(key.View()).toStdString(), add.Slot)));
    else if (add.Result == TUniqueAddResult::Full)
      TellWhenPlayed(QCoreApplication::translate("Unit1", "Не удалось добавить"));
  } else {
    TProbeTrace trace;
    const bool stored = HTable->Insert(r, &trace);
    session_.RecordCommandDone(TProbeOp::Add, r.Key, trace, stored);
    if (!stored) TellWhenPlayed(QCoreApplication::translate("Unit1", "Не удалось добавить"));
  }
  // Cleared and closed on every path past the check, failed adds included, unlike the find and
  // delete dialogs, which stay open when nothing is found.
  Edit1->clear();
  Edit2->clear();
  close();
}
