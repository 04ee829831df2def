#include "QtPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

// A box centred on its screen once it has its final size, which a message
// box settles only as it is shown.
class TScreenCentredBox : public QMessageBox {
 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (const QScreen* s = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(s->availableGeometry().center());
      move(frame.topLeft());
    }
  }
};

// The title of plain boxes: the application's own name.
QString AppTitle() { return QGuiApplication::applicationDisplayName(); }

std::unique_ptr<QMessageBox> NewBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                    const QString& text) {
  std::unique_ptr<QMessageBox> box(owner ? new QMessageBox(owner) : new TScreenCentredBox);
  box->setIcon(icon);
  box->setWindowTitle(title);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  return box;
}

// One OK button that Enter and Esc both press.
std::unique_ptr<QMessageBox> OkBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
  auto box = NewBox(owner, icon, title, text);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text) {
  return OkBox(owner, QMessageBox::NoIcon, AppTitle(), text);
}

std::unique_ptr<QMessageBox> MakeSaveChangesBox() {
  // No owner, so that it is centred on the screen. The buttons share one role
  // so that every desktop keeps them in this order.
  auto box = NewBox(nullptr, QMessageBox::Information, QStringLiteral("Information"),
                    QStringLiteral("Файл изменен! Хотите сохранить?"));
  QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::ActionRole);
  QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::ActionRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
  yes->setObjectName(QStringLiteral("Yes"));
  no->setObjectName(QStringLiteral("No"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  box->setDefaultButton(yes);
  box->setEscapeButton(cancel);
  return box;
}

std::unique_ptr<QMessageBox> MakeReplaceBox(QWidget* owner, const QString& fileName) {
  auto box = NewBox(owner, QMessageBox::Question, AppTitle(),
                    QStringLiteral("Файл «%1» уже существует. Заменить его?")
                        .arg(QFileInfo(fileName).fileName()));
  QPushButton* yes = box->addButton(QStringLiteral("Да"), QMessageBox::ActionRole);
  QPushButton* no = box->addButton(QStringLiteral("Нет"), QMessageBox::ActionRole);
  yes->setObjectName(QStringLiteral("Yes"));
  no->setObjectName(QStringLiteral("No"));
  // Replacing loses the old file, so a hasty Enter keeps it.
  box->setDefaultButton(no);
  box->setEscapeButton(no);
  return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text) {
  return OkBox(owner, QMessageBox::Critical, AppTitle(), text);
}

std::unique_ptr<QMessageBox> MakeAboutBox(const QString& caption, const QString& text) {
  return OkBox(nullptr, QMessageBox::Information, caption, text);
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TFileDialog& dialog) {
  auto d = std::make_unique<QFileDialog>(owner, dialog.Title);
  d->setNameFilter(dialog.Filter);
  // Any name may be typed: a missing file is the caller's to report, and an
  // existing one the caller's to ask about.
  d->setFileMode(QFileDialog::AnyFile);
  if (dialog.Kind == TFileDialog::Save) {
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    d->setAcceptMode(QFileDialog::AcceptOpen);
  }
  if (!dialog.SelectedFilter.isEmpty()) d->selectNameFilter(dialog.SelectedFilter);
  if (!dialog.FileName.isEmpty()) {
    const QFileInfo start(dialog.FileName);
    d->setDirectory(start.absolutePath());
    d->selectFile(start.fileName());
  }
  return d;
}

namespace {

// Shows a box until it is answered, then gives the keyboard back to the
// window it was shown over: a window manager may pass it to another window
// of the program when the box goes.
void ExecOver(QWidget* owner, QMessageBox& box) {
  box.exec();
  if (owner && owner->isVisible()) owner->window()->activateWindow();
}

}  // namespace

TAnswer AnswerOf(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  if (!b) return TAnswer::Cancel;
  if (b->objectName() == QLatin1String("Yes")) return TAnswer::Yes;
  if (b->objectName() == QLatin1String("No")) return TAnswer::No;
  return TAnswer::Cancel;
}

bool ReplaceAllowed(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  return b && b->objectName() == QLatin1String("Yes");
}

void TQtPrompts::ShowMessage(QWidget* owner, const QString& text) {
  ExecOver(owner, *MakeMessageBox(owner, text));
}

TAnswer TQtPrompts::AskSaveChanges() {
  auto box = MakeSaveChangesBox();
  box->exec();
  return AnswerOf(*box);
}

bool TQtPrompts::AskReplace(QWidget* owner, const QString& fileName) {
  auto box = MakeReplaceBox(owner, fileName);
  ExecOver(owner, *box);
  return ReplaceAllowed(*box);
}

void TQtPrompts::ShowError(QWidget* owner, const QString& text) {
  ExecOver(owner, *MakeErrorBox(owner, text));
}

void TQtPrompts::ShowAbout(const QString& caption, const QString& text) {
  MakeAboutBox(caption, text)->exec();
}

bool TQtPrompts::Execute(QWidget* owner, TFileDialog& dialog) {
  auto d = MakeFileDialog(owner, dialog);
  if (d->exec() != QDialog::Accepted) return false;
  const QStringList files = d->selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return false;
  dialog.FileName = files.first();
  dialog.SelectedFilter = d->selectedNameFilter();
  return true;
}
