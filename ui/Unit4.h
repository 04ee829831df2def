// The delete dialog: removes the record with a key.
#pragma once

#include "ui/DialogForm.h"

class TTableSession;

class TFormDel : public TDialogForm {
  Q_OBJECT

 public:
  TFormDel(QWidget* owner, TTableSession& session);
  ~TFormDel() override;

  QLineEdit* Edit1;  // key
  QPushButton* Button1;

 public slots:
  void Button1Click();

 private:
  TTableSession& session_;
};

extern TFormDel* FormDel;
