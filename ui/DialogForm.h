// What the four record dialogs and the hash calculator share: a window of
// its own over the main window, the small font, and no default button, so
// that Enter in a field does nothing. Closing one only hides it; its fields
// keep their texts.
#pragma once

#include <QRect>
#include <QWidget>

class QLineEdit;
class QPushButton;

class TDialogForm : public QWidget {
  Q_OBJECT

 public:
  TDialogForm(QWidget* owner, const char* name, const QString& caption);

 protected:
  QLineEdit* NewEdit(const char* name, const QRect& place);
  QPushButton* NewButton(const QString& caption, const QRect& place);
};
