// The session against a file another program holds locked: the window's
// thread never waits for the lock; the user is asked whether to try again,
// and giving up writes nothing and changes nothing.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "tests/LockHolder.h"
#include "tests/RecordingView.h"
#include "tests/ScriptedPrompts.h"
#include "ui/QtPrompts.h"
#include "ui/StatusTexts.h"
#include "ui/TableSession.h"

namespace {

// Fixture for a session whose file TLockHolder keeps locked; each test scripts the retry answers,
// then checks what was asked, what reached the disk and which notes the session emitted.
class TBusyFile : public ::testing::Test {
 protected:
  // Order matters: Unexpected turns any unscripted prompt into a failure, SetPrompts installs the
  // script and hands back the previous prompts for TearDown, Modified is cleared so no earlier
  // test leaks in, and Note is captured as text and tooltip pairs.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prompts.Unexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    previous = SetPrompts(&prompts);
    Modified = false;
    session.MakeTable(view);
    QObject::connect(&session, &TTableSession::Note,
                     [this](const QString& text, const QString& tip) {
                       notes.push_back(text);
                       tips.push_back(tip);
                     });
  }
  // The table is freed before the old prompts come back; leftover answers or file names fail the
  // test, so a question asked fewer times than scripted is caught too.
  void TearDown() override {
    session.FreeTable();
    SetPrompts(previous);
    EXPECT_TRUE(prompts.RetryBusyAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.FileNames.empty()) << "file names left unused";
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  // Builds the file through a separate table with a null view, so the session's own table and view
  // stay untouched; the one record is keyed by key.
  QString WriteTableFile(const QString& name, const char* key) {
    TNullView none;
    THTable t(none, LinearC1, LinearC2);
    t.Insert(Rec(key, "i"));
    const QString path = Path(name);
    t.SaveToFile(NativePath(path));
    return path;
  }
  // A file that cannot be opened reads as empty instead of failing here.
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Goes through BeginRecordCommand and RecordCommandDone around the insert, as a user command
  // would, so the session counts the record as an unsaved change.
  void Add(const char* key) {
    const THRecord r = Rec(key, "x");
    session.BeginRecordCommand(TProbeOp::Add, r.Key);
    TProbeTrace trace;
    const bool stored = session.Table()->Insert(r, &trace);
    session.RecordCommandDone(TProbeOp::Add, r.Key, trace, stored);
  }
  // Only the retry questions, in the order they were asked.
  std::vector<TPromptCall> Asked() const { return prompts.Of(TPromptCall::RetryBusy); }

  TRecordingView view;
  TTableSession session;
  TScriptedPrompts prompts;
  TPrompts* previous = nullptr;
  std::vector<QString> notes;
  std::vector<QString> tips;
  QTemporaryDir dir;
};

TEST_F(TBusyFile, SaveAsksNamingTheHolderAndCancelWritesNothing) {
  const QString path = WriteTableFile("t.dat", "theirs");
  const QByteArray before = ReadFile(path);
  session.SetFileName(path);
  Add("mine");
  TLockHolder holder(NativePath(path), LOCK_SH);
  ASSERT_TRUE(holder.Held());
  // The first retry still meets the shared lock, the second answer gives up; both must be consumed
  // or TearDown fails.
  prompts.RetryBusyAnswers = {true, false};  // still busy the second time
  EXPECT_FALSE(session.Save(nullptr));
  ASSERT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Asked()[0].Text, path);
  EXPECT_EQ(Asked()[0].Holder, holder.Pid());
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(session.IsModified());
  EXPECT_EQ(session.FileName(), path);
  ASSERT_EQ(notes.size(), 1u);
  // The true argument picks the line used when saving fails.
  EXPECT_EQ(notes[0], BusyFileLine(path, holder.Pid(), true));
  EXPECT_TRUE(notes[0].contains(QString::number(holder.Pid()))) << notes[0].toStdString();
  // A narrow window cuts the line: the tip has it whole, and the whole path.
  EXPECT_TRUE(tips[0].startsWith(notes[0]));
  EXPECT_TRUE(tips[0].contains(path));
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

// WhileBusyAsked drops the lock while the question is open, so the one retry finds the file free:
// no note is left, the change counts as saved, and a fresh table loaded from disk holds the key.
TEST_F(TBusyFile, RetryAfterTheHolderLetGoSaves) {
  const QString path = WriteTableFile("t.dat", "theirs");
  session.SetFileName(path);
  Add("mine");
  TLockHolder holder(NativePath(path), LOCK_EX);
  ASSERT_TRUE(holder.Held());
  // The person waits for the other program, then tries again.
  prompts.WhileBusyAsked = [&] { holder.Release(); };
  prompts.RetryBusyAnswers = {true};
  ASSERT_TRUE(session.Write(path, false, nullptr));
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_FALSE(session.IsModified());
  EXPECT_TRUE(notes.empty());
  TNullView none;
  THTable saved(none, LinearC1, LinearC2);
  saved.LoadFromFile(NativePath(path));
  EXPECT_GE(saved.IndexOf(Str255::From("mine")), 0);
}

TEST_F(TBusyFile, OpenAsksAndCancelKeepsTheTableAndTheCurrentFile) {
  const QString mine = WriteTableFile("mine.dat", "mine");
  const QString busy = WriteTableFile("busy.dat", "theirs");
  session.SetFileName(mine);
  Add("typed");
  TLockHolder holder(NativePath(busy), LOCK_EX);
  ASSERT_TRUE(holder.Held());
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  prompts.FileNames.push_back(busy);
  // Declining the retry must leave the file name, the unsaved change and the typed record as they
  // were, with nothing from the busy file loaded.
  prompts.RetryBusyAnswers = {false};
  EXPECT_FALSE(session.Open(nullptr));
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0].Holder, holder.Pid());
  EXPECT_EQ(session.FileName(), mine);
  EXPECT_TRUE(session.IsModified());
  EXPECT_GE(session.Table()->IndexOf(Str255::From("typed")), 0);
  EXPECT_LT(session.Table()->IndexOf(Str255::From("theirs")), 0);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], BusyFileLine(busy, holder.Pid(), false));

  // Once it is free, the same open goes through without a question.
  holder.Release();
  // The same script without a retry answer: the count of questions stays at one, so none was
  // asked.
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  prompts.FileNames.push_back(busy);
  ASSERT_TRUE(session.Open(nullptr));
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_GE(session.Table()->IndexOf(Str255::From("theirs")), 0);
}

// Only the base name is shown; the PID part appears only for a nonzero PID, and the flag picks the
// save or the open wording.
TEST(BusyFileTexts, NameTheFileAndTheHolderWhereKnown) {
  EXPECT_EQ(BusyFileQuestion("/tmp/x/t.dat", 1234), "Файл «t.dat» занят другой программой (PID 1234). Повторить?");
  EXPECT_EQ(BusyFileQuestion("t.dat", 0), "Файл «t.dat» занят другой программой. Повторить?");
  EXPECT_EQ(BusyFileLine("/tmp/x/t.dat", 1234, true),
            "Таблица не сохранена: файл «t.dat» занят другой программой (PID 1234)");
  EXPECT_EQ(BusyFileLine("t.dat", 0, false), "Таблица не открыта: файл «t.dat» занят другой программой");
}

// The box belongs to its owner and lists Retry before Cancel with Retry as default, so Esc gives
// up and Return retries.
TEST(BusyFileTexts, TheQuestionOffersRetryFirstAndEscGivesUp) {
  QWidget owner;
  auto box = MakeRetryBusyBox(&owner, "/tmp/x/t.dat", 77);
  EXPECT_EQ(box->parentWidget(), &owner);
  EXPECT_EQ(box->text(), BusyFileQuestion("/tmp/x/t.dat", 77));
  QStringList captions;
  for (QAbstractButton* b : box->buttons()) captions << b->text();
  EXPECT_EQ(captions, (QStringList{"Повторить", "Отмена"}));
  EXPECT_EQ(box->defaultButton()->text(), "Повторить");
  box->show();
  QTest::keyClick(box.get(), Qt::Key_Escape);
  EXPECT_FALSE(RetryChosen(*box));

  auto again = MakeRetryBusyBox(&owner, "t.dat", 0);
  again->show();
  QTest::keyClick(again.get(), Qt::Key_Return);
  EXPECT_TRUE(RetryChosen(*again));
}

}  // namespace
