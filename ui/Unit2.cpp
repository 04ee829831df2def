/*
 * Builds the edit dialog and, on OK, writes the typed text, converted to Windows-1251 bytes, as
 * the info of the grid's selected row in HTable, then tells the session which row changed. The row
 * comes from the callback given at construction, called at the press rather than at opening.
 */
#include "ui/Unit2.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "hash/UHash.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/Prompts.h"
#include "ui/TableSession.h"

TFormEdit* FormEdit = nullptr;

TFormEdit::TFormEdit(QWidget* owner, TTableSession& session, std::function<int()> selectedRow)
    : TDialogForm(owner, "FormEdit", QCoreApplication::translate("Unit2", "Изменить запись")),
      session_(session),
      selectedRow_(std::move(selectedRow)) {
  // An outer frame size is given, so the placer sizes the window to it as well as moving it.
  PlaceWindow(this, QPoint(357, 168), QSize(273, 163));
  Edit1 = NewEdit("Edit1", QRect(16, 32, 225, 21));
  Edit1->setAccessibleName(QCoreApplication::translate("Unit2", "Новая информация"));
  Button1 = NewButton(QCoreApplication::translate("Unit2", "ОК"), QRect(88, 80, 75, 25));
  setTabOrder(Edit1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TFormEdit::Button1Click);
  FormEdit = this;
}

TFormEdit::~TFormEdit() {
  if (FormEdit == this) FormEdit = nullptr;
}

void TFormEdit::Button1Click() {
  // Begun before the empty check, so an empty field still begins a command.
  session_.BeginCommand();
  if (Edit1->text().isEmpty()) {
    Prompts().ShowMessage(this, QCoreApplication::translate("Unit2", "Текстовое поле пусто"));
    return;
  }
  // The row selected now, whatever its state: it may differ from the row
  // that was selected when the dialog opened.
  const int row = selectedRow_();
  HTable->SetInfo(row, ToCp1251(Edit1->text()));
  session_.RowEdited(row);
  Edit1->clear();
  close();
}
