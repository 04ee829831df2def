// The exercises window on set codes: probe paths clicked slot by slot on
// each probe rule and marked at every click against the test's own walk,
// the reach of h + i², the code field and `--set`, and the results file
// saved and marked again by the core as `hashlab-cli results` marks it.
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <set>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "lab/Results.h"
#include "tests/ui_support.h"
#include "ui/ProbePlayer.h"
#include "ui/TFormExercises.h"

namespace practice_ui_test {

// ---------------------------------------------------------------------------
// The test's own walk: the home slot by Hash1, then (h + step(i)) mod 71; a
// search stops at its key or at a free slot and passes deleted ones, an add
// of a new key takes the first slot that is not full.

int OwnHash1(const std::string& key) {
  // Hash1 as the test computes it: each byte weighted by its 1-based position, summed mod 256 over
  // at most the first 255 bytes, then taken mod 71. For "abc": 97·1 + 98·2 + 99·3 = 590, 590 mod
  // 256 = 78, 78 mod 71 = 7.
  unsigned s = 0;
  for (std::size_t i = 0; i < key.size() && i < 255; ++i)
    s = (s + static_cast<unsigned>(i + 1) * static_cast<unsigned char>(key[i])) % 256;
  return static_cast<int>(s % 71);
}

// Builds the clicks a right answer needs: each probed slot in order, then one end button. Slots
// and ends share the TPathClick type, so the result can be compared whole with the core's Right().
std::vector<TPathClick> OwnPath(const TPathTask& t) {
  // Held as long long so that the quadratic step C1·i + C2·i² can grow past int before the mod 71.
  const long long home = OwnHash1(t.Key);
  std::vector<TPathClick> path;
  for (long long i = 0; i < 71; ++i) {
    long long step = i;
    // Step zero always lands on the home slot whichever rule applies. Later steps follow C1·i +
    // C2·i² for Quadratic and i times the key's own step for Double.
    if (t.Rule == TProbeRule::Quadratic) step = t.Table.C1 * i + t.Table.C2 * i * i;
    if (t.Rule == TProbeRule::Double) step = i * t.DoubleStep();
    const int s = static_cast<int>((home + step) % 71);
    const THSlot& slot = t.Table.Slots[static_cast<std::size_t>(s)];
    path.push_back(TPathClick::At(s));
    // An add stops at a free or a deleted slot alike. Only full slots are passed over.
    if (t.Op == TProbeOp::Add && slot.State != ssFull) {
      path.push_back(TPathClick::Ending(TPathEnd::Stored));
      return path;
    }
    // A find passes deleted slots and stops only at a free one or at a full slot holding the same
    // key.
    if (t.Op == TProbeOp::Find && slot.State == ssFree) {
      path.push_back(TPathClick::Ending(TPathEnd::NotHere));
      return path;
    }
    // A full slot with another key is passed, and the walk goes on to the next i.
    if (t.Op == TProbeOp::Find && slot.State == ssFull && slot.Key.Text() == t.Key) {
      path.push_back(TPathClick::Ending(TPathEnd::Found));
      return path;
    }
  }
  // All 71 steps were taken without stopping. An add then has no room, and a find ends as not in
  // the table.
  path.push_back(TPathClick::Ending(t.Op == TProbeOp::Add ? TPathEnd::NoRoom : TPathEnd::NotHere));
  return path;
}

// With 71 prime, i and 71 − i square to the same residue. So i = 0..70 gives at most 36 distinct
// offsets, and the reach test asserts exactly 36.
std::set<int> OwnReach(int home) {
  std::set<int> r;
  for (int i = 0; i < 71; ++i) r.insert((home + i * i) % 71);
  return r;
}

class TPractice : public TUiTest {
 protected:
  // A fixed seed makes every set's tasks the same on each run, so the test's own walk can be
  // checked against them.
  void SetUp() override {
    TUiTest::SetUp();
    SetExerciseSeed(4242);
    // Pace 0 is set before any click reaches the probe player.
    TProbePlayer::SetPace(0);
  }
  // Seed and set code are cleared so no test starts on the state of the one before.
  void TearDown() override {
    SetExerciseSeed(std::nullopt);
    SetExerciseCode(std::nullopt);
    // Every name queued in prompts.Texts must have been asked for. A leftover means the window
    // asked fewer times than the test planned.
    EXPECT_TRUE(prompts.Texts.empty()) << "names left unused";
    TUiTest::TearDown();
  }

  // The window on the set typed into "Набор" and Enter.
  static TFormExercises* OpenSet(const QString& code) {
    // Opens or raises the exercises window from the main menu, then waits until it is active
    // before typing the code.
    FormMain->MExercises->trigger();
    TFormExercises* w = FormExercises;
    EXPECT_NE(w, nullptr);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    Type(w->SetEdit, code);
    QTest::keyClick(w->SetEdit, Qt::Key_Return);
    // On failure, the text under the field is printed, since it says why the code was refused.
    EXPECT_EQ(w->Code().Text(), code.toStdString()) << w->SetErrorLabel->text().toStdString();
    return w;
  }
  template <class T>
  static const T& Task() {
    // Throws std::bad_variant_access if the task on show is of another kind, which fails the test
    // at once.
    return std::get<T>(FormExercises->Task());
  }
  static QString Verdict() { return FormExercises->VerdictLabel->text(); }
  static void ClickRow(int row) {
    TStringGrid* grid = FormExercises->TaskGrid;
    // Column 1 of the row is clicked. It is scrolled into view first so that its visual rectangle
    // lies inside the viewport.
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
  }
  static void Click(const TPathClick& c) {
    // End clicks go to the button stored at the index of their TPathEnd value. Slot clicks go to
    // the grid row.
    if (c.IsEnd())
      Press(FormExercises->EndButtons[static_cast<std::size_t>(c.End)]);
    else
      ClickRow(c.Slot);
  }
  // Finds the score line by its "N. " prefix, where N is the kind's number. It returns an empty
  // string when the kind is not in the set.
  static QString ScoreOf(TPracticeKind kind) {
    for (const QString& line : FormExercises->ScoreLabel->text().split('\n'))
      if (line.contains(QString("%1. ").arg(static_cast<int>(kind)))) return line;
    return {};
  }
};

// ---------------------------------------------------------------------------
// Paths

TEST_F(TPractice, PathsOnEachRuleAreMarkedClickByClick) {
  TFormExercises* w = OpenSet("1-31-2-567-3");
  // Each task of the set once: kinds in turn as each one's tasks run out.
  enum TWay { AllRight, WrongSlotThenOn, WrongEnd };
  // Counts how many tasks of each kind have run so far. The count picks how the next one is
  // answered.
  std::map<TPracticeKind, int> done;
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const TPracticeKind kind = w->SetTask().Kind;
    const TPathTask& task = Task<TPathTask>();
    EXPECT_EQ(static_cast<int>(task.Rule), static_cast<int>(kind) - 5);
    const std::vector<TPathClick> path = OwnPath(task);
    // The core's path must equal the test's own walk before any click is made.
    ASSERT_EQ(task.Right(), path) << "the core's path and the test's own walk";
    // The grid shows the task's own table.
    for (int r = 0; r < 71; ++r)
      ASSERT_EQ(w->TaskGrid->Cell(0, r), FromCp1251(task.Table.Slots[static_cast<std::size_t>(r)].Key.View()));
    if (task.Rule == TProbeRule::Double) {
      EXPECT_TRUE(w->TaskLabel->text().contains(QString("шаг ключа %1").arg(task.DoubleStep())));
    }
    if (task.Rule == TProbeRule::Quadratic) {
      EXPECT_TRUE(w->TaskLabel->text().contains(QString("C1 = %1, C2 = %2").arg(task.Table.C1).arg(task.Table.C2)));
    }

    const TWay way = static_cast<TWay>(done[kind]++ % 3);
    int wrong = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
      SCOPED_TRACE("click " + std::to_string(k));
      const TPathClick right = path[k];
      // The wrong slot is tried only at the second click, and only when that click is a slot and
      // not the end.
      if (way == WrongSlotThenOn && k == 1 && !right.IsEnd()) {
        // A slot five rows past the right one, wrapping at 71. For example, a right slot of 68
        // gives a miss of 2.
        const int miss = (right.Slot + 5) % 71;
        ClickRow(miss);
        ++wrong;
        EXPECT_TRUE(Verdict().startsWith(QString("Неверно: ячейка %1. Правильно — ячейка %2.").arg(miss).arg(right.Slot)))
            << Verdict().toStdString();
        // The path goes on from the right slot, shown in the grid.
        EXPECT_EQ(w->TaskGrid->ProbeRole(right.Slot), TProbeRole::Current);
        // A wrong slot does not end the task. The loop goes on to the next right click.
        EXPECT_FALSE(w->Answered());
        continue;
      }
      if (way == WrongEnd && right.IsEnd()) {
        // Picks an end that is surely wrong: NoRoom for Stored, NotHere for Found, and Found for
        // NoRoom or NotHere.
        const TPathEnd other = right.End == TPathEnd::Stored  ? TPathEnd::NoRoom
                               : right.End == TPathEnd::Found ? TPathEnd::NotHere
                                                              : TPathEnd::Found;
        // The chosen button must be on show, except when the right end is NoRoom and the other end
        // is Found.
        ASSERT_TRUE(w->EndButtons[static_cast<std::size_t>(other)]->isVisibleTo(w) ||
                    right.End == TPathEnd::NoRoom);
        Click(TPathClick::Ending(other));
        ++wrong;
        EXPECT_TRUE(Verdict().startsWith("Неверно: «")) << Verdict().toStdString();
        // A wrong end closes the task, so no further click of the path is made.
        break;
      }
      Click(right);
      EXPECT_TRUE(Verdict().startsWith("Верно")) << Verdict().toStdString();
      // While at least one more slot is to come before the end, the slot just clicked stays marked
      // as current.
      if (!right.IsEnd() && k + 2 < path.size()) {
        EXPECT_EQ(w->TaskGrid->ProbeRole(right.Slot), TProbeRole::Current);
      }
    }
    ASSERT_TRUE(w->Answered());
    ASSERT_NE(w->PathRun(), nullptr);
    // The run's count of wrong clicks is the one the test made: one for a wrong slot or a wrong
    // end, none otherwise.
    EXPECT_EQ(w->PathRun()->WrongClicks(), wrong);
    EXPECT_TRUE(w->PathLabel->text().endsWith(QString("Неверных щелчков: %1").arg(wrong)));
    EXPECT_TRUE(Verdict().contains(wrong == 0 ? "Путь пройден без ошибок" : "Путь пройден, неверных щелчков"))
        << Verdict().toStdString();
    QTest::keyClick(w->NextButton, Qt::Key_Return);
  }
  for (const TPracticeKind k : {TPracticeKind::PathLinear, TPracticeKind::PathQuadratic, TPracticeKind::PathDouble})
    EXPECT_TRUE(ScoreOf(k).endsWith("верно 1 из 3")) << ScoreOf(k).toStdString();
  // After the ninth task the verdict says the whole set has been shown.
  EXPECT_TRUE(Verdict().startsWith("Все задания набора 1-31-2-567-3 показаны")) << Verdict().toStdString();
}

TEST_F(TPractice, APathByTheKeyboardAlone) {
  // A set of kind 6 only, so the first task is a quadratic path.
  TFormExercises* w = OpenSet("1-8-1-6-2");
  const std::vector<TPathClick> path = OwnPath(Task<TPathTask>());
  TStringGrid* grid = w->TaskGrid;
  grid->setFocus();
  // From row 0 the arrows walk to each slot; Enter, then Space, clicks it.
  int at = 0;
  grid->setCurrentCell(0, 0);
  // Covers every click but the last, which is the end button and is pressed separately below.
  for (std::size_t k = 0; k + 1 < path.size(); ++k) {
    const int to = path[k].Slot;
    while (at != to) {
      QTest::keyClick(grid, at < to ? Qt::Key_Down : Qt::Key_Up);
      at += at < to ? 1 : -1;
    }
    ASSERT_EQ(grid->currentRow(), to);
    // Even clicks use Return and odd ones Space, so both keys are shown to click a slot.
    QTest::keyClick(grid, k % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
    EXPECT_TRUE(Verdict().startsWith(QString("Верно: ячейка %1.").arg(to))) << Verdict().toStdString();
  }
  // The end: its button, reached by the keyboard.
  QPushButton* end = w->EndButtons[static_cast<std::size_t>(path.back().End)];
  end->setFocus();
  QTest::keyClick(end, Qt::Key_Space);
  EXPECT_TRUE(w->Answered());
  EXPECT_EQ(w->PathRun()->WrongClicks(), 0);
}

TEST_F(TPractice, APathOnTheStudentsTableIsClickedInACopyAndSavedWithIt) {
  // Six keys added and one deleted give the student's table full and deleted slots for the path to
  // pass.
  for (const char* k : {"abc", "N", "aS", "F", "br", "hello"}) Add(k, "i");
  Delete("N");
  FormAdd->hide();
  FormDel->hide();
  // The table's image and the modified flag are kept. They are checked again after the path to
  // show that the copy leaves the real table untouched.
  const auto image = HTable->Image();
  const bool modified = Modified;
  TFormExercises* w = OpenSet("1-3-1-5-1");
  // Index 1 of the table box puts the task on a copy of the student's table.
  w->TableBox->setCurrentIndex(1);
  const TPathTask& task = Task<TPathTask>();
  ASSERT_TRUE(task.StudentsTable);
  EXPECT_EQ(w->Board->currentWidget(), w->TaskGrid) << "clicked in the window's own grid";
  EXPECT_TRUE(w->TaskLabel->text().contains("копии вашей таблицы"));
  // The window's grid starts as a row-by-row match of the main grid.
  for (int r = 0; r < 71; ++r) ASSERT_EQ(w->TaskGrid->Cell(0, r), FormMain->SGMain->Cell(0, r)) << r;
  const std::vector<TPathClick> path = OwnPath(task);
  for (const TPathClick& c : path) Click(c);
  ASSERT_TRUE(w->Answered());
  EXPECT_EQ(w->PathRun()->WrongClicks(), 0);
  EXPECT_EQ(HTable->Image(), image);
  EXPECT_EQ(Modified, modified);
  // Marked again from the table saved with the answer.
  const TRemark m = Remark(ParseResults(ResultsJson(w->Results())));
  EXPECT_TRUE(m.Flags.empty());
  EXPECT_EQ(ScoreText(m.Total), "верно 1 из 1");
}

// ---------------------------------------------------------------------------
// Reach

TEST_F(TPractice, TheReachOfHPlusISquaredIsMarkedInTheGrid) {
  // A set of kind 8 only, two tasks. The first is answered right and the second with one slot
  // missed and one extra.
  TFormExercises* w = OpenSet("1-9-1-8-2");
  TStringGrid* grid = w->TaskGrid;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const int home = Task<TReachTask>().Home;
    EXPECT_EQ(grid->ProbeRole(home), TProbeRole::Home);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty()) << "nothing marked before the student";
    EXPECT_EQ(w->ReachLabel->text(), "Отмечено ячеек: 0");
    EXPECT_TRUE(w->TaskLabel->text().contains(QString("h = %1").arg(home)));
    std::set<int> reach = OwnReach(home);
    ASSERT_EQ(reach.size(), 36u);
    EXPECT_EQ(std::vector<int>(reach.begin(), reach.end()), Task<TReachTask>().Right());
    // The fourth smallest slot of the reach is the one left out in the second task.
    const int missed = *std::next(reach.begin(), 3);
    int extra = 0;
    while (reach.count(extra)) ++extra;
    for (const int s : reach) {
      if (n == 1 && s == missed) continue;
      // The smallest slot is marked by the keyboard, the rest by mouse.
      if (s == *reach.begin()) {
        // One by the keyboard: the arrows to it, then Space.
        grid->setFocus();
        // Sets the current cell on a neighbour without selecting it: row 1 when the target is 0,
        // otherwise the row above. One arrow key then lands on the target.
        grid->setCurrentCell(s == 0 ? 1 : s - 1, 0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(grid, s == 0 ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
      } else {
        ClickRow(s);
      }
    }
    // In the second task one slot was left out and one extra added, so 35 + 1 keeps the count at
    // 36.
    if (n == 1) ClickRow(extra);
    EXPECT_EQ(w->ReachLabel->text(), "Отмечено ячеек: 36");
    // Return in the grid submits the marked slots as the answer.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(w->Answered());
    if (n == 0) {
      EXPECT_EQ(Verdict(), "Верно: шаг попадает в 36 ячеек из 71.");
    } else {
      EXPECT_EQ(Verdict(), QString("Неверно: шаг попадает в 36 ячеек из 71. Лишние (1): %1. Пропущены (1): %2.")
                               .arg(extra)
                               .arg(missed));
    }
    // The right slots shown, and why there are 36.
    std::set<int> shown;
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes()) shown.insert(i.row());
    // After the answer the grid's selection is the right reach, whatever the student marked.
    EXPECT_EQ(shown, OwnReach(home));
    EXPECT_TRUE(w->StepLabel->text().contains("36")) << w->StepLabel->text().toStdString();
    QTest::keyClick(w->NextButton, Qt::Key_Return);
  }
  EXPECT_TRUE(ScoreOf(TPracticeKind::Reach).endsWith("верно 1 из 2"));
}

// ---------------------------------------------------------------------------
// The set code

TEST_F(TPractice, TheCodeFieldStartsASetOrSaysWhatIsWrong) {
  // Opened without a code, so `before` is the set the window starts on.
  FormMain->MExercises->trigger();
  TFormExercises* w = FormExercises;
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const TSetCode before = w->Code();
  struct TCase {
    QString Typed;
    QString Error;  // a part of the message under the field; empty: the set starts
  };
  // Error messages show the fields' order: the first is the rules number, the third the level, the
  // fourth the kinds' digits in ascending order without repeats, and the fifth the tasks per kind,
  // from 1 to 30.
  const std::vector<TCase> cases{
      {"1-23-2-1258-5", ""},
      {"77", ""},
      {"0-77-2-1234-3", ""},
      {"1-23-2-1208-5", "вид «0» - нужны цифры от 1 до 9"},
      {"1-23-2-2158-5", "каждый вид один раз, по возрастанию"},
      {"1-23-3-1258-5", "уровень «3» - вне допустимого"},
      {"1-23-2-1258-31", "заданий каждого вида «31» - вне допустимого, от 1 до 30"},
      {"7-23-2-1258-5", "правила заданий 7 этой версии программы не известны"},
      {"1-23", "нужно пять чисел через дефис"},
      {"abc", "не число"},
      {"0-5-1-5-2", "нужны цифры от 1 до 4"},
  };
  // `last` is the last code accepted. A refused code must leave it on show.
  TSetCode last = before;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    Type(w->SetEdit, c.Typed);
    QTest::keyClick(w->SetEdit, Qt::Key_Return);
    if (c.Error.isEmpty()) {
      last = TSetCode::Parse(c.Typed.toStdString());
      EXPECT_EQ(w->Code(), last);
      EXPECT_FALSE(w->SetErrorLabel->isVisibleTo(w));
      // The field is rewritten with the parsed code's own text.
      EXPECT_EQ(w->SetEdit->text().toStdString(), last.Text());
      EXPECT_EQ(w->SetTask().Index, 0) << "from the first task";
      EXPECT_EQ(w->Kind(), last.Kinds.front());
      EXPECT_EQ(w->LevelBox->currentIndex(), last.Level == TLevel::Basic ? 0 : 1);
      // Only the set's kinds can be chosen.
      auto* model = qobject_cast<QStandardItemModel*>(w->KindBox->model());
      for (int k = 1; k <= PracticeKinds; ++k) {
        const bool in = std::count(last.Kinds.begin(), last.Kinds.end(), static_cast<TPracticeKind>(k)) > 0;
        EXPECT_EQ(model->item(k - 1)->isEnabled(), in) << "kind " << k;
      }
      // The score label has one line ending per kind of the set.
      EXPECT_EQ(w->ScoreLabel->text().count('\n'), static_cast<qsizetype>(last.Kinds.size()));
    } else {
      EXPECT_EQ(w->Code(), last) << "the set on show stays";
      EXPECT_TRUE(w->SetErrorLabel->isVisibleTo(w));
      EXPECT_TRUE(w->SetErrorLabel->text().contains(c.Error)) << w->SetErrorLabel->text().toStdString();
    }
  }
  // Another level is another set, and the code says so.
  Type(w->SetEdit, "1-23-1-58-2");
  QTest::keyClick(w->SetEdit, Qt::Key_Return);
  // Changing the level rewrites the code's third field and starts that other set.
  w->LevelBox->setCurrentIndex(1);
  EXPECT_EQ(w->SetEdit->text(), "1-23-2-58-2");
  EXPECT_EQ(w->Code().Level, TLevel::Harder);
}

TEST_F(TPractice, TheCommandLineSetOpensTheWindowOnIt) {
  struct TCase {
    QStringList Args;
    std::optional<QString> Set;
    QString Error;
  };
  const std::vector<TCase> cases{
      {{"--set", "1-5-1-58-2"}, "1-5-1-58-2", ""},
      {{"--set=1-5-1-58-2"}, "1-5-1-58-2", ""},
      {{"--set", "nonsense"}, "nonsense", ""},  // the window says what is wrong
      {{"--set"}, std::nullopt, "--set: после параметра нужен код набора"},
      {{"--seed", "3"}, std::nullopt, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    // The program name goes first, as in a real argument list.
    const TCommandLine cl = ReadCommandLine(QStringList{"hashlab"} + c.Args);
    EXPECT_EQ(cl.Set, c.Set);
    // Only the start of the error is compared.
    EXPECT_TRUE(c.Error.isEmpty() ? cl.Error.isEmpty() : cl.Error.startsWith(c.Error)) << cl.Error.toStdString();
  }
  EXPECT_TRUE(CommandLineHelp().contains("--set КОД"));

  // Opens the start windows as the program would with this command line, then checks the window
  // and its first task.
  OpenStartWindows(ReadCommandLine({"hashlab", "--set", "1-5-1-58-2"}));
  ASSERT_NE(FormExercises, nullptr);
  EXPECT_TRUE(FormExercises->isVisible());
  EXPECT_EQ(FormExercises->Code().Text(), "1-5-1-58-2");
  EXPECT_EQ(FormExercises->Kind(), TPracticeKind::PathLinear);
  // The task on show is the one the core builds for index 0 of the parsed code.
  EXPECT_EQ(Task<TPathTask>().Key,
            std::get<TPathTask>(MakeSetTask(TSetCode::Parse("1-5-1-58-2"), 0).Task).Key);

  // A bad code: the program goes on, the window open on the seed's set with
  // the code typed and its error.
  DestroyForms();
  SetExerciseCode(std::nullopt);
  CreateForms();
  FormMain->show();
  OpenStartWindows(ReadCommandLine({"hashlab", "--seed", "3", "--set", "1-5-1-50-2"}));
  ASSERT_NE(FormExercises, nullptr);
  EXPECT_TRUE(FormExercises->isVisible());
  EXPECT_EQ(FormExercises->SetEdit->text(), "1-5-1-50-2");
  EXPECT_TRUE(FormExercises->SetErrorLabel->isVisibleTo(FormExercises));
  EXPECT_TRUE(FormExercises->SetErrorLabel->text().contains("вид «0»"))
      << FormExercises->SetErrorLabel->text().toStdString();
  // The bad code leaves the window on the seed's own set, whose code is "3".
  EXPECT_EQ(FormExercises->Code().Text(), "3");

  // No --set: no window.
  DestroyForms();
  SetExerciseCode(std::nullopt);
  CreateForms();
  FormMain->show();
  OpenStartWindows(ReadCommandLine({"hashlab", "--seed", "3"}));
  // With no --set, the exercises window is never created.
  EXPECT_EQ(FormExercises, nullptr);
}

// ---------------------------------------------------------------------------
// Results

TEST_F(TPractice, ResultsSavedAreMarkedAgainToTheSameScores) {
  // Kinds 1, 5 and 8, two tasks each, make six tasks. Each kind's tasks are shown before the next
  // kind's, so task 3 follows task 0.
  TFormExercises* w = OpenSet("1-12-1-158-2");
  // Task 0, a home slot: right.
  const THomeSlotTask home = Task<THomeSlotTask>();
  Type(w->HomeEdit, QString::number(home.Right().Slot));
  QTest::keyClick(w->HomeEdit, Qt::Key_Return);
  ASSERT_TRUE(w->Answered());
  Press(w->NextButton);
  // Task 3, the second home slot: wrong.
  Type(w->HomeEdit, QString::number((Task<THomeSlotTask>().Right().Slot + 1) % 71));
  QTest::keyClick(w->HomeEdit, Qt::Key_Return);
  Press(w->NextButton);
  // Task 1, a path: one wrong click, then on to the end.
  ASSERT_EQ(w->Kind(), TPracticeKind::PathLinear);
  const std::vector<TPathClick> path = OwnPath(Task<TPathTask>());
  // The first click lands one slot past the right one, so it counts wrong. The rest of the path is
  // then clicked right.
  ClickRow((path[0].Slot + 1) % 71);
  for (std::size_t k = 1; k < path.size(); ++k) Click(path[k]);
  ASSERT_TRUE(w->Answered());
  Press(w->NextButton);
  // Task 4, the second path: skipped after two clicks; then the reach,
  // task 2, skipped untouched; task 5 never shown.
  Click(OwnPath(Task<TPathTask>())[0]);
  Press(w->NextButton);
  ASSERT_EQ(w->Kind(), TPracticeKind::Reach);
  Press(w->NextButton);

  // Another set and back: the answers are still there.
  Type(w->SetEdit, "1-12-2-158-2");
  QTest::keyClick(w->SetEdit, Qt::Key_Return);
  // The other level's set opens on the kind on show, Reach, at its first task, index 2.
  EXPECT_EQ(w->SetTask().Index, 2) << "the kind on show, from its first task";
  Type(w->SetEdit, "1-12-1-158-2");
  QTest::keyClick(w->SetEdit, Qt::Key_Return);
  // Back on the first code, the window returns to task 5, where it was left.
  EXPECT_EQ(w->SetTask().Index, 5) << "where it was left";

  // The name is asked once; a file a save.
  prompts.Texts = {QString("  Петрова Анна ")};
  prompts.FileNames = {Path("анна.json")};
  Press(w->SaveButton);
  EXPECT_EQ(w->Student(), "Петрова Анна");
  ASSERT_EQ(prompts.Of(TPromptCall::FileDialog).size(), 1u);
  // The suggested file name is the student's name followed by the set code.
  EXPECT_TRUE(prompts.Of(TPromptCall::FileDialog)[0].Dialog.FileName.endsWith("Петрова Анна 1-12-1-158-2.json"));
  prompts.FileNames = {Path("снова.json")};
  Press(w->SaveButton);
  // The second save uses the name kept from the first, so the text prompt was used once only.
  EXPECT_EQ(prompts.Of(TPromptCall::TextLine).size(), 1u) << "the name asked once";
  EXPECT_TRUE(Verdict().contains("Результаты (Петрова Анна) сохранены в «снова.json»")) << Verdict().toStdString();

  for (const QString& name : {QString("анна.json"), QString("снова.json")}) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = ReadFile(Path(name));
    const TResults read = ParseResults(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    EXPECT_EQ(read.Student, "Петрова Анна");
    EXPECT_EQ(read.Set, "1-12-1-158-2");
    // All six tasks are saved, including those never answered.
    ASSERT_EQ(read.Tasks.size(), 6u) << "the whole set, what was not answered as skipped";
    const TRemark m = Remark(read);
    EXPECT_TRUE(m.Flags.empty()) << m.Flags.front();
    // Scores are indexed by kind − 1: [0] is kind 1, [4] kind 5 and [7] kind 8.
    EXPECT_EQ(ScoreText(m.Scores[0]), "верно 1 из 2");
    EXPECT_EQ(ScoreText(m.Scores[4]), "верно 0 из 2") << "the path with a wrong click, the one cut short";
    EXPECT_EQ(ScoreText(m.Scores[7]), "верно 0 из 0");
    EXPECT_EQ(m.Skipped, 2);
    // The expected wrong clicks are one for the wrong slot in task 1, plus the steps of task 4's
    // path left unclicked after its first slot.
    EXPECT_EQ(m.WrongClicks, 1 + static_cast<int>(OwnPath(std::get<TPathTask>(MakeSetTask(m.Code, 4).Task)).size()) - 1);
    // The window's own scores are the same.
    EXPECT_TRUE(ScoreOf(TPracticeKind::HomeSlot).endsWith(QString::fromStdString(ScoreText(m.Scores[0]))));
    EXPECT_TRUE(ScoreOf(TPracticeKind::PathLinear).endsWith("верно 0 из 1"));
  }
}

TEST_F(TPractice, NoResultsWithoutAnAnswerOrAName) {
  TFormExercises* w = OpenSet("1-12-1-1-2");
  Press(w->SaveButton);
  // A save before any answer only shows a message and asks nothing.
  ASSERT_EQ(prompts.Messages().size(), 1);
  EXPECT_TRUE(prompts.Messages()[0].contains("ещё нет ни одного ответа")) << prompts.Messages()[0].toStdString();
  Type(w->HomeEdit, "3");
  QTest::keyClick(w->HomeEdit, Qt::Key_Return);
  // Cancelled, then blank: nothing asked further, nothing saved.
  prompts.Texts = {std::nullopt, QString("   ")};
  Press(w->SaveButton);
  Press(w->SaveButton);
  EXPECT_TRUE(prompts.Of(TPromptCall::FileDialog).empty());
  ASSERT_EQ(prompts.Messages().size(), 2);
  EXPECT_TRUE(prompts.Messages()[1].startsWith("Без имени результаты не сохранены"));
  EXPECT_TRUE(w->Student().isEmpty());
  // A name that is not a file: refused through the safe save, the name kept.
  prompts.Texts = {QString("Иван")};
  // A directory under the chosen file name makes the save fail. An error is shown, and the name
  // already given is kept.
  ASSERT_TRUE(QDir(dir.path()).mkdir("папка.json"));
  prompts.FileNames = {Path("папка.json")};
  Press(w->SaveButton);
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
  EXPECT_TRUE(prompts.Of(TPromptCall::Error)[0].Text.startsWith("Не удалось сохранить результаты"));
  EXPECT_EQ(w->Student(), "Иван");
}

// ---------------------------------------------------------------------------
// Courtesies

TEST_F(TPractice, TheNextTaskStartsWithNoRowSelected) {
  FormMain->MExercises->trigger();
  TFormExercises* w = FormExercises;
  // Index 1 of the kind box is one answered by picking a grid row and pressing Return.
  w->KindBox->setCurrentIndex(1);
  ClickRow(20);
  EXPECT_FALSE(w->TaskGrid->selectedItems().isEmpty());
  QTest::keyClick(w->TaskGrid, Qt::Key_Return);
  ASSERT_TRUE(w->Answered());
  Press(w->NextButton);
  // After Next, no row is selected and there is no current row, so nothing from the last task
  // carries over.
  EXPECT_TRUE(w->TaskGrid->selectedItems().isEmpty());
  EXPECT_EQ(w->TaskGrid->currentRow(), -1);
  EXPECT_TRUE(w->RowEdit->text().isEmpty());
}

TEST_F(TPractice, TheCountFieldsKeepTheirWidthsAfterASetIsStarted) {
  FormMain->MExercises->trigger();
  TFormExercises* w = FormExercises;
  w->KindBox->setCurrentIndex(2);
  // Return in the empty code field starts a set before the widths are checked.
  QTest::keyClick(w->SetEdit, Qt::Key_Return);
  QApplication::processEvents();
  // Neither button may end up narrower than its size hints once a set has started.
  for (QWidget* b : std::initializer_list<QWidget*>{w->FoundButton, w->AbsentButton}) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_GE(b->width(), b->minimumSizeHint().width());
    EXPECT_GE(b->width(), b->sizeHint().width());
  }
}

}  // namespace practice_ui_test
