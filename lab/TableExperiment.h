// Experiments on the other tables (Tables.h, TableTrial.h) set against the
// theory of the same table: its size m (after growth, the size it had) and
// its number of keys n. The same for `hashlab-cli experiment --size/--scheme
// /--grow` and the experiments window: the run (Robin Hood's brings a run of
// linear probing on the same keys, whose spread it is to be set against),
// the theory at each n, the fields of the CSV and the JSON in one order, and
// the lines that say what the figures are. Plain C++; UTF-8 text.
//
// Units: the scheme's probes (TOpCost::Probes): slots looked at, the last
// one included; for chaining the keys compared (the look at the slot itself
// is not counted, so its unsuccessful search among n keys is n/m, where the
// formula that counts the slot too says 1 + n/m).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lab/TableTrial.h"

// What a scheme's theory is: exact for that table, exact for the model the
// scheme comes close to (uniform hashing, for double hashing), an estimate,
// or none.
enum class TTheoryKind : std::uint8_t { Exact, Model, Estimate, None };

// The theory at one point of a run, for the table it had then. Searches are
// nullopt where no figure exists (or it is infinite).
struct TTablePointTheory {
  int SizeBefore = 0;  // m when the n-th add began (0: not the same in every trial)
  int SizeAfter = 0;   // m after it
  std::optional<double> Search;      // unsuccessful among n - 1 keys, in SizeBefore slots
  std::optional<double> Successful;  // among n keys, in SizeAfter slots
  std::optional<double> Insert;      // the add's own work: its search, and its placing after a growth
  std::optional<double> Rebuild;     // the probes of the rebuild it made (0 where it made none)
  std::optional<double> Amortized;   // the mean of Insert + Rebuild over the adds 1..n
  // The add's whole work, its rebuild's included (Work), and its mean over
  // the adds 1..n (WorkMean); see TTableExperiment::Work.
  std::optional<double> Work, WorkMean;
  // The limits for a table without end at the same load, named as such.
  std::optional<double> SearchLimit, SuccessfulLimit;
};

struct TTableExperiment {
  TTableTrialResult Result;
  // Robin Hood: linear probing in the same setup on the same keys.
  std::optional<TTableTrialResult> Linear;
  std::vector<TTablePointTheory> Theory;  // [n - 1], as Result.Points
  // The whole work of the n-th add: its probes and its rebuild's, where a
  // rebuild of chaining, which compares no keys, counts a step for each key
  // it moves; and the mean of that over the adds 1..n (the amortized cost),
  // from the means at each n.
  std::vector<std::optional<double>> Work, WorkMean;
};

// The plots of a run (render/TablePlot.h draws them): mean probes against
// α, the work of each insert with growth, Robin Hood's spread, cuckoo's
// rehashes. Their names on the command line: probes, growth, spread, rehash.
enum class TTablePlotKind : int { Probes, Growth, Spread, Rehash };
const char* TablePlotName(TTablePlotKind kind);
// The plots a setup's run can show, the first the one it is about: growth
// for a growing table (whose α falls at each growth, so that its probes are
// in that plot), the spread for Robin Hood, the rehashes for cuckoo, the
// probes against α for a table that does not grow.
std::vector<TTablePlotKind> TablePlotKinds(const TTableSetup& setup);

// Runs the trials and sets the theory beside them; throws as RunTableTrials.
TTableExperiment RunTableExperiment(const TTableTrialSetup& setup, TExperimentControl* control = nullptr,
                                    unsigned threads = 0);
// The theory for a result already run (a window's, a test's), and the
// measured whole work beside it.
std::vector<TTablePointTheory> TableTheory(const TTableTrialResult& r);
void MeasureWork(TTableExperiment& e);

TTheoryKind SearchTheoryKind(TScheme s);
TTheoryKind SuccessfulTheoryKind(TScheme s);

// Words: "linear", "quadratic", "double", "chaining", "robinhood", "cuckoo"
// in files and on the command line; the scheme for people ("линейное
// пробирование", …); the home function ("Hash1", …, "FNV-1a").
const char* SchemeName(TScheme s);
std::optional<TScheme> SchemeNamed(std::string_view name);
std::string SchemeText(TScheme s);
std::string HomeFuncText(THomeFunc f);

// The setup in a line: "m = 64, цепочки, Hash1, рост при α > 1"; with the
// trials and the seed of a result: "…: 1000 испытаний, зерно 5".
std::string TableSetupText(const TTableSetup& s);
std::string TableRunTitle(const TTableTrialResult& r);

// What the theory beside the figures is, in a sentence or two, and the
// warnings a student needs to read them: an 8-bit home function in more
// than 256 slots, a double step that may share a factor with m, failures,
// cuckoo's wall. Lines without their '\n'.
std::vector<std::string> TableNotes(const TTableExperiment& e);
// Whether some trial could not place a key although the table grows: a
// cuckoo table no set of functions placed a key in at any size allowed.
bool FailedDespiteGrowth(const TTableTrialResult& r);

// A field of a point: a whole number, or a figure (none where there is none).
struct TTableField {
  std::string Name;
  std::optional<double> Value;
  bool Whole = false;
};

// The fields at n = 1..Points.size(): n, reached, size, alpha,
// search_probes, search_probes_se, search_theory, search_limit,
// successful_probes, successful_probes_se, successful_theory,
// successful_limit, insert_probes, insert_probes_se, insert_theory,
// rebuild_moves, rebuild_probes, rebuild_theory, amortized,
// amortized_theory, work, work_theory, work_mean, work_mean_theory, spread, linear_spread (Robin Hood), longest,
// new_functions_share, grew_share.
std::vector<TTableField> TableFields(const TTableExperiment& e, int n);

// The settings: scheme, size, hash, c1, c2 (quadratic only), grow, kicks
// (cuckoo), keys, trials, trials_asked, stopped, seed, failed_trials,
// search_theory, successful_theory (exact, model, estimate, none).
std::vector<std::pair<std::string, std::string>> TableSettings(const TTableExperiment& e);

// As ExperimentCsv: "# name: value" lines, a header row, a row for each n.
std::string TableExperimentCsv(const TTableExperiment& e);

// The standard form of a figure in files: the shortest text that reads back
// the same, with a point.
std::string ShortestFigure(double v);
