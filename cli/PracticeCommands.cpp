// results and exercises: the teacher's side of practice. `results` marks
// students' results files again from their set codes; `exercises` prints a
// set's tasks with their answers, the teacher's key.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"

#include "cli/Commands.h"
#include "cli/Output.h"
#include "files/Fd.h"
#include "lab/Results.h"
#include "text/Cp1251.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace cli {

// A namespace of its own: the tool is built as one unit, and the other
// commands' helpers have names like these.
namespace practice {
namespace {

using ojson = nlohmann::ordered_json;

// Dumps with a one-space indent and `ensure_ascii` off, so Cyrillic stays UTF-8. The `replace`
// handler swaps invalid UTF-8 in any string (a file name, a student's name) for a replacement
// character instead of making `dump` throw partway through the output.
void PrintDocument(const ojson& doc) {
  std::cout << doc.dump(1, ' ', false, ojson::error_handler_t::replace) << '\n';
}

// Keys as a terminal may show them.
const TKeyText kShownKey = [](std::string_view cp1251) { return Escaped(Cp1251ToUtf8(cp1251)); };

// Turns the typed `--set` text into a `TSetCode`. A parse failure becomes a usage error prefixed
// with "--set: ", so the message names the option that was wrong.
TSetCode ParseCode(const std::string& typed) {
  try {
    return TSetCode::Parse(typed);
  } catch (const ESetCode& e) {
    throw TUsageError(std::string("--set: ") + e.what());
  }
}

// ---- results

struct TResultsOptions {
  // Paths in the order typed: rows and refusals keep this order.
  std::vector<std::string> files;
  std::string set;
  bool csv = false;
  // `--json` and `--csv` exclude each other (see the `excludes` call in `AddPracticeCommands`), so
  // at most one of these two flags is true.
  bool json = false;
};

// A results file's text, refused unread when it is no regular file or
// bigger than any results file (a FIFO, a device, a stray image).
std::string ReadResultsFile(const std::string& path) {
  // `O_NONBLOCK` keeps the open of a FIFO from waiting for a writer, so such a file is refused by
  // the `S_ISREG` check below instead of hanging. `O_NOCTTY` keeps a terminal device from becoming
  // the controlling terminal.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    // A missing file gets a short reason without the path, because each refusal is later printed
    // after its file's name.
    if (errno == ENOENT) throw EResultsFile(Tr("PracticeCommands", "такого файла нет"));
    throw EInOutError::FromErrno(errno, path);
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EResultsFile(Tr("PracticeCommands", "не обычный файл"));
  // The size is checked before the buffer is allocated, so an oversized file is refused without
  // reading any of it.
  if (static_cast<std::uintmax_t>(st.st_size) > MaxResultsBytes)
    throw EResultsFile(Tr("PracticeCommands", "файл слишком большой для результатов: ") + std::to_string(st.st_size) +
                       Tr("PracticeCommands", " байт, а бывает не больше ") + std::to_string(MaxResultsBytes));
  // One byte beyond the limit tells a file that grew meanwhile.
  std::string bytes(MaxResultsBytes + 1, '\0');
  // `ReadAll` returns the count read, and `resize` trims the zero-filled buffer to it. A file of
  // 300 bytes therefore yields exactly 300 bytes.
  bytes.resize(ReadAll(fd.Get(), bytes.data(), bytes.size(), path));
  return bytes;
}

// One accepted file: its path as typed and the remark computed from its contents.
struct TRow {
  std::string file;
  TRemark mark;
};

// Right over tried: 7 right of 9 tried gives "7/9".
std::string Score(const TExerciseScore& s) { return std::to_string(s.Right) + "/" + std::to_string(s.Tried); }

// "12:05" or "1:02:05".
std::string Clock(double seconds) {
  // Rounds to whole seconds first, so 59.6 s prints "1:00", not "0:60". For 3725 s: 3725/3600 = 1,
  // 3725/60 % 60 = 2, 3725 % 60 = 5, giving "1:02:05".
  const long long s = std::llround(seconds);
  const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

// `kind` is the 1-based kind number; it is compared with the integer values of the set's kinds by
// a linear scan.
bool InSet(const TSetCode& code, int kind) {
  for (const TPracticeKind k : code.Kinds)
    if (static_cast<int>(k) == kind) return true;
  return false;
}

// Quotes a field only when it holds a comma, a quote, CR or LF, doubling inner quotes. For
// example, a"b,c becomes "a""b,c" and abc stays as is.
std::string Csv(const std::string& field) {
  if (field.find_first_of(",\"\n\r") == std::string::npos) return field;
  std::string q = "\"";
  for (const char c : field) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string Seconds(double s) {
  // Rounds to tenths once, then splits: 12.34 gives 123, printed "12.3"; 9.96 gives 100, printed
  // "10.0".
  const long long tenths = std::llround(s * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Writes one tab-separated row per accepted file. Kind columns 1..`PracticeKinds` show a score
// only for kinds in that student's set, read from `Scores[k - 1]`, and "-" otherwise.
void PrintText(const std::vector<TRow>& rows) {
  std::cout << Tr("PracticeCommands", "Файл\tУченик\tНабор");
  for (int k = 1; k <= PracticeKinds; ++k) std::cout << Tr("PracticeCommands", "\tвид ") << k;
  std::cout << Tr("PracticeCommands", "\tИтого\tОшибочных щелчков\tВремя\n");
  for (const TRow& r : rows) {
    const TRemark& m = r.mark;
    std::cout << Escaped(r.file) << '\t' << Escaped(m.Student) << '\t' << m.Code.Text();
    for (int k = 1; k <= PracticeKinds; ++k)
      std::cout << '\t' << (InSet(m.Code, k) ? Score(m.Scores[static_cast<std::size_t>(k - 1)]) : "-");
    // Out of the set's tasks too: a file that stops early shows it.
    std::cout << '\t' << Score(m.Total) << Tr("PracticeCommands", " из ") << m.Code.TaskCount() << '\t' << m.WrongClicks << '\t'
              << Clock(m.Seconds) << '\n';
    // Each flag from the remark goes on its own indented line under the row it concerns.
    for (const std::string& f : m.Flags) std::cout << Tr("PracticeCommands", "  НЕ ДОВЕРЯТЬ: ") << Escaped(f) << '\n';
  }
}

// Unlike the text form, the kind columns carry numbers for every entry of `Scores`, in or out of
// the set. `trusted` is "yes" only when the remark has no flags.
void PrintCsv(const std::vector<TRow>& rows) {
  std::cout << "file,student,set";
  for (int k = 1; k <= PracticeKinds; ++k) std::cout << ",kind" << k << "_right,kind" << k << "_tried";
  std::cout << ",right,tried,set_tasks,wrong_clicks,seconds,trusted,flags\n";
  for (const TRow& r : rows) {
    const TRemark& m = r.mark;
    std::cout << Csv(r.file) << ',' << Csv(m.Student) << ',' << m.Code.Text();
    for (const TExerciseScore& s : m.Scores) std::cout << ',' << s.Right << ',' << s.Tried;
    std::string flags;
    // All flags are joined with "; " into one field, which `Csv` quotes when needed.
    for (const std::string& f : m.Flags) flags += (flags.empty() ? "" : "; ") + f;
    std::cout << ',' << m.Total.Right << ',' << m.Total.Tried << ',' << m.Code.TaskCount() << ',' << m.WrongClicks << ',' << Seconds(m.Seconds)
              << ',' << (m.Flags.empty() ? "yes" : "no") << ',' << Csv(flags) << '\n';
  }
}

// JSON keeps only the set's own kinds in `kinds`, keyed by the kind number as a string. Seconds
// are rounded to tenths as a number. Refused files are listed with their reasons.
void PrintJson(const std::vector<TRow>& rows, const std::vector<std::pair<std::string, std::string>>& refused) {
  ojson students = ojson::array();
  for (const TRow& r : rows) {
    const TRemark& m = r.mark;
    ojson kinds = ojson::object();
    for (const TPracticeKind k : m.Code.Kinds) {
      // Same 1-based kind-to-index mapping as in `InSet` and `PrintText`.
      const TExerciseScore& s = m.Scores[static_cast<std::size_t>(k) - 1];
      kinds[std::to_string(static_cast<int>(k))] = {{"right", s.Right}, {"tried", s.Tried}};
    }
    students.push_back({{"file", r.file},
                        {"student", m.Student},
                        {"set", m.Code.Text()},
                        {"kinds", kinds},
                        {"right", m.Total.Right},
                        {"tried", m.Total.Tried},
                        {"set_tasks", m.Code.TaskCount()},
                        {"skipped", m.Skipped},
                        {"wrong_clicks", m.WrongClicks},
                        {"seconds", std::round(m.Seconds * 10) / 10},
                        {"trusted", m.Flags.empty()},
                        {"flags", m.Flags}});
  }
  ojson bad = ojson::array();
  for (const auto& [file, why] : refused) bad.push_back({{"file", file}, {"reason", why}});
  PrintDocument({{"students", students}, {"refused", bad}});
}

int RunResults(const TResultsOptions& o) {
  std::optional<TSetCode> expected;
  // A bad `--set` code fails as a usage error before any file is read or anything is printed.
  if (!o.set.empty()) expected = ParseCode(o.set);
  std::vector<TRow> rows;
  std::vector<std::pair<std::string, std::string>> refused;
  bool flagged = false;
  // The files' remarks and refusals, in the language set.
  const auto mark = [&] {
    rows.clear();
    refused.clear();
    flagged = false;
    for (const std::string& file : o.files) {
      try {
        const TResults results = ParseResults(ReadResultsFile(file));
        TRow row{file, Remark(results)};
        // A file whose own code differs from `--set` becomes a refusal, not a row.
        if (expected && !(row.mark.Code == *expected))
          throw EResultsFile(Tr("PracticeCommands", "другой набор: «") + row.mark.Code.Text() +
                             Tr("PracticeCommands", "», а не «") + expected->Text() + "»");
        flagged = flagged || !row.mark.Flags.empty();
        rows.push_back(std::move(row));
      } catch (const EResultsRules& e) {
        refused.emplace_back(file, std::string(Tr("PracticeCommands", "отказано: ")) + e.what());
      } catch (const EResultsFile& e) {
        refused.emplace_back(file, e.what());
      } catch (const EInOutError& e) {
        refused.emplace_back(file, e.what());
      }
    }
  };
  // For `--json` or `--csv`, the document is built from a pass in Russian. If the user's language
  // is not Russian, `mark` runs again below, so the refusals printed to stderr are in the user's
  // language. With Russian set, one pass serves both.
  if (o.json || o.csv) {
    // The documents' words (flags, reasons) are the same in both languages.
    const TLanguageScope russian(TLanguage::Russian);
    mark();
    if (o.json) PrintJson(rows, refused);
    else PrintCsv(rows);
  }
  if (!(o.json || o.csv) || Language() != TLanguage::Russian) mark();
  // Text output takes the single pass in the user's language.
  if (!(o.json || o.csv)) PrintText(rows);
  for (const auto& [file, why] : refused) std::cerr << Escaped(file) << ": " << Escaped(why) << '\n';
  // Any refused file or any flagged row makes the exit negative, even though the other files were
  // reported.
  return refused.empty() && !flagged ? ExitDone : ExitNegative;
}

// ---- exercises

struct TExercisesOptions {
  std::string set;
  bool json = false;
};

// `std::visit` with a generic lambda returns a pointer to the `Table` member for task types that
// have one, and null for the rest. The pointer is valid only while `task` lives.
const TLabTable* TableOf(const TPracticeTask& task) {
  return std::visit(
      [](const auto& x) -> const TLabTable* {
        if constexpr (requires { x.Table; }) return &x.Table;
        else return nullptr;
      },
      task);
}

// "3 abc, 4 bcd (удалена)": the used slots.
std::string TableText(const TLabTable& t) {
  std::string s;
  // Walks slots 0..`TableSize - 1` in order and skips free ones. Any slot neither free nor full is
  // shown with the deleted marker. A table with no used slot gives the "empty" word instead of an
  // empty string.
  for (int k = 0; k < TableSize; ++k) {
    const THSlot& slot = t.Slots[static_cast<std::size_t>(k)];
    if (slot.State == ssFree) continue;
    s += (s.empty() ? "" : ", ") + std::to_string(k) + " " + kShownKey(slot.Key.View());
    if (slot.State != ssFull) s += Tr("PracticeCommands", " (удалена)");
  }
  return s.empty() ? Tr("PracticeCommands", "пуста") : s;
}

int RunExercises(const TExercisesOptions& o) {
  const TSetCode code = ParseCode(o.set);
  if (o.json) {
    // The document's words are the same in both languages.
    const TLanguageScope russian(TLanguage::Russian);
    ojson tasks = ojson::array();
    // Task numbers in the document are 1-based, matching the text form.
    for (int k = 0; k < code.TaskCount(); ++k) {
      const TSetTask t = MakeSetTask(code, k);
      ojson j{{"task", k + 1},
              {"kind", static_cast<int>(t.Kind)},
              {"kind_name", KindName(t.Kind)},
              {"question", TaskText(t, kShownKey)},
              {"answer", RightText(t, kShownKey)}};
      if (const TLabTable* table = TableOf(t.Task)) j["table"] = TableText(*table);
      tasks.push_back(std::move(j));
    }
    PrintDocument({{"set", code.Text()}, {"level", LevelText(code.Level, code.Rules)}, {"tasks", tasks}});
    return ExitDone;
  }
  std::cout << Tr("PracticeCommands", "Набор ") << code.Text() << ": " << Counted(code.TaskCount(), "задание", "задания", "заданий")
            << "; " << LevelText(code.Level, code.Rules) << "\n";
  for (int k = 0; k < code.TaskCount(); ++k) {
    // Checked before each task, so a failed standard output stops generation at the first failure,
    // including a failure of the header line.
    CheckOutput();
    const TSetTask t = MakeSetTask(code, k);
    std::cout << '\n' << k + 1 << ". [" << KindName(t.Kind) << "] " << TaskText(t, kShownKey) << '\n';
    if (const TLabTable* table = TableOf(t.Task)) std::cout << Tr("PracticeCommands", "   таблица: ") << TableText(*table) << '\n';
    std::cout << Tr("PracticeCommands", "   ответ: ") << RightText(t, kShownKey) << '\n';
  }
  return ExitDone;
}

// `HL_NOOP` only marks the text for translation; the `Tr` calls where `kSetHelp` is used translate
// it.
const char* const kSetHelp =
    HL_NOOP("PracticeCommands", "код набора: правила-номер-уровень-виды-задания, например 1-23-2-1258-5, или номер набора, как в окне");

}  // namespace
}  // namespace practice

void AddPracticeCommands(CLI::App& app, TCommand& run) {
  using namespace practice;
  AddCommand(app, run, "results",
             Tr("PracticeCommands", "пересчитать файлы результатов учеников по их кодам наборов: по строке на ученика - набор, "
             "верно по видам, итого, ошибочные щелчки, время; файл, что не сходится со своим кодом, помечен"),
             Tr("PracticeCommands", "hashlab-cli results FILE... [--set КОД] [--csv | --json]"), RunResults,
             [](CLI::App* sub, TResultsOptions& o) {
               // `FILE` is required, so `results` with no files is a usage error. An empty
               // `type_name` keeps the type out of the help.
               sub->add_option("FILE", o.files, Tr("PracticeCommands", "файлы результатов (.json)"))->required()->type_name("");
               sub->add_option("--set", o.set, Tr("PracticeCommands", "принимать только этот набор; ") + std::string(Tr("PracticeCommands", kSetHelp)))
                   ->type_name(Tr("PracticeCommands", "КОД"));
               CLI::Option* json = AddJsonFlag(sub, o.json);
               CLI::Option* csv = sub->add_flag("--csv", o.csv, Tr("PracticeCommands", "таблицей CSV, по строке на ученика"));
               // Only one machine format at a time.
               json->excludes(csv);
             });
  AddCommand(app, run, "exercises", Tr("PracticeCommands", "задания набора с ответами: ключ для учителя"),
             Tr("PracticeCommands", "hashlab-cli exercises --set КОД [--json]"), RunExercises, [](CLI::App* sub, TExercisesOptions& o) {
               // `exercises` cannot run without a set code.
               sub->add_option("--set", o.set, Tr("PracticeCommands", kSetHelp))->required()->type_name(Tr("PracticeCommands", "КОД"));
               AddJsonFlag(sub, o.json);
             });
}

}  // namespace cli
