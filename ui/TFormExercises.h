// The exercises: a task of one of the practice kinds, the student's answer
// marked right or wrong, and the right answer explained with the stepper's
// words and marks; a score for each kind, kept for the run. Tasks come from
// a set code (a teacher's, or a bare set number): the same code gives
// everybody the same tasks, in the same order. Probe paths are answered
// click by click in the task's grid, each click marked at once; the run's
// answers are saved as a results file that `hashlab-cli results` marks again.
//
// Tasks on the student's table only read it: the window never changes the
// table or Modified. Their explanations play on the grid of the window that
// shows that table (its TTableView); prepared tables are the window's own,
// shown and played in its own grid.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "lab/Practice.h"
#include "lab/Results.h"
#include "ui/DialogForm.h"
#include "ui/FileDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TProbePlayer;
class TStringGrid;
class TTableSession;
class TTableView;

// The set the window opens with, as `--seed N` gives it (the plain set N);
// none: every kind from a number off the clock, which the window shows so
// that it can be handed on.
void SetExerciseSeed(std::optional<std::uint32_t> seed);
// The set code the window opens with, as `hashlab --set CODE` gives it,
// before any seed; a code that does not parse is shown in the field with
// its error, and the window opens on the seed's set.
void SetExerciseCode(std::optional<QString> code);

using TExerciseTask = TPracticeTask;

class TFormExercises : public TDialogForm {
  Q_OBJECT

 public:
  // view: the window that shows the session's table; none, and the tasks on
  // the student's table are explained in words alone.
  TFormExercises(QWidget* owner, TTableSession& session, TTableView* view);
  ~TFormExercises() override;

  // What is asked.
  QComboBox* KindBox;   // every kind; those the set has not are disabled
  QComboBox* LevelBox;  // basic, harder
  QComboBox* TableBox;  // kinds 2, 3 and 5: a prepared table or the student's
  QLineEdit* SetEdit;   // the set code, or a bare set number
  QPushButton* SetButton;
  QLabel* SetErrorLabel;  // why the code typed is no set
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
  QLabel* PathLabel;  // 5..7: the path so far and the wrong clicks
  std::array<QPushButton*, PathEnds> EndButtons;  // by TPathEnd; the operation's two show
  QLabel* ReachLabel;  // 8: how many slots are marked
  QLineEdit* CheckedRowEdit;  // 9: the row the record goes into, or the key's
  QCheckBox* PresentBox;      // 9: the key is there already
  QPushButton* CheckButton;
  QPushButton* NextButton;
  QPushButton* SaveButton;  // "Сохранить результаты…"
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

  TPracticeKind Kind() const;
  TLevel Level() const;
  const TSetCode& Code() const { return code_; }
  std::uint32_t Seed() const { return code_.Seed; }
  // The task on show, which it is, and whether it is set on the student's
  // table.
  const TExerciseTask& Task() const { return task_.Task; }
  const TSetTask& SetTask() const { return task_; }
  TTaskId Id() const { return {code_.Seed, task_.Number, code_.Level}; }
  bool OnStudentsTable() const;
  bool Answered() const { return answered_; }
  // The path task's marking so far; none for other kinds.
  const TPathRun* PathRun() const { return run_ ? &*run_ : nullptr; }
  // The run's results for the set on show, as a results file has them: every
  // task of the set, those not answered as skipped.
  TResults Results() const;
  const QString& Student() const { return student_; }

 public slots:
  void CheckAnswer();
  void NextTask();
  // The set in SetEdit, from the first task of each kind (a set begun
  // before: from where it was left); a code that is no set is told under
  // the field.
  void StartSet();
  // A click on the path: a slot of the task's grid, or an end.
  void PathClick(const TPathClick& click);
  // Asks the student's name the first time, then the file.
  void SaveResults();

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
  QWidget* MakePathPage();
  QWidget* MakeReachPage();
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
  std::optional<TPracticeAnswer> Answer();
  void ShowScores();
  void Explain();
  void ExplainHome(const THomeSlotTask& task);
  void ExplainPath(const TProbeSteps& steps, const QString& right);
  void ExplainSequence(const TGridAfterTask& task);
  void ShowTable(const TLabTable& table);
  // Another set: each kind from its first task, or, for a set begun before,
  // from where it was left with its answers.
  void UseCode(const TSetCode& code, bool focusAnswer);
  void EnableKinds();
  int IndexOf(TPracticeKind kind, int number) const;
  // Keeps the task's result: the answer given, none when skipped.
  void Record(const std::optional<TPracticeAnswer>& answer);
  void ShowPath();
  void ReachChanged();
  std::vector<int> ReachSlots() const;
  void RowChosen(int row, bool mainGrid);
  void SetVerdict(const QString& text, const QColor& colour = QColor());
  void TableChanged();
  void PlayingChanged();

  TTableSession& session_;
  TTableView* view_;
  TSetCode code_;
  std::array<int, PracticeKinds> numbers_{};  // the next task of each kind
  std::array<TExerciseScore, PracticeKinds> scores_{};
  TSetTask task_;
  bool answered_ = false;
  bool finished_ = false;  // every task of the set shown
  std::optional<TPathRun> run_;
  QElapsedTimer clock_;  // since the task was posed
  std::map<int, TTaskResult> results_;  // by the task's index in the set
  // The sets left for another: taken up again where they were left, so that
  // no answer is lost to a change of level or code.
  struct TSetRun {
    std::array<int, PracticeKinds> Numbers{};
    std::map<int, TTaskResult> Results;
  };
  std::map<std::string, TSetRun> runs_;
  QString student_;  // asked once, at the first save
  TFileDialog resultsDialog_;
  // The window's own table over TaskGrid, for prepared tables.
  std::unique_ptr<THTable> shown_;
  // The player of the explanation under way, and whether its words are
  // still this window's.
  QPointer<TProbePlayer> explainer_;
  bool explaining_ = false;
};

extern TFormExercises* FormExercises;
