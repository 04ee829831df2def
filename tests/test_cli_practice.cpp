// hashlab-cli results and exercises, run as child processes: results files
// written by the core marked again to the same marks, hand edits flagged,
// bad files each a line of their own while the others are still counted.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lab/Results.h"
#include "tests/CliRun.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// Every StudentRun uses this set unless told otherwise. The tests below expect it to give six
// tasks.
const std::string kSet = "1-7-1-158-2";

// A run of the whole set: the tasks in `wrong` answered wrong, the rest right.
TResults StudentRun(const std::string& student, const std::vector<int>& wrong, const std::string& set = kSet) {
  // Each task is rebuilt from the set code, task by task, and given its right answer. Only the
  // indices listed in wrong are then spoiled.
  const TSetCode code = TSetCode::Parse(set);
  // Starts with an empty task list, which the loop fills in task order.
  TResults r{student, set, ProgramVersion(), code.Rules, {}};
  for (int k = 0; k < code.TaskCount(); ++k) {
    const TSetTask t = MakeSetTask(code, k);
    TPracticeAnswer a = RightAnswer(t.Task);
    if (std::find(wrong.begin(), wrong.end(), k) != wrong.end()) {
      // Only the alternative that the answer actually holds is changed. A home slot moves one step
      // on, wrapping 70 to 0. The second click of a path moves the same way, which needs a path of
      // at least two clicks. A reach answer loses its last slot.
      if (auto* h = std::get_if<THomeSlotAnswer>(&a)) h->Slot = (h->Slot + 1) % 71;
      if (auto* p = std::get_if<std::vector<TPathClick>>(&a)) (*p)[1].Slot = ((*p)[1].Slot + 1) % 71;
      if (auto* s = std::get_if<TReachAnswer>(&a)) s->Slots.pop_back();
    }
    // Each task is recorded as taking 20 seconds, so a run of six tasks adds up to the 120.0
    // seconds the test expects.
    r.Tasks.push_back(ResultOf(t, a, 20));
  }
  return r;
}

// Saved writes the core's own JSON for a run into the test's directory and returns the path, so
// each file is exactly what the core produces.
class CliPractice : public CliTest {
 protected:
  std::string Saved(const std::string& name, const TResults& r) {
    const std::string path = Path(name);
    WriteFile(path, ResultsJson(r));
    return path;
  }
};

TEST_F(CliPractice, ResultsOfThreeStudentsAsTheCoreMarksThem) {
  const TResults a = StudentRun("Петрова Анна", {});
  // Task 0 is a wrong home slot and task 1 a path with one wrong click. That gives 4 right out of
  // 6 and exactly 1 wrong click.
  const TResults b = StudentRun("Сидоров, Пётр", {0, 1});  // a home slot and a path, one wrong click
  const TResults c = StudentRun("Ким", {2, 3, 5});
  const std::vector<std::string> files{Saved("a.json", a), Saved("b.json", b), Saved("c.json", c)};

  std::vector<std::string> args{"results", "--json"};
  args.insert(args.end(), files.begin(), files.end());
  const TRun js = Cli(args);
  ASSERT_EQ(js.status, 0) << js.err;
  EXPECT_EQ(js.err, "");
  const json doc = json::parse(js.out);
  ASSERT_EQ(doc["students"].size(), 3u);
  EXPECT_TRUE(doc["refused"].empty());
  const TResults* runs[] = {&a, &b, &c};
  // Each row is checked against Remark applied to the same run, so the tool must mark the files
  // exactly as the core does.
  for (std::size_t k = 0; k < 3; ++k) {
    const TRemark m = Remark(*runs[k]);
    const json& s = doc["students"][k];
    EXPECT_EQ(s["student"], runs[k]->Student);
    EXPECT_EQ(s["set"], kSet);
    EXPECT_EQ(s["right"], m.Total.Right);
    EXPECT_EQ(s["tried"], 6);
    EXPECT_EQ(s["set_tasks"], 6);
    EXPECT_EQ(s["wrong_clicks"], m.WrongClicks);
    EXPECT_EQ(s["trusted"], true);
    // The JSON numbers kinds from 1 while Scores is indexed from 0, so kind "5" is Scores[4].
    EXPECT_EQ(s["kinds"]["5"]["right"], m.Scores[4].Right);
    EXPECT_EQ(s["seconds"], 120.0);
  }
  EXPECT_EQ(doc["students"][0]["right"], 6);
  EXPECT_EQ(doc["students"][1]["right"], 4);
  EXPECT_EQ(doc["students"][1]["wrong_clicks"], 1);
  EXPECT_EQ(doc["students"][2]["right"], 3);

  // As text: a header, then a row a student; as CSV the name quoted.
  args[1] = "--csv";
  const TRun csv = Cli(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = Lines(csv.out);
  // One header row plus one row for each of the three students.
  ASSERT_EQ(rows.size(), 4u);
  // rfind at position 0 is a prefix test. The name contains a comma, so the CSV must quote it.
  EXPECT_EQ(rows[2].rfind(files[1] + ",\"Сидоров, Пётр\"," + kSet + ",1,2,0,0,0,0,0,0,1,2,0,0,0,0,2,2,0,0,4,6,6,1,120.0,yes,", 0), 0u)
      << rows[2];
  // With no format option left, the output is the tab-separated text.
  args.erase(args.begin() + 1);
  const TRun text = Cli(args);
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 4u);
  // A dash marks a kind the set has no tasks of. "2:00" is the 120 seconds from StudentRun.
  EXPECT_EQ(lines[1], files[0] + "\tПетрова Анна\t" + kSet + "\t2/2\t-\t-\t-\t2/2\t-\t-\t2/2\t-\t6/6 из 6\t0\t2:00");
}

TEST_F(CliPractice, HandEditedFilesAreFlaggedAndMarkedAgain) {
  const TResults run = StudentRun("Ким", {0});
  json edited = json::parse(ResultsJson(run));
  // Task 0 was answered wrong. Marking it right by hand must not raise the count, so the tool
  // recounts it as 1/2 and 5/6.
  edited["tasks"][0]["right"] = true;  // the wrong answer claimed right
  const std::string flipped = Path("flipped.json");
  WriteFile(flipped, edited.dump());
  edited = json::parse(ResultsJson(run));
  // Removing task index 2 leaves 1/1 in that kind and 4/5 of the 6 tasks. The message counts tasks
  // from 1, so it speaks of task 3.
  edited["tasks"].erase(2);
  const std::string removed = Path("removed.json");
  WriteFile(removed, edited.dump());

  const TRun r = Cli({"results", flipped, removed});
  // Status 1 while the rows are still printed: a flagged file counts, but the run does not end
  // with success.
  EXPECT_EQ(r.status, 1);
  const std::string out = r.out;
  EXPECT_NE(out.find(flipped + "\tКим\t" + kSet + "\t1/2\t-\t-\t-\t2/2\t-\t-\t2/2\t-\t5/6 из 6\t"), std::string::npos) << out;
  EXPECT_NE(out.find(removed + "\tКим\t" + kSet + "\t1/2\t-\t-\t-\t2/2\t-\t-\t1/1\t-\t4/5 из 6\t"), std::string::npos) << out;
  EXPECT_NE(out.find("  НЕ ДОВЕРЯТЬ: задание 1: в файле отмечено верным, а ответ неверен"), std::string::npos) << out;
  EXPECT_NE(out.find("  НЕ ДОВЕРЯТЬ: задания 3 нет в файле"), std::string::npos) << out;
}

TEST_F(CliPractice, BadFilesEachALineTheOthersStillCounted) {
  const std::string good = Saved("good.json", StudentRun("Петрова", {}));
  const std::string text = ResultsJson(StudentRun("Ким", {}));
  const std::string truncated = Path("truncated.json");
  WriteFile(truncated, text.substr(0, text.size() / 2));
  const std::string notJson = Path("not.json");
  WriteFile(notJson, "Оценка: 5");
  const std::string huge = Path("huge.json");
  WriteFile(huge, "");
  // Makes the file 50 << 20 = 52428800 bytes long without writing them, well above the
  // 1048576-byte limit in the message.
  ASSERT_EQ(::truncate(huge.c_str(), 50 << 20), 0);
  const std::string fifo = Path("fifo.json");
  // The run can only finish if the tool refuses the FIFO without waiting on it for a writer.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  json j = json::parse(text);
  j["rules"] = 7;
  j["program"] = "hashlab 9.1";
  const std::string rules = Path("rules.json");
  WriteFile(rules, j.dump());
  j = json::parse(text);
  // Slots run from 0 to 70, so 71 is just out of range.
  j["tasks"][1]["answer"]["clicks"][0] = 71;
  const std::string range = Path("range.json");
  WriteFile(range, j.dump());
  j = json::parse(text);
  // The first task is appended again, so the same task appears twice in the file.
  j["tasks"].push_back(j["tasks"][0]);
  const std::string twice = Path("twice.json");
  WriteFile(twice, j.dump());
  // Saved under a different set, so it is refused against the --set given below.
  const std::string other = Saved("other.json", StudentRun("Иванов", {}, "1-8-1-158-2"));
  const std::string missing = Path("missing.json");

  // The good file sits among the bad ones. The expected errors follow argument order, one line
  // each, while good.json still gets its row.
  const TRun r = Cli({"results", "--set", kSet, truncated, notJson, good, huge, fifo, rules, range, twice, other,
                      missing});
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> rows = Lines(r.out);
  // The header row plus the single row for good.json.
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_EQ(rows[1].rfind(good + "\tПетрова\t", 0), 0u);
  const std::vector<std::string> errors = Lines(r.err);
  const std::vector<std::string> want{
      truncated + ": файл обрезан: JSON кончается на полуслове",
      notJson + ": не JSON (ошибка в байте 1)",
      huge + ": файл слишком большой для результатов: 52428800 байт, а бывает не больше 1048576",
      fifo + ": не обычный файл",
      rules + ": отказано: файл программы «hashlab 9.1» с правилами заданий 7, а эта версия знает правила 1: "
              "пересчитать его может только версия с теми же правилами",
      range + ": задание 2: \"clicks\" = 71 - вне допустимого, от 0 до 70",
      twice + ": задание 1: записано в файле дважды",
      other + ": другой набор: «1-8-1-158-2», а не «" + kSet + "»",
      missing + ": такого файла нет",
  };
  EXPECT_EQ(errors, want) << r.err;
}

TEST_F(CliPractice, ExercisesPrintsTheTeachersKey) {
  const TSetCode code = TSetCode::Parse("1-23-2-2567-1");
  const TRun r = Cli({"exercises", "--set", code.Text(), "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  ASSERT_EQ(doc["tasks"].size(), 4u);
  // Task texts are kept in Windows-1251. Converting them to UTF-8 makes them comparable with the
  // JSON.
  const TKeyText asUtf8 = [](std::string_view b) { return Cp1251ToUtf8(b); };
  for (int k = 0; k < 4; ++k) {
    const TSetTask t = MakeSetTask(code, k);
    EXPECT_EQ(doc["tasks"][k]["answer"], RightText(t, asUtf8));
    EXPECT_EQ(doc["tasks"][k]["question"], TaskText(t, asUtf8));
  }
  const TRun text = Cli({"exercises", "--set", code.Text()});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("   ответ: " + RightText(MakeSetTask(code, 1), asUtf8) + "\n"), std::string::npos);
  // A plain number is the window's set as it always was.
  const TRun plain = Cli({"exercises", "--set", "23"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("   ответ: " + RightText(MakeWhereTask({23, 0, TLevel::Basic})) + "\n"), std::string::npos);

  // Each malformed code, the empty one included, is bad usage: status 2, a message naming --set,
  // and nothing on stdout.
  for (const char* bad : {"1-23-2-2567", "1-23-2-0-1", "5-23-2-1-1", ""}) {
    const TRun b = Cli({"exercises", "--set", bad});
    EXPECT_EQ(b.status, 2) << bad;
    EXPECT_NE(b.err.find("--set: Код набора"), std::string::npos) << b.err;
    EXPECT_EQ(b.out, "");
  }
  // The same check of the code applies to results' --set, and it gives status 2 even though x.json
  // does not exist.
  EXPECT_EQ(Cli({"results", "--set", "1-2", Path("x.json")}).status, 2);
}

}  // namespace
