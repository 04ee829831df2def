// The add dialog: a key and an info text become a new record.
#pragma once

#include "ui/DialogForm.h"

class TTableSession;

class QLabel;

class TFormAdd : public TDialogForm {
  Q_OBJECT

 public:
  TFormAdd(QWidget* owner, TTableSession& session);
  ~TFormAdd() override;

  QLabel* Label1;
  QLineEdit* Edit1;  // key
  QLineEdit* Edit2;  // info
  QPushButton* Button1;
  // "Проверять повтор ключа": the key is looked for first, and a key already
  // in the table is not stored again.
  bool CheckRepeat = false;

 public slots:
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TTableSession& session_;
  bool headingFitted_ = false;
};

extern TFormAdd* FormAdd;
