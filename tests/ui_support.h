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

#include "hash/UHash.h"
#include "tests/KeyTyping.h"
#include "tests/ScriptedPrompts.h"
#include "text/Cp1251.h"
#include "ui/ElidedLabel.h"
#include "ui/Forms.h"
#include "ui/StringGrid.h"
#include "ui/TFormMain.h"
#include "ui/TableSession.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

// Failures show texts as text, not as UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A caption as a person reads it: without the '&' that underlines its
// mnemonic letter.
inline QString ShownText(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }
// The letter a caption underlines, in lower case; a null character for none.
inline QChar MnemonicOf(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

// The n-th short lowercase key (by length, then alphabet) whose home slot
// is h; 'abc' is the home of slot 7.
inline QString KeyHomedAt(int h, int n = 0) {
  const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  for (int len = 1; len <= 3; ++len) {
    int total = 1;
    for (int k = 0; k < len; ++k) total *= 26;
    for (int code = 0; code < total; ++code) {
      QString key;
      for (int k = 0, c = code; k < len; ++k, c /= 26) key.prepend(letters[c % 26]);
      if (THTable::Hash1(ToStr255(key)) == h && n-- == 0) return key;
    }
  }
  ADD_FAILURE() << "no key homed at " << h;
  return {};
}

// The main window's status lines: what the last command did, how full the
// table is, and the current file.
inline QString ProbeText() { return FormMain->ProbeLabel->text(); }
inline QString StatsText() { return FormMain->StatsLabel->text(); }
inline QString FileText() { return FormMain->FileLabel->text(); }

class TUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prompts.Unexpected = [](const std::string& what) { ADD_FAILURE() << what; };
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
    EXPECT_TRUE(prompts.ReplaceChangedAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.RetryBusyAnswers.empty()) << "answers left unused";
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
