// The find dialog: shows the info of the record with a key.
#pragma once

#include "ui/DialogForm.h"

class TFormFind : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormFind(QWidget* owner);
  ~TFormFind() override;

  QLineEdit* Edit1;  // key
  QPushButton* Button1;

 public slots:
  void Button1Click();
};

extern TFormFind* FormFind;
