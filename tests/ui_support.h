// What the window tests share: prompts answered by script, and a fixture
// that makes the program's windows the way the program does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <optional>
#include <vector>

#include "Cp1251.h"
#include "Forms.h"
#include "KeyTyping.h"
#include "Prompts.h"
#include "StringGrid.h"
#include "TFormMain.h"
#include "UHash.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

// Failures show texts as text, not as UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TPromptCall {
  enum TKind { Message, SaveChanges, Replace, Error, About, FileDialog };
  TKind Kind;
  QWidget* Owner = nullptr;
  QString Caption;  // the About box's caption
  QString Text;     // a message's text; the file name asked about
  TFileDialog Dialog;  // a file dialog as it was shown
};

// Records every prompt and answers the questions from queues; a question
// with no answer queued fails the test and is cancelled.
class TScriptedPrompts : public TPrompts {
 public:
  std::vector<TPromptCall> Calls;
  std::deque<TAnswer> SaveChangesAnswers;
  std::deque<bool> ReplaceAnswers;
  std::deque<std::optional<QString>> FileNames;  // nullopt: cancelled
  std::deque<QString> Filters;  // chosen with the names, while any are queued

  void ShowMessage(QWidget* owner, const QString& text) override {
    Calls.push_back({TPromptCall::Message, owner, {}, text, {}});
  }
  TAnswer AskSaveChanges() override {
    Calls.push_back({TPromptCall::SaveChanges, nullptr, {}, {}, {}});
    if (SaveChangesAnswers.empty()) {
      ADD_FAILURE() << "unexpected save-changes question";
      return TAnswer::Cancel;
    }
    const TAnswer a = SaveChangesAnswers.front();
    SaveChangesAnswers.pop_front();
    return a;
  }
  bool AskReplace(QWidget* owner, const QString& fileName) override {
    Calls.push_back({TPromptCall::Replace, owner, {}, fileName, {}});
    if (ReplaceAnswers.empty()) {
      ADD_FAILURE() << "unexpected replace question for " << fileName.toStdString();
      return false;
    }
    const bool a = ReplaceAnswers.front();
    ReplaceAnswers.pop_front();
    return a;
  }
  void ShowError(QWidget* owner, const QString& text) override {
    Calls.push_back({TPromptCall::Error, owner, {}, text, {}});
  }
  void ShowAbout(const QString& caption, const QString& text) override {
    Calls.push_back({TPromptCall::About, nullptr, caption, text, {}});
  }
  bool Execute(QWidget* owner, TFileDialog& dialog) override {
    Calls.push_back({TPromptCall::FileDialog, owner, {}, {}, dialog});
    if (FileNames.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return false;
    }
    const std::optional<QString> name = FileNames.front();
    FileNames.pop_front();
    if (!name) return false;
    dialog.FileName = *name;
    if (!Filters.empty()) {
      dialog.SelectedFilter = Filters.front();
      Filters.pop_front();
    }
    return true;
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
};

class TUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetPrompts(&prompts);
    RandomGen.seed(20240601u);
    CreateForms();
    FormMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormMain));
  }

  void TearDown() override {
    DestroyForms();
    SetPrompts(nullptr);
    EXPECT_TRUE(prompts.SaveChangesAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.ReplaceAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.FileNames.empty()) << "file names left unused";
    EXPECT_TRUE(prompts.Filters.empty()) << "filters left unused";
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  // Makes the main window the active one, as shortcuts need.
  static void ActivateMain() {
    FormMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormMain));
  }

  // Types into a field the way a person does, one key at a time.
  static void Type(QLineEdit* edit, const QString& text) {
    TypeKeys(edit, text);
    ASSERT_EQ(edit->text(), text);
  }
  static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Adds a record through the menu and the add dialog.
  static void Add(const QString& key, const QString& info) {
    FormMain->N3->trigger();
    Type(FormAdd->Edit1, key);
    Type(FormAdd->Edit2, info);
    Press(FormAdd->Button1);
  }
  static void Delete(const QString& key) {
    FormMain->N7->trigger();
    Type(FormDel->Edit1, key);
    Press(FormDel->Button1);
  }
  static void Find(const QString& key) {
    FormMain->N5->trigger();
    Type(FormFind->Edit1, key);
    Press(FormFind->Button1);
  }

  static QStringList Row(int r) {
    return {FormMain->SGMain->Cell(0, r), FormMain->SGMain->Cell(1, r), FormMain->SGMain->Cell(2, r)};
  }
  static const THSlot& Slot(int r) { return HTable->Slots[static_cast<std::size_t>(r)]; }

  // Every grid row shows its slot: key, info and state word.
  static void ExpectGridShowsTable() {
    for (int r = 0; r < TableSize; ++r) {
      const THSlot& s = Slot(r);
      ASSERT_EQ(Row(r), (QStringList{FromCp1251(s.Key.View()), FromCp1251(s.Info.View()),
                                     QString::fromLatin1(StateText(s.State))}))
          << "row " << r;
    }
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  TScriptedPrompts prompts;
  QTemporaryDir dir;
};
