// The table session on its own, with no window: New, Open and Write with
// their questions, the file's lock against another program, a file changed
// on disk, Modified, and what each command tells the windows.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/RecordingView.h"
#include "tests/ScriptedPrompts.h"
#include "ui/TableSession.h"

namespace {

QByteArray SessionFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the session told, in order.
struct TSessionHeard {
  std::vector<std::string> Signals;
  std::vector<TTableChange> Changes;
  std::vector<bool> ModifiedFlags;
};

class TSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prompts.Unexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    previous = SetPrompts(&prompts);
    Modified = false;
    session.MakeTable(view);
    QObject::connect(&session, &TTableSession::CommandStarts, [this] { heard.Signals.push_back("starts"); });
    QObject::connect(&session, &TTableSession::TableChanged, [this](const TTableChange& c) {
      heard.Signals.push_back("table");
      heard.Changes.push_back(c);
    });
    QObject::connect(&session, &TTableSession::Probed, [this](const TTableChange&) { heard.Signals.push_back("probed"); });
    QObject::connect(&session, &TTableSession::FileChanged,
                     [this](const QString& f) { heard.Signals.push_back("file " + f.toStdString()); });
    QObject::connect(&session, &TTableSession::ModifiedChanged, [this](bool m) {
      heard.Signals.push_back("modified");
      heard.ModifiedFlags.push_back(m);
    });
    QObject::connect(&session, &TTableSession::FileWritten,
                     [this](const QString& f) { heard.Signals.push_back("written " + f.toStdString()); });
  }

  void TearDown() override {
    session.FreeTable();
    SetPrompts(previous);
    EXPECT_TRUE(prompts.SaveChangesAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.ReplaceAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.ReplaceChangedAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.RetryBusyAnswers.empty()) << "answers left unused";
    EXPECT_TRUE(prompts.FileNames.empty()) << "file names left unused";
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  // A table file holding the keys, written by the core itself.
  QString WriteTableFile(const QString& name, std::initializer_list<const char*> keys) {
    TNullView none;
    THTable t(none, LinearC1, LinearC2);
    for (const char* k : keys) t.Insert(Rec(k, "i"));
    const QString path = Path(name);
    t.SaveToFile(NativePath(path));
    return path;
  }
  static QByteArray ReadFile(const QString& path) { return SessionFileBytes(path); }
  static bool FileHolds(const QString& path, const char* key) {
    TNullView none;
    THTable t(none, LinearC1, LinearC2);
    try {
      t.LoadFromFile(NativePath(path));
    } catch (const EInOutError&) {
      return false;
    }
    return t.IndexOf(Str255::From(key)) >= 0;
  }
  bool Holds(const char* key) const { return session.Table()->IndexOf(Str255::From(key)) >= 0; }

  // An add as the add dialog makes it.
  bool Add(const char* key) {
    const THRecord r = Rec(key, "x");
    session.BeginRecordCommand(TProbeOp::Add, r.Key);
    TProbeTrace trace;
    const bool stored = session.Table()->Insert(r, &trace);
    session.RecordCommandDone(TProbeOp::Add, r.Key, trace, stored);
    return stored;
  }
  // A find or delete as their dialogs make them.
  bool Look(TProbeOp op, const char* key, bool begin = true) {
    const Str255 k = Str255::From(key);
    if (begin) session.BeginRecordCommand(op, k);
    TProbeTrace trace;
    const bool ok = op == TProbeOp::Delete ? session.Table()->Delete(k, &trace)
                                           : session.Table()->IndexOf(k, &trace) >= 0;
    session.RecordCommandDone(op, k, trace, ok);
    return ok;
  }

  void Choose(const QString& path) { prompts.FileNames.push_back(path); }
  std::size_t Asked(TPromptCall::TKind kind) const { return prompts.Of(kind).size(); }

  TRecordingView view;
  TTableSession session;
  TScriptedPrompts prompts;
  TPrompts* previous = nullptr;
  TSessionHeard heard;
  QTemporaryDir dir;
};

TEST_F(TSessionTest, TheProgramsNamesPointAtTheSessionsTable) {
  EXPECT_EQ(HTable, session.Table());
  ASSERT_NE(HTable, nullptr);
  EXPECT_EQ(&HTable->Grid, &view);
  EXPECT_EQ(HTable->C1, LinearC1);
  EXPECT_EQ(HTable->C2, LinearC2);
  EXPECT_EQ(&session.Random(), &RandomGen);
  session.SetModified(true);
  EXPECT_TRUE(Modified);
  session.FreeTable();
  EXPECT_EQ(HTable, nullptr);
  // With no table, the commands do nothing and say nothing.
  EXPECT_FALSE(session.New(nullptr));
  EXPECT_FALSE(session.Write(Path("t.dat"), false, nullptr));
  EXPECT_FALSE(QFile::exists(Path("t.dat")));
}

TEST_F(TSessionTest, ModifiedFollowsEachCommandAndIsToldOnlyWhenItChanges) {
  struct TStep {
    const char* What;
    std::function<void()> Do;
    bool Modified;
  };
  const QString file = Path("t.dat");
  Add("abc");
  session.SetModified(false);
  const std::vector<TStep> steps{
      {"a find", [&] { Look(TProbeOp::Find, "abc"); }, false},
      {"a failed delete", [&] { Look(TProbeOp::Delete, "none"); }, false},
      {"clear", [&] { session.Clear(); }, false},
      {"an add", [&] { Add("abc"); }, true},
      {"a save", [&] { Choose(file); session.SaveAs(nullptr); }, false},
      {"an edit", [&] { session.Table()->SetInfo(3, "i"); session.RowEdited(3); }, true},
      {"open", [&] { prompts.SaveChangesAnswers.push_back(TAnswer::No); Choose(file); session.Open(nullptr); }, false},
      {"a delete", [&] { Look(TProbeOp::Delete, "abc"); }, true},
      {"new", [&] { prompts.SaveChangesAnswers.push_back(TAnswer::No); session.New(nullptr); }, false},
      {"a fill of nothing",
       [&] {
         TFillResult none;
         none.Status = TFillStatus::NoRoom;
         session.FillDone(none);
       },
       false},
      {"a fill", [&] { session.FillDone(RandomFill(*session.Table(), 3, session.Random())); }, true},
  };
  bool was = Modified;
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    heard = {};
    s.Do();
    EXPECT_EQ(session.IsModified(), s.Modified);
    EXPECT_EQ(Modified, s.Modified);
    // Told once when it changes, and not at all when it stays.
    EXPECT_EQ(heard.ModifiedFlags, was == s.Modified ? std::vector<bool>{} : std::vector<bool>{s.Modified});
    was = s.Modified;
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TSessionTest, ARecordCommandIsToldWithItsTraceAndTheStepsTakenBeforeIt) {
  // Three keys of home 7 (abc, then two more found by the core's Hash1).
  std::vector<std::string> at7{"abc"};
  for (char a = 'a'; at7.size() < 3 && a <= 'z'; ++a)
    for (char b = 'a'; at7.size() < 3 && b <= 'z'; ++b) {
      const std::string k{a, b};
      if (THTable::Hash1(Str255::From(k)) == 7) at7.push_back(k);
    }
  ASSERT_EQ(at7.size(), 3u);
  ASSERT_TRUE(Add(at7[0].c_str()));
  heard = {};
  ASSERT_TRUE(Add(at7[1].c_str()));
  // Before anything, whatever plays ends; the change comes before its paths.
  EXPECT_EQ(heard.Signals, (std::vector<std::string>{"starts", "table", "probed"}));
  ASSERT_EQ(heard.Changes.size(), 1u);
  const TTableChange& add = heard.Changes[0];
  EXPECT_EQ(add.Kind, TTableChange::Record);
  EXPECT_EQ(add.Op, TProbeOp::Add);
  EXPECT_EQ(add.Key.View(), at7[1]);
  EXPECT_EQ(add.Trace, (TProbeTrace{7, 8}));
  EXPECT_TRUE(add.Ok);
  // The steps are the add's: slot 8 was free before it, full now.
  ASSERT_TRUE(add.Steps);
  EXPECT_EQ(add.Steps->Trace(), (TProbeTrace{7, 8}));
  EXPECT_EQ(add.Steps->Steps.back().State, ssFree);
  EXPECT_EQ(add.Steps->Outcome, TProbeOutcome::Stored);

  // A failed search ends at a free slot, and says so, begun or not.
  for (const bool begun : {true, false}) {
    SCOPED_TRACE(begun ? "begun" : "not begun");
    heard = {};
    EXPECT_FALSE(Look(TProbeOp::Find, at7[2].c_str(), begun));
    ASSERT_EQ(heard.Changes.size(), 1u);
    const TTableChange& miss = heard.Changes[0];
    EXPECT_EQ(miss.Trace, (TProbeTrace{7, 8, 9}));
    ASSERT_TRUE(miss.Steps);
    EXPECT_TRUE(miss.EndFree());
    EXPECT_EQ(miss.Steps->Outcome, TProbeOutcome::AbsentFree);
  }

  // A delete not begun has no steps to tell: the table changed under them.
  heard = {};
  EXPECT_TRUE(Look(TProbeOp::Delete, at7[0].c_str(), false));
  ASSERT_EQ(heard.Changes.size(), 1u);
  EXPECT_FALSE(heard.Changes[0].Steps);
  EXPECT_FALSE(heard.Changes[0].EndFree());

  // Steps begun for another key are not this call's.
  session.BeginRecordCommand(TProbeOp::Add, Str255::From("other"));
  const THRecord r = Rec(at7[2], "x");
  TProbeTrace trace;
  ASSERT_TRUE(session.Table()->Insert(r, &trace));
  heard = {};
  session.RecordCommandDone(TProbeOp::Add, r.Key, trace, true);
  ASSERT_EQ(heard.Changes.size(), 1u);
  EXPECT_FALSE(heard.Changes[0].Steps);
}

TEST_F(TSessionTest, EditsClearsAndFillsAreToldTheirOwnWay) {
  session.Table()->SetInfo(5, "new");
  session.RowEdited(5);
  session.Clear();
  // Clear empties the table and the grid with it.
  EXPECT_EQ(view.Cells[5][1], "");
  const TFillResult fill = RandomFill(*session.Table(), 4, session.Random());
  session.FillDone(fill);
  EXPECT_EQ(heard.Signals, (std::vector<std::string>{"modified", "table", "table", "table", "probed"}));
  ASSERT_EQ(heard.Changes.size(), 3u);
  EXPECT_EQ(heard.Changes[0].Kind, TTableChange::Edit);
  EXPECT_EQ(heard.Changes[0].Row, 5);
  EXPECT_EQ(heard.Changes[1].Kind, TTableChange::Clear);
  EXPECT_EQ(heard.Changes[2].Kind, TTableChange::Fill);
  ASSERT_TRUE(heard.Changes[2].Filled);
  EXPECT_EQ(heard.Changes[2].Filled->Inserted.size(), 4u);
}

TEST_F(TSessionTest, NewAsksAboutUnsavedChangesAndCancelKeepsEverything) {
  const QString mine = WriteTableFile("mine.dat", {"old"});
  Choose(mine);
  ASSERT_TRUE(session.Open(nullptr));
  Add("abc");
  heard = {};

  prompts.SaveChangesAnswers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(session.New(nullptr));
  EXPECT_TRUE(Holds("abc"));
  EXPECT_TRUE(session.IsModified());
  EXPECT_EQ(session.FileName(), mine);
  EXPECT_TRUE(heard.Signals.empty());

  // Yes: saved to the current file first, then a new table with no file.
  prompts.SaveChangesAnswers.push_back(TAnswer::Yes);
  EXPECT_TRUE(session.New(nullptr));
  EXPECT_TRUE(FileHolds(mine, "abc"));
  EXPECT_FALSE(Holds("abc"));
  EXPECT_FALSE(session.IsModified());
  EXPECT_EQ(session.FileName(), "");
  EXPECT_EQ(heard.Signals, (std::vector<std::string>{"modified", "written " + mine.toStdString(),
                                                     "file ", "table"}));
  EXPECT_EQ(heard.Changes.back().Kind, TTableChange::New);
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(view.Cells[static_cast<std::size_t>(r)][2], "free");
  EXPECT_EQ(Asked(TPromptCall::SaveChanges), 2u);
}

TEST_F(TSessionTest, OpenReadsTheFileUnderItsLockAndMakesItCurrent) {
  const QString path = WriteTableFile("t.dat", {"first"});
  Add("abc");
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  Choose(path);
  heard = {};
  ASSERT_TRUE(session.Open(nullptr));
  EXPECT_TRUE(Holds("first"));
  EXPECT_FALSE(Holds("abc"));
  EXPECT_EQ(session.FileName(), path);
  EXPECT_FALSE(session.IsModified());
  EXPECT_EQ(heard.Changes.back().Kind, TTableChange::Open);
  // The dialog started on no file, and the next starts on this one.
  const auto dialogs = prompts.Of(TPromptCall::FileDialog);
  EXPECT_EQ(dialogs.back().Dialog.FileName, "");
  EXPECT_EQ(dialogs.back().Dialog.Title, "Открытие файла");
  prompts.FileNames.push_back(std::nullopt);
  EXPECT_FALSE(session.Open(nullptr));
  EXPECT_EQ(prompts.Of(TPromptCall::FileDialog).back().Dialog.FileName, path);

  // Another program holds the file while it rewrites it: the open asks, and
  // once it is retried after the other program, reads what that wrote, never
  // the file halfway.
  const QString theirs = WriteTableFile("theirs.dat", {"theirs"});
  const QString locked = Path("locked");
  QProcess other;
  other.start(QStringLiteral("flock"),
              {QStringLiteral("--exclusive"), path, QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("touch \"$1\"; sleep 0.3; cat \"$2\" > \"$3\""), QStringLiteral("sh"), locked,
               theirs, path});
  ASSERT_TRUE(other.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(locked); }, 10000)) << "the other program holds the lock";
  Choose(path);
  bool finished = false;
  prompts.WhileBusyAsked = [&] { finished = other.waitForFinished(); };
  prompts.RetryBusyAnswers.push_back(true);
  ASSERT_TRUE(session.Open(nullptr));
  EXPECT_EQ(Asked(TPromptCall::RetryBusy), 1u);
  EXPECT_TRUE(Holds("theirs"));
  EXPECT_FALSE(Holds("first"));
  ASSERT_TRUE(finished);
  EXPECT_EQ(other.exitCode(), 0);
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TSessionTest, AFileThatCannotBeOpenedLeavesTheTableAndTheCurrentFile) {
  const QString mine = WriteTableFile("mine.dat", {"mine"});
  Choose(mine);
  ASSERT_TRUE(session.Open(nullptr));
  Add("abc");
  QFile shortFile(Path("short.dat"));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  shortFile.write(QByteArray(1000, '\1'));
  shortFile.close();
  const auto before = session.Table()->Image();

  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  Choose(Path("short.dat"));
  EXPECT_FALSE(session.Open(nullptr));
  ASSERT_EQ(prompts.Messages().size(), 0);
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  EXPECT_EQ(prompts.Of(TPromptCall::Error)[0].Text, "Read beyond end of file.");
  EXPECT_EQ(session.Table()->Image(), before);
  EXPECT_TRUE(session.IsModified());
  EXPECT_EQ(session.FileName(), mine);

  // A missing name becomes current all the same, to be made by Save.
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  Choose(Path("none.dat"));
  EXPECT_FALSE(session.Open(nullptr));
  EXPECT_EQ(prompts.Messages(), QStringList{"Такого файла нет!"});
  EXPECT_EQ(session.FileName(), Path("none.dat"));
  EXPECT_TRUE(Holds("abc"));
  ASSERT_TRUE(session.Save(nullptr));
  EXPECT_TRUE(FileHolds(Path("none.dat"), "abc"));
}

// Another program's change to the file, made the ways one can be.
struct TSessionDiskChange {
  const char* Name;
  std::function<void(const QString& path, const QString& theirs)> Make;
  bool Changed;
};

void PrintTo(const TSessionDiskChange& c, std::ostream* os) { *os << c.Name; }

class TSessionChangedOnDisk : public TSessionTest, public ::testing::WithParamInterface<TSessionDiskChange> {};

TEST_P(TSessionChangedOnDisk, SaveAsksBeforeReplacingItAndWriteAsIsDoesNot) {
  const TSessionDiskChange& c = GetParam();
  const QString path = WriteTableFile("t.dat", {"mine"});
  const QString theirs = WriteTableFile("theirs.dat", {"theirs"});
  Choose(path);
  ASSERT_TRUE(session.Open(nullptr));
  Add("abc");
  // Another name was never read or written here: nothing to compare with.
  EXPECT_FALSE(session.ChangedOnDisk(theirs));
  c.Make(path, theirs);
  EXPECT_EQ(session.ChangedOnDisk(path), c.Changed);
  if (c.Changed) prompts.ReplaceChangedAnswers.push_back(false);
  const QByteArray before = ReadFile(path);
  EXPECT_EQ(session.Save(nullptr), !c.Changed);
  EXPECT_EQ(Asked(TPromptCall::ReplaceChanged), c.Changed ? 1u : 0u);
  EXPECT_EQ(FileHolds(path, "abc"), !c.Changed);
  if (c.Changed) {
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(session.IsModified());
    // Written without asking, the file is this session's again.
    ASSERT_TRUE(session.Write(path, false, nullptr));
    EXPECT_FALSE(session.ChangedOnDisk(path));
    EXPECT_TRUE(FileHolds(path, "abc"));
  }
  EXPECT_FALSE(session.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Session, TSessionChangedOnDisk,
    ::testing::Values(
        // Another file, of the same size, renamed over it.
        TSessionDiskChange{"Replaced",
                           [](const QString& path, const QString& theirs) {
                             ASSERT_TRUE(QFile::remove(path));
                             ASSERT_TRUE(QFile::rename(theirs, path));
                           },
                           true},
        TSessionDiskChange{"Touched",
                           [](const QString& path, const QString&) {
                             QFile f(path);
                             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                             f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                           QFileDevice::FileModificationTime);
                           },
                           true},
        TSessionDiskChange{"Deleted", [](const QString& path, const QString&) { QFile::remove(path); }, false},
        TSessionDiskChange{"None", [](const QString&, const QString&) {}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TSessionTest, ASaveOnABusyFileAsksAndOnRetrySeesWhatTheOtherWriterWrote) {
  const QString path = WriteTableFile("t.dat", {"mine"});
  const QString theirs = WriteTableFile("theirs.dat", {"theirs"});
  Choose(path);
  ASSERT_TRUE(session.Open(nullptr));
  Add("abc");
  // The command-line tool, say, holds the file while it rewrites it: the
  // look at the file comes after its write, under the lock, so the question
  // is asked and nothing of theirs is lost.
  const QString locked = Path("locked");
  QProcess other;
  other.start(QStringLiteral("flock"),
              {QStringLiteral("--exclusive"), path, QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("touch \"$1\"; sleep 0.3; cat \"$2\" > \"$3\""), QStringLiteral("sh"), locked,
               theirs, path});
  ASSERT_TRUE(other.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(locked); }, 10000)) << "the other program holds the lock";
  // The window does not wait for the lock: it asks, and the person tries
  // again once the other program is done.
  bool finished = false;
  prompts.WhileBusyAsked = [&] { finished = other.waitForFinished(); };
  prompts.RetryBusyAnswers.push_back(true);
  prompts.ReplaceChangedAnswers.push_back(false);
  EXPECT_FALSE(session.Save(nullptr));
  EXPECT_EQ(Asked(TPromptCall::RetryBusy), 1u);
  EXPECT_EQ(Asked(TPromptCall::ReplaceChanged), 1u);
  EXPECT_EQ(ReadFile(path), ReadFile(theirs));
  EXPECT_TRUE(session.IsModified());
  ASSERT_TRUE(finished);
  EXPECT_EQ(other.exitCode(), 0);
}

TEST_F(TSessionTest, AFailedWriteKeepsModifiedTheFileAndTheName) {
  Add("abc");
  // A read-only file is refused whole.
  const QString path = WriteTableFile("ro.dat", {"old"});
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray before = ReadFile(path);
  heard = {};
  EXPECT_FALSE(session.Write(path, false, nullptr));
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  EXPECT_EQ(prompts.Of(TPromptCall::Error)[0].Text, "File access denied.");
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(session.IsModified());
  EXPECT_TRUE(heard.Signals.empty());

  // Save as to a folder that is not there: nothing written, no name taken.
  Choose(Path("no/such/folder/t"));
  EXPECT_FALSE(session.SaveAs(nullptr));
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 2u);
  EXPECT_EQ(prompts.Of(TPromptCall::Error)[1].Text, "Invalid filename.");
  EXPECT_EQ(session.FileName(), "");
  EXPECT_TRUE(session.IsModified());
}

TEST_F(TSessionTest, SaveAsAddsTheExtensionAsksBeforeReplacingAndTakesTheName) {
  Add("abc");
  Choose(Path("table"));
  ASSERT_TRUE(session.SaveAs(nullptr));
  EXPECT_EQ(session.FileName(), Path("table.dat"));
  EXPECT_EQ(session.SaveDialog.FileName, Path("table"));
  EXPECT_TRUE(FileHolds(Path("table.dat"), "abc"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"table.dat"});

  Add("def");
  Choose(Path("table.dat"));
  prompts.ReplaceAnswers.push_back(false);
  EXPECT_FALSE(session.SaveAs(nullptr));
  EXPECT_FALSE(FileHolds(Path("table.dat"), "def"));
  EXPECT_TRUE(session.IsModified());
  ASSERT_EQ(prompts.Of(TPromptCall::Replace).size(), 1u);
  EXPECT_EQ(prompts.Of(TPromptCall::Replace)[0].Text, Path("table.dat"));
  // Save writes the current file again, with no question.
  ASSERT_TRUE(session.Save(nullptr));
  EXPECT_TRUE(FileHolds(Path("table.dat"), "def"));
  EXPECT_EQ(prompts.Of(TPromptCall::Replace).size(), 1u);
}

}  // namespace
