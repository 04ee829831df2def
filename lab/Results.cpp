/*
 * Writes a practice run's results as ordered JSON, reads such a file back with every field
 * checked, and marks the answers again. ResultOf builds one task's record from the window's mark,
 * and ResultsJson turns the records into text through AnswerJson and TableJson. ParseResults reads
 * text back field by field through a TReader, whose prefix names the entry at fault, and uses
 * AnswerOf and OwnTableOf for the nested parts. Remark takes parsed results, rebuilds each task
 * from the set code with MakeSetTask, marks it with Mark and records each disagreement with the
 * file as a flag.
 */
#include "lab/Results.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "text/Lang.h"

namespace {

using ojson = nlohmann::ordered_json;

// "format" must hold exactly this value, and ParseResults refuses any other file before it reads
// further.
constexpr const char* kFormat = "hashlab-results";
// Upper bound on one task's "seconds" when a file is read.
constexpr double kMaxSeconds = 1e7;
// Deepest nesting that the parse callback lets through; a deeper value is refused while it is
// being read.
constexpr int kDeepest = 8;

// One text per TPathEnd, indexed by its value. AnswerOf looks the text up and AnswerJson indexes
// by value, so this order is part of the file format.
const char* const kEnds[PathEnds] = {"stored", "found", "absent", "no_room"};
// Slot state texts indexed by ssFree..ssDeleted; AnswerOf uses the same order to map a text back
// to its state.
const char* const kStates[3] = {"free", "full", "deleted"};

// Gives two lowercase hex digits per byte, high nibble first: byte 0xA7 gives "a7", so the text is
// twice as long as the bytes.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (const char c : bytes) {
    s += digits[static_cast<unsigned char>(c) >> 4];
    s += digits[static_cast<unsigned char>(c) & 15];
  }
  return s;
}

// Inverse of Hex, taking either letter case. An odd length, more than 510 digits (255 bytes) or
// any non-hex character gives nullopt, never partial bytes: "a7" gives one byte 0xA7, and "a"
// gives nullopt.
std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2 != 0 || hex.size() > 2 * 255) return std::nullopt;
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t k = 0; k < hex.size(); k += 2) {
    const int hi = digit(hex[k]), lo = digit(hex[k + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

// Merges the lambdas into one callable with every operator() visible, so std::visit picks the
// overload for the held alternative; the deduction guide lets TOverload{...} be written without
// template arguments.
template <typename... F>
struct TOverload : F... {
  using F::operator()...;
};
template <typename... F>
TOverload(F...) -> TOverload<F...>;

// Writes one JSON object per answer alternative, using the field names that AnswerOf reads back
// for the same kind.
ojson AnswerJson(const TPracticeAnswer& answer) {
  return std::visit(
      TOverload{[](const THomeSlotAnswer& a) { return ojson{{"slot", a.Slot}}; },
                [](const TWhereAnswer& a) { return ojson{{"row", a.Row}}; },
                [](const TProbeCountAnswer& a) { return ojson{{"probes", a.Probes}, {"found", a.Found}}; },
                [](const TRowAnswer& a) {
                  // A state past ssDeleted is written as "free". Only non-free rows carry key
                  // bytes, because AnswerOf reads a key only for full or deleted.
                  ojson j{{"state", a.State <= ssDeleted ? kStates[a.State] : "free"}};
                  if (a.State != ssFree) j["key_hex"] = Hex(a.Key);
                  return j;
                },
                [](const std::vector<TPathClick>& clicks) {
                  // Clicks keep their order: an ending becomes its text and a slot its number, for
                  // example [7, 8, "found"].
                  ojson list = ojson::array();
                  for (const TPathClick& c : clicks)
                    list.push_back(c.IsEnd() ? ojson(kEnds[static_cast<int>(c.End)]) : ojson(c.Slot));
                  return ojson{{"clicks", list}};
                },
                [](const TReachAnswer& a) { return ojson{{"slots", a.Slots}}; },
                [](const TCheckedWhereAnswer& a) { return ojson{{"present", a.Present}, {"row", a.Row}}; }},
      answer);
}

// Writes only used slots, each with its index, its state as a number and its key in hex;
// OwnTableOf leaves every unlisted slot at its default.
ojson TableJson(const TLabTable& t) {
  ojson slots = ojson::array();
  for (int s = 0; s < TableSize; ++s) {
    const THSlot& slot = t.Slots[static_cast<std::size_t>(s)];
    if (slot.State == ssFree) continue;
    slots.push_back({{"slot", s}, {"state", slot.State}, {"key_hex", Hex(slot.Key.View())}});
  }
  return slots;
}

// ---- reading, field by field, each failure in words

class TReader {
 public:
  // where_ is put in front of every failure message, so the message says which entry of the file
  // was at fault.
  explicit TReader(std::string where) : where_(std::move(where)) {}

  // Every check in the reader ends here; the throw stops the caller before it can use a bad value.
  [[noreturn]] void Fail(const std::string& why) const { throw EResultsFile(where_ + why); }

  // obj must be a JSON object that holds name. The result is a reference into the parsed document
  // and lives only as long as that document.
  const ojson& Field(const ojson& obj, const char* name) const {
    if (!obj.is_object()) Fail(Tr("Results", "ожидался объект JSON"));
    const auto it = obj.find(name);
    if (it == obj.end()) Fail(Tr("Results", "нет поля \"") + std::string(name) + "\"");
    return *it;
  }
  // Checks a value already in hand, such as an array element; name only labels the message.
  long long Whole(const ojson& v, const char* name, long long min, long long max) const {
    if (!v.is_number_integer()) Fail(Tr("Results", "поле \"") + std::string(name) + Tr("Results", "\" - не целое число"));
    // An unsigned value above 2^62 might not fit long long, so it becomes max + 1 and fails the
    // range check below rather than wrapping to a negative number.
    const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 1ull << 62
                            ? max + 1
                            : v.get<long long>();
    if (n < min || n > max)
      Fail("\"" + std::string(name) + "\" = " + v.dump() + Tr("Results", " - вне допустимого, от ") + std::to_string(min) +
           Tr("Results", " до ") + std::to_string(max));
    return n;
  }
  // The trailing int only tells this overload apart from the one above; this one looks up field
  // name in obj first.
  long long Whole(const ojson& obj, const char* name, long long min, long long max, int) const {
    return Whole(Field(obj, name), name, min, max);
  }
  // longest counts bytes, not characters, since a std::string's size counts the bytes of its
  // UTF-8.
  std::string Text(const ojson& obj, const char* name, std::size_t longest) const {
    const ojson& v = Field(obj, name);
    if (!v.is_string()) Fail(Tr("Results", "поле \"") + std::string(name) + Tr("Results", "\" - не строка"));
    std::string s = v.get<std::string>();
    if (s.size() > longest) Fail(Tr("Results", "поле \"") + std::string(name) + Tr("Results", "\" длиннее ") + std::to_string(longest) + Tr("Results", " байт"));
    return s;
  }
  bool Bool(const ojson& obj, const char* name) const {
    const ojson& v = Field(obj, name);
    if (!v.is_boolean()) Fail(Tr("Results", "поле \"") + std::string(name) + Tr("Results", "\" - не true и не false"));
    return v.get<bool>();
  }
  // 510 hex digits make 255 bytes, which is Unhex's own limit.
  std::string Key(const ojson& obj) const {
    const std::optional<std::string> key = Unhex(Text(obj, "key_hex", 510));
    if (!key) Fail(Tr("Results", "\"key_hex\" - не шестнадцатеричные байты ключа"));
    return *key;
  }

 private:
  std::string where_;
};

// Reads the answer object for one task kind, with the fields AnswerJson writes; every number is
// range-checked against the table, for example a home slot from 0 to TableSize - 1.
TPracticeAnswer AnswerOf(const TReader& r, TPracticeKind kind, const ojson& a) {
  switch (kind) {
    case TPracticeKind::HomeSlot:
      return THomeSlotAnswer{static_cast<int>(r.Whole(a, "slot", 0, TableSize - 1, 0))};
    case TPracticeKind::WhereInsert:
      // The row's range starts at -1, one below the first slot.
      return TWhereAnswer{static_cast<int>(r.Whole(a, "row", -1, TableSize - 1, 0))};
    case TPracticeKind::ProbeCount:
      return TProbeCountAnswer{static_cast<int>(r.Whole(a, "probes", 1, TableSize, 0)), r.Bool(a, "found")};
    case TPracticeKind::GridAfter: {
      // The 16-byte limit covers every state name. The loop maps the text to its index in kStates
      // and reads key_hex only when the state is not free.
      const std::string state = r.Text(a, "state", 16);
      for (std::uint8_t s = ssFree; s <= ssDeleted; ++s)
        if (state == kStates[s]) return TRowAnswer{s, s == ssFree ? std::string() : r.Key(a)};
      // Fail never returns, so control never falls into the path cases below.
      r.Fail("\"state\" = \"" + state + Tr("Results", "\" - нужно free, full или deleted"));
    }
    case TPracticeKind::PathLinear:
    case TPracticeKind::PathQuadratic:
    case TPracticeKind::PathDouble: {
      // A string must be a path ending and anything else a slot number; an unknown ending or a
      // slot outside the table fails.
      const ojson& list = r.Field(a, "clicks");
      if (!list.is_array()) r.Fail(Tr("Results", "\"clicks\" - не список"));
      // A path looks at 71 slots at most, then ends.
      if (list.size() > TableSize + 1) r.Fail(Tr("Results", "щелчков больше, чем бывает на пути (") + std::to_string(list.size()) + ")");
      std::vector<TPathClick> clicks;
      for (const ojson& c : list) {
        if (c.is_string()) {
          const std::string end = c.get<std::string>();
          int e = 0;
          while (e < PathEnds && end != kEnds[e]) ++e;
          if (e == PathEnds) r.Fail(Tr("Results", "щелчок \"") + end + Tr("Results", "\" - нет такого итога (stored, found, absent, no_room)"));
          clicks.push_back(TPathClick::Ending(static_cast<TPathEnd>(e)));
        } else {
          clicks.push_back(TPathClick::At(static_cast<int>(r.Whole(c, "clicks", 0, TableSize - 1))));
        }
      }
      return clicks;
    }
    case TPracticeKind::Reach: {
      const ojson& list = r.Field(a, "slots");
      if (!list.is_array()) r.Fail(Tr("Results", "\"slots\" - не список"));
      // Each slot may appear once: the std::set catches a repeat, while Slots keeps the order
      // given.
      if (list.size() > TableSize) r.Fail(Tr("Results", "ячеек больше 71"));
      TReachAnswer answer;
      std::set<int> seen;
      for (const ojson& s : list) {
        const int slot = static_cast<int>(r.Whole(s, "slots", 0, TableSize - 1));
        if (!seen.insert(slot).second) r.Fail(Tr("Results", "ячейка ") + std::to_string(slot) + Tr("Results", " отмечена дважды"));
        answer.Slots.push_back(slot);
      }
      return answer;
    }
    case TPracticeKind::CheckedWhere:
      return TCheckedWhereAnswer{r.Bool(a, "present"), static_cast<int>(r.Whole(a, "row", -1, TableSize - 1, 0))};
  }
  // Reached only for a kind value that no case names.
  r.Fail(Tr("Results", "неизвестный вид задания"));
}

// Rebuilds a table from the listed slots, and unlisted slots keep TLabTable's default. A slot
// named twice fails. The state may be any byte from 0 to 255, not only a named state.
TLabTable OwnTableOf(const TReader& r, const ojson& list) {
  if (!list.is_array()) r.Fail(Tr("Results", "\"own_table\" - не список"));
  TLabTable t;
  std::set<int> seen;
  for (const ojson& s : list) {
    const int slot = static_cast<int>(r.Whole(s, "slot", 0, TableSize - 1, 0));
    if (!seen.insert(slot).second) r.Fail(Tr("Results", "в \"own_table\" ячейка ") + std::to_string(slot) + Tr("Results", " дважды"));
    THSlot& to = t.Slots[static_cast<std::size_t>(slot)];
    to.State = static_cast<std::uint8_t>(r.Whole(s, "state", 0, 255, 0));
    to.Key = Str255::From(r.Key(s));
  }
  return t;
}

}  // namespace

// HASHLAB_VERSION must expand to a string literal, which is joined to the prefix at compile time.
std::string ProgramVersion() { return "hashlab " HASHLAB_VERSION; }

// Right is false for a skipped task whatever Mark would say. The own table is copied only for
// kinds that OnStudentsTable accepts.
TTaskResult ResultOf(const TSetTask& task, const std::optional<TPracticeAnswer>& answer, double seconds,
                     const THTable* own) {
  TTaskResult r;
  r.Task = task.Index;
  r.Kind = task.Kind;
  r.Answer = answer;
  r.Right = answer && Mark(task.Task, *answer).Right;
  r.Seconds = seconds;
  if (own && OnStudentsTable(task.Kind)) r.OwnTable = TLabTable::Of(*own);
  return r;
}

// ordered_json keeps insertion order, so the file puts "format" first and "tasks" last.
std::string ResultsJson(const TResults& results) {
  // Never a file that ParseResults would refuse.
  if (results.Student.size() > MaxStudentName)
    throw std::invalid_argument(Tr("Results", "Имя длиннее ") + std::to_string(MaxStudentName) + Tr("Results", " байт"));
  ojson tasks = ojson::array();
  for (const TTaskResult& t : results.Tasks) {
    ojson j{{"task", t.Task},
            {"kind", static_cast<int>(t.Kind)},
            {"answer", t.Answer ? AnswerJson(*t.Answer) : ojson(nullptr)},
            {"right", t.Right},
            {"seconds", std::round(t.Seconds * 10) / 10}};
    if (t.OwnTable) j["own_table"] = TableJson(*t.OwnTable);
    tasks.push_back(std::move(j));
  }
  const ojson doc{{"format", kFormat},
                  {"program", results.Program},
                  {"rules", results.Rules},
                  {"set", results.Set},
                  {"student", results.Student},
                  {"tasks", tasks}};
  // Indents one space per level, keeps non-ASCII as UTF-8 and replaces invalid UTF-8 rather than
  // throwing; a newline ends the file.
  return doc.dump(1, ' ', false, ojson::error_handler_t::replace) + "\n";
}

TResults ParseResults(std::string_view text) {
  // The size is checked first, so an oversized text is never parsed.
  if (text.size() > MaxResultsBytes)
    throw EResultsFile(Tr("Results", "файл слишком большой для результатов: ") + std::to_string(text.size()) +
                       Tr("Results", " байт, а бывает не больше ") + std::to_string(MaxResultsBytes));
  ojson doc;
  try {
    // Deep nesting is refused as it is read: a results file nests a few
    // levels, and a value nested thousands deep would exhaust the stack.
    const ojson::parser_callback_t shallow = [](int depth, ojson::parse_event_t, ojson&) {
      // This throw is an EResultsFile, not a parse_error, so it passes the catch below and reaches
      // the caller unchanged.
      if (depth > kDeepest) throw EResultsFile(Tr("Results", "вложенность JSON глубже, чем бывает в файле результатов"));
      return true;
    };
    doc = ojson::parse(text.begin(), text.end(), shallow);
  } catch (const ojson::parse_error& e) {
    // An error at or past the last byte means the text ran out, either because it is empty or
    // because it was cut off; any other error reports its byte offset.
    if (e.byte >= text.size())
      throw EResultsFile(text.empty() ? Tr("Results", "файл пуст") : Tr("Results", "файл обрезан: JSON кончается на полуслове"));
    throw EResultsFile(Tr("Results", "не JSON (ошибка в байте ") + std::to_string(e.byte) + ")");
  }
  // The empty prefix is used because errors in top-level fields need no entry name.
  const TReader top("");
  // The format is checked before anything else, so JSON of another kind gets this one message
  // instead of a missing-field error.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
    throw EResultsFile(Tr("Results", "это не файл результатов hashlab (нет \"format\": \"hashlab-results\")"));
  TResults r;
  r.Program = top.Text(doc, "program", 100);
  // Rules are read with a wide range (up to 1000000), so an unknown value reaches the rules
  // message below rather than a range error.
  r.Rules = static_cast<int>(top.Whole(doc, "rules", 0, 1000000, 0));
  if (r.Rules != PracticeRules && r.Rules != PlainRules)
    throw EResultsRules(Tr("Results", "файл программы «") + r.Program + Tr("Results", "» с правилами заданий ") + std::to_string(r.Rules) +
                        Tr("Results", ", а эта версия знает правила ") + std::to_string(PracticeRules) +
                        Tr("Results", ": пересчитать его может только версия с теми же правилами"));
  r.Set = top.Text(doc, "set", 40);
  TSetCode code;
  // A set code's rules error stays a rules error; any other code error becomes an ordinary file
  // error.
  try {
    code = TSetCode::Parse(r.Set);
  } catch (const ESetCodeRules& e) {
    throw EResultsRules(e.what());
  } catch (const ESetCode& e) {
    throw EResultsFile(e.what());
  }
  // The file's rules must match the code's: "rules": 1 with set "23", which parses as plain rules
  // 0, fails here.
  if (code.Rules != r.Rules)
    throw EResultsFile(Tr("Results", "правила ") + std::to_string(r.Rules) + Tr("Results", " файла не те, что в коде набора «") + r.Set + "»");
  r.Student = top.Text(doc, "student", MaxStudentName);
  const ojson& tasks = top.Field(doc, "tasks");
  if (!tasks.is_array()) top.Fail(Tr("Results", "\"tasks\" - не список"));
  std::set<int> seen;
  // Each entry gets two readers: at names the entry's position until the task index is known, and
  // task names the task, counted from 1, after that.
  for (std::size_t n = 0; n < tasks.size(); ++n) {
    const ojson& t = tasks[n];
    const TReader at(Tr("Results", "запись ") + std::to_string(n + 1) + Tr("Results", " списка заданий: "));
    TTaskResult x;
    x.Task = static_cast<int>(at.Whole(t, "task", 0, 1000000, 0));
    const TReader task(Tr("Results", "задание ") + std::to_string(x.Task + 1) + ": ");
    // The index must lie inside the set: code "1-23-2-1258-5" has 4 kinds × 5 = 20 tasks, indices
    // 0 to 19.
    if (x.Task >= code.TaskCount())
      task.Fail(Tr("Results", "такого в наборе нет (в наборе ") + std::to_string(code.TaskCount()) + ")");
    if (!seen.insert(x.Task).second) task.Fail(Tr("Results", "записано в файле дважды"));
    // The kind is only range-checked here; Remark flags a kind that differs from the set's.
    x.Kind = static_cast<TPracticeKind>(task.Whole(t, "kind", 1, PracticeKinds, 0));
    const ojson& a = task.Field(t, "answer");
    // A null answer means the task was skipped. AnswerOf gets the task reader, so its errors carry
    // the task's name.
    if (!a.is_null()) x.Answer = AnswerOf(task, x.Kind, a);
    x.Right = task.Bool(t, "right");
    const ojson& sec = task.Field(t, "seconds");
    // NaN, infinities, negative values and values above kMaxSeconds are all refused.
    if (!sec.is_number() || !std::isfinite(sec.get<double>()) || sec.get<double>() < 0 ||
        sec.get<double>() > kMaxSeconds)
      task.Fail(Tr("Results", "\"seconds\" - не время от 0 до ") + std::to_string(static_cast<long long>(kMaxSeconds)) + Tr("Results", " с"));
    x.Seconds = sec.get<double>();
    // own_table is optional, but allowed only on kinds that are set on the student's table.
    if (t.contains("own_table")) {
      if (!OnStudentsTable(x.Kind)) task.Fail(Tr("Results", "у задания этого вида не бывает своей таблицы"));
      x.OwnTable = OwnTableOf(task, t["own_table"]);
    }
    r.Tasks.push_back(std::move(x));
  }
  return r;
}

// Seconds and flags cover every task. Scores count answered tasks plus each kind mismatch, which
// counts as wrong; skipped tasks go only to Skipped.
TRemark Remark(const TResults& results) {
  TRemark m;
  m.Student = results.Student;
  m.Code = TSetCode::Parse(results.Set);
  std::set<int> seen;
  for (const TTaskResult& t : results.Tasks) {
    const std::string name = Tr("Results", "задание ") + std::to_string(t.Task + 1);
    seen.insert(t.Task);
    m.Seconds += t.Seconds;
    const TPracticeKind kind = m.Code.KindOf(t.Task);
    // Scores is indexed by kind - 1, so kind 1 lands in Scores[0].
    TExerciseScore& score = m.Scores[static_cast<std::size_t>(kind) - 1];
    // When the file's kind differs from the set's, the task counts as wrong and is flagged without
    // its answer being looked at.
    if (t.Kind != kind) {
      m.Flags.push_back(name + Tr("Results", " в файле вида ") + std::to_string(static_cast<int>(t.Kind)) + Tr("Results", ", а в наборе вида ") +
                        std::to_string(static_cast<int>(kind)));
      score.Count(false);
      m.Total.Count(false);
      continue;
    }
    if (!t.Answer) {
      ++m.Skipped;
      // A skipped task marked right is flagged but not scored.
      if (t.Right) m.Flags.push_back(name + Tr("Results", ": без ответа, но отмечено верным"));
      continue;
    }
    // view is declared before own, so it is destroyed after the table that was built on it.
    std::optional<TNullView> view;
    std::optional<THTable> own;
    if (t.OwnTable) {
      view.emplace();
      own.emplace(*view, LinearC1, LinearC2);
      // The table is built with the linear constants and then given the file's slots, so the task
      // is made again on the student's own table.
      own->Slots = t.OwnTable->Slots;
    }
    const TSetTask task = MakeSetTask(m.Code, t.Task, own ? &*own : nullptr);
    const TPracticeMark mark = Mark(task.Task, *t.Answer);
    // A mark in the file that differs from the recomputed one raises a flag; the score always uses
    // the recomputed mark.
    if (mark.Right != t.Right)
      m.Flags.push_back(name + Tr("Results", ": в файле отмечено ") + (t.Right ? Tr("Results", "верным") : Tr("Results", "неверным")) + Tr("Results", ", а ответ ") +
                        (mark.Right ? Tr("Results", "верен") : Tr("Results", "неверен")));
    score.Count(mark.Right);
    m.Total.Count(mark.Right);
    m.WrongClicks += mark.WrongClicks;
  }
  // Gaps are sought only below the highest index present: with tasks 0 and 2 present, index 1 is
  // flagged as task 2, and tasks after the highest index are not reported.
  if (!seen.empty())
    for (int k = 0; k < *seen.rbegin(); ++k)
      if (!seen.count(k)) m.Flags.push_back(Tr("Results", "задания ") + std::to_string(k + 1) + Tr("Results", " нет в файле"));
  return m;
}
