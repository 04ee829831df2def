// The prompts as Qt message boxes and file dialogs.
#pragma once

#include <QMessageBox>
#include <memory>

#include "ui/Prompts.h"

class QFileDialog;

class TQtPrompts : public TPrompts {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  TAnswer AskSaveChanges() override;
  bool AskReplace(QWidget* owner, const QString& fileName) override;
  bool AskReplaceChanged(QWidget* owner, const QString& fileName) override;
  bool AskRetryBusy(QWidget* owner, const QString& fileName, long holder) override;
  void ShowError(QWidget* owner, const QString& text) override;
  void ShowAbout(const QString& caption, const QString& text) override;
  bool Execute(QWidget* owner, TFileDialog& dialog) override;
  std::optional<QString> AskText(QWidget* owner, const QString& label, int maxLength) override;
};

// The boxes the prompts show, built apart from showing them so that their
// look can be checked without a person to close them.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text);
std::unique_ptr<QMessageBox> MakeSaveChangesBox();
std::unique_ptr<QMessageBox> MakeReplaceBox(QWidget* owner, const QString& fileName);
std::unique_ptr<QMessageBox> MakeReplaceChangedBox(QWidget* owner, const QString& fileName);
std::unique_ptr<QMessageBox> MakeRetryBusyBox(QWidget* owner, const QString& fileName, long holder);
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text);
std::unique_ptr<QMessageBox> MakeAboutBox(const QString& caption, const QString& text);
// A file dialog on the dialog's filters and then every file, in the folder
// StartFolder gives, with sizes, dates and types as the program's locale
// writes them.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TFileDialog& dialog);
// Where a file dialog starts: the folder of its file name when that exists,
// else the last folder it was in when that still exists, else the working
// folder.
QString StartFolder(const TFileDialog& dialog);
// The filter offered after a dialog's own ones.
extern const QString AllFilesFilter;

// The width a window needs for its caption to show whole in a title bar.
int CaptionWidth(const QString& caption);

// The answer a closed save-changes box gave.
TAnswer AnswerOf(const QMessageBox& box);
// Whether a closed replace box (either kind) allowed the replacement.
bool ReplaceAllowed(const QMessageBox& box);
// Whether a closed busy-file box asked to try again.
bool RetryChosen(const QMessageBox& box);
