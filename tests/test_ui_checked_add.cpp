// "Проверять повтор ключа": with it on, "Добавить" looks for the key past
// deleted slots first, refuses a key that is there and otherwise stores the
// record in the first deleted slot of its path; with it off, the table's own
// add as always. And the exercises window's kind of the same add: posed on a
// prepared table, answered by a click on the grid and the "the key is there"
// box, marked, and explained with the check's steps.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <map>

#include "tests/ui_support.h"
#include "ui/ProbePlayer.h"
#include "lab/Practice.h"
#include "ui/TFormExercises.h"

namespace checked_add_test {

using TRoles = std::map<int, TProbeRole>;

TRoles MarksOf(const TStringGrid* g) {
  TRoles roles;
  for (int r = 0; r < g->rowCount(); ++r)
    if (const auto role = g->ProbeRole(r)) roles[r] = *role;
  return roles;
}

class TCheckedAdd : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    TProbePlayer::SetPace(0);
    // "abc", "N", "aS" and "bv" are all at home in slot 7: 7 abc, 8 N
    // deleted, 9 aS, 10 free.
    for (const char* k : {"abc", "N", "aS"})
      ASSERT_TRUE(HTable->Insert(THRecord{Str255::From(k), Str255::From("i")}));
    ASSERT_TRUE(HTable->Delete(Str255::From("N")));
    Modified = false;
  }
  void TearDown() override {
    TProbePlayer::SetPace(0);
    TUiTest::TearDown();
  }
  static void CheckOn() {
    FormMain->MCheckRepeat->trigger();
    ASSERT_TRUE(FormMain->MCheckRepeat->isChecked());
  }
  static void Space() { QTest::keyClick(FormMain->SGMain, Qt::Key_Space); }
};

TEST_F(TCheckedAdd, IsTheLastOptionOfResearchAndOffAtStart) {
  const QList<QAction*> items = FormMain->MResearch->actions();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items.back(), FormMain->MCheckRepeat);
  EXPECT_EQ(ShownText(FormMain->MCheckRepeat->text()), QStringLiteral("Проверять повтор ключа"));
  EXPECT_TRUE(FormMain->MCheckRepeat->isCheckable());
  EXPECT_FALSE(FormMain->MCheckRepeat->isChecked());
  // Its mnemonic is its own in the menu.
  const QChar m = MnemonicOf(FormMain->MCheckRepeat->text());
  ASSERT_FALSE(m.isNull());
  for (QAction* a : items)
    if (a != FormMain->MCheckRepeat && !a->isSeparator()) {
      EXPECT_NE(MnemonicOf(a->text()), m) << a->text().toStdString();
    }
}

struct TCase {
  const char* What;
  bool Check;
  const char* Key;
  int StoredAt;  // -1: nothing stored
  QStringList Messages;
  QString Line;
  TRoles Marks;
};

TEST_F(TCheckedAdd, AddsAsTheOptionSays) {
  using enum TProbeRole;
  const std::vector<TCase> cases{
      {"a key past a deleted slot, checked: refused",
       true,
       "aS",
       -1,
       {QStringLiteral("Ключ «aS» уже есть в ячейке 9")},
       QStringLiteral("Уже есть «aS»: хеш 7, 3 пробы, ячейка 9"),
       {{7, Home}, {8, Passed}, {9, End}}},
      {"a new key, checked: into the first deleted slot, its search ended by the free one",
       true,
       "bv",
       8,
       {},
       QStringLiteral("Добавлен «bv»: хеш 7, 4 пробы, ячейка 8"),
       {{7, Home}, {9, Passed}, {10, Passed}, {8, End}}},
      {"the same key unchecked: stored twice, in the deleted slot at once",
       false,
       "aS",
       8,
       {},
       QStringLiteral("Добавлен «aS»: хеш 7, 2 пробы, ячейка 8"),
       {{7, Home}, {8, End}}},
  };
  const auto before = HTable->Image();
  const auto slotsBefore = HTable->Slots;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    HTable->SetImage(before.data());
    Modified = false;
    prompts.Calls.clear();
    if (FormMain->MCheckRepeat->isChecked() != c.Check) FormMain->MCheckRepeat->trigger();

    Add(QString::fromLatin1(c.Key), "new");

    for (int r = 0; r < TableSize; ++r) {
      const THSlot& was = slotsBefore[static_cast<std::size_t>(r)];
      if (r == c.StoredAt) {
        EXPECT_EQ(Slot(r).State, ssFull);
        EXPECT_EQ(Slot(r).Key.Text(), c.Key);
        EXPECT_EQ(Slot(r).Info.Text(), "new");
      } else {
        EXPECT_EQ(Slot(r).State, was.State) << "slot " << r;
        EXPECT_EQ(Slot(r).Key.View(), was.Key.View()) << "slot " << r;
        EXPECT_EQ(Slot(r).Info.View(), was.Info.View()) << "slot " << r;
      }
    }
    if (c.StoredAt < 0) {
      EXPECT_EQ(HTable->Image(), before) << "a refused add changes no byte";
    }
    EXPECT_EQ(Modified, c.StoredAt >= 0);
    ExpectGridShowsTable();
    EXPECT_EQ(prompts.Messages(), c.Messages);
    EXPECT_EQ(ProbeText(), c.Line);
    EXPECT_EQ(MarksOf(FormMain->SGMain), c.Marks);
  }
}

// Step by step the path is the check's, in the stepper's words; the record
// shows in its row and the refusal comes only after the last step.
TEST_F(TCheckedAdd, TheStepperPlaysTheChecksPathAndAnswersAtItsEnd) {
  CheckOn();
  FormMain->MStep->trigger();
  ASSERT_TRUE(FormMain->MStep->isChecked());
  struct TStepped {
    const char* Key;
    std::vector<QString> Words;
    QStringList Messages;
  };
  const QString from7 =
      QStringLiteral("проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 0·1²) mod 71 = 8");
  const QString kept = QStringLiteral(
      "проба 2: ячейка 8 помечена удалённой (ключ «N»), запомнена для записи, поиск идёт дальше: "
      "(7 + 1·2 + 0·2²) mod 71 = 9");
  const std::vector<TStepped> cases{
      {"aS",
       {from7, kept, QStringLiteral("проба 3: ячейка 9 занята ключом «aS»: ключ уже есть, запись не добавлена")},
       {QStringLiteral("Ключ «aS» уже есть в ячейке 9")}},
      {"bv",
       {from7, kept,
        QStringLiteral("проба 3: ячейка 9 занята ключом «aS», дальше: (7 + 1·3 + 0·3²) mod 71 = 10"),
        QStringLiteral("проба 4: ячейка 10 свободна: ключа нет, запись помещена в ячейку 8")},
       {}},
  };
  const auto before = HTable->Image();
  for (const TStepped& c : cases) {
    SCOPED_TRACE(c.Key);
    HTable->SetImage(before.data());
    prompts.Calls.clear();
    const QStringList deletedRow = Row(8);
    Add(QString::fromLatin1(c.Key), "new");
    for (std::size_t k = 0; k < c.Words.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      ASSERT_TRUE(FormMain->Player->Playing());
      EXPECT_EQ(ProbeText(), c.Words[k]);
      EXPECT_TRUE(prompts.Messages().isEmpty()) << "no answer before the path's end";
      EXPECT_EQ(Row(8), deletedRow) << "the record waits for the end of its path";
      Space();
    }
    EXPECT_FALSE(FormMain->Player->Playing());
    EXPECT_EQ(prompts.Messages(), c.Messages);
    ExpectGridShowsTable();
  }
}

}  // namespace checked_add_test

namespace exercises_checked_test {

class TCheckedExercise : public TUiTest {
 protected:
  void SetUp() override {
    // A set of kind 9 alone, ten tasks.
    SetExerciseCode(QStringLiteral("1-4242-1-9-10"));
    TUiTest::SetUp();
    TProbePlayer::SetPace(0);
  }
  void TearDown() override {
    SetExerciseCode(std::nullopt);
    TUiTest::TearDown();
  }
};

TEST_F(TCheckedExercise, IsPosedAnsweredAndExplained) {
  FormMain->MExercises->trigger();
  ASSERT_NE(FormExercises, nullptr);
  FormExercises->KindBox->setCurrentIndex(8);
  ASSERT_EQ(FormExercises->Kind(), TPracticeKind::CheckedWhere);
  EXPECT_EQ(FormExercises->KindBox->itemText(8), QStringLiteral("9. Добавление с проверкой"));
  TStringGrid* grid = FormExercises->TaskGrid;
  // Task 0 is of a key in the table, task 1 of a new one; each answered
  // wrong by the box, then the next one right.
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TSetTask& set = FormExercises->SetTask();
    ASSERT_EQ(set.Kind, TPracticeKind::CheckedWhere);
    EXPECT_EQ(set.Number, n);
    const auto& task = std::get<TCheckedWhereTask>(FormExercises->Task());
    const auto made = std::get<TCheckedWhereTask>(MakeSetTask(FormExercises->Code(), set.Index).Task);
    EXPECT_EQ(task.Key, made.Key);
    EXPECT_EQ(task.Table.Image(), made.Table.Image());
    EXPECT_EQ(FormExercises->Board->currentWidget(), grid);
    const TCheckedWhereAnswer right = task.Right();
    EXPECT_EQ(right.Present, n % 2 == 0);
    const bool answerRight = n >= 2;
    grid->scrollToItem(grid->item(right.Row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(right.Row, 1)).center());
    EXPECT_EQ(FormExercises->CheckedRowEdit->text(), QString::number(right.Row));
    FormExercises->PresentBox->setChecked(answerRight ? right.Present : !right.Present);
    Press(FormExercises->CheckButton);
    const QString verdict = FormExercises->VerdictLabel->text();
    EXPECT_TRUE(verdict.startsWith(answerRight ? "Верно" : "Неверно")) << verdict.toStdString();
    EXPECT_TRUE(verdict.contains(QString::fromStdString(RightText(task)))) << verdict.toStdString();
    // The explanation plays the check's steps, to the end.
    const TProbeSteps steps = task.Explain();
    for (std::size_t k = 0; k < steps.Steps.size(); ++k) {
      ASSERT_TRUE(FormExercises->Player->Playing());
      EXPECT_EQ(FormExercises->StepLabel->text(), Unbroken(StepWords(steps, k)));
      Press(FormExercises->StepButton);
    }
    EXPECT_FALSE(FormExercises->Player->Playing());
    EXPECT_EQ(grid->ProbeRole(right.Row), TProbeRole::End);
    Press(FormExercises->NextButton);
  }
  EXPECT_TRUE(FormExercises->ScoreLabel->text().contains("9. Добавление с проверкой: верно 2 из 4"))
      << FormExercises->ScoreLabel->text().toStdString();
}

}  // namespace exercises_checked_test
