// Practice from a set code: the tasks of a set one by one, the probe path
// built click by click on all three probe rules, the reach of h + i², and
// one way to mark any task's answer. The window and `hashlab-cli results`
// both mark here, so a results file is marked again exactly as it was.
//
// A path task, as a window plays it:
//
//   const TSetTask t = MakeSetTask(code, index);
//   const auto& task = std::get<TPathTask>(t.Task);
//   TPathRun run(task);
//   while (!run.Done()) {
//     const TClickMark m = run.Click(clicked);   // a slot, or an end
//     if (!m.Right) show(m.Expected, m.Words);     // the path goes on from the right slot
//   }
//   // run.WrongClicks(): the task's mark; run.Clicks(): what to save
//
// No task changes the table it is given. Texts are UTF-8, keys Windows-1251.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lab/Exercises.h"
#include "lab/SetCode.h"

enum class TProbeRule : std::uint8_t { Linear, Quadratic, Double };

// The steps of an operation under a rule. For double hashing the step is
// DoubleHashStep(key) (lab/Experiment.h), as C1 with C2 = 0, so the words of
// each step show it; Table's own C1 and C2 are not used then.
TProbeSteps RuleSteps(const TLabTable& table, TProbeRule rule, TProbeOp op, const std::string& key);

// ---------------------------------------------------------------------------
// The path click by click

enum class TPathEnd : std::uint8_t {
  Stored,   // "запись здесь": an add stores the record in the last slot
  Found,    // "найден": a find's key is in the last slot
  NotHere,  // "ключа нет": a find ends without the key
  NoRoom,   // "места нет": an add finds no slot for the record
};
constexpr int PathEnds = 4;

// One click: a slot, or an end.
struct TPathClick {
  int Slot = -1;  // 0..70, or -1 for an end
  TPathEnd End = TPathEnd::Stored;

  static TPathClick At(int slot) { return {slot, TPathEnd::Stored}; }
  static TPathClick Ending(TPathEnd end) { return {-1, end}; }
  bool IsEnd() const { return Slot < 0; }
  friend bool operator==(const TPathClick&, const TPathClick&) = default;
};

struct TPathTask {
  TLabTable Table;
  TProbeRule Rule = TProbeRule::Linear;
  bool StudentsTable = false;
  TProbeOp Op = TProbeOp::Find;  // Add or Find
  std::string Key;

  // The step a double-hashing path takes, DoubleHashStep(Key); 0 otherwise.
  int DoubleStep() const;
  TProbeSteps Explain() const;
  // Every click a right answer makes: the slots in order, then the end.
  std::vector<TPathClick> Right() const;
};

TPathEnd EndOf(const TProbeSteps& steps);

struct TClickMark {
  bool Right = false;
  TPathClick Expected;  // the right click, where the path goes on from
  std::string Words;    // for a wrong click: why the right one is right
};

// The marking of one path task, click by click. Every click takes the path
// one step on, right or wrong: after a wrong one it goes on from the right
// slot.
class TPathRun {
 public:
  explicit TPathRun(const TPathTask& task, TKeyText keyText = nullptr);
  bool Done() const { return clicks_.size() == right_.size(); }
  // Throws std::logic_error once Done().
  TClickMark Click(const TPathClick& click);
  int WrongClicks() const { return wrong_; }
  const std::vector<TPathClick>& Clicks() const { return clicks_; }
  // The right path as far as the student has gone.
  std::vector<TPathClick> Shown() const;

 private:
  TProbeSteps steps_;
  std::vector<TPathClick> right_;
  std::vector<TPathClick> clicks_;
  int wrong_ = 0;
  TKeyText keyText_;
};

// ---------------------------------------------------------------------------
// Which slots can h + i² reach?

struct TReachTask {
  int Home = 0;
  std::vector<int> Right() const;  // ascending: 36 slots
};

// ---------------------------------------------------------------------------
// A set's tasks

using TPracticeTask = std::variant<THomeSlotTask, TWhereTask, TProbeCountTask, TGridAfterTask, TPathTask,
                                   TReachTask, TCheckedWhereTask>;

struct TSetTask {
  int Index = 0;
  TPracticeKind Kind = TPracticeKind::HomeSlot;
  int Number = 0;
  TPracticeTask Task;
};

// Task `index` of the set (std::out_of_range outside 0 .. TaskCount() - 1).
// A pure function of the code and the index; kinds 2, 3 and 5 are set on the
// student's table when `students` is given (a copy: read only). Plain sets
// (rules 0) give exactly the tasks their number always gave.
TSetTask MakeSetTask(const TSetCode& code, int index, const THTable* students = nullptr);
// Whether the kind can be set on the student's own table.
bool OnStudentsTable(TPracticeKind kind);

// ---------------------------------------------------------------------------
// Answers and marks

struct TReachAnswer {
  std::vector<int> Slots;  // any order, each once
};

using TPracticeAnswer = std::variant<THomeSlotAnswer, TWhereAnswer, TProbeCountAnswer, TRowAnswer,
                                     std::vector<TPathClick>, TReachAnswer, TCheckedWhereAnswer>;

struct TPracticeMark {
  bool Right = false;
  int WrongClicks = 0;  // path tasks: clicks marked wrong, and any missing
};

// Marks an answer of the task's own form; an answer of another form is
// wrong. A path answer's clicks are replayed through TPathRun: each one
// missing counts as wrong, any beyond the path's end too.
TPracticeMark Mark(const TPracticeTask& task, const TPracticeAnswer& answer);
// The right answer as the task asks for it.
TPracticeAnswer RightAnswer(const TPracticeTask& task);

// Words for the teacher's key and the window (UTF-8).
std::string TaskText(const TSetTask& task, const TKeyText& keyText);
std::string RightText(const TSetTask& task, const TKeyText& keyText);
std::string PathEndText(TPathEnd end);   // "запись здесь", "найден", "ключа нет", "места нет"
std::string RuleText(const TPathTask& task);  // "линейный шаг: C1 = 1, C2 = 0" ...
