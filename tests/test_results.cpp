// The results file: written from marked tasks, read back and marked again to
// the same marks; a hand-edited verdict changes nothing, a changed answer is
// marked again, a removed task is flagged; bad files each say why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lab/Results.h"

namespace {

using json = nlohmann::json;

// A wrong answer of the task's own form.
TPracticeAnswer WrongAnswer(const TPracticeTask& task) {
  // Starts from the right answer and alters one field, so the result keeps the variant of the
  // task's kind and only its value is wrong.
  TPracticeAnswer a = RightAnswer(task);
  std::visit(
      [](auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Adding 1 modulo 71 keeps the slot within 0..70 while moving it off the right one; rows
        // shift by 2 the same way.
        if constexpr (std::is_same_v<T, THomeSlotAnswer>) x.Slot = (x.Slot + 1) % 71;
        else if constexpr (std::is_same_v<T, TWhereAnswer>) x.Row = (x.Row + 2) % 71;
        else if constexpr (std::is_same_v<T, TProbeCountAnswer>) x.Probes += 1;
        else if constexpr (std::is_same_v<T, TRowAnswer>) x.State = x.State == ssFree ? ssFull : ssFree, x.Key = "zz";
        else if constexpr (std::is_same_v<T, std::vector<TPathClick>>) x[0].Slot = (x[0].Slot + 5) % 71;
        else if constexpr (std::is_same_v<T, TReachAnswer>) x.Slots.pop_back();
        else if constexpr (std::is_same_v<T, TCheckedWhereAnswer>) x.Present = !x.Present;
      },
      a);
  return a;
}

// A run of the whole set: every third task wrong, every fifth skipped.
TResults StudentRun(const std::string& set, const std::string& student) {
  const TSetCode code = TSetCode::Parse(set);
  TResults r;
  r.Student = student;
  r.Set = set;
  r.Program = ProgramVersion();
  r.Rules = code.Rules;
  for (int k = 0; k < code.TaskCount(); ++k) {
    const TSetTask t = MakeSetTask(code, k);
    std::optional<TPracticeAnswer> answer;
    // Task k is skipped when k % 5 == 4 and answered wrongly when k % 3 == 1: k = 1 is wrong, k =
    // 4 skipped, k = 7 wrong; task k takes 10.25 + k seconds.
    if (k % 5 != 4) answer = k % 3 == 1 ? WrongAnswer(t.Task) : RightAnswer(t.Task);
    r.Tasks.push_back(ResultOf(t, answer, 10.25 + k));
  }
  return r;
}

// Marks as the run itself recorded them, to compare with what Remark works out from the file.
struct TWindowMarks {
  int Right = 0, Tried = 0;
};
TWindowMarks MarksOf(const TResults& r) {
  TWindowMarks m;
  for (const TTaskResult& t : r.Tasks)
    if (t.Answer) ++m.Tried, m.Right += t.Right;
  return m;
}

// The checks below rely on this set giving 18 tasks: three skipped at k = 4, 9 and 14, and times
// summing to 18 * 10.3 + (0 + ... + 17).
const std::string kSet = "1-11-2-123456789-2";

TEST(Results, SavedAndMarkedAgainToTheSameMarks) {
  // The name holds Cyrillic letters and quotes, so it must survive escaping on the way out and
  // back.
  const TResults run = StudentRun(kSet, "Петрова Анна \"А.\"");
  const std::string text = ResultsJson(run);
  const TResults back = ParseResults(text);
  EXPECT_EQ(back.Student, run.Student);
  EXPECT_EQ(back.Set, kSet);
  EXPECT_EQ(back.Program, ProgramVersion());
  ASSERT_EQ(back.Tasks.size(), run.Tasks.size());
  const TRemark m = Remark(back);
  EXPECT_TRUE(m.Flags.empty()) << m.Flags.front();
  const TWindowMarks w = MarksOf(run);
  EXPECT_EQ(m.Total.Right, w.Right);
  EXPECT_EQ(m.Total.Tried, w.Tried);
  EXPECT_GT(w.Right, 0);
  EXPECT_LT(w.Right, w.Tried);
  EXPECT_EQ(m.Skipped, 3);
  // Each wrong path answer has one wrong click: the path goes on from the
  // right slot after it.
  int wrongPaths = 0;
  for (const TTaskResult& t : run.Tasks)
    wrongPaths += t.Answer && std::holds_alternative<std::vector<TPathClick>>(*t.Answer) && !t.Right;
  EXPECT_GE(wrongPaths, 1);
  EXPECT_EQ(m.WrongClicks, wrongPaths);
  // Kinds run from 1 to PracticeKinds while Scores is indexed from 0.
  for (int kind = 1; kind <= PracticeKinds; ++kind)
    EXPECT_GE(m.Scores[static_cast<std::size_t>(kind - 1)].Tried, 1) << kind;
  // Times are kept to a tenth of a second: 10.25 + k is 10.3 + k.
  EXPECT_NEAR(m.Seconds, 18 * 10.3 + 153, 1e-6);
  // The file is what the program wrote: the same bytes again.
  EXPECT_EQ(ResultsJson(back), text);
  // A name no file may hold is refused before anything is written.
  TResults longName = run;
  // A name of exactly MaxStudentName characters is still written and read back; one more makes
  // ResultsJson throw.
  longName.Student = std::string(MaxStudentName, 'x');
  EXPECT_NO_THROW(ParseResults(ResultsJson(longName)));
  longName.Student += "x";
  EXPECT_THROW(ResultsJson(longName), std::invalid_argument);
}

TEST(Results, HandEditsAreMarkedAgainNotTrusted) {
  const TResults run = StudentRun(kSet, "Сидоров");
  const TWindowMarks w = MarksOf(run);
  const json file = json::parse(ResultsJson(run));

  // A mark flipped: the score stays, the file is flagged.
  json flipped = file;
  // Task index 1 is k = 1, answered wrongly by StudentRun, so the file marks it not right.
  ASSERT_FALSE(flipped["tasks"][1]["right"].get<bool>());
  flipped["tasks"][1]["right"] = true;
  TRemark m = Remark(ParseResults(flipped.dump()));
  // The total comes from the answer, not from the edited mark, so it stays at the run's count
  // while one flag reports the mismatch.
  EXPECT_EQ(m.Total.Right, w.Right);
  ASSERT_EQ(m.Flags.size(), 1u);
  EXPECT_NE(m.Flags[0].find("задание 2: в файле отмечено верным, а ответ неверен"), std::string::npos) << m.Flags[0];

  // An answer changed to the right one: marked again as right.
  json changed = file;
  const TSetCode code = TSetCode::Parse(kSet);
  // Task 1 must be of WhereInsert kind for its answer to be a TWhereAnswer whose row can be set to
  // the right one.
  ASSERT_EQ(code.KindOf(1), TPracticeKind::WhereInsert);
  changed["tasks"][1]["answer"]["row"] = std::get<TWhereAnswer>(RightAnswer(MakeSetTask(code, 1).Task)).Row;
  m = Remark(ParseResults(changed.dump()));
  // Writing the right row lifts the total by one; the edit still yields exactly one flag.
  EXPECT_EQ(m.Total.Right, w.Right + 1);
  EXPECT_EQ(m.Flags.size(), 1u);

  // A task removed: flagged.
  json removed = file;
  // Erasing array element 3 removes the fourth task, which the messages number from 1.
  removed["tasks"].erase(3);
  m = Remark(ParseResults(removed.dump()));
  ASSERT_FALSE(m.Flags.empty());
  EXPECT_NE(m.Flags[0].find("задания 4 нет в файле"), std::string::npos) << m.Flags[0];

  // A task of another kind: flagged and counted wrong.
  json kind = file;
  // Task 0 (k = 0, answered rightly) gets kind 8 and a slots answer, so it is flagged and no
  // longer counted right.
  kind["tasks"][0]["kind"] = 8;
  kind["tasks"][0]["answer"] = {{"slots", {1, 2}}};
  m = Remark(ParseResults(kind.dump()));
  ASSERT_FALSE(m.Flags.empty());
  EXPECT_NE(m.Flags[0].find("вида 8, а в наборе вида 1"), std::string::npos) << m.Flags[0];
  EXPECT_EQ(m.Total.Right, w.Right - 1);
}

// A path task made on the student's own five-key table, with ResultOf given the same table, must
// come back from the file marked right and unflagged.
TEST(Results, TaskOnTheStudentsOwnTableIsMarkedOnThatTable) {
  TNullView view;
  THTable own(view, LinearC1, LinearC2);
  for (const char* k : {"abc", "bca", "cab", "zz", "qwerty"}) own.Insert({Str255::From(k), Str255::From("")});
  const TSetCode code = TSetCode::Parse("1-4-1-5-1");
  const TSetTask t = MakeSetTask(code, 0, &own);
  ASSERT_TRUE(std::get<TPathTask>(t.Task).StudentsTable);
  // Fields in order: student, set code, program version, rules, tasks.
  TResults r{"Иванов", code.Text(), ProgramVersion(), PracticeRules, {ResultOf(t, RightAnswer(t.Task), 3, &own)}};
  const TRemark m = Remark(ParseResults(ResultsJson(r)));
  EXPECT_EQ(m.Total.Right, 1);
  EXPECT_TRUE(m.Flags.empty());
}

TEST(Results, BadFilesSayWhy) {
  const std::string good = ResultsJson(StudentRun("1-2-1-158-1", "Петров"));
  const json file = json::parse(good);
  // Copies the good file, applies one edit and serialises it again, so each case differs from a
  // valid file in one place.
  const auto edited = [&](auto edit) {
    json j = file;
    edit(j);
    return j.dump();
  };
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "пуст"},
      {good.substr(0, good.size() / 2), "обрезан"},
      {"not json at all", "не JSON"},
      {std::string(MaxResultsBytes + 1, ' '), "слишком большой"},
      {"[1, 2]", "не файл результатов"},
      {std::string(400000, '[') + std::string(400000, ']'), "вложенность JSON глубже"},
      {edited([](json& j) {
         json deep = json::array();
         for (int k = 0; k < 20; ++k) deep = json::array({deep});
         j["tasks"][0]["answer"] = deep;
       }),
       "вложенность JSON глубже"},
      {edited([](json& j) { j["tasks"][0]["answer"]["slot"] = 71; }), "задание 1: \"slot\" = 71 - вне допустимого, от 0 до 70"},
      {edited([](json& j) { j["tasks"][0]["answer"]["slot"] = "7"; }), "не целое число"},
      {edited([](json& j) { j["tasks"][1]["answer"]["clicks"][0] = 99; }), "вне допустимого"},
      {edited([](json& j) { j["tasks"][1]["answer"]["clicks"][0] = "maybe"; }), "нет такого итога"},
      {edited([](json& j) { j["tasks"][1]["answer"]["clicks"] = json(std::vector<int>(80, 1)); }), "щелчков больше"},
      {edited([](json& j) { j["tasks"][2]["answer"]["slots"] = {3, 4, 3}; }), "ячейка 3 отмечена дважды"},
      {edited([](json& j) { j["tasks"].push_back(j["tasks"][0]); }), "задание 1: записано в файле дважды"},
      {edited([](json& j) { j["tasks"][0]["task"] = 3; }), "такого в наборе нет (в наборе 3)"},
      {edited([](json& j) { j["tasks"][0]["kind"] = 10; }), "вне допустимого"},
      {edited([](json& j) { j["tasks"][0]["seconds"] = -1; }), "\"seconds\""},
      {edited([](json& j) { j["tasks"][0].erase("right"); }), "нет поля \"right\""},
      {edited([](json& j) { j["set"] = "1-2-9-158-1"; }), "уровень"},
      {edited([](json& j) { j["set"] = "0-2-1-1234-1"; }), "правила 1 файла не те"},
      {edited([](json& j) { j["student"] = std::string(300, 'x'); }), "длиннее 200"},
      {edited([](json& j) { j["tasks"][0]["own_table"] = json::array(); }), "не бывает своей таблицы"},
  };
  // A case that parses, or is refused as other rules, fails the test; the message check runs only
  // for EResultsFile.
  for (const auto& c : cases) {
    try {
      ParseResults(c.text);
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const EResultsRules& e) {
      ADD_FAILURE() << "taken for other rules: " << e.what();
    } catch (const EResultsFile& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.says << " / " << e.what();
    }
  }
  // A code of other rules is refused as such, whatever "rules" says.
  EXPECT_THROW(ParseResults(edited([](json& j) { j["set"] = "3-2-1-158-1"; })), EResultsRules);
  // The rules and program fields are edited together; the refusal must name both the program and
  // its rules.
  try {
    ParseResults(edited([](json& j) { j["rules"] = 2, j["program"] = "hashlab 9.0"; }));
    ADD_FAILURE() << "other rules accepted";
  } catch (const EResultsRules& e) {
    EXPECT_NE(std::string(e.what()).find("«hashlab 9.0» с правилами заданий 2"), std::string::npos) << e.what();
  }
}

}  // namespace
