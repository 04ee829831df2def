// A practice run's results file: the student's name as typed, the set code,
// the program's version, and for each task shown its kind, the answer given
// (each click of a path), the mark the window gave and the time taken. The
// marks in it are for the student to see and for nothing else: Remark works
// every mark out again from the set code and the answers, and says where the
// file disagrees with its code.
//
// The file is small JSON (MaxResultsBytes at most), UTF-8:
//
//   {"format": "hashlab-results", "program": "hashlab 1.4.0", "rules": 1,
//    "set": "1-23-2-1258-5", "student": "Петрова Анна",
//    "tasks": [{"task": 0, "kind": 1, "answer": {"slot": 7}, "right": true, "seconds": 31.5},
//              {"task": 2, "kind": 5, "answer": {"clicks": [7, 8, "found"]}, ...}, ...]}
//
// A task the student skipped has "answer": null. A task set on the student's
// own table carries that table's used slots, "own_table".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lab/Practice.h"

constexpr std::size_t MaxResultsBytes = 1 << 20;
constexpr std::size_t MaxStudentName = 200;  // bytes of UTF-8

// "hashlab 1.4.0": the program that wrote a file.
std::string ProgramVersion();

struct TTaskResult {
  int Task = 0;  // the task's index in the set
  TPracticeKind Kind = TPracticeKind::HomeSlot;
  std::optional<TPracticeAnswer> Answer;  // none: shown and skipped
  bool Right = false;                     // as the window marked it; never trusted
  double Seconds = 0;
  std::optional<TLabTable> OwnTable;  // the student's table the task was set on
};

struct TResults {
  std::string Student;  // UTF-8 as typed
  std::string Set;      // the set code's text
  std::string Program;  // ProgramVersion() of the writer
  int Rules = PracticeRules;
  std::vector<TTaskResult> Tasks;
};

// The task marked as the window marks it, ready for the file. `own` is the
// student's table when the task was set on it.
TTaskResult ResultOf(const TSetTask& task, const std::optional<TPracticeAnswer>& answer, double seconds,
                     const THTable* own = nullptr);

// std::invalid_argument, in words, for a name longer than MaxStudentName:
// a window keeps its name field to that length.
std::string ResultsJson(const TResults& results);

// A file that cannot be taken as results: what() says why, in one line.
class EResultsFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A file of a program with other task rules: refused, never marked.
class EResultsRules : public EResultsFile {
 public:
  using EResultsFile::EResultsFile;
};

// Reads a file's text. Throws EResultsFile for anything that is not a
// well-formed results file: too big, not JSON, truncated, a field missing or
// of the wrong type, an answer out of range, a task given twice or one the
// set does not have, a malformed set code; EResultsRules for other rules.
TResults ParseResults(std::string_view text);

// The results as marked again.
struct TRemark {
  std::string Student;
  TSetCode Code;
  std::array<TExerciseScore, PracticeKinds> Scores{};  // [kind - 1]
  TExerciseScore Total;
  int WrongClicks = 0;
  double Seconds = 0;
  int Skipped = 0;
  // Why the file does not match its code: a mark the window could not have
  // given, a task of another kind than the set's, a task missing. Empty for
  // a file to trust.
  std::vector<std::string> Flags;
};

// Marks every answer again against the tasks of the file's code; the marks
// in the file only raise flags. A task of another kind than the set's
// counts as wrong.
TRemark Remark(const TResults& results);
