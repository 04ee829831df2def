// Prompts answered by script, for the window tests and the memory-check
// driver alike: every prompt is recorded, questions are answered from queues,
// and a question with no answer queued is reported through Unexpected and
// cancelled.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Prompts.h"

struct TPromptCall {
  enum TKind { Message, SaveChanges, Replace, ReplaceChanged, RetryBusy, Error, About, FileDialog, TextLine };
  TKind Kind;
  QWidget* Owner = nullptr;
  QString Caption;  // the About box's caption
  QString Text;     // a message's text; the file name asked about
  TFileDialog Dialog;  // a file dialog as it was shown
  long Holder = 0;     // the busy file's holder, as the question named it
};

class TScriptedPrompts : public TPrompts {
 public:
  std::vector<TPromptCall> Calls;
  std::deque<TAnswer> SaveChangesAnswers;
  std::deque<bool> ReplaceAnswers;
  std::deque<bool> ReplaceChangedAnswers;
  std::deque<bool> RetryBusyAnswers;  // true: try again
  // Run as a busy-file question is asked, before its answer: what the person
  // waited for meanwhile.
  std::function<void()> WhileBusyAsked;
  std::deque<std::optional<QString>> FileNames;  // nullopt: cancelled
  std::deque<QString> Filters;  // chosen with the names, while any are queued
  std::deque<std::optional<QString>> Texts;  // lines typed; nullopt: cancelled
  // Told of a question that had no answer queued.
  std::function<void(const std::string&)> Unexpected;

  void ShowMessage(QWidget* owner, const QString& text) override {
    Calls.push_back({TPromptCall::Message, owner, {}, text, {}});
  }
  TAnswer AskSaveChanges() override {
    Calls.push_back({TPromptCall::SaveChanges, nullptr, {}, {}, {}});
    return Take(SaveChangesAnswers, "unexpected save-changes question", TAnswer::Cancel);
  }
  bool AskReplace(QWidget* owner, const QString& fileName) override {
    Calls.push_back({TPromptCall::Replace, owner, {}, fileName, {}});
    return Take(ReplaceAnswers, "unexpected replace question for " + fileName.toStdString(), false);
  }
  bool AskReplaceChanged(QWidget* owner, const QString& fileName) override {
    Calls.push_back({TPromptCall::ReplaceChanged, owner, {}, fileName, {}});
    return Take(ReplaceChangedAnswers,
                "unexpected changed-on-disk question for " + fileName.toStdString(), false);
  }
  bool AskRetryBusy(QWidget* owner, const QString& fileName, long holder) override {
    TPromptCall call{TPromptCall::RetryBusy, owner, {}, fileName, {}};
    call.Holder = holder;
    Calls.push_back(call);
    if (WhileBusyAsked) WhileBusyAsked();
    return Take(RetryBusyAnswers, "unexpected busy-file question for " + fileName.toStdString(), false);
  }
  void ShowError(QWidget* owner, const QString& text) override {
    Calls.push_back({TPromptCall::Error, owner, {}, text, {}});
  }
  void ShowAbout(const QString& caption, const QString& text) override {
    Calls.push_back({TPromptCall::About, nullptr, caption, text, {}});
  }
  bool Execute(QWidget* owner, TFileDialog& dialog) override {
    Calls.push_back({TPromptCall::FileDialog, owner, {}, {}, dialog});
    const std::optional<QString> name =
        Take(FileNames, "unexpected file dialog", std::optional<QString>());
    if (!name) return false;
    dialog.FileName = *name;
    // As a real dialog, it was last in the folder of the name, when that is one.
    if (const QFileInfo folder(QFileInfo(*name).absolutePath()); folder.isDir())
      dialog.Folder = folder.absoluteFilePath();
    if (!Filters.empty()) {
      dialog.SelectedFilter = Filters.front();
      Filters.pop_front();
    }
    return true;
  }

  std::optional<QString> AskText(QWidget* owner, const QString& label, int) override {
    Calls.push_back({TPromptCall::TextLine, owner, {}, label, {}});
    return Take(Texts, "unexpected text question " + label.toStdString(), std::optional<QString>());
  }

  // The calls of one kind, in order.
  std::vector<TPromptCall> Of(TPromptCall::TKind kind) const {
    std::vector<TPromptCall> out;
    for (const TPromptCall& c : Calls)
      if (c.Kind == kind) out.push_back(c);
    return out;
  }
  QStringList Messages() const {
    QStringList out;
    for (const TPromptCall& c : Of(TPromptCall::Message)) out << c.Text;
    return out;
  }

 private:
  template <typename T>
  T Take(std::deque<T>& answers, const std::string& unexpected, T none) {
    if (answers.empty()) {
      if (Unexpected) Unexpected(unexpected);
      return none;
    }
    T a = answers.front();
    answers.pop_front();
    return a;
  }
};
