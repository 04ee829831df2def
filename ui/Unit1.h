// The add dialog: a key and an info text become a new record.
#pragma once

#include "ui/DialogForm.h"

class QLabel;

class TFormAdd : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormAdd(QWidget* owner);
  ~TFormAdd() override;

  QLabel* Label1;
  QLineEdit* Edit1;  // key
  QLineEdit* Edit2;  // info
  QPushButton* Button1;

 public slots:
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool headingFitted_ = false;
};

extern TFormAdd* FormAdd;
