// The one way the windows ask and tell the user anything: every message box,
// question and file dialog passes through here, so that tests can answer by
// script what a person answers by hand.
#pragma once

#include <QString>
#include <optional>

#include "ui/FileDialog.h"

class QWidget;

enum class TAnswer { Yes, No, Cancel };

class TPrompts {
 public:
  virtual ~TPrompts() = default;

  // A plain message: no icon, one OK button, the application's title;
  // modal over owner.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // "Save the changes first?" with Yes, No and Cancel.
  virtual TAnswer AskSaveChanges() = 0;
  // Whether the existing file may be replaced.
  virtual bool AskReplace(QWidget* owner, const QString& fileName) = 0;
  // Whether the file, changed on disk since it was opened or last saved, may
  // be replaced all the same.
  virtual bool AskReplaceChanged(QWidget* owner, const QString& fileName) = 0;
  // The file is locked by another program (holder: its process id, 0 when
  // it cannot be found): true to try again, false to give up.
  virtual bool AskRetryBusy(QWidget* owner, const QString& fileName, long holder) = 0;
  // An input/output failure; text is complete, full stop included.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;
  // The About box, with no owner window.
  virtual void ShowAbout(const QString& caption, const QString& text) = 0;
  // Shows the dialog. True when a name was confirmed; it is then in
  // dialog.FileName, which is otherwise left alone.
  virtual bool Execute(QWidget* owner, TFileDialog& dialog) = 0;
  // A line of text, asked for with `label` over owner, at most maxLength
  // characters; none when cancelled.
  virtual std::optional<QString> AskText(QWidget* owner, const QString& label, int maxLength) = 0;
};

// The prompts in use: the Qt ones unless a test has put its own in place.
TPrompts& Prompts();
// Puts prompts in place (nullptr: the Qt ones again); returns the previous.
TPrompts* SetPrompts(TPrompts* prompts);
