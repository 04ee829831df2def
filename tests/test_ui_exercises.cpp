// The exercise window: tasks of a seeded set, answers marked against the
// test's own working, explanations played in a grid, scores, the student's
// table only read, and `--seed` on the command line.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>
#include <array>

#include "app/CommandLine.h"
#include "tests/ui_support.h"
#include "ui/ElidedLabel.h"
#include "ui/ProbePlayer.h"
#include "ui/StatusTexts.h"
#include "ui/TFormExercises.h"

namespace exercises_ui_test {

// ---------------------------------------------------------------------------
// The test's own working, from the rules as a student learns them.

// HashN of a key: an 8-bit sum over the bytes, i from 1; Hash3 weighs each
// byte by the largest times the smallest byte.
int OwnHash(int function, const std::string& key) {
  // Keys longer than 255 bytes are cut as Str255 cuts them. An empty key leaves s at 0, so its
  // home is 0. Under Hash1, "abc" sums 1·97, 2·98 and 3·99 as 97, then 293 mod 256 = 37, then 334
  // mod 256 = 78, and 78 mod 71 gives 7.
  const std::size_t n = std::min<std::size_t>(key.size(), 255);
  // mx and mn are found in a first pass because Hash3 needs them for every byte; they matter only
  // to Hash3.
  unsigned mx = 0, mn = 255;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned c = static_cast<unsigned char>(key[i]);
    mx = std::max(mx, c);
    mn = std::min(mn, c);
  }
  unsigned s = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned c = static_cast<unsigned char>(key[i]);
    const unsigned pos = static_cast<unsigned>(i) + 1;
    if (function == 1) s = (s + pos * c) % 256;
    if (function == 2) s = (s + c) % 256;
    // Hash3's weight for "abc" is 99·97 = 9603, and 9603 mod 256 = 131, which multiplies each
    // position-weighted byte.
    if (function == 3) s = (s + pos * c * ((mx * mn) % 256)) % 256;
  }
  // A function number other than 1 to 3 leaves s at 0.
  return static_cast<int>(s % 71);
}

// One slot as the test's working sees it: its state and the key's raw bytes.
struct TCell {
  std::uint8_t State = ssFree;
  std::string Key;
};
using TCells = std::array<TCell, 71>;

// A template, so it reads both the main table's Slots and a task table's Slots; either must hold
// at least 71 entries with State and Key.
template <class TSlots>
TCells CellsOf(const TSlots& table) {
  TCells cells;
  for (std::size_t s = 0; s < 71; ++s) cells[s] = {table[s].State, table[s].Key.Text()};
  return cells;
}

// Linear probing from the home slot: an add takes the first slot that is not
// full; a search stops at the key or at a free slot, after 71 at most.
int OwnInsertRow(const TCells& cells, const std::string& key) {
  // Always Hash1, as the insert tasks use. Deleted slots are taken like free ones, and -1 comes
  // only when all 71 slots are full.
  const int home = OwnHash(1, key);
  for (int i = 0; i < 71; ++i) {
    const int s = (home + i) % 71;
    if (cells[static_cast<std::size_t>(s)].State != ssFull) return s;
  }
  return -1;
}

// Probes counts every slot looked at, the stopping one included.
struct TOwnSearch {
  int Probes = 0;
  int Slot = -1;  // where the key was found
};

// A deleted slot, or a full one holding another key, is passed over, and a deleted slot never
// matches even if it holds the key. A full table without the key ends after 71 probes with Slot
// -1.
TOwnSearch OwnSearch(const TCells& cells, const std::string& key) {
  const int home = OwnHash(1, key);
  for (int i = 0; i < 71; ++i) {
    const int s = (home + i) % 71;
    const TCell& c = cells[static_cast<std::size_t>(s)];
    if (c.State == ssFree) return {i + 1, -1};
    if (c.State == ssFull && c.Key == key) return {i + 1, s};
  }
  return {71, -1};
}

// The ops are applied in order to a copy of the task's starting table. An add that finds no slot,
// or a delete of an absent key, leaves the copy unchanged, and other ops are ignored.
TCells OwnReplay(const TGridAfterTask& task) {
  TCells cells = CellsOf(task.Table.Slots);
  for (const TGridOp& op : task.Ops) {
    if (op.Op == TProbeOp::Add) {
      const int row = OwnInsertRow(cells, op.Key);
      if (row >= 0) cells[static_cast<std::size_t>(row)] = {ssFull, op.Key};
    } else if (op.Op == TProbeOp::Delete) {
      const TOwnSearch found = OwnSearch(cells, op.Key);
      if (found.Slot >= 0) cells[static_cast<std::size_t>(found.Slot)].State = ssDeleted;
    }
  }
  return cells;
}

// ---------------------------------------------------------------------------

class TExercises : public TUiTest {
 protected:
  // Also the text the set field shows when the window opens.
  static constexpr std::uint32_t kSeed = 4242;

  void SetUp() override {
    TUiTest::SetUp();
    SetExerciseSeed(kSeed);
    TProbePlayer::SetPace(0);
  }
  void TearDown() override {
    // Clearing the seed means the next test starts without one.
    SetExerciseSeed(std::nullopt);
    TUiTest::TearDown();
  }

  static TFormExercises* Open() {
    // EXPECT rather than ASSERT, since a helper that returns a value cannot ASSERT.
    FormMain->MExercises->trigger();
    EXPECT_NE(FormExercises, nullptr);
    EXPECT_TRUE(FormExercises->isVisible());
    return FormExercises;
  }
  static TFormExercises* Open(TPracticeKind kind) {
    TFormExercises* w = Open();
    // Kinds are numbered from 1 and listed in order in the box, so the index is the kind minus
    // one.
    w->KindBox->setCurrentIndex(static_cast<int>(kind) - 1);
    EXPECT_EQ(w->Kind(), kind);
    return w;
  }
  template <class T>
  static const T& Task() {
    // std::get throws std::bad_variant_access if the task shown is of another kind.
    return std::get<T>(FormExercises->Task());
  }
  static QString Verdict() { return FormExercises->VerdictLabel->text(); }
  static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
  static void Next() { Press(FormExercises->NextButton); }
  // The score line of a kind.
  static QString ScoreOf(int kind) { return FormExercises->ScoreLabel->text().split('\n').value(kind); }
  static void ClickRow(TStringGrid* grid, int row) {
    // Scrolled first so that the clicked cell lies in the viewport; column 1 is the one clicked.
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
  }
  // Steps the explanation to its end, checking that it walks the given
  // slots, each marked in turn on the grid.
  static void StepThrough(TStringGrid* grid, const std::vector<int>& walk) {
    // The explanation must play on the given grid. Each slot but the last is marked Current when
    // reached, and the last End; Space on the next button steps once.
    TProbePlayer* player = TProbePlayer::Active();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Grid(), grid);
    for (std::size_t k = 0; k < walk.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      ASSERT_TRUE(player->Playing());
      EXPECT_EQ(grid->ProbeRole(walk[k]), k + 1 < walk.size() ? TProbeRole::Current : TProbeRole::End);
      QTest::keyClick(FormExercises->NextButton, Qt::Key_Space);
    }
    EXPECT_FALSE(player->Playing());
  }
  // Records through the add dialog, some of them colliding.
  static void StudentsTable() {
    // Homes under Hash1: "abc", "N" and "aS" are all at 7, so they take 7, 8 and 9; "F" and "br"
    // are both at 70, so "br" wraps to 0; "hello" goes to 10. Deleting "N" leaves slot 8 marked
    // deleted, and the dialogs the adds opened are hidden afterwards.
    for (const char* k : {"abc", "N", "aS", "F", "br", "hello"}) Add(k, "i");
    Delete("N");
    FormAdd->hide();
    FormDel->hide();
  }
};

// The slots a walk from the key's home takes up to `end`.
std::vector<int> WalkTo(const std::string& key, int end) {
  // Slots from the home on, wrapping from 70 to 0, up to and including end; a key with home 7
  // ending at 10 gives 7, 8, 9, 10.
  std::vector<int> walk{OwnHash(1, key)};
  while (walk.back() != end) walk.push_back((walk.back() + 1) % 71);
  return walk;
}

TEST_F(TExercises, AWindowOfItsOwnMadeWhenFirstOpenedThenKept) {
  EXPECT_EQ(FormExercises, nullptr);
  // The first open makes the window with the main window as its parent.
  TFormExercises* w = Open();
  EXPECT_TRUE(w->isWindow());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle(), "Упражнения");
  EXPECT_EQ(w->parentWidget(), FormMain);
  EXPECT_EQ(w->SetEdit->text(), "4242");
  const QString task = w->TaskLabel->text();
  // Esc hides the window. Ctrl+U from the main grid shows the same object with the same task, so
  // hiding keeps both.
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  ActivateMain();
  QTest::keyClick(FormMain->SGMain, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(FormExercises, w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->TaskLabel->text(), task);
}

TEST_F(TExercises, TheHomeSlotRightAndWrong) {
  Open(TPracticeKind::HomeSlot);
  for (const TLevel level : {TLevel::Basic, TLevel::Harder}) {
    // The basic level asks Hash1 and the harder one another function, as the check on
    // task.Function shows.
    FormExercises->LevelBox->setCurrentIndex(level == TLevel::Basic ? 0 : 1);
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE("task " + std::to_string(n));
      const THomeSlotTask& task = Task<THomeSlotTask>();
      EXPECT_EQ(task.Key, MakeHomeSlotTask({kSeed, n, level}).Key) << "the seed's set";
      EXPECT_EQ(task.Function == 1, level == TLevel::Basic);
      const int right = OwnHash(task.Function, task.Key);
      const bool answerRight = n % 2 == 0;
      // (right + 1) mod 71 always differs from right. Even tasks are answered right, so each level
      // scores two of four.
      Type(FormExercises->HomeEdit, QString::number(answerRight ? right : (right + 1) % 71));
      Enter(FormExercises->HomeEdit);
      EXPECT_TRUE(FormExercises->Answered());
      const QString rightText =
          QString("Hash%1(«%2») = %3").arg(task.Function).arg(FromCp1251(task.Key)).arg(right);
      EXPECT_TRUE(Verdict().startsWith(answerRight ? "Верно: " + rightText
                                                   : "Неверно. Правильный ответ: " + rightText))
          << Verdict().toStdString();
      EXPECT_TRUE(FormExercises->SumsLabel->text().endsWith(QString(" mod 71 = %1.").arg(right)));
      EXPECT_EQ(FormExercises->Board->currentWidget(), FormExercises->SumsLabel->parentWidget());
      // Enter on the next task's button goes on.
      Enter(FormExercises->NextButton);
      EXPECT_FALSE(FormExercises->Answered());
    }
  }
  // Only the current kind's line starts with the arrow; an untouched kind shows 0 of 0.
  EXPECT_EQ(ScoreOf(1), "▸ 1. Начальная ячейка: верно 4 из 8");
  EXPECT_EQ(ScoreOf(2), "   2. Куда встанет ключ: верно 0 из 0");
}

TEST_F(TExercises, AnIncompleteAnswerIsAskedForAndNotCounted) {
  Open(TPracticeKind::ProbeCount);
  // A count without the found-or-absent choice is incomplete: it is asked for, not answered and
  // not scored.
  Type(FormExercises->ProbesEdit, "3");
  Press(FormExercises->CheckButton);
  EXPECT_FALSE(FormExercises->Answered());
  EXPECT_TRUE(Verdict().startsWith("Введите число проб")) << Verdict().toStdString();
  EXPECT_EQ(ScoreOf(3), "▸ 3. Сколько проб: верно 0 из 0");
  // A second press after the answer counts nothing more.
  FormExercises->FoundButton->click();
  Press(FormExercises->CheckButton);
  EXPECT_TRUE(FormExercises->Answered());
  // A second press on an answered task adds nothing; Esc on the next button then ends the
  // explanation.
  Press(FormExercises->CheckButton);
  QTest::keyClick(FormExercises->NextButton, Qt::Key_Escape);
  EXPECT_TRUE(ScoreOf(3).endsWith(" из 1")) << ScoreOf(3).toStdString();
}

TEST_F(TExercises, WhereItGoesOnAPreparedTableByMouseAndKeyboard) {
  Open(TPracticeKind::WhereInsert);
  TStringGrid* grid = FormExercises->TaskGrid;
  EXPECT_EQ(FormExercises->Board->currentWidget(), grid);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TWhereTask& task = Task<TWhereTask>();
    EXPECT_FALSE(task.StudentsTable);
    EXPECT_EQ(task.Key, MakeWhereTask({kSeed, n, TLevel::Basic}).Key);
    const TCells cells = CellsOf(task.Table.Slots);
    // The grid shows the prepared table.
    for (int r = 0; r < 71; ++r)
      ASSERT_EQ(grid->Cell(0, r), FromCp1251(cells[static_cast<std::size_t>(r)].Key)) << r;
    const int right = OwnInsertRow(cells, task.Key);
    ASSERT_GE(right, 0);
    // The row above the right one, or row 1 when the right one is 0, so it is never the right row.
    const int wrong = right == 0 ? 1 : right - 1;
    // Task 0 is clicked right, task 1 is answered right by keyboard and task 2 is clicked wrong,
    // which gives two of three.
    if (n != 1) {
      ClickRow(grid, n == 0 ? right : wrong);
      Enter(grid);
    } else {
      // The keyboard: from the row beside the right one, an arrow, then the
      // button.
      grid->setFocus();
      grid->setCurrentCell(right == 0 ? 1 : right - 1, 0);
      QTest::keyClick(grid, right == 0 ? Qt::Key_Up : Qt::Key_Down);
      EXPECT_EQ(FormExercises->RowEdit->text(), QString::number(right));
      Press(FormExercises->CheckButton);
    }
    const bool answeredRight = n != 2;
    EXPECT_TRUE(Verdict().startsWith(answeredRight ? "Верно" : "Неверно")) << Verdict().toStdString();
    EXPECT_TRUE(Verdict().contains(QString("запись встанет в ячейку %1").arg(right)));
    // The explanation walks from the home slot to the right slot, whichever row was picked.
    StepThrough(grid, WalkTo(task.Key, right));
    EXPECT_TRUE(
        FormExercises->StepLabel->text().startsWith(QString("Запись встанет в ячейку %1").arg(right)));
    EXPECT_EQ(grid->ProbeRole(right), TProbeRole::End);
    Next();
  }
  EXPECT_EQ(ScoreOf(2), "▸ 2. Куда встанет ключ: верно 2 из 3");
}

TEST_F(TExercises, OnTheStudentsTableTheyOnlyReadItAndPlayOnTheMainGrid) {
  StudentsTable();
  const auto image = HTable->Image();
  const bool modified = Modified;
  Open(TPracticeKind::WhereInsert);
  // Index 1 of the table box is the student's table; the board then shows a note instead of a
  // grid.
  FormExercises->TableBox->setCurrentIndex(1);
  EXPECT_EQ(FormExercises->Board->currentWidget(), FormExercises->NoteLabel);
  EXPECT_TRUE(FormExercises->TaskLabel->text().contains("вашей таблице"));
  {
    const TWhereTask& task = Task<TWhereTask>();
    ASSERT_TRUE(task.StudentsTable);
    const int right = OwnInsertRow(CellsOf(HTable->Slots), task.Key);
    // The row is chosen in the main grid, and Enter there answers.
    ClickRow(FormMain->SGMain, right);
    EXPECT_EQ(FormExercises->RowEdit->text(), QString::number(right));
    // Enter on the main grid answers, and the explanation plays there with its words in the status
    // bar.
    Enter(FormMain->SGMain);
    EXPECT_TRUE(Verdict().startsWith("Верно")) << Verdict().toStdString();
    EXPECT_TRUE(FormMain->ProbeLabel->text().startsWith("проба 1 (Hash1 = "))
        << "the words in the status bar";
    StepThrough(FormMain->SGMain, WalkTo(task.Key, right));
    // The image and Modified must match the values taken before the window opened.
    EXPECT_EQ(HTable->Image(), image);
    EXPECT_EQ(Modified, modified);
  }
  Next();
  FormExercises->KindBox->setCurrentIndex(2);
  {
    const TProbeCountTask& task = Task<TProbeCountTask>();
    ASSERT_TRUE(task.StudentsTable);
    const TOwnSearch own = OwnSearch(CellsOf(HTable->Slots), task.Key);
    // One more than the right count is always wrong, whatever the found choice.
    Type(FormExercises->ProbesEdit, QString::number(own.Probes + 1));
    (own.Slot >= 0 ? FormExercises->FoundButton : FormExercises->AbsentButton)->click();
    Enter(FormExercises->ProbesEdit);
    EXPECT_TRUE(Verdict().startsWith("Неверно")) << Verdict().toStdString();
    // Esc ends the explanation at once. The home slot is then End if the search stopped there
    // after one probe, and Home otherwise.
    QTest::keyClick(FormExercises->NextButton, Qt::Key_Escape);
    EXPECT_EQ(FormMain->SGMain->ProbeRole(OwnHash(1, task.Key)),
              own.Probes == 1 ? TProbeRole::End : TProbeRole::Home);
  }
  EXPECT_EQ(HTable->Image(), image);
  EXPECT_EQ(Modified, modified);
  ExpectGridShowsTable();
}

TEST_F(TExercises, TheMainGridComesBackForAnExplanationWhichEndsWithTheWindow) {
  StudentsTable();
  FormMain->N8->trigger();
  // Once the main grid is hidden, the explanation on the student's table has to bring it back.
  ASSERT_FALSE(FormMain->SGMain->isVisible());
  Open(TPracticeKind::WhereInsert);
  FormExercises->TableBox->setCurrentIndex(1);
  const TWhereTask& task = Task<TWhereTask>();
  const int right = OwnInsertRow(CellsOf(HTable->Slots), task.Key);
  Type(FormExercises->RowEdit, QString::number(right));
  Press(FormExercises->CheckButton);
  // Checking the answer shows the grid again, and the caption of the command that hid it changes
  // to match.
  EXPECT_TRUE(FormMain->SGMain->isVisible());
  EXPECT_EQ(FormMain->N8->text(), TFormMain::ChartOffCaption);
  ASSERT_TRUE(FormMain->Player->Playing());
  FormExercises->close();
  // Closing the window stops the explanation, but the last mark stays on the grid.
  EXPECT_FALSE(FormMain->Player->Playing()) << "Space in the main window is not the hidden explanation's";
  EXPECT_EQ(FormMain->SGMain->ProbeRole(right), TProbeRole::End);
}

TEST_F(TExercises, AChangedStudentsTableMakesTheTaskAgain) {
  StudentsTable();
  Open(TPracticeKind::ProbeCount);
  FormExercises->TableBox->setCurrentIndex(1);
  // Adding to the student's table while a task on it is shown remakes the task from the changed
  // table. The task's table then holds "newkey" in the same slot as the main table, and the new
  // task is unanswered.
  Add("newkey", "i");
  const TProbeCountTask& task = Task<TProbeCountTask>();
  EXPECT_EQ(CellsOf(task.Table.Slots)[static_cast<std::size_t>(HTable->IndexOf(Str255::From("newkey")))].Key,
            "newkey");
  EXPECT_TRUE(Verdict().contains("задание составлено по ней заново")) << Verdict().toStdString();
  EXPECT_FALSE(FormExercises->Answered());
}

TEST_F(TExercises, TheTaskMadeAgainLeavesTheChangesPathPlaying) {
  StudentsTable();
  Open(TPracticeKind::ProbeCount);
  FormExercises->TableBox->setCurrentIndex(1);
  // With step mode on, the add's path waits on key presses instead of finishing at once.
  FormMain->MStep->trigger();
  ASSERT_TRUE(FormMain->MStep->isChecked());
  // The window catches up with the changed table first; the add's path then
  // plays in the main grid, and nothing the window did ends it.
  Add("newkey", "i");
  EXPECT_TRUE(Verdict().contains("задание составлено по ней заново")) << Verdict().toStdString();
  ASSERT_TRUE(FormMain->Player->Playing());
  EXPECT_TRUE(FormMain->ProbeLabel->text().startsWith("проба 1")) << FormMain->ProbeLabel->text().toStdString();
  // FinishAny plays the path out, and the add's own result line replaces the step words.
  TProbePlayer::FinishAny();
  EXPECT_TRUE(FormMain->ProbeLabel->text().startsWith("Добавлен «newkey»"));
}

TEST_F(TExercises, HowManyProbesRightAndWrong) {
  Open(TPracticeKind::ProbeCount);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TProbeCountTask& task = Task<TProbeCountTask>();
    EXPECT_EQ(task.Key, MakeProbeCountTask({kSeed, n, TLevel::Basic}).Key);
    const TOwnSearch own = OwnSearch(CellsOf(task.Table.Slots), task.Key);
    const bool found = own.Slot >= 0;
    // Tasks 0 and 1 are answered right; tasks 2 and 3 keep the right count but flip the found
    // choice, which gives two of four.
    const bool answerRight = n < 2;
    Type(FormExercises->ProbesEdit, QString::number(own.Probes));
    (found == answerRight ? FormExercises->FoundButton : FormExercises->AbsentButton)->click();
    Enter(FormExercises->ProbesEdit);
    EXPECT_TRUE(Verdict().startsWith(answerRight ? "Верно" : "Неверно")) << Verdict().toStdString();
    const QString count = ProbeCount(own.Probes);
    EXPECT_TRUE(Verdict().contains(found ? count + QString(", ключ найден в ячейке %1").arg(own.Slot)
                                         : count + ", ключа нет"))
        << Verdict().toStdString();
    // The walk is own.Probes consecutive slots from the home, wrapping past 70.
    std::vector<int> walk{OwnHash(1, task.Key)};
    while (static_cast<int>(walk.size()) < own.Probes) walk.push_back((walk.back() + 1) % 71);
    StepThrough(FormExercises->TaskGrid, walk);
    Next();
  }
  EXPECT_EQ(ScoreOf(3), "▸ 3. Сколько проб: верно 2 из 4");
}

TEST_F(TExercises, WhatARowShowsAfterASequence) {
  Open(TPracticeKind::GridAfter);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TGridAfterTask& task = Task<TGridAfterTask>();
    EXPECT_EQ(task.Row, MakeGridAfterTask({kSeed, n, TLevel::Basic}).Row);
    EXPECT_TRUE(FormExercises->TaskLabel->text().endsWith(QString("строка %1?").arg(task.Row)));
    const TCell own = OwnReplay(task)[static_cast<std::size_t>(task.Row)];
    // A wrong answer turns full into deleted and anything else into full, so it never equals the
    // right state.
    const bool answerRight = n % 2 == 0;
    std::uint8_t state = own.State;
    if (!answerRight) state = own.State == ssFull ? ssDeleted : ssFull;
    // pick is indexed by the state value, so it relies on ssFree, ssFull and ssDeleted being 0, 1
    // and 2 in that order.
    QRadioButton* pick[] = {FormExercises->FreeButton, FormExercises->FullButton,
                            FormExercises->DeletedButton};
    pick[state]->click();
    if (state != ssFree) {
      // The row's own key, or any other where that is free.
      std::string key = own.Key;
      // A free row has no key of its own, so a wrong full or deleted answer picks the first key
      // offered.
      if (own.State == ssFree) key = task.KeyChoices().front();
      // Keys are matched by their bytes, stored as the item data.
      const int at = FormExercises->KeyBox->findData(QByteArray::fromStdString(key));
      ASSERT_GE(at, 0);
      FormExercises->KeyBox->setCurrentIndex(at);
    } else {
      // A free answer needs no key, so the key box is disabled.
      EXPECT_FALSE(FormExercises->KeyBox->isEnabled());
    }
    Press(FormExercises->CheckButton);
    EXPECT_TRUE(Verdict().startsWith(answerRight ? "Верно" : "Неверно")) << Verdict().toStdString();
    // One part an operation, each on the table as it stood before it.
    const TGridAfterExplanation ex = task.Explain();
    for (std::size_t k = 0; k < task.Ops.size(); ++k) {
      SCOPED_TRACE("operation " + std::to_string(k + 1));
      ASSERT_TRUE(FormExercises->Player->Playing());
      EXPECT_EQ(FormExercises->Player->PartShown(), k);
      EXPECT_TRUE(FormExercises->StepLabel->text().startsWith(
          QString("операция %1 из %2").arg(k + 1).arg(task.Ops.size())));
      // Before operation k the grid's state column shows the table after operation k − 1, or the
      // starting table before the first one.
      const TLabTable& before = k == 0 ? task.Table : ex.After[k - 1];
      for (int r = 0; r < 71; ++r)
        ASSERT_EQ(FormExercises->TaskGrid->Cell(2, r),
                  StateText(before.Slots[static_cast<std::size_t>(r)].State))
            << r;
      // One Right arrow per step of the operation moves the player into the next part.
      for (std::size_t s = 0; s < ex.Steps[k].Steps.size(); ++s)
        QTest::keyClick(FormExercises->TaskGrid, Qt::Key_Right);
    }
    EXPECT_FALSE(FormExercises->Player->Playing());
    // The end: the table after all of them, the row marked.
    const TCells after = OwnReplay(task);
    for (int r = 0; r < 71; ++r)
      ASSERT_EQ(FormExercises->TaskGrid->Cell(2, r), StateText(after[static_cast<std::size_t>(r)].State))
          << r;
    EXPECT_EQ(FormExercises->TaskGrid->ProbeRole(task.Row), TProbeRole::End);
    EXPECT_TRUE(
        FormExercises->StepLabel->text().startsWith(QString("После всех операций ячейка %1").arg(task.Row)));
    Next();
  }
  EXPECT_EQ(ScoreOf(4), "▸ 4. Что покажет строка: верно 2 из 4");
}

TEST_F(TExercises, TheKeyboardAloneAnswers) {
  Open(TPracticeKind::ProbeCount);
  // The window's own activation comes in after it is shown.
  QTest::qWait(50);
  FormExercises->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == FormExercises; }));
  FormExercises->KindBox->setFocus();
  const TProbeCountTask& task = Task<TProbeCountTask>();
  const TOwnSearch own = OwnSearch(CellsOf(task.Table.Slots), task.Key);
  // Alt with the mnemonic letters, as a Russian layout sends them: Про&б,
  // ключ на&йден / ключа н&ет.
  const auto alt = [](char16_t upper, char16_t lower) {
    // The key code is the upper-case letter and the text is the lower-case one. Alt+Б reaches the
    // probes field, and Alt+Й or Alt+Е the found or absent choice.
    QTest::sendKeyEvent(QTest::Click, FormExercises, Qt::Key(upper), QString(QChar(lower)), Qt::AltModifier);
  };
  alt(u'Б', u'б');
  EXPECT_EQ(QApplication::focusWidget(), FormExercises->ProbesEdit);
  TypeKeys(FormExercises->ProbesEdit, QString::number(own.Probes));
  if (own.Slot >= 0)
    alt(u'Й', u'й');
  else
    alt(u'Е', u'е');
  // The radio button takes the choice through events, so it is polled.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return (own.Slot >= 0 ? FormExercises->FoundButton : FormExercises->AbsentButton)->isChecked();
  }));
  // Enter wherever the focus is answers the task, and the focus then moves to the next button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(Verdict().startsWith("Верно")) << Verdict().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), FormExercises->NextButton);
  // Esc shows the explanation whole; Enter goes on to the next task.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(FormExercises->Player->Playing());
  EXPECT_TRUE(FormExercises->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(FormExercises->Answered());
  // Enter on the next button moves to task 1 and puts the focus back in the probes field.
  EXPECT_EQ(FormExercises->Id().Number, 1);
  EXPECT_EQ(QApplication::focusWidget(), FormExercises->ProbesEdit);
  // Alt+В: the kind of task.
  alt(u'В', u'в');
  EXPECT_EQ(QApplication::focusWidget(), FormExercises->KindBox);
}

TEST_F(TExercises, ASeedRepeatsTheSetAndTheClocksSeedIsShown) {
  // Labels of the first three tasks of each of the first four kinds, twelve in all; Next moves on,
  // so each label is a new task.
  const auto firstTasks = [] {
    QStringList tasks;
    for (int kind = 0; kind < 4; ++kind) {
      FormExercises->KindBox->setCurrentIndex(kind);
      for (int n = 0; n < 3; ++n) {
        tasks << FormExercises->TaskLabel->text();
        Next();
      }
    }
    return tasks;
  };
  Open();
  const QStringList a = firstTasks();
  // Forms made again keep the seed set in SetUp, so the same twelve tasks come back.
  DestroyForms();
  CreateForms();
  FormMain->show();
  Open();
  EXPECT_EQ(firstTasks(), a) << "the same seed, the same tasks";

  // Another set typed in: from the first task of each kind.
  Type(FormExercises->SetEdit, "77");
  // Entering a new set restarts every kind from task 0 with that seed.
  Enter(FormExercises->SetEdit);
  EXPECT_EQ(FormExercises->Seed(), 77u);
  EXPECT_EQ(FormExercises->Id().Number, 0);
  EXPECT_EQ(Task<TGridAfterTask>().Row, MakeGridAfterTask({77, 0, TLevel::Basic}).Row);
  // 4294967296 is one past the largest 32-bit value. It is refused, the seed stays 77 and the
  // error label shows.
  Type(FormExercises->SetEdit, "4294967296");
  Press(FormExercises->SetButton);
  EXPECT_EQ(FormExercises->Seed(), 77u);
  EXPECT_TRUE(FormExercises->SetErrorLabel->isVisibleTo(FormExercises));
  EXPECT_TRUE(FormExercises->SetErrorLabel->text().contains("номер набора «4294967296» - вне допустимого"))
      << FormExercises->SetErrorLabel->text().toStdString();

  // No seed given: every kind, from a number off the clock, shown.
  DestroyForms();
  // With no seed the window draws one itself. The code in the set field parses back to the
  // window's code and covers all kinds, and task 0 is that code's task.
  SetExerciseSeed(std::nullopt);
  CreateForms();
  FormMain->show();
  Open(TPracticeKind::HomeSlot);
  const TSetCode code = TSetCode::Parse(FormExercises->SetEdit->text().toStdString());
  EXPECT_EQ(code, FormExercises->Code());
  EXPECT_EQ(code.Kinds.size(), std::size_t{PracticeKinds});
  EXPECT_EQ(Task<THomeSlotTask>().Key, std::get<THomeSlotTask>(MakeSetTask(code, 0).Task).Key);
}

TEST_F(TExercises, ARecordCommandEndsAnExplanation) {
  Open(TPracticeKind::WhereInsert);
  const TWhereTask& task = Task<TWhereTask>();
  ClickRow(FormExercises->TaskGrid, OwnInsertRow(CellsOf(task.Table.Slots), task.Key));
  Enter(FormExercises->TaskGrid);
  // The explanation is playing, with one step taken, when the main window's step command is
  // triggered.
  ASSERT_TRUE(FormExercises->Player->Playing());
  EXPECT_TRUE(FormExercises->StepButton->isEnabled());
  Press(FormExercises->StepButton);
  FormMain->MStep->trigger();
  // A command in the main window ends the window's explanation, shows it whole and disables the
  // step button.
  EXPECT_FALSE(FormExercises->Player->Playing());
  EXPECT_FALSE(FormExercises->StepButton->isEnabled());
  EXPECT_TRUE(FormExercises->StepLabel->text().startsWith("Запись встанет")) << "shown whole";
  // The main window's own path then plays, and its words stay there.
  Add("abc", "i");
  // The add's own path plays in the main window, and the exercise window's words are left as they
  // were.
  EXPECT_TRUE(FormMain->Player->Playing());
  EXPECT_TRUE(FormExercises->StepLabel->text().startsWith("Запись встанет"));
}

// ---------------------------------------------------------------------------
// The command line

TEST(CommandLine, ReadsTheSeedAndRefusesWhatIsNoSeed) {
  struct TCase {
    QStringList Args;
    std::optional<std::uint32_t> Seed;
    // Error holds how the message starts; empty means that no error is expected.
    QString Error;  // how the error starts; empty: none
  };
  // 4294967295 is the largest value taken. A later bad --seed is an error even after a good one,
  // Qt's own options pass by, and a bare file name is neither a seed nor an error.
  const std::vector<TCase> cases{
      {{}, std::nullopt, ""},
      {{"--seed", "42"}, 42u, ""},
      {{"--seed=0"}, 0u, ""},
      {{"--seed", "4294967295"}, 4294967295u, ""},
      {{"--seed", "4294967296"},
       std::nullopt,
       "--seed: \"4294967296\" - нужно целое число от 0 до 4294967295"},
      {{"--seed", "-1"}, std::nullopt, "--seed: \"-1\" - нужно целое число от 0 до 4294967295"},
      {{"--seed", "12a"}, std::nullopt, "--seed: \"12a\" - нужно целое число от 0 до 4294967295"},
      {{"--seed", ""}, std::nullopt, "--seed: \"\" - нужно"},
      {{"--seed"}, std::nullopt, "--seed: после параметра нужно число"},
      {{"--seed", "5", "--seed=x"}, std::nullopt, "--seed: \"x\""},
      // What is not the program's is Qt's.
      {{"-style", "fusion", "--seed", "5", "-platform", "offscreen"}, 5u, ""},
      {{"table.dat"}, std::nullopt, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    // The program name comes first, as in argv.
    const TCommandLine cl = ReadCommandLine(QStringList{"hashlab"} + c.Args);
    EXPECT_EQ(cl.Seed, c.Seed);
    EXPECT_EQ(cl.Error.isEmpty(), c.Error.isEmpty()) << cl.Error.toStdString();
    if (!c.Error.isEmpty()) {
      // Only the start of the error is compared, so its tail may say more.
      EXPECT_TRUE(cl.Error.startsWith(c.Error)) << cl.Error.toStdString();
    }
  }
  // --help and -h set Help; a seed alone does not.
  EXPECT_TRUE(ReadCommandLine({"hashlab", "--help"}).Help);
  EXPECT_TRUE(ReadCommandLine({"hashlab", "-h"}).Help);
  EXPECT_FALSE(ReadCommandLine({"hashlab", "--seed", "1"}).Help);
  EXPECT_TRUE(CommandLineHelp().contains("--seed N"));
}

}  // namespace exercises_ui_test
