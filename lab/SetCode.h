// The set code a teacher hands a class: which kinds of task, at which level,
// how many of each, and the set's number, in one short text such as
// "1-23-2-1258-5" (rules 1, set 23, level 2, kinds 1, 2, 5 and 8, five tasks
// of each). The first number is the version of the task rules: a later
// program that makes its tasks differently takes a new one, so a code (and a
// results file carrying it) of other rules can be told and refused rather
// than marked against other tasks.
//
// A bare number, "23", is a set as the exercise window's "Набор" has always
// given it: the four first kinds, task by task as before (rules 0). Plain
// C++; texts are UTF-8.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lab/Exercises.h"

// The task rules of this program. Rules 0 are the plain set numbers.
constexpr int PlainRules = 0;
constexpr int PracticeRules = 1;

// Every kind a set may ask for. 1..4 are TExerciseKind's; CheckedWhere is
// TExerciseKind::CheckedWhere, added last so that every older code keeps
// its kinds' digits.
enum class TPracticeKind : std::uint8_t {
  HomeSlot = 1,
  WhereInsert = 2,
  ProbeCount = 3,
  GridAfter = 4,
  PathLinear = 5,     // the probe path click by click, linear step (the program's table)
  PathQuadratic = 6,  // the same with a quadratic step, C1 and C2 shown
  PathDouble = 7,     // the same with double hashing, the key's step shown
  Reach = 8,          // which slots can h + i² reach from home h
  CheckedWhere = 9,   // where does an add go with the check for the key on
};
constexpr int PracticeKinds = 9;
constexpr int PlainKinds = 4;  // what rules 0 know

constexpr int MinPerKind = 1;
constexpr int MaxPerKind = 30;
constexpr int PlainPerKind = 10;  // a bare number's tasks of each kind

// A malformed code, or one out of range: what() says which part and why.
class ESetCode : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A well-formed code of task rules this program does not know.
class ESetCodeRules : public ESetCode {
 public:
  using ESetCode::ESetCode;
};

struct TSetCode {
  int Rules = PracticeRules;
  std::uint32_t Seed = 0;
  TLevel Level = TLevel::Basic;
  std::vector<TPracticeKind> Kinds;  // ascending, each once, never empty
  int PerKind = 5;

  // The code as a teacher types it; a plain set with the bare number's
  // level, kinds and count gives the bare number.
  std::string Text() const;
  // Throws ESetCode (ESetCodeRules for other rules).
  static TSetCode Parse(std::string_view text);

  int TaskCount() const { return static_cast<int>(Kinds.size()) * PerKind; }
  // Task `index` of the set (0 .. TaskCount() - 1): the kinds take turns, so
  // that the first tasks of every kind come first.
  TPracticeKind KindOf(int index) const;
  int NumberOf(int index) const;  // within its kind: 0, 1, 2 ...

  friend bool operator==(const TSetCode&, const TSetCode&) = default;
};

// The kind's short name: "путь: линейный шаг".
std::string KindName(TPracticeKind kind);
// What a level changes under the rules, for the window and the teacher's key.
std::string LevelText(TLevel level, int rules = PracticeRules);
