// The delete dialog: removes the record with a key.
#pragma once

#include "ui/DialogForm.h"

class TFormDel : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormDel(QWidget* owner);
  ~TFormDel() override;

  QLineEdit* Edit1;  // key
  QPushButton* Button1;

 public slots:
  void Button1Click();
};

extern TFormDel* FormDel;
