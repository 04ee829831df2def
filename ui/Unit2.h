// The edit dialog: a new info text for the row selected in the grid.
#pragma once

#include <functional>

#include "ui/DialogForm.h"

class TTableSession;

class TFormEdit : public TDialogForm {
  Q_OBJECT

 public:
  // selectedRow: the row the grid has selected when OK is pressed.
  TFormEdit(QWidget* owner, TTableSession& session, std::function<int()> selectedRow);
  ~TFormEdit() override;

  QLineEdit* Edit1;  // new info
  QPushButton* Button1;

 public slots:
  void Button1Click();

 private:
  TTableSession& session_;
  std::function<int()> selectedRow_;
};

extern TFormEdit* FormEdit;
