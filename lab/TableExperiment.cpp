/*
 * Sets theory beside a table experiment's measured averages and turns both into text, notes and
 * CSV. RunTableExperiment runs the trials, adds a linear-probing run on the same keys for Robin
 * Hood, then fills Theory through TableTheory and the measured work per insert through
 * MeasureWork. Each result point k stands for the state after n = k + 1 inserts. TableFields lays
 * one point out as named fields, which TableExperimentCsv writes as a row after the settings lines
 * from TableSettings.
 */
#include "lab/TableExperiment.h"

#include <charconv>
#include <cmath>

#include "hash/Theory.h"
#include "text/RussianWords.h"

namespace {

// m of a point when every trial that got there had it; 0 otherwise.
int WholeSize(const std::optional<double>& size) {
  // size is the mean table size over the trials at a point. Trials that ended at different sizes
  // give a non-whole mean: 127.5 gives 0 while 128.0 gives 128, and 0 turns off every formula that
  // needs m.
  if (!size) return 0;
  const double r = std::round(*size);
  return std::abs(*size - r) < 1e-9 ? static_cast<int>(r) : 0;
}

// α = n / m; for example, 48 keys in 64 slots give 0.75.
double Load(int m, int n) { return static_cast<double>(n) / m; }

// An unsuccessful search among n keys in m slots, in the scheme's probes.
std::optional<double> SearchAt(TScheme s, int m, int n) {
  // Checked before m, so cuckoo gets a value even when the size is unknown.
  if (s == TScheme::Cuckoo) return 2.0;  // both of its slots, whatever m
  if (m <= 0) return std::nullopt;
  switch (s) {
    case TScheme::Linear: return LinearProbingUnsuccessful(m, n);
    case TScheme::Quadratic: return SecondaryClusteringUnsuccessful(Load(m, n));
    case TScheme::Double: return UniformHashingUnsuccessful(m, n);
    case TScheme::Chaining: {
      // The formula counts the look at the slot; the trials count keys compared.
      const auto v = ChainingUnsuccessful(m, n);
      // The -1 removes that look, and an unknown value stays unknown.
      return v ? std::optional<double>(*v - 1) : std::nullopt;
    }
    // Robin Hood, and any scheme without a case above, gets no formula here.
    default: return std::nullopt;
  }
}

// Robin Hood uses linear probing's successful-search formula.
std::optional<double> SuccessfulAt(TScheme s, int m, int n) {
  if (m <= 0) return std::nullopt;
  switch (s) {
    case TScheme::Linear:
    case TScheme::RobinHood: return LinearProbingSuccessful(m, n);
    case TScheme::Quadratic: return SecondaryClusteringSuccessful(Load(m, n));
    case TScheme::Double: return UniformHashingSuccessful(m, n);
    case TScheme::Chaining: return ChainingSuccessful(m, n);
    default: return std::nullopt;
  }
}

// Infinite-table limits at the same α, given only for linear probing and the uniform model.
std::optional<double> SearchLimitAt(TScheme s, int m, int n) {
  if (m <= 0) return std::nullopt;
  switch (s) {
    case TScheme::Linear: return LinearUnsuccessfulEstimate(Load(m, n));
    case TScheme::Double: return UniformUnsuccessfulEstimate(Load(m, n));
    default: return std::nullopt;
  }
}

std::optional<double> SuccessfulLimitAt(TScheme s, int m, int n) {
  if (m <= 0) return std::nullopt;
  switch (s) {
    case TScheme::Linear:
    case TScheme::RobinHood: return LinearSuccessfulEstimate(Load(m, n));
    case TScheme::Double: return UniformSuccessfulEstimate(Load(m, n));
    default: return std::nullopt;
  }
}

// Unknown in gives unknown out. Once any term is missing the sum is missing too, so the running
// totals in TableTheory and MeasureWork stay unknown from that point on.
std::optional<double> Sum(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

}  // namespace

// The kind of formula each scheme's unsuccessful search has. Double hashing gets the
// uniform-hashing model and quadratic an α estimate; Robin Hood gets none, matching SearchAt's
// cases.
TTheoryKind SearchTheoryKind(TScheme s) {
  switch (s) {
    case TScheme::Linear:
    case TScheme::Chaining:
    case TScheme::Cuckoo: return TTheoryKind::Exact;
    case TScheme::Double: return TTheoryKind::Model;
    case TScheme::Quadratic: return TTheoryKind::Estimate;
    case TScheme::RobinHood: return TTheoryKind::None;
  }
  return TTheoryKind::None;
}

// The same split for successful search, except that Robin Hood is exact here and cuckoo has no
// formula.
TTheoryKind SuccessfulTheoryKind(TScheme s) {
  switch (s) {
    case TScheme::Linear:
    case TScheme::Chaining:
    case TScheme::RobinHood: return TTheoryKind::Exact;
    case TScheme::Double: return TTheoryKind::Model;
    case TScheme::Quadratic: return TTheoryKind::Estimate;
    case TScheme::Cuckoo: return TTheoryKind::None;
  }
  return TTheoryKind::None;
}

// Point k is the n-th insert: before is the size it started in and after the size it left. Search
// is a miss among the n - 1 keys already present, which is the cost of finding where key n goes.
// Successful searches among n keys at the new size.
std::vector<TTablePointTheory> TableTheory(const TTableTrialResult& r) {
  const TScheme s = r.Setup.Table.Scheme;
  const bool open = IsOpenAddressing(s);
  std::vector<TTablePointTheory> out(r.Points.size());
  int before = r.Setup.Table.Size;
  // Starting at zero keeps the sums known until some step has no value.
  std::optional<double> work = 0.0;  // Insert + Rebuild summed over the adds so far
  std::optional<double> whole = 0.0;  // Work summed
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    TTablePointTheory& t = out[k];
    const int n = static_cast<int>(k + 1);
    // after is 0 when no trial reached the point or when the trials disagree on the size.
    const int after = p.Reached > 0 ? WholeSize(p.Size) : 0;
    t.SizeBefore = before;
    t.SizeAfter = after;
    // Cuckoo needs no size; every other scheme needs a known size before the insert.
    if (s == TScheme::Cuckoo || before > 0) t.Search = SearchAt(s, before, n - 1);
    if (before > 0) t.SearchLimit = SearchLimitAt(s, before, n - 1);
    if (after > 0) {
      t.Successful = SuccessfulAt(s, after, n);
      t.SuccessfulLimit = SuccessfulLimitAt(s, after, n);
    }
    const bool sizesKnown = before > 0 && after > 0;
    // grew is set when this insert changed the size, for example from 8 slots to 16.
    const bool grew = sizesKnown && after != before;
    if (sizesKnown && (open || s == TScheme::Chaining)) {
      // After a growth open addressing looks for the key's slot again in
      // the grown table of n - 1 keys; chaining appends without comparing.
      t.Insert = open && grew ? Sum(t.Search, SearchAt(s, after, n - 1)) : t.Search;
      // A rebuild places each of the n - 1 keys as a successful search
      // finds it in the new table; chaining's appends compare nothing.
      if (!grew) t.Rebuild = 0.0;
      else if (s == TScheme::Chaining) t.Rebuild = 0.0;
      else if (const auto each = SuccessfulAt(s, after, n - 1)) t.Rebuild = (n - 1) * *each;
    }
    // For example, growing from 8 to 16 at n = 9 gives Rebuild = 8 × SuccessfulAt(16, 8). That
    // Rebuild is added with Insert to the running work, and Amortized divides the total by n.
    work = Sum(work, Sum(t.Insert, t.Rebuild));
    if (work) t.Amortized = *work / n;
    // Chaining's Work counts each of the n - 1 keys moved by a growth as one unit, even though its
    // Rebuild counts no comparisons.
    t.Work = s == TScheme::Chaining && t.Insert ? std::optional<double>(*t.Insert + (grew ? n - 1 : 0))
                                                : Sum(t.Insert, t.Rebuild);
    whole = Sum(whole, t.Work);
    if (whole) t.WorkMean = *whole / n;
    // The size this insert left is the next insert's starting size, so an unknown after (0) turns
    // off the search theory for the next point.
    before = after;
  }
  return out;
}

// control can stop only the main run; Robin Hood's linear companion runs without it.
TTableExperiment RunTableExperiment(const TTableTrialSetup& setup, TExperimentControl* control,
                                    unsigned threads) {
  TTableExperiment e;
  e.Result = RunTableTrials(setup, control, threads);
  if (setup.Table.Scheme == TScheme::RobinHood && e.Result.Trials > 0) {
    // The same seed draws the same keys, so both tables hold the same sets;
    // as many trials as the run finished, stopped or not.
    TTableTrialSetup linear = e.Result.Setup;
    // Only the scheme changes, while size, hash, growth and seed are copied, so the two runs
    // differ only in how keys are placed.
    linear.Table.Scheme = TScheme::Linear;
    // Asking for exactly the trials that finished keeps both runs on the same key sets even after
    // a stop.
    linear.Trials = e.Result.Trials;
    e.Linear = RunTableTrials(linear, nullptr, threads);
  }
  e.Theory = TableTheory(e.Result);
  MeasureWork(e);
  return e;
}

// Measured counterpart of Theory's Work and WorkMean, one entry per point. Chaining counts rebuild
// moves and the open schemes count rebuild probes, as TableTheory does. A missing value at one
// point leaves every later mean unknown.
void MeasureWork(TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  const bool chaining = r.Setup.Table.Scheme == TScheme::Chaining;
  e.Work.assign(r.Points.size(), std::nullopt);
  e.WorkMean.assign(r.Points.size(), std::nullopt);
  std::optional<double> sum = 0.0;
  for (std::size_t k = 0; k < r.Points.size(); ++k) {
    const TTablePoint& p = r.Points[k];
    e.Work[k] = Sum(p.InsertProbes, chaining ? p.RebuildMoves : p.RebuildProbes);
    sum = Sum(sum, e.Work[k]);
    if (sum) e.WorkMean[k] = *sum / static_cast<double>(k + 1);
  }
}

// ---- words

const char* SchemeName(TScheme s) {
  // Short ASCII names that SchemeNamed reads back, so each must be distinct.
  switch (s) {
    case TScheme::Linear: return "linear";
    case TScheme::Quadratic: return "quadratic";
    case TScheme::Double: return "double";
    case TScheme::Chaining: return "chaining";
    case TScheme::RobinHood: return "robinhood";
    case TScheme::Cuckoo: return "cuckoo";
  }
  return "";
}

// Tries each of the six schemes in turn; an unknown name gives nullopt.
std::optional<TScheme> SchemeNamed(std::string_view name) {
  for (const TScheme s : {TScheme::Linear, TScheme::Quadratic, TScheme::Double, TScheme::Chaining,
                          TScheme::RobinHood, TScheme::Cuckoo})
    if (name == SchemeName(s)) return s;
  return std::nullopt;
}

// Russian names used in titles and settings text.
std::string SchemeText(TScheme s) {
  switch (s) {
    case TScheme::Linear: return "линейное пробирование";
    case TScheme::Quadratic: return "квадратичное пробирование";
    case TScheme::Double: return "двойное хеширование";
    case TScheme::Chaining: return "цепочки";
    case TScheme::RobinHood: return "Робин Гуд";
    case TScheme::Cuckoo: return "кукушка";
  }
  return "";
}

std::string HomeFuncText(THomeFunc f) {
  switch (f) {
    case THomeFunc::Hash1: return "Hash1";
    case THomeFunc::Hash2: return "Hash2";
    case THomeFunc::Hash3: return "Hash3";
    case THomeFunc::Fnv1a: return "FNV-1a";
  }
  return "";
}

std::string TableSetupText(const TTableSetup& s) {
  // Cuckoo's size is marked ×2, in line with the 2m slots its notes count.
  std::string text = "m = " + std::to_string(s.Size) + (s.Scheme == TScheme::Cuckoo ? " (×2)" : "") +
                     ", " + SchemeText(s.Scheme);
  if (s.Scheme == TScheme::Quadratic)
    text += " (C1 = " + std::to_string(s.C1) + ", C2 = " + std::to_string(s.C2) + ")";
  text += ", " + HomeFuncText(s.Home);
  text += s.GrowAt ? ", рост при α > " + RussianNumber(*s.GrowAt, 2) : ", без роста";
  return text;
}

std::string TableRunTitle(const TTableTrialResult& r) {
  // A stopped run says how many of the requested trials finished, and the word's form follows the
  // requested count.
  std::string trials =
      r.Interrupted ? std::to_string(r.Trials) + " из " + std::to_string(r.Setup.Trials) + " " +
                          PluralWord(r.Setup.Trials, "испытания", "испытаний", "испытаний") + " (остановлен)"
                    : Counted(r.Trials, "испытание", "испытания", "испытаний");
  return TableSetupText(r.Setup.Table) + ": " + trials + ", зерно " + std::to_string(r.Setup.Seed);
}

bool FailedDespiteGrowth(const TTableTrialResult& r) {
  // A cuckoo failure with growth on means a key did not fit even after the table grew.
  return r.Setup.Table.Scheme == TScheme::Cuckoo && r.Setup.Table.GrowAt && r.FailedTrials > 0;
}

// The scheme's theory note comes first, then one note for each condition that holds: a home
// function other than FNV-1a, a non-prime size under double hashing, growth, and failed trials.
std::vector<std::string> TableNotes(const TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  const TTableSetup& s = r.Setup.Table;
  const std::string m = std::to_string(s.Size);
  std::vector<std::string> notes;
  switch (s.Scheme) {
    case TScheme::Linear:
      notes.push_back("Теория: точные средние линейного пробирования в таблице из m ячеек при n ключах; "
                      "предел - для бесконечной таблицы при том же α.");
      break;
    case TScheme::Quadratic:
      notes.push_back("Теория: оценка вторичного скучивания по α, не точная ни при каком m "
                      "(путь квадратичного шага обходит не все ячейки).");
      break;
    case TScheme::Double:
      notes.push_back("Теория: точные средние равномерного хеширования в m ячейках - модель, к которой "
                      "близко двойное хеширование, а не его собственная теория; предел - для бесконечной "
                      "таблицы.");
      break;
    case TScheme::Chaining:
      notes.push_back("Теория (точно для m цепочек): успешный поиск 1 + (n - 1)/(2m) сравнений ключей, "
                      "неуспешный среди n ключей n/m (взгляд на саму ячейку не считается).");
      break;
    case TScheme::RobinHood:
      notes.push_back("Теория: успешный поиск - точное среднее линейного пробирования (Робин Гуд "
                      "переставляет ключи, но сумма расстояний та же); у неуспешного поиска с ранней "
                      "остановкой точной формулы нет. Разброс расстояний (дисперсия) - рядом с линейным "
                      "пробированием на тех же ключах: у Робин Гуда он меньше.");
      break;
    case TScheme::Cuckoo:
      notes.push_back("Теория: неуспешный поиск смотрит ровно 2 ячейки; для успешного поиска и доли "
                      "вставок с перестройкой точной формулы для конечной таблицы нет. Стена у α = 0,5 "
                      "(доля 2m ячеек) - предел бесконечной таблицы.");
      break;
  }
  if (s.Home != THomeFunc::Fnv1a) {
    std::string note = "Теория считает начальные ячейки равновероятными; " + HomeFuncText(s.Home) +
                       " - 8-битная сумма mod m, у неё это не так";
    // Only 256 sums are possible, so a larger table has slots that no key starts in.
    if (s.Size > 256) note += ": при m = " + m + " начальными бывают только 256 ячеек из " + m;
    notes.push_back(note + ".");
  }
  if (s.Scheme == TScheme::Double && !IsPrime(s.Size))
    notes.push_back("m = " + m + " не простое: шаг, у которого с m общий делитель, обходит только часть "
                    "ячеек; вставки, не нашедшие свободной ячейки, посчитаны как неудачи.");
  if (s.GrowAt)
    notes.push_back("Рост: когда α превысил бы " + RussianNumber(*s.GrowAt, 2) +
                    ", таблица перестраивается примерно вдвое больше; работа перестройки входит в "
                    "работу вставки, что её вызвала (пик), и в среднюю работу на вставку.");
  if (r.FailedTrials > 0) {
    // FailedShare is a fraction shown as a percentage with one decimal, so 0.125 is shown as 12.5
    // %.
    std::string note = "Вставка не удалась: в " + std::to_string(r.FailedTrials) + " " +
                       PluralWord(r.FailedTrials, "испытании", "испытаниях", "испытаниях") + " из " +
                       std::to_string(r.Trials) + " (" + RussianNumber(100 * r.FailedShare.value_or(0), 1) +
                       " %)";
    if (r.FirstFailureMeanN) note += ", в среднем на n = " + RussianFixed(*r.FirstFailureMeanN, 1);
    if (s.Scheme == TScheme::Cuckoo && !s.GrowAt) note += " - стена кукушки без роста";
    if (FailedDespiteGrowth(r)) note += ": кукушка не разместила ключ и после роста";
    notes.push_back(note + ".");
  }
  return notes;
}

// ---- fields

std::string ShortestFigure(double v) {
  // std::to_chars with no format gives the shortest text that reads back as the same double, for
  // example 0.75 as "0.75" and 2.0 as "2"; 32 characters hold any such text.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::vector<TTableField> TableFields(const TTableExperiment& e, int n) {
  // n counts from 1, so point n is Points[n - 1]; n must lie between 1 and Points.size(), and
  // Theory must be of the same length.
  const auto k = static_cast<std::size_t>(n - 1);
  const TTablePoint& p = e.Result.Points[k];
  const TTablePointTheory& t = e.Theory[k];
  const auto whole = [](const char* name, double v) { return TTableField{name, v, true}; };
  const auto fig = [](const char* name, const std::optional<double>& v) { return TTableField{name, v, false}; };
  // When no trial reached this point, the theory fields wrapped in ifAny are left empty.
  const bool any = p.Reached > 0;
  std::optional<double> linearSpread;
  // Present only for Robin Hood runs that have the linear companion, and only where that run has
  // the point.
  if (e.Linear && k < e.Linear->Points.size()) linearSpread = e.Linear->Points[k].Spread;
  const auto ifAny = [&](const std::optional<double>& v) { return any ? v : std::nullopt; };
  return {whole("n", n),
          whole("reached", static_cast<double>(p.Reached)),
          fig("size", p.Size),
          fig("alpha", p.Alpha),
          fig("search_probes", p.SearchProbes),
          fig("search_probes_se", p.SearchProbesSE),
          fig("search_theory", t.Search),
          fig("search_limit", t.SearchLimit),
          fig("successful_probes", p.SuccessfulProbes),
          fig("successful_probes_se", p.SuccessfulProbesSE),
          fig("successful_theory", ifAny(t.Successful)),
          fig("successful_limit", ifAny(t.SuccessfulLimit)),
          fig("insert_probes", p.InsertProbes),
          fig("insert_probes_se", p.InsertProbesSE),
          fig("insert_theory", ifAny(t.Insert)),
          fig("rebuild_moves", p.RebuildMoves),
          fig("rebuild_probes", p.RebuildProbes),
          fig("rebuild_theory", ifAny(t.Rebuild)),
          fig("amortized", p.Amortized),
          fig("amortized_theory", ifAny(t.Amortized)),
          fig("work", k < e.Work.size() ? e.Work[k] : std::nullopt),
          fig("work_theory", ifAny(t.Work)),
          fig("work_mean", k < e.WorkMean.size() ? e.WorkMean[k] : std::nullopt),
          fig("work_mean_theory", ifAny(t.WorkMean)),
          fig("spread", p.Spread),
          fig("linear_spread", linearSpread),
          fig("longest", p.Longest),
          fig("new_functions_share", p.NewFunctionsShare),
          fig("grew_share", p.GrewShare)};
}

namespace {

// Text of the theory kind, for the settings lines.
const char* KindName(TTheoryKind k) {
  switch (k) {
    case TTheoryKind::Exact: return "exact";
    case TTheoryKind::Model: return "model";
    case TTheoryKind::Estimate: return "estimate";
    case TTheoryKind::None: return "none";
  }
  return "";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TableSettings(const TTableExperiment& e) {
  const TTableTrialResult& r = e.Result;
  const TTableSetup& s = r.Setup.Table;
  // Every scheme gets the same list of names; a value that does not apply to the scheme is an
  // empty string, so the list always has the same shape.
  std::vector<std::pair<std::string, std::string>> out{
      {"scheme", SchemeName(s.Scheme)}, {"size", std::to_string(s.Size)}, {"hash", HomeFuncText(s.Home)}};
  out.emplace_back("c1", s.Scheme == TScheme::Quadratic ? std::to_string(s.C1) : "");
  out.emplace_back("c2", s.Scheme == TScheme::Quadratic ? std::to_string(s.C2) : "");
  out.emplace_back("grow", s.GrowAt ? ShortestFigure(*s.GrowAt) : "");
  // A kicks setting of zero means the size's default, and the value actually used is the one
  // written.
  out.emplace_back("kicks", s.Scheme == TScheme::Cuckoo
                                ? std::to_string(s.Kicks != 0 ? s.Kicks : DefaultKicks(s.Size))
                                : "");
  out.emplace_back("keys", std::to_string(r.Setup.Keys));
  // trials holds the number finished and trials_asked the number requested; they differ after a
  // stop.
  out.emplace_back("trials", std::to_string(r.Trials));
  out.emplace_back("trials_asked", std::to_string(r.Setup.Trials));
  out.emplace_back("stopped", r.Interrupted ? "yes" : "no");
  out.emplace_back("seed", std::to_string(r.Setup.Seed));
  out.emplace_back("failed_trials", std::to_string(r.FailedTrials));
  out.emplace_back("search_theory", KindName(SearchTheoryKind(s.Scheme)));
  out.emplace_back("successful_theory", KindName(SuccessfulTheoryKind(s.Scheme)));
  return out;
}

// "# name: value" settings lines come first, then a header row of field names written with the
// first point, then one row per point. An unknown value leaves an empty cell, and whole fields are
// written as integers. With no points, only the settings lines appear.
std::string TableExperimentCsv(const TTableExperiment& e) {
  std::string csv;
  for (const auto& [name, value] : TableSettings(e)) csv += "# " + name + ": " + value + '\n';
  for (int n = 1; n <= static_cast<int>(e.Result.Points.size()); ++n) {
    const std::vector<TTableField> fields = TableFields(e, n);
    if (n == 1) {
      // A comma comes before every name but the first.
      for (std::size_t k = 0; k < fields.size(); ++k) (csv += k ? "," : "") += fields[k].Name;
      csv += '\n';
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const TTableField& f = fields[k];
      if (k) csv += ',';
      if (f.Value) csv += f.Whole ? std::to_string(static_cast<std::int64_t>(*f.Value)) : ShortestFigure(*f.Value);
    }
    csv += '\n';
  }
  return csv;
}

// ASCII names of the plot kinds.
const char* TablePlotName(TTablePlotKind kind) {
  switch (kind) {
    case TTablePlotKind::Probes: return "probes";
    case TTablePlotKind::Growth: return "growth";
    case TTablePlotKind::Spread: return "spread";
    case TTablePlotKind::Rehash: return "rehash";
  }
  return "";
}

// Growth comes first when growth is on, then Spread for Robin Hood or Rehash for cuckoo; Probes
// appears only without growth. Robin Hood without growth gives Spread, then Probes.
std::vector<TTablePlotKind> TablePlotKinds(const TTableSetup& setup) {
  std::vector<TTablePlotKind> kinds;
  if (setup.GrowAt) kinds.push_back(TTablePlotKind::Growth);
  if (setup.Scheme == TScheme::RobinHood) kinds.push_back(TTablePlotKind::Spread);
  if (setup.Scheme == TScheme::Cuckoo) kinds.push_back(TTablePlotKind::Rehash);
  if (!setup.GrowAt) kinds.push_back(TTablePlotKind::Probes);
  return kinds;
}
