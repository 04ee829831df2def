// Undo and redo in the main window: each kind of change taken back and made
// again slot for slot, Modified following the state the last save marked,
// the file never touched, and the items naming their commands.
#include <QSpinBox>
#include <cstring>
#include <functional>

#include "tests/ui_support.h"
#include "ui/ProbePlayer.h"
#include "ui/TFormFill.h"

namespace {

using TSlots = std::array<THSlot, TableSize>;

bool SameSlots(const TSlots& a, const TSlots& b) { return std::memcmp(a.data(), b.data(), sizeof(TSlots)) == 0; }

std::vector<int> RowsDiffering(const TSlots& a, const TSlots& b) {
  std::vector<int> rows;
  for (int r = 0; r < TableSize; ++r)
    if (std::memcmp(&a[static_cast<std::size_t>(r)], &b[static_cast<std::size_t>(r)], sizeof(THSlot)) != 0)
      rows.push_back(r);
  return rows;
}

std::vector<int> MarkedRows() {
  std::vector<int> rows;
  for (int r = 0; r < TableSize; ++r)
    if (FormMain->SGMain->ProbeRole(r)) rows.push_back(r);
  return rows;
}

struct TUndoCase {
  const char* Name;
  std::function<void()> Command;  // through the window, as a person gives it
  QString Named;                  // the command's name in the items and the status bar
  bool Modifies;                  // whether the command itself sets Modified
};

class TUndoRedo : public TUiTest, public ::testing::WithParamInterface<TUndoCase> {
 public:
  // The record commands, for the cases.
  static void AddRecord(const QString& key) { Add(key, QStringLiteral("x")); }
  static void DeleteRecord(const QString& key) { Delete(key); }

 protected:
  // A saved table with a key at home, one pushed on, one deleted, and row 7
  // selected: 'abc' lives there.
  void SaveTable() {
    Add("abc", "1");
    Add(KeyHomedAt(7, 1), "2");
    Add("zz", "3");
    Delete("zz");
    FormMain->SGMain->setCurrentCell(7, 0);
    prompts.FileNames.push_back(Path("t.dat"));
    FormMain->MSaveAs->trigger();
    ASSERT_FALSE(Modified);
  }
  static void Keys(const QKeySequence& keys) {
    ActivateMain();
    QTest::keySequence(FormMain, keys);
  }
};

TEST_P(TUndoRedo, TakesTheChangeBackAndMakesItAgainLeavingTheFile) {
  const TUndoCase& c = GetParam();
  SaveTable();
  const QByteArray file = ReadFile(Path("t.dat"));
  ASSERT_FALSE(file.isEmpty());
  const TSlots before = HTable->Slots;
  prompts.Calls.clear();

  c.Command();
  const TSlots after = HTable->Slots;
  const std::vector<int> changed = RowsDiffering(before, after);
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(Modified, c.Modifies);
  EXPECT_TRUE(FormMain->MUndo->isEnabled());
  // A '&' of a key is doubled in the item, so that it shows and underlines nothing.
  EXPECT_EQ(FormMain->MUndo->text(), "От&менить " + QString(c.Named).replace("&", "&&"));
  EXPECT_FALSE(FormMain->MRedo->isEnabled());

  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SameSlots(HTable->Slots, before)) << "every byte of every slot back";
  EXPECT_FALSE(Modified) << "the table is the file's again";
  EXPECT_EQ(FileText().endsWith(" *"), false);
  ExpectGridShowsTable();
  EXPECT_EQ(MarkedRows(), changed);
  const QString& command = c.Named;
  EXPECT_EQ(ProbeText(), "Отменено: " + command);
  EXPECT_EQ(FormMain->MRedo->text(), "По&вторить " + QString(command).replace("&", "&&"));
  EXPECT_EQ(ReadFile(Path("t.dat")), file);

  // Both of redo's keys, each after an undo.
  for (const QKeySequence& redo : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
    SCOPED_TRACE(redo.toString().toStdString());
    Keys(redo);
    EXPECT_TRUE(SameSlots(HTable->Slots, after));
    EXPECT_TRUE(Modified) << "the table differs from the file";
    ExpectGridShowsTable();
    EXPECT_EQ(MarkedRows(), changed);
    EXPECT_EQ(ProbeText(), "Повторено: " + command);
    EXPECT_EQ(ReadFile(Path("t.dat")), file);
    Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(SameSlots(HTable->Slots, before));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, TUndoRedo,
    ::testing::Values(
        TUndoCase{"Add", [] { TUndoRedo::AddRecord(QStringLiteral("a&b")); },
                  QStringLiteral("добавление «a&b»"), true},
        TUndoCase{"Edit",
                  [] {
                    FormMain->N4->trigger();
                    ASSERT_TRUE(FormEdit->isVisible());
                    FormEdit->Edit1->setText(QStringLiteral("новое"));
                    QTest::mouseClick(FormEdit->Button1, Qt::LeftButton);
                  },
                  QStringLiteral("изменение «abc»"), true},
        TUndoCase{"Delete", [] { TUndoRedo::DeleteRecord("abc"); }, QStringLiteral("удаление «abc»"), true},
        // Clear leaves Modified as it was; the undo still knows the file's state.
        TUndoCase{"Clear", [] { FormMain->N6->trigger(); }, QStringLiteral("удаление всех записей"),
                  false},
        TUndoCase{"Fill",
                  [] {
                    FormMain->MFill->trigger();
                    ASSERT_TRUE(FormFill && FormFill->isVisible());
                    FormFill->CountEdit->setValue(5);
                    QTest::mouseClick(FormFill->OkButton, Qt::LeftButton);
                  },
                  QStringLiteral("случайное заполнение (5 записей)"), true}),
    [](const ::testing::TestParamInfo<TUndoCase>& info) { return std::string(info.param.Name); });

class TUndoStack : public TUiTest {};

TEST_F(TUndoStack, ModifiedFollowsTheStateTheLastSaveMarked) {
  Add("abc", "1");
  Add("abd", "2");
  prompts.FileNames.push_back(Path("t.dat"));
  FormMain->MSaveAs->trigger();
  const QByteArray saved = ReadFile(Path("t.dat"));
  Add("abe", "3");
  ASSERT_TRUE(Modified);

  FormMain->MUndo->trigger();  // back to the saved table
  EXPECT_FALSE(Modified);
  FormMain->MUndo->trigger();  // before the save: not what the file holds
  EXPECT_TRUE(Modified);
  EXPECT_LT(HTable->IndexOf(Str255::From("abd")), 0);
  EXPECT_EQ(ReadFile(Path("t.dat")), saved) << "undo never writes";
  FormMain->MRedo->trigger();
  EXPECT_FALSE(Modified);

  // Saving the undone table marks it as the file's, and the file is written.
  FormMain->MUndo->trigger();
  FormMain->MSave->trigger();
  EXPECT_FALSE(Modified);
  EXPECT_NE(ReadFile(Path("t.dat")), saved);
  FormMain->MRedo->trigger();
  EXPECT_TRUE(Modified);

  // A new change after an undo drops what could be redone.
  FormMain->MUndo->trigger();
  Add("xyz", "4");
  EXPECT_FALSE(FormMain->MRedo->isEnabled());
  EXPECT_TRUE(Modified);
}

TEST_F(TUndoStack, ChangesNothingAndKeepsNothingForCommandsThatChangedNothing) {
  Add("abc", "1");
  const int index = FormMain->Session().UndoStack().index();
  Find("abc");
  Delete("nope");
  prompts.Calls.clear();
  FormMain->N6->trigger();
  FormMain->N6->trigger();  // an empty table cleared again
  EXPECT_EQ(FormMain->Session().UndoStack().index(), index + 1);
  EXPECT_EQ(FormMain->MUndo->text(), "От&менить удаление всех записей");
}

TEST_F(TUndoStack, NewAndOpenStartAfresh) {
  Add("abc", "1");
  prompts.FileNames.push_back(Path("t.dat"));
  FormMain->MSaveAs->trigger();
  Add("abd", "2");
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  FormMain->MNew->trigger();
  EXPECT_FALSE(FormMain->MUndo->isEnabled());
  EXPECT_FALSE(FormMain->MRedo->isEnabled());

  Add("abe", "3");
  FormMain->MUndo->trigger();
  ASSERT_TRUE(FormMain->MRedo->isEnabled());
  prompts.FileNames.push_back(Path("t.dat"));
  FormMain->MOpen->trigger();
  EXPECT_FALSE(FormMain->MUndo->isEnabled());
  EXPECT_FALSE(FormMain->MRedo->isEnabled());
  EXPECT_GE(HTable->IndexOf(Str255::From("abc")), 0);
  // Nothing to take back: the keys do nothing, and say nothing.
  const TSlots opened = HTable->Slots;
  ActivateMain();
  QTest::keySequence(FormMain, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SameSlots(HTable->Slots, opened));
  EXPECT_FALSE(Modified);
}

TEST_F(TUndoStack, PlaysNothingEvenStepByStep) {
  FormMain->MStep->setChecked(true);
  Add(KeyHomedAt(7, 0), "1");
  FormMain->EndPlaying();
  Add(KeyHomedAt(7, 1), "2");  // a path of two slots, playing
  ASSERT_NE(TProbePlayer::Active(), nullptr);
  FormMain->MUndo->trigger();
  EXPECT_EQ(TProbePlayer::Active(), nullptr) << "the path in play ends first, and nothing plays after";
  EXPECT_LT(HTable->IndexOf(ToStr255(KeyHomedAt(7, 1))), 0);
  ExpectGridShowsTable();
  EXPECT_EQ(MarkedRows(), std::vector<int>{8});
  FormMain->MRedo->trigger();
  EXPECT_EQ(TProbePlayer::Active(), nullptr);
  EXPECT_EQ(HTable->IndexOf(ToStr255(KeyHomedAt(7, 1))), 8);
  ExpectGridShowsTable();
}

}  // namespace
