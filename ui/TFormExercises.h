// The exercises: a task of one of five kinds, the student's answer marked
// right or wrong, and the right answer explained with the stepper's words
// and marks; a score for each kind, kept for the run. Tasks come from a set
// (a seed): the same seed gives everybody the same tasks, in the same order.
//
// Tasks on the student's table only read it: the window never changes the
// table or Modified. Their explanations play on the grid of the window that
// shows that table (its TTableView); prepared tables are the window's own,
// shown and played in its own grid.
#pragma once

#include <QColor>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "lab/Exercises.h"
#include "ui/DialogForm.h"
#include "ui/SeedEdit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TProbePlayer;
class TStringGrid;
class TTableSession;
class TTableView;

// The set the window opens with, as `--seed N` gives it; none: a seed from
// the clock, which the window shows so that it can be handed on.
void SetExerciseSeed(std::optional<std::uint32_t> seed);

using TExerciseTask = std::variant<THomeSlotTask, TWhereTask, TProbeCountTask, TGridAfterTask, TCheckedWhereTask>;

class TFormExercises : public TDialogForm {
  Q_OBJECT

 public:
  // view: the window that shows the session's table; none, and the tasks on
  // the student's table are explained in words alone.
  TFormExercises(QWidget* owner, TTableSession& session, TTableView* view);
  ~TFormExercises() override;

  // What is asked.
  QComboBox* KindBox;   // the five kinds, each with its score
  QComboBox* LevelBox;  // basic, harder
  QComboBox* TableBox;  // kinds 2 and 3: a prepared table or the student's
  TSeedEdit* SeedEdit;  // the set
  QPushButton* SeedButton;
  QLabel* TaskLabel;

  // The answer: a page a kind.
  QStackedWidget* AnswerPages;
  QLineEdit* HomeEdit;    // 1: the slot
  QLineEdit* RowEdit;     // 2: the row, also chosen in the grid
  QCheckBox* NoRowBox;    // 2: no row, the table is full
  QLineEdit* ProbesEdit;  // 3
  QRadioButton* FoundButton;
  QRadioButton* AbsentButton;
  QRadioButton* FreeButton;  // 4: the row's state and key
  QRadioButton* FullButton;
  QRadioButton* DeletedButton;
  QComboBox* KeyBox;
  QLineEdit* CheckedRowEdit;  // 5: the row the record goes into, or the key's
  QCheckBox* PresentBox;      // 5: the key is there already
  QPushButton* CheckButton;
  QPushButton* NextButton;
  QLabel* VerdictLabel;
  QLabel* ScoreLabel;

  // The task's table and the explanation: the grid, a note when the task is
  // on the main window's table, or kind 1's sums.
  QStackedWidget* Board;
  TStringGrid* TaskGrid;
  QLabel* NoteLabel;
  QLabel* SumsLabel;
  QPushButton* CalcButton;
  QLabel* StepLabel;  // the words of the step on show
  QPushButton* StepButton;
  QPushButton* RestButton;
  TProbePlayer* Player;  // plays on TaskGrid

  TExerciseKind Kind() const;
  TLevel Level() const;
  std::uint32_t Seed() const { return seed_; }
  // The task on show, which it is, and whether it is set on the student's
  // table.
  const TExerciseTask& Task() const { return task_; }
  const TTaskId& Id() const { return id_; }
  bool OnStudentsTable() const;
  bool Answered() const { return answered_; }
  const TExerciseScores& Scores() const { return scores_; }

 public slots:
  void CheckAnswer();
  void NextTask();
  // The set in SeedEdit, from the first task of each kind.
  void StartSet();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* MakeSettings();
  QWidget* MakeAnswerPages();
  QWidget* MakeHomePage();
  QWidget* MakeWherePage();
  QWidget* MakeCountPage();
  QWidget* MakeGridPage();
  QWidget* MakeCheckedPage();
  QWidget* MakeBoard();
  TStringGrid* MakeTaskGrid();
  QWidget* MakeSums();
  void Connect();

  // The task of the kind, level, set and number now, on the table chosen.
  void PoseTask(bool focusAnswer = true);
  void MakeTask();
  void ShowBoard();
  QString TaskText() const;
  void ShowAnswerPage(int page);
  void ResetAnswer();
  void FocusAnswer();
  // The answer as typed and picked; none, with what is missing said, when
  // it is incomplete.
  std::optional<bool> Mark();
  void ShowScores();
  void Explain();
  void ExplainHome(const THomeSlotTask& task);
  void ExplainPath(const TProbeSteps& steps, const QString& right);
  void ExplainSequence(const TGridAfterTask& task);
  void ShowTable(const TLabTable& table);
  void RowChosen(int row, bool mainGrid);
  void SetVerdict(const QString& text, const QColor& colour = QColor());
  void TableChanged();
  void PlayingChanged();

  TTableSession& session_;
  TTableView* view_;
  std::uint32_t seed_ = 0;
  std::array<int, ExerciseKinds> numbers_{};  // the next task of each kind
  TExerciseScores scores_;
  TExerciseTask task_;
  TTaskId id_;
  bool answered_ = false;
  // The window's own table over TaskGrid, for prepared tables.
  std::unique_ptr<THTable> shown_;
  // The player of the explanation under way, and whether its words are
  // still this window's.
  QPointer<TProbePlayer> explainer_;
  bool explaining_ = false;
};

extern TFormExercises* FormExercises;
