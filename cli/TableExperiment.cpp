/*
 * Turns the experiment command's options for the other tables into a trial setup, runs it and
 * reports it as JSON, CSV or a text table, optionally with a PNG or SVG chart.
 * AddTableExperimentOptions binds the options and keeps their CLI::Option pointers, so that
 * TableExperimentAsked and SetupOf can tell which ones were given. RunTableExperimentCommand
 * checks every option combination before running, writes the pictures before printing the report,
 * and exits negative when the cuckoo failed even after growth. The text report shows about forty
 * evenly spaced rows plus every row with growth, padded by UTF-8 characters.
 */
#include "cli/TableExperiment.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <set>

#include "cli/ChartImage.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lab/TableExperiment.h"
#include "text/RussianWords.h"

namespace cli {

namespace table_run {

namespace {

using ojson = nlohmann::ordered_json;

// "0.75" or "0,75": a threshold as typed; nullopt for anything else.
std::optional<double> ParseFraction(std::string typed) {
  // A comma is turned into a point first, so "0,75" becomes "0.75" and parses to 0.75.
  for (char& c : typed)
    if (c == ',') c = '.';
  double v = 0;
  const char* end = typed.data() + typed.size();
  const auto r = std::from_chars(typed.data(), end, v);
  // Rejects an empty string, any text after the number ("0.75x" stops at 'x'), and infinities or
  // NaN, which from_chars can parse from "inf" or "nan". Range checks such as 0 < T <= 1 are left
  // to CheckSetup.
  if (typed.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Builds the table setup from --size, --scheme or --step, --c1/--c2, --hash, --grow and --kicks.
// Each conflict becomes a usage error, and CheckSetup makes the final check on the values.
TTableSetup SetupOf(const TTableExperimentOptions& o, const TTableExperimentCommon& c) {
  TTableSetup s;
  s.Size = o.size;
  if (!o.scheme.empty()) {
    // --scheme and --step both choose the scheme, so giving both is refused.
    if (c.stepGiven) throw TUsageError("--step и --scheme задают одно и то же: нужно одно из двух");
    const std::optional<TScheme> scheme = SchemeNamed(o.scheme);
    if (!scheme)
      throw TUsageError("--scheme: \"" + o.scheme +
                        "\" - нужно linear, quadratic, double, chaining, robinhood или cuckoo");
    s.Scheme = *scheme;
  } else {
    const TScheme byStep[] = {TScheme::Linear, TScheme::Quadratic, TScheme::Double};
    // Without --scheme, the --step index 0, 1 or 2 picks linear, quadratic or double.
    s.Scheme = byStep[c.step];
  }
  // --c1 and --c2 are refused with any scheme other than quadratic. Without them, quadratic takes
  // the default values 0 and 1.
  if (c.cGiven && s.Scheme != TScheme::Quadratic)
    throw TUsageError("--c1 и --c2 задают квадратичный шаг: они только со схемой quadratic");
  if (s.Scheme == TScheme::Quadratic) {
    s.C1 = c.c1;
    s.C2 = c.c2;
  }
  const THomeFunc homes[] = {THomeFunc::Hash1, THomeFunc::Hash2, THomeFunc::Hash3, THomeFunc::Fnv1a};
  // --hash 1..3 picks Hash1..Hash3, and FnvHashNumber (4) picks FNV-1a.
  s.Home = homes[c.hash - 1];
  // --grow is tested by its option count, not by its string, so a given but empty value still
  // reaches ParseFraction and is rejected.
  if (o.growOption->count() > 0) {
    const std::optional<double> t = ParseFraction(o.grow);
    if (!t) throw TUsageError("--grow: \"" + o.grow + "\" - нужно число, например 0.75");
    s.GrowAt = *t;
  }
  if (o.kicksOption->count() > 0) {
    if (s.Scheme != TScheme::Cuckoo) throw TUsageError("--kicks - предел вытеснений кукушки: он только с --scheme cuckoo");
    s.Kicks = o.kicks;
  }
  // The setup's own check speaks last, and its message becomes the usage error.
  if (const auto e = CheckSetup(s)) throw TUsageError(e->Message);
  return s;
}

void PrintDocument(const ojson& doc) {
  std::cout << doc.dump(-1, ' ', false, ojson::error_handler_t::replace) << '\n';
}

// An empty setting becomes null. A word setting stays a string. Anything else is parsed as JSON,
// so "71" becomes the number 71.
ojson Setting(const std::string& value, bool number) {
  if (value.empty()) return nullptr;
  if (!number) return value;
  return ojson::parse(value);
}

void PrintJson(const TTableExperiment& e) {
  ojson doc = ojson::object();
  // Settings whose values are words, kept as strings. All others are parsed as numbers.
  const std::set<std::string> words{"scheme", "hash", "stopped", "search_theory", "successful_theory"};
  for (const auto& [name, value] : TableSettings(e)) {
    // "stopped" is turned into a boolean: true only for "yes".
    if (name == "stopped") doc[name] = value == "yes";
    else doc[name] = Setting(value, words.count(name) == 0);
  }
  doc["failed_share"] = e.Result.FailedShare ? ojson(*e.Result.FailedShare) : ojson(nullptr);
  doc["first_failure_mean_n"] =
      e.Result.FirstFailureMeanN ? ojson(*e.Result.FirstFailureMeanN) : ojson(nullptr);
  ojson notes = ojson::array();
  for (const std::string& line : TableNotes(e)) notes.push_back(line);
  doc["notes"] = notes;
  ojson points = ojson::array();
  // Point n sits at index n-1, and its fields come from TableFields. Whole values are written as
  // integers, so they print without a fraction.
  for (int n = 1; n <= static_cast<int>(e.Result.Points.size()); ++n) {
    ojson point = ojson::object();
    for (const TTableField& f : TableFields(e, n)) {
      if (!f.Value) point[f.Name] = nullptr;
      else if (f.Whole) point[f.Name] = static_cast<std::int64_t>(*f.Value);
      else point[f.Name] = *f.Value;
    }
    points.push_back(point);
  }
  doc["points"] = points;
  PrintDocument(doc);
}

// Text padded on the left to `width` characters (UTF-8 continuation bytes
// take no place).
std::string Pad(const std::string& text, int width) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "α" is two bytes but
  // counts as one, so Pad("α", 6) adds 5 spaces. Text wider than width gets no padding.
  int chars = 0;
  for (const char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;
  return std::string(static_cast<std::size_t>(std::max(0, width - chars)), ' ') + text;
}

std::string Fig(const std::optional<double>& v) { return v ? ProbeFigure(*v) : "-"; }

// The rows a person reads: about forty evenly, each growth, the last.
std::vector<int> RowsToShow(const TTableTrialResult& r) {
  // `last` is the highest n that any trial reached.
  int last = 0;
  for (const TTablePoint& p : r.Points)
    if (p.Reached > 0) last = p.N;
  std::set<int> rows;
  // The stride is last/40 rounded up. For last = 100, stride = 3, giving rows 3, 6, …, 99, with 1
  // and 100 added. For last = 10, stride = 1 and every row shows. The set removes duplicates and
  // keeps the rows sorted.
  const int stride = std::max(1, (last + 39) / 40);
  for (int n = stride; n <= last; n += stride) rows.insert(n);
  if (last > 0) rows.insert(1), rows.insert(last);
  for (const TTablePoint& p : r.Points)
    if (p.Reached > 0 && p.GrewShare.value_or(0) > 0) rows.insert(p.N);
  return {rows.begin(), rows.end()};
}

void PrintText(const TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  const TTableSetup& s = r.Setup.Table;
  const bool grow = s.GrowAt.has_value();
  const bool robin = s.Scheme == TScheme::RobinHood;
  const bool cuckoo = s.Scheme == TScheme::Cuckoo;
  std::cout << "Опыт: " << TableRunTitle(r) << ", вставок в испытании до " << r.Setup.Keys << "\n"
            << "Вставка n-й записи - неуспешный поиск среди n - 1 ключей, успешный поиск - среди n; "
            << (s.Scheme == TScheme::Chaining ? "сравнения ключей" : "пробы - просмотренные ячейки")
            << ".\n";
  for (const std::string& line : TableNotes(e)) std::cout << line << '\n';
  std::vector<std::string> heads{"n", "m", "α", "поиск", "теория", "успешн.", "теория"};
  if (grow) {
    for (const char* h : {"работа", "теория", "перенос", "в ср.", "теория"})
      heads.push_back(h);
  }
  if (robin) heads.insert(heads.end(), {"разброс", "линейн."});
  if (cuckoo) heads.push_back("перестр.");
  if (grow) heads.push_back("рост");
  // The first two columns are 6 characters wide and every other column 9, since widthOf raises 7
  // to 9.
  const auto width = [](std::size_t c) { return c == 0 ? 6 : c == 1 ? 6 : 7; };
  const auto widthOf = [&](std::size_t c) { return std::max(width(c), 9); };
  for (std::size_t c = 0; c < heads.size(); ++c) std::cout << Pad(heads[c], c < 2 ? width(c) : widthOf(c));
  std::cout << '\n';
  bool marked = false;
  for (const int n : RowsToShow(r)) {
    const TTablePoint& p = r.Points[static_cast<std::size_t>(n - 1)];
    const TTablePointTheory& t = e.Theory[static_cast<std::size_t>(n - 1)];
    // A star marks averages taken over too few trials. `marked` remembers whether any row had one,
    // so the footnote is printed only then.
    const bool few = !WellReached(p.Reached, r.Trials);
    marked = marked || few;
    const std::string star = few ? "*" : " ";
    std::vector<std::string> cells{std::to_string(n), p.Size ? RussianNumber(*p.Size, 1) : "-",
                                   p.Alpha ? RussianFixed(*p.Alpha, 3) : "-", Fig(p.SearchProbes) + star,
                                   Fig(t.Search), Fig(p.SuccessfulProbes) + star, Fig(t.Successful)};
    if (grow) {
      const auto k = static_cast<std::size_t>(n - 1);
      cells.insert(cells.end(), {Fig(e.Work[k]) + star, Fig(t.Work), Fig(p.RebuildMoves),
                                 Fig(e.WorkMean[k]) + star, Fig(t.WorkMean)});
    }
    if (robin) {
      std::optional<double> linear;
      // The linear-probing spread for the same n is shown only when a linear comparison run
      // exists. Otherwise the cell is "-".
      if (e.Linear) linear = e.Linear->Points[static_cast<std::size_t>(n - 1)].Spread;
      cells.insert(cells.end(), {Fig(p.Spread), Fig(linear)});
    }
    // Shares are printed as percentages with one decimal: 0.125 becomes 12,5 % with the unit.
    const auto share = [](const std::optional<double>& v) {
      return v ? RussianFixed(100 * *v, 1) + " %" : std::string("-");
    };
    if (cuckoo) cells.push_back(share(p.NewFunctionsShare));
    if (grow) cells.push_back(share(p.GrewShare));
    for (std::size_t c = 0; c < cells.size(); ++c) std::cout << Pad(cells[c], c < 2 ? width(c) : widthOf(c));
    std::cout << '\n';
  }
  if (cuckoo) std::cout << "Перестр. - доля вставок, которым понадобились новые функции.\n";
  if (marked)
    std::cout << "* - до этой вставки дошли меньше " << RussianNumber(100 * WellReachedShare, 0)
              << " % испытаний: среднее только по дошедшим (сколько их - поле reached в --csv и --json).\n";
  if (grow)
    std::cout << "Работа - пробы вставки"
              << (s.Scheme == TScheme::Chaining ? " и при росте перенос каждого ключа"
                                                : " и при росте пробы перестройки")
              << "; в ср. - средняя работа на вставку 1..n (амортизированная). Строки - каждая вставка "
                 "с ростом и около 40 ровно по n; все n - в --csv и --json.\n";
}

}  // namespace

}  // namespace table_run

// Each option's pointer is kept so that later code can test count() to see whether it was given,
// rather than comparing values with their defaults.
void AddTableExperimentOptions(CLI::App* sub, TTableExperimentOptions& o) {
  // The range is the table's to check, so that its message is the one said.
  o.sizeOption = AddWhole(sub, "--size", o.size, INT32_MIN, INT32_MAX,
                          "другая таблица из M ячеек, " + std::to_string(MinTableSize) + ".." +
                              std::to_string(MaxTableSize) + " (у кукушки - в каждой из двух)")
                     ->type_name("M");
  o.schemeOption =
      sub->add_option("--scheme", o.scheme,
                      "другая таблица этого устройства: linear, quadratic, double (открытая адресация), "
                      "chaining (цепочки), robinhood (Робин Гуд), cuckoo (кукушка); вместо --step")
          ->type_name("linear|quadratic|double|chaining|robinhood|cuckoo");
  // --grow is read as a string so that a decimal comma can be accepted later by ParseFraction.
  o.growOption = sub->add_option("--grow", o.grow,
                                 "рост другой таблицы: перестроить примерно вдвое больше, когда α превысил бы T, "
                                 "0 < T <= 1 (у цепочек до 4)")
                     ->type_name("T");
  o.keysOption = AddWhole(sub, "--keys", o.keys, 1, MaxTrialKeys,
                          "вставок в испытании на другой таблице, 1..65536 (по умолчанию до полной: M, у "
                          "цепочек и кукушки 2M, с ростом в 8 раз больше)")
                     ->type_name("N");
  sub->add_option("--plot", o.plot,
                  "какой график другой таблицы нарисовать в --png/--svg: probes (пробы против α, без роста), "
                  "growth (работа вставок, с --grow), spread (разброс, robinhood), rehash (перестройки, "
                  "cuckoo); по умолчанию первый из них, который есть у таблицы")
      ->type_name("probes|growth|spread|rehash");
  o.kicksOption = AddWhole(sub, "--kicks", o.kicks, MinKicks, MaxKicks,
                           "предел вытеснений одной вставки кукушки, 1..1000 (по умолчанию 6·log2 M, не меньше 12)")
                      ->type_name("N");
}

// Only --size, --scheme, --grow, --keys and --kicks select the other tables. --plot alone does
// not.
bool TableExperimentAsked(const TTableExperimentOptions& o) {
  for (const CLI::Option* opt : {o.sizeOption, o.schemeOption, o.growOption, o.keysOption, o.kicksOption})
    if (opt->count() > 0) return true;
  return false;
}

int RunTableExperimentCommand(const TTableExperimentOptions& o, const TTableExperimentCommon& c) {
  using namespace table_run;
  TTableTrialSetup setup;
  setup.Table = SetupOf(o, c);
  setup.Keys = o.keys;
  setup.Trials = c.trials;
  // Without --seed, the seed comes from the clock, so runs differ.
  setup.Seed = c.seedGiven ? c.seed : ClockSeed();
  const bool pictures = c.pngGiven || c.svgGiven;
  // --linear and --plot affect only the chart, so either one without --png or --svg is a usage
  // error raised before the experiment runs.
  if ((c.linearScale || !o.plot.empty()) && !pictures)
    throw TUsageError(std::string(c.linearScale ? "--linear" : "--plot") + " - о графике: нужен --png или --svg");
  const std::vector<TTablePlotKind> kinds = TablePlotKinds(setup.Table);
  // By default the first plot kind the table offers is used. A named --plot must be one of the
  // kinds offered, and the error lists them.
  TTablePlotKind kind = kinds.front();
  if (!o.plot.empty()) {
    const auto at = std::find_if(kinds.begin(), kinds.end(),
                                 [&](TTablePlotKind k) { return o.plot == TablePlotName(k); });
    if (at == kinds.end()) {
      std::string allowed;
      for (const TTablePlotKind k : kinds) allowed += (allowed.empty() ? "" : ", ") + std::string(TablePlotName(k));
      throw TUsageError("--plot: \"" + o.plot + "\" - у этой таблицы графики: " + allowed);
    }
    kind = *at;
  }
  const TTableExperiment e = RunTableExperiment(setup);
  // The pictures first: when one cannot be written, nothing is reported.
  if (pictures) {
    // Descriptors are checked before any picture is drawn, against whichever path is requested.
    RequireSpareDescriptors(kPictureDescriptors, c.pngGiven ? c.png : c.svg);
    const TChartPictures painter;
    constexpr int W = 900, H = 640;
    const std::string png = c.pngGiven ? painter.TableExperimentPicture(true, e, static_cast<int>(kind), c.linearScale, W, H) : "";
    const std::string svg = c.svgGiven ? painter.TableExperimentPicture(false, e, static_cast<int>(kind), c.linearScale, W, H) : "";
    std::vector<std::pair<std::string, std::string_view>> files;
    // Both pictures are drawn first and then written together by one call.
    if (c.pngGiven) files.emplace_back(c.png, png);
    if (c.svgGiven) files.emplace_back(c.svg, svg);
    WriteWholeFiles(files);
  }
  // JSON takes precedence over CSV, and CSV over text.
  if (c.json) PrintJson(e);
  else if (c.csv) std::cout << TableExperimentCsv(e);
  else PrintText(e);
  // The report is printed in full before this check, so a failed run still shows its numbers and
  // then exits negative with a count of failed trials.
  if (FailedDespiteGrowth(e.Result)) {
    std::cerr << "Кукушка не разместила ключ и после роста: в "
              << Counted(e.Result.FailedTrials, "испытании", "испытаниях", "испытаниях") << " из "
              << e.Result.Trials << " ни один набор функций ни при каком допустимом размере\n";
    return ExitNegative;
  }
  return ExitDone;
}

}  // namespace cli
