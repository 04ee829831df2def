// The edit dialog: a new info text for the selected row.
#pragma once

#include "ui/DialogForm.h"

class TFormEdit : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormEdit(QWidget* owner);
  ~TFormEdit() override;

  QLineEdit* Edit1;  // new info
  QPushButton* Button1;

 public slots:
  void Button1Click();
};

extern TFormEdit* FormEdit;
