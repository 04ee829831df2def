// What the four record dialogs and the hash calculator share: a tool window
// of the main window (kept above it and transient for it, while the main
// window stays usable), the small font, and no default button, so that Enter
// in a field does nothing. Closing one, by its close box or by Esc, only
// hides it; its fields keep their texts.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class TDialogForm : public QWidget {
  Q_OBJECT

 public:
  // The window type of every dialog: a tool window stacks above its owner.
  static constexpr Qt::WindowType Kind = Qt::Tool;

  TDialogForm(QWidget* owner, const char* name, const QString& caption);

  // Shows the dialog, or brings it to the front when it is open already; the
  // keyboard focus goes to its first field either way.
  void Present();
  QLineEdit* FirstField() const { return first_; }

 protected:
  // The first field made is the one that takes the focus.
  QLineEdit* NewEdit(const char* name, const QRect& place);
  // A button that a click does not take the focus to: what is typed next
  // still goes to the field.
  QPushButton* NewButton(const QString& caption, const QRect& place);
  void SetFirstField(QLineEdit* edit) { first_ = edit; }
  // What the key field holds, told as it is typed and while the dialog
  // shows, for the main window's preview; typed(empty) when it hides.
  void ReportTyping(QLineEdit* edit, std::function<void(const QString&)> typed);
  // A command's answer in a message box, once the stepper has played its
  // path to the end (at once when nothing plays); over the dialog while it
  // is open, else over its owner.
  void TellWhenPlayed(const QString& text);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FocusFirstField();

  QLineEdit* first_ = nullptr;
  QLineEdit* typedEdit_ = nullptr;
  std::function<void(const QString&)> typed_;
};
