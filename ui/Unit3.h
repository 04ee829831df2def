// The find dialog: shows the info of the record with a key.
#pragma once

#include "ui/DialogForm.h"

class TTableSession;

class TFormFind : public TDialogForm {
  Q_OBJECT

 public:
  TFormFind(QWidget* owner, TTableSession& session);
  ~TFormFind() override;

  QLineEdit* Edit1;  // key
  QPushButton* Button1;

 public slots:
  void Button1Click();

 private:
  TTableSession& session_;
};

extern TFormFind* FormFind;
