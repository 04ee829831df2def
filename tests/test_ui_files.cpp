// The file commands: New, Open, Save and Save as, the unsaved-changes
// question, the current file name and the ".dat" extension.
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>
#include <functional>

#include "tests/ui_support.h"
#include "ui/QtPrompts.h"

namespace {

// Helpers for the file-command tests. They queue answers and file names for the prompts object to
// hand out in order, and they check both the window's table (HTable) and the raw bytes of saved
// files.
class TFileCommands : public TUiTest {
 protected:
  // A table file holding one record, written by the core itself.
  QString WriteTableFile(const QString& name, const char* key, const char* info) {
    // A scratch grid of 3 columns and TableSize rows lets a separate THTable be built, so the file
    // is written by the core's SaveToFile without touching the window's table.
    TStringGrid scratch(3, TableSize);
    THTable t(scratch, 1, 0);
    t.Insert(THRecord{Str255::From(key), Str255::From(info)});
    const QString path = Path(name);
    t.SaveToFile(QFile::encodeName(path).toStdString());
    return path;
  }

  // True when the window's table finds the key, since IndexOf gives a negative index for a missing
  // key.
  static bool Holds(const char* key) { return HTable->IndexOf(Str255::From(key)) >= 0; }

  // The table file's slot n.
  static THSlot SlotOf(const QByteArray& file, int n) {
    // Copies sizeof(THSlot) bytes from offset n × sizeof(THSlot), reading the file as a bare array
    // of slots.
    THSlot s{};
    std::memcpy(&s, file.constData() + n * static_cast<int>(sizeof(THSlot)), sizeof s);
    return s;
  }
  static bool FileHolds(const QString& path, const char* key) {
    const QByteArray f = ReadFile(path);
    // A file of any length other than TableFileSize never holds the key; this also keeps SlotOf
    // from reading past the data.
    if (f.size() != static_cast<int>(TableFileSize)) return false;
    const Str255 k = Str255::From(key);
    // Only the slot at the key's first hash is read, and it counts only when it is full and holds
    // that key, so a deleted slot does not count.
    const THSlot s = SlotOf(f, THTable::Hash1(k));
    return s.State == ssFull && THTable::SameKey(s.Key, k);
  }

  void Answer(TAnswer a) { prompts.SaveChangesAnswers.push_back(a); }
  void Choose(const QString& path) { prompts.FileNames.push_back(path); }
  // A nullopt file name makes the next file dialog act as cancelled.
  void CancelDialog() { prompts.FileNames.push_back(std::nullopt); }

  // Plain files only, so a folder made inside the temp directory is not listed.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// Each step runs one command, then checks Modified and the current file name, and checks that the
// grid still shows the table. Steps build on earlier ones. The plain save reuses a.dat from the
// first save as, since choosing "a" writes a.dat. The last New needs no answer because save as has
// just cleared Modified.
TEST_F(TFileCommands, StateFollowsEachEvent) {
  struct TStep {
    const char* Event;
    std::function<void()> Do;
    bool Modified;
    QString FileName;
  };
  const QString a = Path("a.dat"), b = Path("b.dat");
  const std::vector<TStep> steps{
      {"add", [] { Add("abc", "x"); }, true, ""},
      {"save with no file: save as", [&] { Choose(Path("a")); FormMain->MSave->trigger(); }, false, a},
      {"edit", [] { FormMain->SGMain->setCurrentCell(7, 0); FormMain->N4->trigger();
                    // The edit step selects grid cell (7, 0), triggers N4, types "y" into FormEdit
                    // and confirms, which must mark the table modified.
                    Type(FormEdit->Edit1, "y"); Press(FormEdit->Button1); }, true, a},
      {"clear", [] { FormMain->N6->trigger(); }, true, a},
      {"save", [] { FormMain->MSave->trigger(); }, false, a},
      {"find", [] { FormMain->N5->trigger(); Type(FormFind->Edit1, "abc"); Press(FormFind->Button1); }, false, a},
      {"add again", [] { Add("abc", "x"); }, true, a},
      {"delete", [] { Delete("abc"); }, true, a},
      {"new, answer No", [&] { Answer(TAnswer::No); FormMain->MNew->trigger(); }, false, ""},
      {"open", [&] { Choose(a); FormMain->MOpen->trigger(); }, false, a},
      {"save as", [&] { Choose(Path("b")); FormMain->MSaveAs->trigger(); }, false, b},
      {"new, no question", [] { FormMain->MNew->trigger(); }, false, ""},
  };
  EXPECT_FALSE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), "");
  for (const TStep& s : steps) {
    s.Do();
    EXPECT_EQ(Modified, s.Modified) << s.Event;
    EXPECT_EQ(FormMain->CurrentFileName(), s.FileName) << s.Event;
    ExpectGridShowsTable();
  }
  // The whole sequence, including the failed-free saves and opens, shows no error prompt.
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TFileCommands, DialogsShowTheirTitlesFiltersAndStartNames) {
  Choose(Path("first"));
  FormMain->MSaveAs->trigger();
  Choose(Path("first"));
  prompts.ReplaceAnswers.push_back(true);
  FormMain->ToolButton2->click();
  CancelDialog();
  FormMain->ToolButton1->click();
  Choose(Path("missing.dat"));
  FormMain->MOpen->trigger();
  CancelDialog();
  FormMain->MOpen->trigger();

  const auto shown = prompts.Of(TPromptCall::FileDialog);
  // Five dialogs in order. First, save as from the menu. Second, save as from ToolButton2, which
  // needs a replace answer because first.dat now exists. Then three opens: a cancelled one from
  // ToolButton1, one of missing.dat, and a cancelled one from the menu.
  ASSERT_EQ(shown.size(), 5u);
  for (int i : {0, 1}) {
    EXPECT_EQ(shown[i].Dialog.Kind, TFileDialog::Save);
    EXPECT_EQ(shown[i].Dialog.Filter, "Файлы с даными (*.dat)");
    EXPECT_TRUE(shown[i].Dialog.Title.isEmpty());
    EXPECT_EQ(shown[i].Owner, FormMain);
  }
  // The save dialog starts on the name last chosen in it, as chosen.
  EXPECT_EQ(shown[0].Dialog.FileName, "");
  // The second save dialog starts on "first" as typed, without the .dat that the write added.
  EXPECT_EQ(shown[1].Dialog.FileName, Path("first"));
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(shown[i].Dialog.Kind, TFileDialog::Open);
    EXPECT_EQ(shown[i].Dialog.Filter, "Файлы с данными (*.dat)");
    EXPECT_EQ(shown[i].Dialog.Title, "Открытие файла");
  }
  // The open dialog starts on the current file name.
  EXPECT_EQ(shown[2].Dialog.FileName, Path("first.dat"));
  // Opening missing.dat made that name current, so the last open dialog starts on it.
  EXPECT_EQ(shown[4].Dialog.FileName, Path("missing.dat"));
}

TEST_F(TFileCommands, AfterANameInAMissingFolderTheDialogsStartInTheLastFolderThatExisted) {
  const QString gone = Path("no/such/folder");
  Add("abc", "x");
  Choose(Path("first"));
  FormMain->MSaveAs->trigger();
  Choose(gone + "/t");
  FormMain->MSaveAs->trigger();
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  CancelDialog();
  FormMain->MSaveAs->trigger();
  // Open: a missing file in a missing folder becomes current.
  Choose(Path("first.dat"));
  FormMain->MOpen->trigger();
  Choose(gone + "/x.dat");
  FormMain->MOpen->trigger();
  EXPECT_EQ(prompts.Messages(), QStringList{"Такого файла нет!"});
  CancelDialog();
  FormMain->MOpen->trigger();

  const auto shown = prompts.Of(TPromptCall::FileDialog);
  // Six dialogs: saves at 0 to 2 and opens at 3 to 5. The failed save as into the missing folder
  // reports one error and the failed open reports one message, yet both names still seed the next
  // dialog of their kind.
  ASSERT_EQ(shown.size(), 6u);
  const TFileDialog& save = shown[2].Dialog;
  EXPECT_EQ(save.FileName, gone + "/t");
  // The name points into folders that do not exist, so the dialog must start in the temp folder,
  // the deepest existing one on that path.
  EXPECT_EQ(StartFolder(save), dir.path());
  const TFileDialog& open = shown[5].Dialog;
  EXPECT_EQ(open.FileName, gone + "/x.dat");
  EXPECT_EQ(StartFolder(open), dir.path());
  // The dialog a person sees starts there, on the name typed.
  QWidget owner;
  // A real dialog built from the same description must show the temp folder and select x.dat
  // inside it.
  auto d = MakeFileDialog(&owner, open);
  EXPECT_EQ(d->directory().absolutePath(), dir.path());
  EXPECT_EQ(d->selectedFiles().value(0), Path("x.dat"));
}

TEST_F(TFileCommands, SaveAndSaveAsSayWhereTheTableWasWritten) {
  const auto line = [] { return FormMain->ProbeLabel->text(); };
  Add("abc", "x");
  Choose(Path("mine"));
  FormMain->MSaveAs->trigger();
  // The status line names the file and its folder; the tooltip gives the full path.
  EXPECT_EQ(line(), "Таблица записана в «mine.dat» (" + dir.path() + ")");
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(), "Таблица записана в файл " + Path("mine.dat"));
  Add("def", "y");
  ASSERT_TRUE(line().startsWith("Добавлен"));
  FormMain->ToolButton3->click();
  EXPECT_EQ(line(), "Таблица записана в «mine.dat» (" + dir.path() + ")");
  // A failed save claims nothing: its error says what happened.
  Add("ghi", "z");
  const QString before = line();
  // Pointing the session at a file in a missing folder makes the next Save fail with one error.
  FormMain->Session().SetFileName(Path("no/such/folder/t.dat"));
  FormMain->MSave->trigger();
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  EXPECT_EQ(line(), before);
  // Nor does a save that was not asked for.
  CancelDialog();
  FormMain->MSaveAs->trigger();
  EXPECT_EQ(line(), before);
}

TEST_F(TFileCommands, SaveAsAddsTheExtensionOnlyWhenMissing) {
  const std::vector<std::pair<QString, QString>> cases{
      {"table", "table.dat"},        {"table.dat", "table.dat"},   {"TABLE.DAT", "TABLE.DAT"},
      {"table.Dat", "table.Dat"},    {"table.txt", "table.txt.dat"}, {"a.dat.bak", "a.dat.bak.dat"},
      {"таблица", "таблица.dat"},
  };
  // ".dat" is added only when the name does not already end in it, in any letter case. So
  // "table.txt" becomes "table.txt.dat" and "a.dat.bak" becomes "a.dat.bak.dat", while "TABLE.DAT"
  // is kept.
  for (const auto& [chosen, written] : cases) {
    // Emptying the folder each time lets Files() see only this case's file and keeps the replace
    // question from coming up.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    Add("abc", "x");
    Choose(Path(chosen));
    FormMain->MSaveAs->trigger();
    EXPECT_EQ(Files(), QStringList{written}) << chosen.toStdString();
    EXPECT_TRUE(FileHolds(Path(written), "abc"));
    EXPECT_EQ(FormMain->CurrentFileName(), Path(written));
    // The save dialog remembers the name as chosen, without the extension, while the current file
    // is the name actually written.
    EXPECT_EQ(FormMain->Session().SaveDialog.FileName, Path(chosen));
    EXPECT_FALSE(Modified);
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Replace).empty());
}

TEST_F(TFileCommands, SaveAfterSaveAsWritesTheSameFileAgain) {
  Add("abc", "x");
  Choose(Path("table"));
  FormMain->MSaveAs->trigger();
  Add("def", "y");
  FormMain->ToolButton3->click();
  // Save reuses the current name table.dat, so no second file appears.
  EXPECT_EQ(Files(), QStringList{"table.dat"});
  EXPECT_TRUE(FileHolds(Path("table.dat"), "def"));
  EXPECT_FALSE(Modified);
}

TEST_F(TFileCommands, SaveAsAsksBeforeReplacingAFile) {
  const QString path = WriteTableFile("old.dat", "old", "o");
  const QByteArray before = ReadFile(path);
  Add("abc", "x");

  Choose(Path("old"));
  prompts.ReplaceAnswers.push_back(false);
  FormMain->MSaveAs->trigger();
  const auto asked = prompts.Of(TPromptCall::Replace);
  ASSERT_EQ(asked.size(), 1u);
  // The question names the full path with the added extension, and the window owns it.
  EXPECT_EQ(asked[0].Text, path);
  EXPECT_EQ(asked[0].Owner, FormMain);
  // After a No, the file's bytes, the Modified flag and the empty current name all stay as they
  // were.
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), "");

  Choose(path);
  prompts.ReplaceAnswers.push_back(true);
  FormMain->MSaveAs->trigger();
  EXPECT_TRUE(FileHolds(path, "abc"));
  EXPECT_FALSE(FileHolds(path, "old"));
  EXPECT_FALSE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), path);
}

// With no current file, Save opens a save dialog; cancelling it writes nothing.
TEST_F(TFileCommands, SaveRightAfterNewActsAsSaveAs) {
  CancelDialog();
  FormMain->MSave->trigger();
  ASSERT_EQ(prompts.Of(TPromptCall::FileDialog).size(), 1u);
  EXPECT_EQ(prompts.Of(TPromptCall::FileDialog)[0].Dialog.Kind, TFileDialog::Save);
  EXPECT_TRUE(Files().isEmpty());
}

// New and Open with unsaved changes: the question's answers.
struct TAskCase {
  const char* Name;
  TAnswer Answer;
  bool HasFile;            // a current file to save into
  // Matters only when the answer is Yes and there is no current file, since only then does a save
  // dialog appear.
  bool SaveDialogCancelled;
  bool GoesOn;             // the command is carried out
  // Whether mine.dat ends up holding the unsaved key "abc".
  bool Saved;
};

// Gives gtest the case's Name when it prints a parameter in failure messages.
void PrintTo(const TAskCase& c, std::ostream* os) { *os << c.Name; }

class TAskFirst : public TFileCommands, public ::testing::WithParamInterface<TAskCase> {
 protected:
  // With HasFile, the table is first saved as mine.dat, so a Yes saves there without a dialog.
  // Without it, a Yes shows a save dialog, which gets either a cancel or "mine" queued here. "abc"
  // is added last either way, so there are unsaved changes.
  void SetUpChanges(const TAskCase& c) {
    if (c.HasFile) {
      Add("base", "b");
      Choose(Path("mine"));
      FormMain->MSaveAs->trigger();
    }
    Add("abc", "x");
    ASSERT_TRUE(Modified);
    Answer(c.Answer);
    if (c.Answer == TAnswer::Yes && !c.HasFile) {
      if (c.SaveDialogCancelled)
        CancelDialog();
      else
        Choose(Path("mine"));
    }
  }
  void ExpectSaved(const TAskCase& c) {
    EXPECT_EQ(FileHolds(Path("mine.dat"), "abc"), c.Saved);
    // Exactly one unsaved-changes question is asked, whatever the answer.
    EXPECT_EQ(prompts.Of(TPromptCall::SaveChanges).size(), 1u);
  }
  void ExpectUnchanged() {
    EXPECT_TRUE(Holds("abc"));
    EXPECT_TRUE(Modified);
    ExpectGridShowsTable();
  }
};

TEST_P(TAskFirst, New) {
  const TAskCase& c = GetParam();
  SetUpChanges(c);
  const QString name = FormMain->CurrentFileName();
  FormMain->MNew->trigger();
  ExpectSaved(c);
  if (c.GoesOn) {
    // New leaves every row with an empty key and info and the state "free".
    for (int r = 0; r < TableSize; ++r) ASSERT_EQ(Row(r), (QStringList{"", "", "free"}));
    EXPECT_FALSE(Modified);
    EXPECT_EQ(FormMain->CurrentFileName(), "");
  } else {
    ExpectUnchanged();
    EXPECT_EQ(FormMain->CurrentFileName(), name);
  }
}

TEST_P(TAskFirst, Open) {
  const TAskCase& c = GetParam();
  const QString other = WriteTableFile("other.dat", "theirs", "t");
  SetUpChanges(c);
  const QString name = FormMain->CurrentFileName();
  // A file name is queued only when the command should go on; otherwise no open dialog may appear
  // at all.
  if (c.GoesOn) Choose(other);
  FormMain->MOpen->trigger();
  ExpectSaved(c);
  const auto dialogs = prompts.Of(TPromptCall::FileDialog);
  // Checking the last dialog's kind tells the open dialog apart from the save dialog that a Yes
  // may have shown.
  const bool openShown = !dialogs.empty() && dialogs.back().Dialog.Kind == TFileDialog::Open;
  EXPECT_EQ(openShown, c.GoesOn);
  if (c.GoesOn) {
    EXPECT_TRUE(Holds("theirs"));
    EXPECT_FALSE(Holds("abc"));
    EXPECT_FALSE(Modified);
    EXPECT_EQ(FormMain->CurrentFileName(), other);
    ExpectGridShowsTable();
  } else {
    ExpectUnchanged();
    EXPECT_EQ(FormMain->CurrentFileName(), name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileCommands, TAskFirst,
    ::testing::Values(TAskCase{"Cancel", TAnswer::Cancel, false, false, false, false},
                      TAskCase{"No", TAnswer::No, false, false, true, false},
                      TAskCase{"YesSaveDialogCancelled", TAnswer::Yes, false, true, false, false},
                      TAskCase{"YesSavedByName", TAnswer::Yes, false, false, true, true},
                      TAskCase{"YesSavedToCurrentFile", TAnswer::Yes, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Yes with a save that fails with "Invalid filename." abandons New: the table, Modified and the
// current name stay.
TEST_F(TFileCommands, YesWithAFailingSaveChangesNothing) {
  Add("abc", "x");
  FormMain->Session().SetFileName(Path("no/such/folder/t.dat"));
  Answer(TAnswer::Yes);
  FormMain->MNew->trigger();
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text, "Invalid filename.");
  EXPECT_TRUE(Holds("abc"));
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), Path("no/such/folder/t.dat"));
}

TEST_F(TFileCommands, OpenCancelledChangesNothing) {
  Add("abc", "x");
  Choose(Path("t"));
  FormMain->MSaveAs->trigger();
  CancelDialog();
  FormMain->MOpen->trigger();
  EXPECT_TRUE(Holds("abc"));
  EXPECT_FALSE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), Path("t.dat"));
}

// Opening makes theirs.dat current, so a following Save writes back into it, holding the old and
// new keys with no new file made.
TEST_F(TFileCommands, SaveRightAfterOpenWritesBackToTheOpenedFile) {
  const QString path = WriteTableFile("theirs.dat", "theirs", "t");
  Choose(path);
  FormMain->ToolButton1->click();
  ASSERT_TRUE(Holds("theirs"));
  Add("abc", "x");
  FormMain->MSave->trigger();
  EXPECT_TRUE(FileHolds(path, "abc"));
  EXPECT_TRUE(FileHolds(path, "theirs"));
  EXPECT_EQ(Files(), QStringList{"theirs.dat"});
}

// A missing file leaves the table as it was but makes the typed name current. Save then writes
// exactly "nothing" with no extension, unlike Save as.
TEST_F(TFileCommands, OpenOfAMissingFileMakesItsNameCurrent) {
  Add("abc", "x");
  Answer(TAnswer::No);
  Choose(Path("nothing"));
  FormMain->MOpen->trigger();
  EXPECT_EQ(prompts.Messages(), QStringList{"Такого файла нет!"});
  EXPECT_EQ(prompts.Of(TPromptCall::Message)[0].Owner, FormMain);
  EXPECT_TRUE(Holds("abc"));
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), Path("nothing"));
  // Save writes the table under that name, as typed.
  FormMain->MSave->trigger();
  EXPECT_EQ(Files(), QStringList{"nothing"});
  EXPECT_TRUE(FileHolds(Path("nothing"), "abc"));
  EXPECT_FALSE(Modified);
}

// A folder whose name ends in .dat gets the same message as a missing file.
TEST_F(TFileCommands, AFolderIsNoFileToOpen) {
  QDir(dir.path()).mkdir("folder.dat");
  Choose(Path("folder.dat"));
  FormMain->MOpen->trigger();
  EXPECT_EQ(prompts.Messages(), QStringList{"Такого файла нет!"});
}

TEST_F(TFileCommands, AFailedLoadKeepsTheTableTheGridAndTheCurrentFile) {
  Add("abc", "x");
  Choose(Path("mine"));
  FormMain->MSaveAs->trigger();
  Add("def", "y");
  const auto before = HTable->Image();

  QFile shortFile(Path("short.dat"));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  // 1000 bytes is too short for a table file, so loading it fails with "Read beyond end of file.".
  shortFile.write(QByteArray(1000, '\1'));
  shortFile.close();

  Answer(TAnswer::No);
  Choose(Path("short.dat"));
  FormMain->MOpen->trigger();
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text, "Read beyond end of file.");
  EXPECT_EQ(errors[0].Owner, FormMain);
  // The table's image, the grid, Modified and the current name all stay as before the failed open.
  EXPECT_EQ(HTable->Image(), before);
  ExpectGridShowsTable();
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), Path("mine.dat"));

  // So a later Save goes to the file that was current, not the broken one.
  FormMain->MSave->trigger();
  EXPECT_TRUE(FileHolds(Path("mine.dat"), "def"));
  // The broken file is left untouched at its 1000 bytes.
  EXPECT_EQ(ReadFile(Path("short.dat")).size(), 1000);
}

TEST_F(TFileCommands, AFailedSaveKeepsModifiedAndTheOldFile) {
  Add("abc", "x");
  Choose(Path("no/such/folder/t"));
  FormMain->MSaveAs->trigger();
  auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text, "Invalid filename.");
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), "");

  const QString path = WriteTableFile("locked.dat", "old", "o");
  // A read-only file makes Save fail with "File access denied." while keeping Modified and the
  // file's old bytes.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray before = ReadFile(path);
  FormMain->Session().SetFileName(path);
  FormMain->MSave->trigger();
  errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].Text, "File access denied.");
  EXPECT_TRUE(Modified);
  EXPECT_EQ(ReadFile(path), before);
}

// Another program's change to the open file, made the ways one can be.
struct TDiskChange {
  const char* Name;
  // The file does not exist when opened, so Open only makes its name current.
  bool MissingAtOpen;
  std::function<void(const QString& path)> Make;
  // False for deletion and for no change, where Save writes without asking.
  bool Asked;  // Save asks before replacing it
};

void PrintTo(const TDiskChange& c, std::ostream* os) { *os << c.Name; }

// Writes a fresh table holding only "theirs", as another program's save.
void SaveTheirs(const QString& path) {
  TStringGrid scratch(3, TableSize);
  THTable t(scratch, 1, 0);
  t.Insert(THRecord{Str255::From("theirs"), Str255::From("t")});
  t.SaveToFile(QFile::encodeName(path).toStdString());
}

class TChangedOnDisk : public TFileCommands, public ::testing::WithParamInterface<TDiskChange> {};

TEST_P(TChangedOnDisk, SaveAsksBeforeReplacingAnotherProgramsChange) {
  const TDiskChange& c = GetParam();
  // The No pass and the Yes pass use separate files in the same window.
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "Да" : "Нет");
    const QString name = answer ? "yes.dat" : "no.dat", path = Path(name);
    if (!c.MissingAtOpen) WriteTableFile(name, "mine", "m");
    // A No pass leaves the window modified, so the Yes pass's Open must first answer No to the
    // unsaved-changes question.
    if (Modified) Answer(TAnswer::No);
    Choose(path);
    FormMain->MOpen->trigger();
    // Clearing earlier calls lets the counts below cover only this Save.
    prompts.Calls.clear();
    Add("abc", "x");
    c.Make(path);
    const QByteArray theirs = ReadFile(path);
    // An answer is queued only for changes that must be noticed.
    if (c.Asked) prompts.ReplaceChangedAnswers.push_back(answer);
    FormMain->MSave->trigger();

    const auto asked = prompts.Of(TPromptCall::ReplaceChanged);
    ASSERT_EQ(asked.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
      EXPECT_EQ(asked[0].Text, path);
      EXPECT_EQ(asked[0].Owner, FormMain);
    }
    const bool saved = !c.Asked || answer;
    EXPECT_EQ(FileHolds(path, "abc"), saved);
    EXPECT_EQ(Modified, !saved);
    if (!saved) {
      EXPECT_EQ(ReadFile(path), theirs);
    }
    // After a save, the file's state on disk becomes the window's again, so a second Save must not
    // ask once more.
    if (saved) {
      // The file is the window's again: the next Save asks nothing.
      Add("def", "y");
      FormMain->MSave->trigger();
      EXPECT_TRUE(FileHolds(path, "def"));
      EXPECT_EQ(prompts.Of(TPromptCall::ReplaceChanged).size(), asked.size());
    }
    EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileCommands, TChangedOnDisk,
    ::testing::Values(
        TDiskChange{"Replaced", false, SaveTheirs, true},
        TDiskChange{"RewrittenInPlace", false,
                    [](const QString& path) {
                      // A second name makes a save rewrite the same file.
                      const std::string p = QFile::encodeName(path).toStdString();
                      // The extra link is removed afterwards, leaving one name on a file rewritten
                      // in place.
                      std::filesystem::create_hard_link(p, p + ".also");
                      SaveTheirs(path);
                      std::filesystem::remove(p + ".also");
                    },
                    true},
        TDiskChange{"Touched", false,
                    [](const QString& path) {
                      QFile f(path);
                      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                      // Only the modification time moves, an hour back, with the contents
                      // unchanged, and Save must still notice it. QFileDevice::setFileTime needs
                      // the file to be open.
                      f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime);
                    },
                    true},
        TDiskChange{"MadeWhereThereWasNone", true, SaveTheirs, true},
        TDiskChange{"Deleted", false, [](const QString& path) { QFile::remove(path); }, false},
        TDiskChange{"None", false, [](const QString&) {}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TFileCommands, OpenShowsWhatTheFileHolds) {
  // A deleted record and Cyrillic text, as a file holds them.
  TStringGrid scratch(3, TableSize);
  THTable t(scratch, 1, 0);
  t.Insert(THRecord{Str255::From("gone"), Str255::From("g")});
  t.Insert(THRecord{ToStr255("ключ"), Str255::From("\xE8\xED\xF4\xEE")});
  t.Delete(Str255::From("gone"));
  const QString path = Path("mixed.dat");
  t.SaveToFile(QFile::encodeName(path).toStdString());
  Choose(path);
  FormMain->MOpen->trigger();
  ExpectGridShowsTable();
  // A deleted record stays at its first-hash slot in the file and shows there with the state
  // "deleted".
  const int gone = THTable::Hash1(Str255::From("gone"));
  EXPECT_EQ(Row(gone), (QStringList{"gone", "g", "deleted"}));
  EXPECT_EQ(Row(THTable::Hash1(ToStr255("ключ"))), (QStringList{"ключ", "инфо", "full"}));
}

}  // namespace
