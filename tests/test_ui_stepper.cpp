// Step by step: a record command's probe path played slot by slot in the
// main grid, each step said in the status bar, while the command itself is
// done at once; and the calculator's paths in the same words.
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <functional>
#include <map>

#include "tests/ui_support.h"
#include "ui/ElidedLabel.h"
#include "ui/ProbePlayer.h"
#include "ui/StatusTexts.h"
#include "ui/TFormCalc.h"

namespace stepper_test {

// ASCII keys by home slot (Hash1): these are all 7, and these 70.
const char* const kAt7[] = {"abc", "N", "aS", "bv"};
const char* const kAt70[] = {"F", "br", "dq"};

const std::string kFrom7 =
    "проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc», дальше: (7 + 1·1 + 0·1²) mod 71 = 8";

using TRoles = std::map<int, TProbeRole>;

// Home, then passed, then the end, as a trace gives them.
TRoles RolesOf(const TProbeTrace& trace) {
  TRoles roles;
  for (std::size_t k = 1; k + 1 < trace.size(); ++k) roles[trace[k]] = TProbeRole::Passed;
  roles[trace.front()] = TProbeRole::Home;
  roles[trace.back()] = TProbeRole::End;
  return roles;
}

// The marks after step k of a path: the slots before it home and passed,
// the slot it looks at current, or the end at the last step.
TRoles RolesAtStep(const TProbeTrace& trace, std::size_t k) {
  TRoles roles = RolesOf(TProbeTrace(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(k + 1)));
  if (k + 1 < trace.size()) roles[trace[k]] = TProbeRole::Current;
  return roles;
}

TRoles MarksOf(const TStringGrid* g) {
  TRoles roles;
  for (int r = 0; r < g->rowCount(); ++r)
    if (const auto role = g->ProbeRole(r)) roles[r] = *role;
  return roles;
}

// What the core itself does, on a copy of the table as it is now.
struct TCoreRun {
  bool Ok = false;
  TProbeTrace Trace;
  std::array<std::uint8_t, TableFileSize> After{};
};

TCoreRun RunOnCopy(TProbeOp op, const std::string& key) {
  TNullView none;
  THTable copy(none, HTable->C1, HTable->C2);
  copy.Slots = HTable->Slots;
  TCoreRun run;
  const Str255 k = Str255::From(key);
  switch (op) {
    case TProbeOp::Add: run.Ok = copy.Insert(THRecord{k, Str255::From("i")}, &run.Trace); break;
    case TProbeOp::Find: run.Ok = copy.IndexOf(k, &run.Trace) >= 0; break;
    case TProbeOp::Delete: run.Ok = copy.Delete(k, &run.Trace); break;
  }
  run.After = copy.Image();
  return run;
}

class TStepper : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    TProbePlayer::SetPace(0);
  }
  void TearDown() override {
    TProbePlayer::SetPace(0);
    TUiTest::TearDown();
  }

  // Records put straight into the table, as a file would bring them.
  static void Put(std::initializer_list<const char*> keys) {
    for (const char* k : keys) ASSERT_TRUE(HTable->Insert(THRecord{Str255::From(k), Str255::From("i")}));
    Modified = false;
  }
  static void StepOn() {
    FormMain->MStep->trigger();
    ASSERT_TRUE(FormMain->MStep->isChecked());
  }
  static void Do(TProbeOp op, const QString& key) {
    switch (op) {
      case TProbeOp::Add: Add(key, "i"); break;
      case TProbeOp::Find: Find(key); break;
      case TProbeOp::Delete: Delete(key); break;
    }
  }
  static void Space() { QTest::keyClick(FormMain->SGMain, Qt::Key_Space); }
  static QString Words() { return FormMain->ProbeLabel->text(); }
  static bool Playing() { return FormMain->Player->Playing(); }
  // The row is wholly in the grid's view.
  static bool InView(int row) {
    const QRect cell = FormMain->SGMain->visualItemRect(FormMain->SGMain->item(row, 0));
    return FormMain->SGMain->viewport()->rect().contains(cell);
  }
  // What the grid shows, row by row.
  static std::vector<QStringList> GridRows() {
    std::vector<QStringList> rows;
    for (int r = 0; r < TableSize; ++r) rows.push_back(Row(r));
    return rows;
  }
  // The message box a record dialog gives for what the core did.
  static QStringList DialogMessages(TProbeOp op, const TCoreRun& run) {
    switch (op) {
      case TProbeOp::Add: return run.Ok ? QStringList{} : QStringList{"Не удалось добавить"};
      case TProbeOp::Find: return {run.Ok ? "Найденная запись: i" : "Ничего не найдено!"};
      case TProbeOp::Delete: return {run.Ok ? "Удалено" : "Ничего не найдено!"};
    }
    return {};
  }
  // The message the status bar gives without stepping.
  static QString EndMessage(TProbeOp op, const std::string& key, const TCoreRun& run) {
    const bool endFree = HTable->Slots[static_cast<std::size_t>(run.Trace.back())].State == ssFree;
    return ProbeMessage(op, QString::fromStdString(key), run.Trace, run.Ok, endFree);
  }
};

struct TCase {
  const char* What;
  std::vector<const char*> Table;
  const char* Deleted;  // deleted after the table is made; nullptr: none
  TProbeOp Op;
  const char* Key;
  std::vector<std::string> Steps;
  QString End;
};

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases{
      {"an add after two collisions",
       {"abc", "N"},
       nullptr,
       TProbeOp::Add,
       "aS",
       {kFrom7, "проба 2: ячейка 8 занята ключом «N», дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 свободна: запись помещена в ячейку 9"},
       "Добавлен «aS»: хеш 7, 3 пробы, ячейка 9"},
      {"a find past a deleted slot",
       {"abc", "N", "aS"},
       "N",
       TProbeOp::Find,
       "aS",
       {kFrom7,
        "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 занята ключом «aS»: ключ найден"},
       "Найден «aS»: хеш 7, 3 пробы, ячейка 9"},
      {"an add into the deleted slot",
       {"abc", "N", "aS"},
       "N",
       TProbeOp::Add,
       "bv",
       {kFrom7, "проба 2: ячейка 8 помечена удалённой (ключ «N»): запись помещена в ячейку 8"},
       "Добавлен «bv»: хеш 7, 2 пробы, ячейка 8"},
      {"a delete past a deleted slot",
       {"abc", "N", "aS"},
       "N",
       TProbeOp::Delete,
       "aS",
       {kFrom7,
        "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: (7 + 1·2 + 0·2²) mod 71 = 9",
        "проба 3: ячейка 9 занята ключом «aS»: запись помечена удалённой"},
       "Удалён «aS»: хеш 7, 3 пробы, ячейка 9"},
      {"an add across the wrap from 70 to 0",
       {"F", "br"},
       nullptr,
       TProbeOp::Add,
       "dq",
       {"проба 1 (Hash1 = 70): ячейка 70 занята ключом «F», дальше: (70 + 1·1 + 0·1²) mod 71 = 0",
        "проба 2: ячейка 0 занята ключом «br», дальше: (70 + 1·2 + 0·2²) mod 71 = 1",
        "проба 3: ячейка 1 свободна: запись помещена в ячейку 1"},
       "Добавлен «dq»: хеш 70, 3 пробы, ячейка 1"},
      {"an absent key across the wrap",
       {"F", "br"},
       nullptr,
       TProbeOp::Delete,
       "dq",
       {"проба 1 (Hash1 = 70): ячейка 70 занята ключом «F», дальше: (70 + 1·1 + 0·1²) mod 71 = 0",
        "проба 2: ячейка 0 занята ключом «br», дальше: (70 + 1·2 + 0·2²) mod 71 = 1",
        "проба 3: ячейка 1 свободна: ключа нет"},
       "Не удалён «dq»: хеш 70, 3 пробы, до свободной 1"},
      {"a find at home",
       {"abc"},
       nullptr,
       TProbeOp::Find,
       "abc",
       {"проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc»: ключ найден"},
       "Найден «abc»: хеш 7, 1 проба, ячейка 7"},
  };
  return cases;
}

TEST_F(TStepper, KeysHaveTheHomesTheCasesSay) {
  for (const char* k : kAt7) EXPECT_EQ(THTable::Hash1(Str255::From(k)), 7) << k;
  for (const char* k : kAt70) EXPECT_EQ(THTable::Hash1(Str255::From(k)), 70) << k;
}

// Each step in the status bar, the slot it looks at marked and in view, the
// slots passed keeping their marks; the command done at once, the end as
// without stepping.
TEST_F(TStepper, EachStepIsSaidAndMarkedAsTheCoreWalks) {
  StepOn();
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.What);
    HTable->Clear();
    for (const char* k : c.Table) Put({k});
    if (c.Deleted) {
      ASSERT_TRUE(HTable->Delete(Str255::From(c.Deleted)));
    }
    Modified = false;
    FormMain->SGMain->scrollToBottom();
    const TCoreRun run = RunOnCopy(c.Op, c.Key);
    ASSERT_EQ(run.Trace.size(), c.Steps.size());
    const std::vector<QStringList> before = GridRows();
    prompts.Calls.clear();

    Do(c.Op, c.Key);
    // Done at once: the table and Modified as the core leaves them.
    EXPECT_EQ(HTable->Image(), run.After);
    EXPECT_EQ(Modified, run.Ok && c.Op != TProbeOp::Find);
    // Shown at the end: the stored record's row as it was, and the box.
    const bool stored = c.Op == TProbeOp::Add && run.Ok;
    if (stored) {
      const int end = run.Trace.back();
      for (int r = 0; r < TableSize; ++r) {
        const THSlot& s = Slot(r);
        const QStringList table{FromCp1251(s.Key.View()), FromCp1251(s.Info.View()),
                                QString::fromLatin1(StateText(s.State))};
        if (r == end) {
          EXPECT_NE(Row(r), table) << "the record waits for the end of its path";
        }
        EXPECT_EQ(Row(r), r == end ? before[static_cast<std::size_t>(r)] : table) << "row " << r;
      }
    } else {
      ExpectGridShowsTable();
    }
    EXPECT_TRUE(prompts.Messages().isEmpty()) << prompts.Messages().join('|').toStdString();
    for (std::size_t k = 0; k < c.Steps.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      ASSERT_TRUE(Playing());
      EXPECT_EQ(Words(), QString::fromStdString(c.Steps[k]));
      EXPECT_EQ(MarksOf(FormMain->SGMain), RolesAtStep(run.Trace, k));
      EXPECT_TRUE(InView(run.Trace[k]));
      EXPECT_TRUE(FormMain->StepLabel->isVisible());
      Space();
    }
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(FormMain->StepLabel->isVisible());
    EXPECT_EQ(Words(), c.End);
    EXPECT_EQ(Words(), EndMessage(c.Op, c.Key, run));
    EXPECT_EQ(MarksOf(FormMain->SGMain), RolesOf(run.Trace));
    EXPECT_EQ(HTable->Image(), run.After) << "playing changed nothing";
    ExpectGridShowsTable();
    EXPECT_EQ(prompts.Messages(), DialogMessages(c.Op, run));
  }
}

TEST_F(TStepper, AFullTablesAddWalksEverySlotAndEscShowsTheRest) {
  for (int n = 0; n < TableSize; ++n) Put({("key" + std::to_string(n)).c_str()});
  StepOn();
  const std::string key = "abc";
  const TCoreRun run = RunOnCopy(TProbeOp::Add, key);
  ASSERT_FALSE(run.Ok);
  Add("abc", "i");
  EXPECT_TRUE(prompts.Messages().isEmpty()) << "the answer waits for the end of the path";
  EXPECT_FALSE(FormAdd->isVisible());
  EXPECT_FALSE(Modified);
  const auto keyAt = [](int s) { return HTable->Slots[static_cast<std::size_t>(s)].Key.Text(); };
  // 71 looks at 71 slots, each once, whether the core's trace goes on to the
  // home slot once more or not.
  for (int k = 0; k < TableSize; ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1));
    ASSERT_TRUE(Playing());
    const int slot = run.Trace[static_cast<std::size_t>(k)];
    EXPECT_EQ(FormMain->SGMain->ProbeRole(slot), k + 1 < TableSize ? TProbeRole::Current : TProbeRole::End);
    EXPECT_TRUE(InView(slot));
    const std::string want = "проба " + std::to_string(k + 1) + (k == 0 ? " (Hash1 = 7)" : "") + ": ячейка " +
                             std::to_string(slot) + " занята ключом «" + keyAt(slot) + "»";
    const std::string words = Words().toStdString();
    EXPECT_EQ(words.substr(0, want.size()), want);
    if (k == 3) break;
    QTest::keyClick(FormMain->SGMain, k % 2 ? Qt::Key_Right : Qt::Key_Space);
  }
  QTest::keyClick(FormMain->SGMain, Qt::Key_Escape);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Words(), EndMessage(TProbeOp::Add, key, run));
  EXPECT_EQ(MarksOf(FormMain->SGMain), RolesOf(run.Trace));
  // Esc shows the rest, the answer with it, over the main window: the add's
  // dialog has closed.
  ASSERT_EQ(prompts.Messages(), QStringList{"Не удалось добавить"});
  EXPECT_EQ(prompts.Of(TPromptCall::Message)[0].Owner, FormMain);

  // The last step says why the walk ended.
  Add("abc", "i");
  for (int k = 0; k + 1 < TableSize; ++k) Space();
  EXPECT_EQ(Words(),
            QString::fromStdString("проба 71: ячейка 6 занята ключом «" + keyAt(6) +
                                   "»; ни свободной, ни удалённой ячейки не нашлось: таблица полна"));
  Space();
  EXPECT_FALSE(Playing());
}

TEST_F(TStepper, KeysInATextFieldAndOutsidePlayingAreTheirOwn) {
  Put({"abc", "N"});
  StepOn();
  // Nothing plays: Right moves the current cell, as ever.
  FormMain->SGMain->setCurrentCell(3, 0);
  QTest::keyClick(FormMain->SGMain, Qt::Key_Right);
  EXPECT_EQ(FormMain->SGMain->currentColumn(), 1);

  FormMain->MCalc->trigger();
  Add("aS", "i");
  ASSERT_TRUE(Playing());
  ASSERT_EQ(FormMain->SGMain->ProbeRole(7), TProbeRole::Current);
  // Space and → in a field type and move there; Esc there ends the playing.
  TypeKeys(FormCalc->Edit1, "a b");
  QTest::keyClick(FormCalc->Edit1, Qt::Key_Right);
  EXPECT_EQ(FormCalc->Edit1->text(), "a b");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(FormMain->SGMain->ProbeRole(7), TProbeRole::Current);
  // Elsewhere they step, wherever the keyboard is: the calculator's table.
  QTest::keyClick(FormCalc->Steps, Qt::Key_Right);
  EXPECT_EQ(FormMain->SGMain->ProbeRole(8), TProbeRole::Current);
  QTest::keyClick(FormCalc->Edit1, Qt::Key_Escape);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Words(), "Добавлен «aS»: хеш 7, 3 пробы, ячейка 9");
}

// A failed find keeps its dialog open, the keyboard on its button: Space
// steps the path and does not press the button again.
TEST_F(TStepper, AFailedFindsDialogPassesTheKeysOn) {
  Put({"abc", "N"});
  StepOn();
  Find("bv");
  EXPECT_TRUE(prompts.Messages().isEmpty()) << "the answer waits for the end of the path";
  ASSERT_TRUE(FormFind->isVisible());
  ASSERT_TRUE(Playing());
  prompts.Calls.clear();
  FormFind->Button1->setFocus();
  QTest::keyClick(FormFind->Button1, Qt::Key_Space);
  EXPECT_TRUE(prompts.Calls.empty()) << "the button was not pressed";
  EXPECT_EQ(FormMain->SGMain->ProbeRole(8), TProbeRole::Current);
  QTest::keyClick(FormFind->Button1, Qt::Key_Right);
  EXPECT_EQ(FormMain->SGMain->ProbeRole(9), TProbeRole::End);
  EXPECT_EQ(Words(), "проба 3: ячейка 9 свободна: ключа нет");
  QTest::keyClick(FormFind->Button1, Qt::Key_Space);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Words(), "Не найден «bv»: хеш 7, 3 пробы, до свободной 9");
  // The answer now, once, over the dialog that stays open; the button was
  // never pressed again.
  ASSERT_EQ(prompts.Calls.size(), 1u);
  EXPECT_EQ(prompts.Messages(), QStringList{"Ничего не найдено!"});
  EXPECT_EQ(prompts.Calls[0].Owner, FormFind);
  EXPECT_TRUE(FormFind->isVisible());
}

// A path is played where it is seen: the command brings the table back
// from the chart first. Whatever ends the playing early still gives the
// answer.
TEST_F(TStepper, ThePathIsNeverPlayedOnAHiddenGridAndTheAnswerIsNeverLost) {
  Put({"abc", "N", "aS"});
  StepOn();
  FormMain->N8->trigger();
  ASSERT_FALSE(FormMain->SGMain->isVisibleTo(FormMain));
  Delete("aS");
  EXPECT_TRUE(FormMain->SGMain->isVisibleTo(FormMain));
  EXPECT_EQ(FormMain->N8->text(), FormMain->ChartOffCaption);
  ASSERT_TRUE(Playing());
  EXPECT_EQ(FormMain->SGMain->ProbeRole(7), TProbeRole::Current);
  EXPECT_TRUE(prompts.Messages().isEmpty());

  // Another command shows the rest first, and the answer with it.
  FormMain->N6->trigger();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(prompts.Messages(), QStringList{"Удалено"});

  // A found record's box after the last step, not before.
  Put({"abc"});
  Find("abc");
  ASSERT_TRUE(Playing());
  EXPECT_EQ(prompts.Messages(), QStringList{"Удалено"});
  Space();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(prompts.Messages(), (QStringList{"Удалено", "Найденная запись: i"}));

  // A redraw by another hand takes the marks and ends the playing silently:
  // the answer still comes, once.
  prompts.Calls.clear();
  Find("zz");
  ASSERT_TRUE(Playing());
  HTable->Display();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(prompts.Messages(), QStringList{"Ничего не найдено!"});
  Space();
  EXPECT_EQ(prompts.Messages(), QStringList{"Ничего не найдено!"});
}

TEST_F(TStepper, APacePlaysTheStepsByThemselvesAndIsKept) {
  Put({"abc", "N"});
  StepOn();
  auto* fast = FormMain->findChild<QAction*>("MPace3");
  ASSERT_NE(fast, nullptr);
  auto* byKey = FormMain->findChild<QAction*>("MPace0");
  EXPECT_TRUE(byKey->isChecked());
  fast->trigger();
  EXPECT_TRUE(fast->isChecked());
  EXPECT_FALSE(byKey->isChecked());
  EXPECT_EQ(TProbePlayer::Pace(), 250);
  for (const char* key : {"aS", "bv"}) {
    SCOPED_TRACE(key);
    Add(key, "i");
    EXPECT_EQ(FormMain->SGMain->ProbeRole(7), TProbeRole::Current) << "the first step first";
    QSignalSpy words(FormMain->Player, &TProbePlayer::WordsShown);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Playing(); }, 5000));
    EXPECT_GE(words.count(), 2);
    EXPECT_TRUE(Words().startsWith("Добавлен «" + QString(key) + "»")) << Words().toStdString();
  }
  // Space does not wait for the pace.
  Delete("abc");
  Space();
  EXPECT_EQ(Words(), "Удалён «abc»: хеш 7, 1 проба, ячейка 7");
  // Back to the keys: the steps wait again.
  byKey->trigger();
  Find("bv");
  QTest::qWait(400);
  EXPECT_TRUE(Playing());
}

// Every other command shows the rest at once before it does its own work.
TEST_F(TStepper, AnyOtherCommandEndsThePlayingFirst) {
  struct TCommand {
    const char* What;
    std::function<void()> Do;
    bool Redraws;  // the command changes the table, and the marks go
  };
  const std::vector<TCommand> commands{
      {"save as, cancelled",
       [this] {
         prompts.FileNames.push_back(std::nullopt);
         FormMain->MSaveAs->trigger();
       },
       false},
      {"the calculator", [] { FormMain->MCalc->trigger(); }, false},
      {"the chart and back",
       [] {
         FormMain->N8->trigger();
         FormMain->N8->trigger();
       },
       false},
      {"stepping off",
       [] {
         FormMain->MStep->trigger();
         FormMain->MStep->trigger();
       },
       false},
      // The dialogs open already: their buttons alone end the playing.
      {"the find dialog's button, empty field",
       [] {
         FormFind->Edit1->clear();
         Press(FormFind->Button1);
       },
       false},
      {"the edit dialog's button",
       [] {
         FormMain->SGMain->setCurrentCell(7, 0);
         Type(FormEdit->Edit1, "z");
         Press(FormEdit->Button1);
       },
       true},
      {"clear", [] { FormMain->N6->trigger(); }, true},
      {"new",
       [] {
         Modified = false;
         FormMain->MNew->trigger();
       },
       true},
  };
  StepOn();
  for (const TCommand& c : commands) {
    SCOPED_TRACE(c.What);
    HTable->Clear();
    Put({"abc", "N"});
    const TCoreRun run = RunOnCopy(TProbeOp::Add, "aS");
    Add("aS", "i");
    FormFind->show();
    FormEdit->show();
    ASSERT_TRUE(Playing());
    const QString end = EndMessage(TProbeOp::Add, "aS", run);
    QSignalSpy ended(FormMain->Player, &TProbePlayer::PlayingChanged);
    prompts.Calls.clear();
    c.Do();
    EXPECT_FALSE(Playing());
    ASSERT_GE(ended.count(), 1);
    if (c.Redraws) {
      EXPECT_EQ(MarksOf(FormMain->SGMain), TRoles{});
      EXPECT_EQ(Words(), "");
    } else {
      EXPECT_EQ(MarksOf(FormMain->SGMain), RolesOf(run.Trace));
      EXPECT_EQ(Words(), end);
    }
  }
  FormFind->hide();
  FormEdit->hide();
  // A new record command: the old path is shown whole, the new one plays.
  HTable->Clear();
  Put({"abc", "N", "aS"});
  Find("aS");
  ASSERT_TRUE(Playing());
  Find("abc");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(Words(), "проба 1 (Hash1 = 7): ячейка 7 занята ключом «abc»: ключ найден");
}

TEST_F(TStepper, F8TurnsItOnAndOffAndOffShowsThePathAtOnce) {
  EXPECT_EQ(FormMain->MStep->text(), "&Пошагово");
  EXPECT_TRUE(FormMain->MStep->isCheckable());
  EXPECT_FALSE(FormMain->MStep->isChecked());
  EXPECT_EQ(FormMain->MStep->shortcut(), QKeySequence(Qt::Key_F8));
  EXPECT_EQ(FormMain->MResearch->actions().indexOf(FormMain->MPace->menuAction()),
            FormMain->MResearch->actions().indexOf(FormMain->MStep) + 1);
  Put({"abc", "N"});
  Add("aS", "i");
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Words(), "Добавлен «aS»: хеш 7, 3 пробы, ячейка 9");

  ActivateMain();
  const int statusHeight = FormMain->StatusBar1->height();
  QTest::keyClick(FormMain->SGMain, Qt::Key_F8);
  EXPECT_TRUE(FormMain->MStep->isChecked());
  FormMain->SGMain->setCurrentCell(8, 1);
  Find("aS");
  EXPECT_TRUE(Playing());
  // The selection would hide a mark; the row the edit command takes stays.
  EXPECT_TRUE(FormMain->SGMain->selectedItems().isEmpty());
  EXPECT_EQ(FormMain->SGMain->SelectionTop(), 8);
  EXPECT_TRUE(FormMain->StepLabel->isVisible());
  EXPECT_EQ(FormMain->StatusBar1->height(), statusHeight) << "the words take the two lines' place";
  // Wrapped over two lines, but never inside the arithmetic.
  EXPECT_EQ(FormMain->StepLabel->text(), Unbroken(Words()));
  EXPECT_TRUE(FormMain->StepLabel->text().endsWith(QString("(7 + 1·1 + 0·1²) mod 71 = 8").replace(' ', QChar(0xA0))))
      << FormMain->StepLabel->text().toStdString();
  EXPECT_TRUE(FormMain->StepLabel->toolTip().contains("Пробел или →"))
      << FormMain->StepLabel->toolTip().toStdString();
  ActivateMain();
  QTest::keyClick(FormMain->SGMain, Qt::Key_F8);
  EXPECT_FALSE(FormMain->MStep->isChecked());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Words(), "Найден «aS»: хеш 7, 3 пробы, ячейка 9");
}

// ---------------------------------------------------------------------------
// The calculator

class TCalculatorSteps : public TUiTest {};

QStringList TipSteps(const QLabel* label) { return label->toolTip().split('\n').mid(1); }

TEST_F(TCalculatorSteps, ItsPathsSayEachStepInTheStepperWords) {
  for (const char* k : {"abc", "N", "aS"}) Add(k, "i");
  Delete("N");
  FormMain->MCalc->trigger();
  Type(FormCalc->Edit1, "bv");
  EXPECT_EQ(TipSteps(FormCalc->SearchLabel),
            (QStringList{QString::fromStdString(kFrom7),
                         "проба 2: ячейка 8 помечена удалённой (ключ «N»), поиск идёт дальше: "
                         "(7 + 1·2 + 0·2²) mod 71 = 9",
                         "проба 3: ячейка 9 занята ключом «aS», дальше: (7 + 1·3 + 0·3²) mod 71 = 10",
                         "проба 4: ячейка 10 свободна: ключа нет"}));
  EXPECT_EQ(TipSteps(FormCalc->InsertLabel),
            (QStringList{QString::fromStdString(kFrom7),
                         "проба 2: ячейка 8 помечена удалённой (ключ «N»): запись помещена в ячейку 8"}));
  EXPECT_TRUE(FormCalc->SearchLabel->toolTip().startsWith("7 → 8 → 9 → 10\n"));
}

TEST_F(TCalculatorSteps, ALongWalkKeepsItsStartAndEnd) {
  for (int n = 0; n < TableSize; ++n)
    ASSERT_TRUE(HTable->Insert(THRecord{Str255::From("key" + std::to_string(n)), Str255::From("i")}));
  FormMain->MCalc->trigger();
  Type(FormCalc->Edit1, "abc");
  const QStringList steps = TipSteps(FormCalc->InsertLabel);
  ASSERT_EQ(steps.size(), 24);
  EXPECT_TRUE(steps[0].startsWith("проба 1 (Hash1 = 7): ячейка 7 занята")) << steps[0].toStdString();
  EXPECT_TRUE(steps[19].startsWith("проба 20: ячейка 26 занята")) << steps[19].toStdString();
  EXPECT_EQ(steps[20], "… и ещё 48 проб …");
  EXPECT_TRUE(steps[23].endsWith("ни свободной, ни удалённой ячейки не нашлось: таблица полна"));
  EXPECT_TRUE(steps[23].startsWith("проба 71: ячейка 6")) << steps[23].toStdString();
}

}  // namespace stepper_test
