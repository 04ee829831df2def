// hash, new, dump, add, find, delete, edit, stats: the table and its file.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"

#include "cli/Commands.h"
#include "hash/ProbeSteps.h"
#include "hash/Stats.h"
#include "hash/UHash.h"
#include "hash/UniqueInsert.h"
#include "lab/TheoryText.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// Prints the document on one line with no indentation. The replace handler puts U+FFFD in place of
// invalid UTF-8 instead of throwing, so a key with odd bytes still prints. ordered_json keeps the
// fields in the order they were added.
void PrintJson(const json& doc) {
  std::cout << doc.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// Joins the label and each probed slot in trace order, separated by spaces. For a trace {5, 12,
// 19} the result is the label followed by " 5 12 19".
std::string ProbesText(const TProbeTrace& trace) {
  std::string s = Tr("TableCommands", "Пробы:");
  for (const int slot : trace) s += ' ' + std::to_string(slot);
  return s;
}

// What the user sees of a key or an info: text with its control characters
// escaped, or hex when given as hex.
std::string Shown(const Str255& s, bool hex) { return hex ? ToHex(s.View()) : Escaped(Utf8Of(s)); }

// ---- hash

struct THashOptions {
  // With --hex, every KEY argument is read as hex bytes, and the text output shows the keys in hex
  // too.
  bool hex = false;
  bool json = false;
  std::vector<std::string> keys;
};

// Converts all arguments to Str255 before any output. In JSON mode it gathers one object per key
// and prints the whole array once at the end. In text mode it prints one tab-separated line per
// key as it goes.
int RunHash(const THashOptions& o) {
  std::vector<Str255> keys;
  for (const std::string& arg : o.keys) keys.push_back(ArgStr255(arg, o.hex));
  json doc = json::array();
  for (const Str255& key : keys) {
    // All three hash functions are computed for every key, whichever one the table itself uses.
    const int h1 = THTable::Hash1(key), h2 = THTable::Hash2(key), h3 = THTable::Hash3(key);
    if (o.json) {
      doc.push_back({{"key", Utf8Of(key)},
                     {"hex", ToHex(key.View())},
                     {"hash1", h1},
                     {"hash2", h2},
                     {"hash3", h3}});
    } else {
      // Text line: the key as given (text or hex), then Hash1, Hash2 and Hash3, separated by tabs.
      std::cout << Shown(key, o.hex) << '\t' << h1 << '\t' << h2 << '\t' << h3 << '\n';
    }
  }
  if (o.json) PrintJson(doc);
  return ExitDone;
}

// ---- new, dump

struct TDumpOptions {
  bool json = false;
  std::string file;
};

// Writes a default-constructed TSlotTable to FILE.
int RunNew(const TDumpOptions& o) {
  SaveTable(TSlotTable(), o.file);
  return ExitDone;
}

// Loads FILE and walks all TableSize slots in index order. JSON gives the state as its number and
// the key and info both as text and as hex. Text gives one tab-separated line per slot.
int RunDump(const TDumpOptions& o) {
  TSlotTable table;
  LoadTable(table, o.file);
  json slots = json::array();
  for (int n = 0; n < TableSize; ++n) {
    const THSlot& s = table.Slots[static_cast<std::size_t>(n)];
    if (o.json) {
      slots.push_back({{"index", n},
                       {"state", s.State},
                       {"key", Utf8Of(s.Key)},
                       {"key_hex", ToHex(s.Key.View())},
                       {"info", Utf8Of(s.Info)},
                       {"info_hex", ToHex(s.Info.View())}});
    } else {
      // StateText can return null. For a state it has no word for, the raw number is printed
      // instead.
      const char* word = StateText(s.State);
      std::cout << n << '\t' << (word ? std::string(word) : std::to_string(s.State)) << '\t'
                << Shown(s.Key, false) << '\t' << Shown(s.Info, false) << '\n';
    }
  }
  // The slot array is wrapped in an object under "slots" rather than printed bare.
  if (o.json) PrintJson(json{{"slots", slots}});
  return ExitDone;
}

// ---- add, find, delete, edit

struct TRecordOptions {
  // With --hex, KEY and INFO are hex bytes.
  bool hex = false;
  // With --trace, the probed slots are reported: as a text line, or as "probes" in JSON.
  bool trace = false;
  bool json = false;
  bool unique = false;  // add: look for the key first
  std::string file;
  std::string key;
  std::string info;
  // Only edit uses row. Its range is enforced when the option is registered.
  int row = 0;
};

// The outcome of one record operation, printed the same way by all three.
struct TOutcome {
  bool result = false;
  // Stays -1 unless the operation succeeded.
  int slot = -1;
  // The slots probed in order, starting from the home slot.
  TProbeTrace probes;
};

// The "probes" field is added only with --trace, so JSON without --trace carries just result and
// slot.
json OutcomeJson(const TOutcome& r, bool withProbes) {
  json doc{{"result", r.result}, {"slot", r.slot}};
  if (withProbes) doc["probes"] = r.probes;
  return doc;
}

// The probe line is skipped in JSON mode, because the probes go into the document there.
void PrintProbes(const TRecordOptions& o, const TOutcome& r) {
  if (o.trace && !o.json) std::cout << ProbesText(r.probes) << '\n';
}

// One traced record operation on the file: `call` makes it on the table
// with a trace to fill; the slot is where a successful one ended.
template <typename Call>
TOutcome Traced(const std::string& file, Call call) {
  // The slot is taken as the last probe of the trace. This relies on a successful Insert, Find or
  // Delete ending its trace on the slot it acted on. On failure the slot stays -1.
  return ApplyToTableFile(file, [&](TSlotTable& table) {
    TOutcome out;
    out.result = call(table, &out.probes);
    if (out.result) out.slot = out.probes.back();
    return out;
  });
}

// Writes the message to stderr and returns the exit code for a negative outcome, so callers can
// write `return Negative(...)`.
int Negative(const char* message) {
  std::cerr << message << '\n';
  return ExitNegative;
}

// add --unique: the textbook insert, which stores nothing when the key is
// there already and says where it is.
int RunAddUnique(const TRecordOptions& o, const THRecord& record) {
  // Carries both the printable outcome and InsertUnique's own answer out of the file lambda,
  // because a present key needs its existing slot as well.
  struct TUniqueOutcome {
    TOutcome out;
    TUniqueAdd add;
  };
  const TUniqueOutcome r = ApplyToTableFile(o.file, [&](TSlotTable& table) {
    TUniqueOutcome u;
    // InsertUnique works on the raw slots with the table's C1 and C2 probe coefficients and
    // records its probes in the same trace.
    u.add = InsertUnique(table.Slots, table.C1, table.C2, record, &u.out.probes);
    // Only Stored counts as success. Present and a failed insert both leave result false and slot
    // -1.
    u.out.result = u.add.Result == TUniqueAddResult::Stored;
    if (u.out.result) u.out.slot = u.add.Slot;
    return u;
  });
  const bool present = r.add.Result == TUniqueAddResult::Present;
  PrintProbes(o, r.out);
  if (o.json) {
    json doc = OutcomeJson(r.out, o.trace);
    // existing_slot is null unless the key was already present. The JSON is printed before the
    // negative exit below, so a present key yields both a document and a stderr message.
    doc["existing_slot"] = present ? json(r.add.Slot) : json(nullptr);
    PrintJson(doc);
  }
  if (present) {
    std::cerr << PresentText(Escaped(Utf8Of(record.Key)), r.add.Slot) << '\n';
    return ExitNegative;
  }
  // Reached when the key was not present but nothing could be stored.
  return r.out.result ? ExitDone : Negative(Tr("TableCommands", "Не удалось добавить"));
}

int RunAdd(const TRecordOptions& o) {
  // Both fields are checked after hex decoding, so an empty hex string is rejected just like empty
  // text.
  THRecord record{ArgStr255(o.key, o.hex), ArgStr255(o.info, o.hex)};
  if (record.Key.Length == 0 || record.Info.Length == 0)
    throw TUsageError(Tr("TableCommands", "Все поля должны быть заполнены!"));
  if (o.unique) return RunAddUnique(o, record);
  const TOutcome r =
      Traced(o.file, [&](TSlotTable& table, TProbeTrace* trace) { return table.Insert(record, trace); });
  PrintProbes(o, r);
  if (o.json) PrintJson(OutcomeJson(r, o.trace));
  return r.result ? ExitDone : Negative(Tr("TableCommands", "Не удалось добавить"));
}

// Find fills `found` only on success, so the info is read only when result is true.
int RunFind(const TRecordOptions& o) {
  const Str255 key = ArgStr255(o.key, o.hex);
  if (key.Length == 0) throw TUsageError(Tr("TableCommands", "Поле пусто"));
  THRecord found{};
  const TOutcome r =
      Traced(o.file, [&](TSlotTable& table, TProbeTrace* trace) { return table.Find(key, found, trace); });
  PrintProbes(o, r);
  if (o.json) {
    // Builds its own document rather than using OutcomeJson, because info and info_hex are added,
    // null on a miss.
    json doc{{"result", r.result}, {"slot", r.slot}};
    doc["info"] = r.result ? json(Utf8Of(found.Info)) : json(nullptr);
    doc["info_hex"] = r.result ? json(ToHex(found.Info.View())) : json(nullptr);
    if (o.trace) doc["probes"] = r.probes;
    PrintJson(doc);
  } else if (r.result) {
    std::cout << Tr("TableCommands", "Найденная запись: ") << Shown(found.Info, o.hex) << '\n';
  }
  return r.result ? ExitDone : Negative(Tr("TableCommands", "Ничего не найдено!"));
}

// Same flow as find, but on success the text mode prints only a confirmation line.
int RunDelete(const TRecordOptions& o) {
  const Str255 key = ArgStr255(o.key, o.hex);
  if (key.Length == 0) throw TUsageError(Tr("TableCommands", "Поле пусто"));
  const TOutcome r =
      Traced(o.file, [&](TSlotTable& table, TProbeTrace* trace) { return table.Delete(key, trace); });
  PrintProbes(o, r);
  if (o.json) PrintJson(OutcomeJson(r, o.trace));
  else if (r.result) std::cout << Tr("TableCommands", "Удалено\n");
  return r.result ? ExitDone : Negative(Tr("TableCommands", "Ничего не найдено!"));
}

// INFO is taken as raw bytes (hex-decoded with --hex). An empty result is a usage error. ROW is
// already limited to 0..TableSize-1 by its option. There is no trace, JSON or outcome, and the
// lambda's return value is not used.
int RunEdit(const TRecordOptions& o) {
  const std::string info = ArgBytes(o.info, o.hex);
  if (info.empty()) throw TUsageError(Tr("TableCommands", "Текстовое поле пусто"));
  ApplyToTableFile(o.file, [&](TSlotTable& table) {
    table.SetInfo(o.row, info);
    return true;
  });
  return ExitDone;
}

// ---- stats

json Optional(const std::optional<double>& v) { return v ? json(*v) : json(nullptr); }

// "1,50 (теория 1,48; предел бесконечной таблицы 1,52)", or what stands in
// for a missing figure.
std::string MeasuredText(const std::optional<double>& measured, const std::optional<double>& exact,
                         const std::optional<double>& limit) {
  // No records: the phrase for "no records" stands in for the whole figure.
  if (!measured) return Tr("TableCommands", "записей нет");
  std::string s = ProbeFigure(*measured);
  // With neither an exact figure nor a limit there are no free slots, and the text says that a
  // search passes all TableSize slots.
  if (!exact && !limit) return s + Tr("TableCommands", " (теории нет: свободных ячеек нет, поиск проходит все ") +
                               std::to_string(TableSize) + ")";
  // A missing exact figure with a limit present prints a dash in its place. A missing limit swaps
  // the limit clause for the no-free-slots clause.
  s += Tr("TableCommands", " (теория ") + (exact ? ProbeFigure(*exact) : std::string("—"));
  s += limit ? Tr("TableCommands", "; предел бесконечной таблицы ") + ProbeFigure(*limit) + ")"
             : Tr("TableCommands", "; предела нет: свободных ячеек нет)");
  return s;
}

// Loads FILE and computes the statistics once. JSON returns right after printing, and missing
// optional figures appear there as null.
int RunStats(const TDumpOptions& o) {
  TSlotTable table;
  LoadTable(table, o.file);
  const TTableStats st = TableStats(table);
  if (o.json) {
    PrintJson(json{{"full", st.Full},
                   {"deleted", st.Deleted},
                   {"free", st.Free},
                   {"load_factor", st.LoadFactor},
                   {"successful_mean_probes", Optional(st.SuccessfulMeanProbes)},
                   {"successful_estimate", Optional(st.SuccessfulEstimate)},
                   {"unsuccessful_mean_probes", st.UnsuccessfulMeanProbes},
                   {"unsuccessful_estimate", Optional(st.UnsuccessfulEstimate)},
                   {"passed", st.Passed},
                   {"load_factor_with_deleted", st.LoadWithDeleted},
                   {"successful_exact", Optional(st.SuccessfulExact)},
                   {"unsuccessful_exact", Optional(st.UnsuccessfulExact)}});
    return ExitDone;
  }
  // The last line prints its own word for "theory" and then the theory note with as many leading
  // bytes cut off as that translated lowercase word has, so the note's first word is replaced.
  std::cout << Tr("TableCommands", "Занято: ") << st.Full << Tr("TableCommands", ", удалено: ") << st.Deleted
            << Tr("TableCommands", ", свободно: ") << st.Free << '\n'
            << Tr("TableCommands", "Заполнение: ") << LoadText(st, 3) << '\n'
            << Tr("TableCommands", "Проб при успешном поиске в среднем: ")
            << MeasuredText(st.SuccessfulMeanProbes, st.SuccessfulExact, st.SuccessfulEstimate)
            << '\n'
            << Tr("TableCommands", "Проб при неуспешном поиске в среднем: ")
            << MeasuredText(st.UnsuccessfulMeanProbes, st.UnsuccessfulExact,
                            st.UnsuccessfulEstimate)
            << '\n'
            << Tr("TableCommands", "Теория") << StatsTheoryNote(st).substr(std::string(Tr("TableCommands", "теория")).size()) << ".\n";
  return ExitDone;
}

// Every subcommand that accepts --hex also gets the strict flag. `what` names which arguments the
// hex flag applies to.
void AddHexFlag(CLI::App* sub, bool& hex, const std::string& what) {
  sub->add_flag("--hex", hex,
                what + Tr("TableCommands", ": шестнадцатеричные байты Windows-1251, например 616263 для abc"));
  AddStrictFlag(sub);
}
void AddTraceFlag(CLI::App* sub, bool& trace) {
  sub->add_flag("--trace", trace, Tr("TableCommands", "показать просмотренные ячейки по порядку, от исходной"));
}
// KEY is required. The empty type_name keeps a type tag out of the help line.
void AddKey(CLI::App* sub, std::string& key) {
  sub->add_option("KEY", key, Tr("TableCommands", "ключ"))->required()->type_name("");
}
// --hex, --trace and --json, then FILE: what add, find and delete share.
void AddRecordFlags(CLI::App* sub, TRecordOptions& o, const std::string& hexWhat) {
  AddHexFlag(sub, o.hex, hexWhat);
  AddTraceFlag(sub, o.trace);
  AddJsonFlag(sub, o.json);
  AddFile(sub, o.file);
}

}  // namespace

// Registers eight subcommands, each with its options struct, its Run function and a lambda that
// binds the flags. new, dump and stats share TDumpOptions. add, find, delete and edit share
// TRecordOptions. Positionals are matched in the order they are added, so FILE comes before KEY
// and INFO, or before ROW and INFO.
void AddTableCommands(CLI::App& app, TCommand& run) {
  AddCommand(app, run, "hash", Tr("TableCommands", "значения Hash1, Hash2, Hash3 для каждого ключа"),
             "hashlab-cli hash [--hex] [--json] KEY...", RunHash, [](CLI::App* sub, THashOptions& o) {
               AddHexFlag(sub, o.hex, Tr("TableCommands", "ключи"));
               AddJsonFlag(sub, o.json);
               sub->add_option("KEY", o.keys, Tr("TableCommands", "ключи"))->required()->type_name("");
             });
  AddCommand(app, run, "new", Tr("TableCommands", "записать файл пустой таблицы (36 423 нулевых байта)"),
             "hashlab-cli new FILE", RunNew,
             [](CLI::App* sub, TDumpOptions& o) { AddFile(sub, o.file); });
  AddCommand(app, run, "dump", Tr("TableCommands", "все 71 ячейка таблицы: номер, состояние, ключ, информация"),
             "hashlab-cli dump [--json] FILE", RunDump, [](CLI::App* sub, TDumpOptions& o) {
               AddJsonFlag(sub, o.json);
               AddFile(sub, o.file);
             });
  AddCommand(app, run, "add", Tr("TableCommands", "добавить запись (ключ и информацию) в файл таблицы"),
             "hashlab-cli add [--hex] [--trace] [--json] [--unique] FILE KEY INFO", RunAdd,
             [](CLI::App* sub, TRecordOptions& o) {
               // Registered before the shared record flags. It changes only which path RunAdd
               // takes.
               sub->add_flag("--unique", o.unique,
                             Tr("TableCommands", "сначала искать ключ (мимо удалённых ячеек до свободной или по всем "
                             "71): если он уже есть, ничего не добавлять и сказать, где он (код "
                             "1); иначе - в первую удалённую ячейку пути или в свободную"));
               AddRecordFlags(sub, o, Tr("TableCommands", "ключ и информация"));
               AddKey(sub, o.key);
               sub->add_option("INFO", o.info, Tr("TableCommands", "информация"))->required()->type_name("");
             });
  AddCommand(app, run, "find", Tr("TableCommands", "найти запись по ключу и показать её информацию"),
             "hashlab-cli find [--hex] [--trace] [--json] FILE KEY", RunFind,
             [](CLI::App* sub, TRecordOptions& o) {
               AddRecordFlags(sub, o, Tr("TableCommands", "ключ, а также выводимая информация"));
               AddKey(sub, o.key);
             });
  AddCommand(app, run, "delete", Tr("TableCommands", "удалить запись по ключу"),
             "hashlab-cli delete [--hex] [--trace] [--json] FILE KEY", RunDelete,
             [](CLI::App* sub, TRecordOptions& o) {
               AddRecordFlags(sub, o, Tr("TableCommands", "ключ"));
               AddKey(sub, o.key);
             });
  // edit registers only --hex, with no --trace or --json, since RunEdit reports nothing but its
  // exit code.
  AddCommand(app, run, "edit",
             Tr("TableCommands", "заменить информацию в строке ROW (0..70), каково бы ни было её состояние"),
             "hashlab-cli edit [--hex] FILE ROW INFO", RunEdit, [](CLI::App* sub, TRecordOptions& o) {
               AddHexFlag(sub, o.hex, Tr("TableCommands", "информация"));
               AddFile(sub, o.file);
               // The bounds are 0 and TableSize-1, so an out-of-range ROW is rejected before
               // RunEdit runs.
               AddWhole(sub, "ROW", o.row, 0, TableSize - 1, Tr("TableCommands", "номер строки, 0..70"))
                   ->required()
                   ->type_name("");
               sub->add_option("INFO", o.info, Tr("TableCommands", "новая информация"))->required()->type_name("");
             });
  AddCommand(app, run, "stats",
             Tr("TableCommands", "статистика таблицы: занятые, удалённые и свободные ячейки, заполнение и среднее "
             "число проб при поиске рядом с оценкой теории"),
             "hashlab-cli stats [--json] FILE", RunStats, [](CLI::App* sub, TDumpOptions& o) {
               AddJsonFlag(sub, o.json);
               AddFile(sub, o.file);
             });
}

}  // namespace cli
