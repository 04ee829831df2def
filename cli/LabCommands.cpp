// fill and experiment: a table file filled with random records, and the
// experiments on tables of their own.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/ChartImage.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/LongRun.h"
#include "cli/TableExperiment.h"
#include "hash/Stats.h"
#include "lab/Experiment.h"
#include "lab/ExperimentText.h"
#include "lab/RandomFill.h"
#include "text/RussianWords.h"

namespace cli {

namespace {

using ojson = nlohmann::ordered_json;

// Prints one compact line with non-ASCII left as UTF-8; a string that is not valid UTF-8 gets
// replacement characters instead of making dump throw.
void PrintDocument(const ojson& doc) {
  std::cout << doc.dump(-1, ' ', false, ojson::error_handler_t::replace) << '\n';
}

// An absent value becomes JSON null rather than being dropped, so every field keeps its place in
// the document.
ojson OrNull(const std::optional<double>& v) { return v ? ojson(*v) : ojson(nullptr); }

// ---- fill

struct TFillOptions {
  std::string file;
  int count = 0;
  TSeedOption seed;
  bool json = false;
};

// Built inside the ApplyToTableFile callback while the table is at hand, and read after it
// returns.
struct TFillOutcome {
  TFillResult fill;
  TTableStats after;
  int room = 0;
  bool overRoom = false;  // more asked than there is room for: nothing added
};

// Reads MeanProbes without a check; PrintFill calls it only after at least one record was
// inserted.
std::string FillSummary(const TFillResult& r) {
  return "Добавлено записей: " + std::to_string(r.Inserted.size()) + "; проб всего " +
         std::to_string(r.TotalProbes) + ", в среднем " + ProbeFigure(*r.MeanProbes) +
         ", самое большее " + std::to_string(r.LongestProbes()) + '\n';
}

void PrintFill(const TFillOptions& o, const TFillOutcome& out) {
  const TFillResult& r = out.fill;
  // JSON lists each insert with its key both as UTF-8 and as hex, plus the table's counts after
  // the fill; text mode prints one tab-separated line per insert and then the summary.
  if (o.json) {
    ojson inserted = ojson::array();
    for (const TFillInsert& k : r.Inserted)
      inserted.push_back({{"key", Utf8Of(k.Key)},
                          {"key_hex", ToHex(k.Key.View())},
                          {"slot", k.Slot},
                          {"probes", k.Probes()}});
    PrintDocument({{"inserted", inserted},
                   {"full", out.after.Full},
                   {"deleted", out.after.Deleted},
                   {"free", out.after.Free}});
    return;
  }
  for (const TFillInsert& k : r.Inserted)
    std::cout << Escaped(Utf8Of(k.Key)) << '\t' << k.Slot << '\t' << k.Probes() << '\n';
  if (!r.Inserted.empty()) std::cout << FillSummary(r);
}

int RunFill(const TFillOptions& o) {
  // A given seed repeats the same random keys; without one the clock seeds the generator.
  TRandom rng(o.seed.Given() ? o.seed.value : ClockSeed());
  const TFillOutcome out = ApplyToTableFile(o.file, [&](TSlotTable& table) {
    TFillOutcome r;
    r.room = FillRoom(table);
    // More than the room is a negative result, as no room at all is (which
    // the fill itself says, whatever the count): nothing is added.
    r.overRoom = r.room > 0 && o.count > r.room;
    if (!r.overRoom) r.fill = RandomFill(table, o.count, rng);
    // Taken in every case, so the JSON shows the table's counts even when nothing was added.
    r.after = TableStats(table);
    return r;
  });
  // Whatever was inserted is printed before any error message, including when the status then
  // leads to a negative exit.
  PrintFill(o, out);
  if (out.overRoom) {
    std::cerr << "В таблице место только для " << Counted(out.room, "записи", "записей", "записей")
              << '\n';
    return ExitNegative;
  }
  // Only Done gives ExitDone; NoRoom and InsertFailed print their reason and fall through to
  // ExitNegative.
  switch (out.fill.Status) {
    case TFillStatus::Done:
      return ExitDone;
    case TFillStatus::NoRoom:
      std::cerr << "В таблице нет места: заняты все ячейки\n";
      break;
    case TFillStatus::InsertFailed:
      std::cerr << "Не удалось добавить\n";
      break;
  }
  return ExitNegative;
}

// ---- experiment

struct TExperimentOptions {
  int hash = 1;
  TStepRule step = TStepRule::Linear;
  std::int32_t c1 = DefaultQuadraticC1;
  std::int32_t c2 = DefaultQuadraticC2;
  // The option pointers let RunExperimentCommand tell a typed option from its default through
  // count(), even when the typed value equals the default.
  CLI::Option* c1Option = nullptr;
  CLI::Option* c2Option = nullptr;
  std::int64_t trials = DefaultTrials;
  TSeedOption seed;
  bool json = false;
  bool csv = false;
  std::string png;
  CLI::Option* pngOption = nullptr;
  std::string svg;
  CLI::Option* svgOption = nullptr;
  bool linearScale = false;
  CLI::Option* stepOption = nullptr;
  TTableExperimentOptions table;  // --size, --scheme, --grow: the other tables
};

// The pictures' size: the experiments window's plot at a comfortable size.
constexpr int kPictureWidth = 900;
constexpr int kPictureHeight = 640;

// Indexes by hash - 1, so hash must be 1..3; FnvHashNumber is refused before this is called.
THashFunc HomeFunction(int hash) {
  const THashFunc functions[] = {THTable::Hash1, THTable::Hash2, THTable::Hash3};
  return functions[hash - 1];
}

// The coefficients as JSON: the step's own, and for double hashing no C1,
// since each key brings its own.
std::pair<ojson, ojson> Coefficients(const TExperimentOptions& o) {
  // Linear reports the fixed LinearC1 and LinearC2, not o.c1 and o.c2, since --c1 and --c2 are
  // refused without quadratic; double gives C1 null and C2 0.
  switch (o.step) {
    case TStepRule::Linear:
      return {LinearC1, LinearC2};
    case TStepRule::Quadratic:
      return {o.c1, o.c2};
    case TStepRule::Double:
      return {nullptr, 0};
  }
  return {};
}

// One point with the theory beside it, named as the CSV names them.
ojson PointJson(const TExperimentResult& r, int n) {
  // Each field from PointFields is either a whole int64, written as a number, or an optional
  // double, written as a number or null.
  ojson point = ojson::object();
  for (const TPointField& f : PointFields(r, n)) {
    const auto* whole = std::get_if<std::int64_t>(&f.Value);
    point[std::string(f.Name)] =
        whole ? ojson(*whole) : OrNull(std::get<std::optional<double>>(f.Value));
  }
  return point;
}

void PrintExperimentJson(const TExperimentOptions& o, const TExperimentResult& r) {
  ojson points = ojson::array();
  for (int n = 1; n <= TableSize; ++n) points.push_back(PointJson(r, n));
  ojson clusters = ojson::array();
  // One entry per fill in ClusterFills; ideal_8bit is null when the result has no 8-bit reference
  // run.
  for (std::size_t f = 0; f < ClusterFills.size(); ++f)
    clusters.push_back(
        {{"n", ClusterFills[f]},
         {"alpha", FillAlpha(ClusterFills[f])},
         {"mean", OrNull(r.LongestClusterAt[f])},
         {"ideal_8bit", r.EightBit ? OrNull(r.EightBit->LongestClusterAt[f]) : ojson(nullptr)}});
  // trials and trials_asked below differ when Ctrl-C stopped the run early.
  const auto [c1, c2] = Coefficients(o);
  PrintDocument(
      {{"hash", "Hash" + std::to_string(o.hash)},
       {"step", StepName(o.step)},
       {"c1", c1},
       {"c2", c2},
       {"double_step", o.step == TStepRule::Double ? ojson(DoubleHashStepRule) : ojson(nullptr)},
       {"trials", r.Trials},
       {"trials_asked", r.Setup.Trials},
       {"stopped", r.Interrupted},
       {"seed", r.Setup.Seed},
       {"failed_trials", r.FailedTrials},
       {"failed_share", OrNull(r.FailedShare)},
       {"first_failure_mean_n", OrNull(r.FirstFailureMeanN)},
       {"longest_cluster_mean", OrNull(r.LongestClusterMean)},
       {"points", points},
       {"table_size", TableSize},
       {"ideal_8bit_trials", r.EightBit ? r.EightBit->Trials : 0},
       {"well_reached_share", WellReachedShare},
       {"longest_cluster", clusters}});
}

// Text padded on the left to `width` characters (UTF-8: continuation bytes
// take no place).
std::string Right(const std::string& text, int width) {
  // Counts every byte that is not a continuation byte (10xxxxxx): "α" is two bytes but one
  // character, so Right("α", 7) adds six spaces; a text wider than width gets no padding and is
  // not cut.
  int chars = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  return std::string(static_cast<std::size_t>(std::max(0, width - chars)), ' ') + text;
}

// A figure of the theory, or the infinity it is where there is none.
std::string Theory(const std::optional<double>& v) { return v ? ProbeFigure(*v) : "∞"; }

// A measured mean, or a dash where no trial got so far; marked with a star
// where fewer than WellReachedShare of the trials got so far.
std::string Measured(const std::optional<double>& v, bool few) {
  // A space stands where no star goes, so the columns stay aligned.
  return (v ? ProbeFigure(*v) : "-") + (few ? "*" : " ");
}

void PrintExperimentText(const TExperimentOptions& o, const TExperimentResult& r) {
  // Quadratic adds one more theory column in both the insertion half and the search half.
  const bool quadratic = r.Setup.Step == TStepRule::Quadratic;
  std::cout << "Опыт: Hash" << o.hash << ", " << StepText(r.Setup) << ", испытаний " << r.Trials
            << ", зерно " << r.Setup.Seed << "\n"
            << "Вставка n-й записи - неуспешный поиск при α = (n - 1)/71, успешный поиск - "
               "среди n записей при α = n/71.\n"
            << "Теория для таблицы из 71 ячейки: линейн. - линейное пробирование, равном. - "
               "равномерное хеширование (обе точно)"
            << (quadratic ? ", квадр. - оценка вторичного скучивания" : "") << "; 8 бит - "
            << EightBitReferenceText() << ".\n";
  std::vector<std::string> heads{"n", "α", "вставка", "линейн.", "равном."};
  if (quadratic) heads.push_back("квадр.");
  heads.push_back("8 бит");
  for (const char* h : {"поиск", "линейн.", "равном."}) heads.push_back(h);
  if (quadratic) heads.push_back("квадр.");
  heads.push_back("8 бит");
  // The n column takes 4 characters, α takes 7, and every other column takes 9.
  const auto width = [](std::size_t c) { return c == 0 ? 4 : c == 1 ? 7 : 9; };
  for (std::size_t c = 0; c < heads.size(); ++c) std::cout << Right(heads[c], width(c));
  std::cout << '\n';
  bool marked = false;
  for (int n = 1; n <= TableSize; ++n) {
    const TFillPoint& p = r.Points[static_cast<std::size_t>(n - 1)];
    const TFillTheory t = TheoryAtFill(n);
    // Without a reference run, a default point stands in for the 8-bit result, and its measured
    // cells print as dashes.
    const TFillPoint ideal =
        r.EightBit ? r.EightBit->Points[static_cast<std::size_t>(n - 1)] : TFillPoint{};
    // A point no trial reached prints "-" without a star; the star is only for a point reached by
    // too few trials.
    const bool few = p.Reached > 0 && !WellReached(p.Reached, r.Trials);
    const bool idealFew =
        r.EightBit && ideal.Reached > 0 && !WellReached(ideal.Reached, r.EightBit->Trials);
    // Gathered over all rows, so the footnote is printed once and only when some star appeared.
    marked = marked || few || idealFew;
    std::vector<std::string> cells{std::to_string(n), RussianFixed(FillAlpha(n), 3),
                                   Measured(p.InsertProbes, few), Theory(t.LinearUnsuccessful),
                                   Theory(t.UniformUnsuccessful)};
    if (quadratic) cells.push_back(Theory(t.QuadraticUnsuccessful));
    cells.push_back(Measured(ideal.InsertProbes, idealFew));
    cells.push_back(Measured(p.SuccessfulProbes, few));
    cells.push_back(Theory(t.LinearSuccessful));
    cells.push_back(Theory(t.UniformSuccessful));
    if (quadratic) cells.push_back(Theory(t.QuadraticSuccessful));
    cells.push_back(Measured(ideal.SuccessfulProbes, idealFew));
    for (std::size_t c = 0; c < cells.size(); ++c) std::cout << Right(cells[c], width(c));
    std::cout << '\n';
  }
  if (marked)
    std::cout << "* - до этой вставки дошли меньше " << RussianNumber(100 * WellReachedShare, 0)
              << " % испытаний: среднее только по дошедшим (сколько их - поле reached в --csv "
                 "и --json).\n";
  std::cout << FailuresText(r) << '\n' << LongestClusterText(r) << '\n';
}

int RunExperimentCommand(const TExperimentOptions& o) {
  // Any of --size, --scheme or --grow sends the run to the other-table experiment. The values and
  // whether each was given are passed on, so that code does its own checks; the checks below apply
  // only to the 71-cell table.
  if (TableExperimentAsked(o.table)) {
    TTableExperimentCommon c;
    c.hash = o.hash;
    c.step = static_cast<int>(o.step);
    c.stepGiven = o.stepOption->count() > 0;
    c.c1 = o.c1;
    c.c2 = o.c2;
    c.cGiven = o.c1Option->count() > 0 || o.c2Option->count() > 0;
    c.trials = o.trials;
    c.seedGiven = o.seed.Given();
    c.seed = o.seed.value;
    c.json = o.json;
    c.csv = o.csv;
    c.pngGiven = o.pngOption->count() > 0;
    c.svgGiven = o.svgOption->count() > 0;
    c.png = o.png;
    c.svg = o.svg;
    c.linearScale = o.linearScale;
    return RunTableExperimentCommand(o.table, c);
  }
  // Also keeps HomeFunction's index in range, since fnv has no 71-cell function.
  if (o.hash == FnvHashNumber)
    throw TUsageError("--hash fnv - для других таблиц: с --size, --scheme или --grow");
  // Judged by count(), so even a typed value equal to the default is refused with another step.
  if (o.step != TStepRule::Quadratic && (o.c1Option->count() > 0 || o.c2Option->count() > 0))
    throw TUsageError("--c1 и --c2 задают квадратичный шаг: они только с --step quadratic");
  const bool pictures = o.pngOption->count() > 0 || o.svgOption->count() > 0;
  if (o.linearScale && !pictures)
    throw TUsageError("--linear задаёт шкалу графика: нужен --png или --svg");
  TExperimentSetup setup;
  setup.Home = HomeFunction(o.hash);
  setup.Step = o.step;
  setup.C1 = o.c1;
  setup.C2 = o.c2;
  setup.Trials = o.trials;
  setup.Seed = o.seed.Given() ? o.seed.value : ClockSeed();
  TExperimentControl control;
  bool interrupted = false;
  // The Ctrl-C handler and the progress line live only inside this lambda: the earlier SIGINT
  // action is restored and the progress line cleared before anything below is printed.
  const TExperimentResult r = [&] {
    // Ctrl-C stops a long run as the window's "Остановить" does: the trials
    // done so far are reported, marked as stopped.
    const TInterruptStop ctrlC(control.Stop);
    // Short enough for a line of 80 columns, which \r rewrites only unwrapped.
    const TProgressLine progress([&](double seconds) {
      return "Опыт: " + ProgressText(control.TrialsDone.load(), setup.Trials, seconds);
    });
    TExperimentResult result = RunExperiment(setup, &control);
    // Needs both: a Ctrl-C that came after the last trial finished leaves a full result, which is
    // reported as done.
    interrupted = ctrlC.Caught() && result.Interrupted;
    return result;
  }();
  if (interrupted)
    std::cerr << "Опыт остановлен (Ctrl-C): проведено " << r.Trials << " из " << setup.Trials << ' '
              << PluralWord(setup.Trials, "испытания", "испытаний", "испытаний")
              << "; ниже - то, что успели измерить.\n";
  // The pictures first: when one cannot be written, nothing is reported.
  if (pictures) {
    const bool drawPng = o.pngOption->count() > 0;
    const bool drawSvg = o.svgOption->count() > 0;
    // Painting without descriptors to spare aborts inside Qt.
    RequireSpareDescriptors(kPictureDescriptors, drawPng ? o.png : o.svg);
    const TChartPictures painter;
    const std::string png =
        drawPng ? painter.ExperimentPng(r, o.linearScale, kPictureWidth, kPictureHeight) : std::string();
    const std::string svg =
        drawSvg ? painter.ExperimentSvg(r, o.linearScale, kPictureWidth, kPictureHeight) : std::string();
    // Both pictures are rendered before WriteWholeFiles is handed the whole set.
    std::vector<std::pair<std::string, std::string_view>> files;
    if (drawPng) files.emplace_back(o.png, png);
    if (drawSvg) files.emplace_back(o.svg, svg);
    WriteWholeFiles(files);
  }
  if (o.json) PrintExperimentJson(o, r);
  else if (o.csv) std::cout << ExperimentCsv(r);
  else PrintExperimentText(o, r);
  // A stopped run exits with ExitInterrupted even though its partial result was printed.
  return interrupted ? ExitInterrupted : ExitDone;
}

// Matches the typed text against StepName of each rule; an unknown name raises CLI11's
// ValidationError. The option is returned so count() can tell later whether --step was given.
CLI::Option* AddStepOption(CLI::App* sub, TStepRule& step) {
  return sub->add_option_function<std::string>(
         "--step",
         [&step](const std::string& typed) {
           for (const TStepRule k : {TStepRule::Linear, TStepRule::Quadratic, TStepRule::Double})
             if (typed == StepName(k)) return void(step = k);
           throw CLI::ValidationError(
               "--step: \"" + typed + "\" - нужно linear, quadratic или double",
               CLI::ExitCodes::ValidationError);
         },
         "шаг пробирования: linear (C1 = 1, C2 = 0, как в таблице программы; по умолчанию), "
         "quadratic (C1, C2 из --c1, --c2) или double (двойное хеширование, " +
             std::string(DoubleHashStepRule) + ")")
      ->type_name("linear|quadratic|double");
}

void AddExperimentOptions(CLI::App* sub, TExperimentOptions& o) {
  sub->add_option_function<std::string>(
         "--hash",
         [&o](const std::string& typed) {
           if (typed == "fnv") return void(o.hash = FnvHashNumber);
           try {
             o.hash = static_cast<int>(ParseWhole(typed, 1, 3, "--hash"));
           } catch (const TUsageError&) {
             throw CLI::ValidationError("--hash: \"" + typed + "\" - нужно 1, 2, 3 или fnv",
                                        CLI::ExitCodes::ValidationError);
           }
         },
         "функция начальной ячейки: 1, 2 или 3 (Hash1..Hash3; по умолчанию 1), у других таблиц "
         "ещё fnv (32-битная FNV-1a)")
      ->type_name("1|2|3|fnv");
  o.stepOption = AddStepOption(sub, o.step);
  o.c1Option = AddWhole(sub, "--c1", o.c1, INT32_MIN, INT32_MAX,
                        "C1 квадратичного шага, только с --step quadratic (по умолчанию 0)")
                   ->type_name("N");
  o.c2Option =
      AddWhole(sub, "--c2", o.c2, INT32_MIN, INT32_MAX,
               "C2 квадратичного шага, только с --step quadratic (по умолчанию 1: ячейки h + i^2)")
          ->type_name("N");
  AddWhole(sub, "--trials", o.trials, MinTrials, MaxTrials,
           "число испытаний, 1..10000000 (по умолчанию 1000)")
      ->type_name("T");
  AddSeedOption(sub, o.seed);
  CLI::Option* json = AddJsonFlag(sub, o.json);
  CLI::Option* csv = sub->add_flag(
      "--csv", o.csv,
      "результат таблицей CSV, по строке на n, с настройками опыта в строках # в начале");
  // CLI11 refuses a command line that has both --json and --csv.
  json->excludes(csv);
  o.pngOption =
      sub->add_option("--png", o.png, "нарисовать график опыта, как его рисует окно «Опыты», в файл PNG")
          ->type_name("FILE");
  o.svgOption = sub->add_option("--svg", o.svg, "тот же график в файл SVG")->type_name("FILE");
  sub->add_flag("--linear", o.linearScale,
                "на графике линейная шкала проб до 20 (что выше - срезано) вместо логарифмической");
  AddTableExperimentOptions(sub, o.table);
}

}  // namespace

// Registers fill and experiment, each with its help, usage line, run function and options.
void AddLabCommands(CLI::App& app, TCommand& run) {
  AddCommand(app, run, "fill",
             "добавить в файл таблицы N случайных записей (ключи как у keys, информация "
             "\"случайная запись k\"); для каждой - ключ, ячейка и число проб",
             "hashlab-cli fill FILE --count N [--seed S] [--json]", RunFill,
             [](CLI::App* sub, TFillOptions& o) {
               AddFile(sub, o.file);
               // Limited to 1..TableSize here; the free room of the actual table is checked only
               // once the file is open, in RunFill.
               AddWhole(sub, "--count", o.count, 1, TableSize,
                        "сколько записей добавить, 1..71, не больше, чем в таблице незанятых ячеек")
                   ->required()
                   ->type_name("N");
               AddSeedOption(sub, o.seed);
               AddJsonFlag(sub, o.json);
             });
  AddCommand(app, run, "experiment",
             "опыт: пустые таблицы из 71 ячейки заполняются случайными ключами до конца или до "
             "неудачной вставки; среднее число проб при каждом заполнении n = 1..71 рядом с "
             "точной теорией таблицы из 71 ячейки и идеальной 8-битной функцией; с --size, "
             "--scheme, --grow - то же на других таблицах рядом с их теорией",
             "hashlab-cli experiment [--hash 1|2|3|fnv] [--step linear|quadratic|double] "
             "[--c1 N --c2 N] [--size M] [--scheme S] [--grow T] [--keys N] [--kicks N] "
             "[--trials T] [--seed S] [--json | --csv] [--png FILE] [--svg FILE] [--linear]",
             RunExperimentCommand, AddExperimentOptions);
}

}  // namespace cli
