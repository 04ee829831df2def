/*
 * Runs many seeded trials of one TOtherTable setup and turns their per-n costs into means and
 * standard errors. TTableTrialRunner fills one TTableTrialRecord per trial by adding random keys
 * to a cleared table. TTableTrialSums::Add folds a record into per-n sums, and its other overload
 * merges whole sums. RunTableTrials splits the trials into blocks seeded from {Seed, b} and runs a
 * wave of blocks at a time, one runner, record and sums per thread. It then adds the wave's sums
 * in block order, so the total is the same for any thread count, and SummarizeTableTrials divides
 * the sums into TTablePoint figures.
 */
#include "lab/TableTrial.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

// Examples: chaining at m = 64 with growth gives 2·64·8 = 1024 adds; linear probing at m = 11
// without growth gives 11. The clamp keeps the count within 1..MaxTrialKeys.
int DefaultTrialKeys(const TTableSetup& table) {
  const bool spare = table.Scheme == TScheme::Chaining || table.Scheme == TScheme::Cuckoo;
  const int keys = (spare ? 2 : 1) * table.Size * (table.GrowAt ? 8 : 1);
  return std::clamp(keys, 1, MaxTrialKeys);
}

namespace {

// Checks the table and the ranges, throwing TTableSetupError or std::invalid_argument, and returns
// a copy whose Keys of 0 is replaced by DefaultTrialKeys.
TTableTrialSetup Filled(const TTableTrialSetup& setup) {
  if (auto e = CheckSetup(setup.Table)) throw TTableSetupError(std::move(*e));
  if (setup.Trials < MinTrials || setup.Trials > MaxTrials)
    throw std::invalid_argument("table trials outside " + std::to_string(MinTrials) + ".." +
                                std::to_string(MaxTrials));
  if (setup.Keys < 0 || setup.Keys > MaxTrialKeys)
    throw std::invalid_argument("table trial keys outside 1..65536");
  TTableTrialSetup s = setup;
  if (s.Keys == 0) s.Keys = DefaultTrialKeys(s.Table);
  return s;
}

template <class T>
void Fit(std::vector<T>& v, int n) {
  // assign both resizes and zeroes, so earlier contents are dropped.
  v.assign(static_cast<std::size_t>(n), T{});
}

}  // namespace

// ---- one trial

TTableTrialRunner::TTableTrialRunner(const TTableTrialSetup& setup)
    : table_(Filled(setup).Table), keys_(Filled(setup).Keys) {}

void TTableTrialRunner::Run(TRandom& rng, TTableTrialRecord& out) {
  // The buffers are refitted only when their length differs, so a reused record keeps its storage.
  // Entries past Inserted may hold an earlier trial's values; readers use only [0, Inserted).
  if (out.Search.size() != static_cast<std::size_t>(keys_)) {
    Fit(out.Search, keys_);
    Fit(out.Insert, keys_);
    Fit(out.RebuildProbes, keys_);
    Fit(out.RebuildMoves, keys_);
    Fit(out.NewFunctions, keys_);
    Fit(out.Grew, keys_);
    Fit(out.Size, keys_);
    Fit(out.Successful, keys_);
    Fit(out.SuccessfulSquares, keys_);
    Fit(out.Longest, keys_);
  }
  // Clear returns the table to its setup size and first function set, so every trial starts from
  // the same empty table.
  table_.Clear();
  out.FailedAt = 0;
  Str255 key{};
  int n = 0;
  for (; n < keys_; ++n) {
    TOpCost cost;
    // o starts as Duplicate so the loop draws at least once. After 64 duplicate draws it stays
    // Duplicate, and the check below ends the trial as failed.
    TTableOutcome o = TTableOutcome::Duplicate;
    // A key drawn twice stores nothing; the draws are random, so a few
    // more give a new one.
    for (int tries = 0; tries < 64 && o == TTableOutcome::Duplicate; ++tries) {
      DrawRandomKey(key, rng);
      // The cost is reset before each attempt, so only the add that stored a key is measured.
      cost = TOpCost{};
      o = table_.Add(key.View(), cost);
    }
    // NoRoom, Failed, or a Duplicate left after all draws ends the trial; FailedAt is the 1-based
    // count of that add.
    if (o != TTableOutcome::Stored) {
      out.FailedAt = n + 1;
      break;
    }
    // Index k holds the add that brings the table to k + 1 keys.
    const auto k = static_cast<std::size_t>(n);
    out.Search[k] = cost.SearchProbes;
    out.Insert[k] = cost.Probes;
    out.RebuildProbes[k] = cost.RebuildProbes;
    out.RebuildMoves[k] = cost.RebuildMoves;
    // Stored as 0/1 so that their sums count trials.
    out.NewFunctions[k] = cost.Rebuilds > 0;
    out.Grew[k] = cost.Growths > 0;
    out.Size[k] = table_.Size();
    out.Successful[k] = table_.SuccessfulTotal();
    out.SuccessfulSquares[k] = table_.SuccessfulSquares();
    out.Longest[k] = table_.LongestSearch();
  }
  // Inserted is the number of keys stored; after a failure it equals FailedAt − 1.
  out.Inserted = n;
}

// ---- sums

TTableTrialSums::TTableTrialSums(int keys) {
  // Every vector gets keys zeroed entries; the default of 0 leaves them empty, and merging such
  // sums adds nothing.
  for (auto* v : {&Reached, &Search, &Insert, &Rebuild, &Moves, &NewFunctions, &Grew, &Size, &Successful,
                  &Longest, &Cumulative})
    Fit(*v, keys);
  for (auto* v : {&SearchSquares, &InsertSquares, &SuccessfulSquares, &Spread, &Alpha}) Fit(*v, keys);
}

// Folds one record in. Reached[k] counts the trials that stored k + 1 keys, so later means divide
// by it rather than by Trials.
void TTableTrialSums::Add(const TTableTrialRecord& r) {
  ++Trials;
  if (r.FailedAt != 0) {
    ++Failed;
    FailedAtSum += r.FailedAt;
  }
  // Cuckoo must be set before adding, since the load below uses 2m slots when it is on.
  const bool cuckoo = Cuckoo;
  std::int64_t cumulative = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(r.Inserted); ++k) {
    const double n = static_cast<double>(k + 1);
    ++Reached[k];
    Search[k] += r.Search[k];
    SearchSquares[k] += static_cast<double>(r.Search[k]) * r.Search[k];
    Insert[k] += r.Insert[k];
    InsertSquares[k] += static_cast<double>(r.Insert[k]) * r.Insert[k];
    Rebuild[k] += r.RebuildProbes[k];
    Moves[k] += r.RebuildMoves[k];
    NewFunctions[k] += r.NewFunctions[k];
    Grew[k] += r.Grew[k];
    Size[k] += r.Size[k];
    // Example: the 9th key in a table of 11 slots gives 9/11 ≈ 0.82; in a cuckoo table of m = 11
    // it gives 9/22.
    Alpha[k] += n / (static_cast<double>(r.Size[k]) * (cuckoo ? 2 : 1));
    Successful[k] += r.Successful[k];
    // The trial's mean successful search among its n keys. Its square is summed for the standard
    // error across trials.
    const double mean = static_cast<double>(r.Successful[k]) / n;
    SuccessfulSquares[k] += mean * mean;
    // The trial's own variance of search costs, E[c²] − mean²; rounding can make it slightly
    // negative, hence the floor at 0.
    Spread[k] += std::max(0.0, static_cast<double>(r.SuccessfulSquares[k]) / n - mean * mean);
    Longest[k] += r.Longest[k];
    // Running total of this trial's add and rebuild work up to n; SummarizeTableTrials divides it
    // by n for the amortized cost.
    cumulative += r.Insert[k] + r.RebuildProbes[k];
    Cumulative[k] += cumulative;
  }
}

void TTableTrialSums::Add(const TTableTrialSums& o) {
  Trials += o.Trials;
  Failed += o.Failed;
  FailedAtSum += o.FailedAtSum;
  // Adds element-wise over the shorter length. The Cuckoo flag is not merged, and the double sums
  // depend on the order in which Add is called.
  const auto add = [](auto& a, const auto& b) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) a[k] += b[k];
  };
  add(Reached, o.Reached);
  add(Search, o.Search);
  add(Insert, o.Insert);
  add(Rebuild, o.Rebuild);
  add(Moves, o.Moves);
  add(NewFunctions, o.NewFunctions);
  add(Grew, o.Grew);
  add(Size, o.Size);
  add(Successful, o.Successful);
  add(Longest, o.Longest);
  add(Cumulative, o.Cumulative);
  add(SearchSquares, o.SearchSquares);
  add(InsertSquares, o.InsertSquares);
  add(SuccessfulSquares, o.SuccessfulSquares);
  add(Spread, o.Spread);
  add(Alpha, o.Alpha);
}

// ---- figures

namespace {

std::optional<double> Mean(double sum, std::int64_t r) {
  // None when no trial reached this point.
  if (r == 0) return std::nullopt;
  return sum / static_cast<double>(r);
}

// The standard error of the mean of r values with this sum and sum of squares.
std::optional<double> StandardError(std::int64_t r, double sum, double squares) {
  // Fewer than two values give no sample variance.
  if (r < 2) return std::nullopt;
  const double R = static_cast<double>(r);
  // Sample variance with an R − 1 divisor, floored at 0 against rounding. Example: r = 4, sum = 8,
  // squares = 20 gives (20 − 16)/3 ≈ 1.33 and an error of √(1.33/4) ≈ 0.58.
  const double variance = std::max(0.0, (squares - sum * sum / R) / (R - 1));
  return std::sqrt(variance / R);
}

}  // namespace

// Turns sums into one point per n = k + 1. A point that no trial reached keeps only N and Reached
// = 0, with every figure left empty.
TTableTrialResult SummarizeTableTrials(const TTableTrialSetup& setup, const TTableTrialSums& sums,
                                       bool interrupted) {
  TTableTrialResult r;
  r.Setup = setup;
  r.Trials = sums.Trials;
  r.Interrupted = interrupted;
  r.Sums = sums;
  r.Points.resize(sums.Reached.size());
  for (std::size_t k = 0; k < sums.Reached.size(); ++k) {
    TTablePoint& p = r.Points[k];
    const std::int64_t reached = sums.Reached[k];
    const double n = static_cast<double>(k + 1);
    p.N = static_cast<int>(k + 1);
    p.Reached = reached;
    if (reached == 0) continue;
    const auto d = [](std::int64_t v) { return static_cast<double>(v); };
    p.Size = Mean(d(sums.Size[k]), reached);
    p.Alpha = Mean(sums.Alpha[k], reached);
    p.SearchProbes = Mean(d(sums.Search[k]), reached);
    p.SearchProbesSE = StandardError(reached, d(sums.Search[k]), sums.SearchSquares[k]);
    p.InsertProbes = Mean(d(sums.Insert[k]), reached);
    p.InsertProbesSE = StandardError(reached, d(sums.Insert[k]), sums.InsertSquares[k]);
    p.RebuildProbes = Mean(d(sums.Rebuild[k]), reached);
    p.RebuildMoves = Mean(d(sums.Moves[k]), reached);
    // Cumulative holds each trial's running work; dividing the sum by n and then by reached gives
    // the mean work per add.
    p.Amortized = Mean(d(sums.Cumulative[k]) / n, reached);
    p.SuccessfulProbes = Mean(d(sums.Successful[k]) / n, reached);
    // The sum and squares here are of each trial's own mean (Successful/n), so the error is across
    // trials, not across keys.
    p.SuccessfulProbesSE = StandardError(reached, d(sums.Successful[k]) / n, sums.SuccessfulSquares[k]);
    p.Spread = Mean(sums.Spread[k], reached);
    p.Longest = Mean(d(sums.Longest[k]), reached);
    p.NewFunctionsShare = Mean(d(sums.NewFunctions[k]), reached);
    p.GrewShare = Mean(d(sums.Grew[k]), reached);
  }
  r.FailedTrials = sums.Failed;
  // The share counts over all trials; the mean first-failure n counts only over failed ones and is
  // none when no trial failed.
  r.FailedShare = Mean(static_cast<double>(sums.Failed), sums.Trials);
  r.FirstFailureMeanN = Mean(static_cast<double>(sums.FailedAtSum), sums.Failed);
  return r;
}

// ---- many trials

namespace {

std::int64_t BlockTrials(const TTableTrialSetup& setup, std::int64_t b) {
  // The last block can be short, e.g. with 2.5 blocks' worth of trials block 2 holds the remaining
  // half.
  return std::min<std::int64_t>(TrialBlock, setup.Trials - b * TrialBlock);
}

// Runs block b into sums; false when stopped before its last trial.
bool RunBlock(const TTableTrialSetup& setup, std::int64_t b, TTableTrialRunner& runner,
              TTableTrialRecord& record, TTableTrialSums& sums, TExperimentControl* control) {
  // The seed depends only on Seed and the block number, so a block draws the same keys on whatever
  // thread runs it.
  std::seed_seq seq{setup.Seed, static_cast<std::uint32_t>(b)};
  TRandom rng(seq);
  for (std::int64_t t = BlockTrials(setup, b); t > 0; --t) {
    // Stop is checked before each trial. A stopped block returns false with the trials it finished
    // already in sums.
    if (control != nullptr && control->Stop.load(std::memory_order_relaxed)) return false;
    runner.Run(rng, record);
    sums.Add(record);
    if (control != nullptr) control->TrialsDone.fetch_add(1, std::memory_order_relaxed);
  }
  return true;
}

}  // namespace

TTableTrialResult RunTableTrials(const TTableTrialSetup& given, TExperimentControl* control, unsigned threads) {
  const TTableTrialSetup setup = Filled(given);
  if (control != nullptr) control->TrialsDone = 0;
  // Rounded-up division: a partial last block still counts as a block.
  const std::int64_t blocks = (setup.Trials + TrialBlock - 1) / TrialBlock;
  // hardware_concurrency may report 0; at least one thread is used.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // No more runners than blocks, so none sit idle.
  const auto width = static_cast<std::size_t>(std::min<std::int64_t>(threads, blocks));

  // The blocks go in waves of one a thread and are added in their order
  // after each wave, so that only a wave's sums are held at once.
  std::vector<TTableTrialRunner> runners;
  std::vector<TTableTrialRecord> records(width);
  // Each runner owns its own table; runner k and record k are used by one thread per wave.
  for (std::size_t k = 0; k < width; ++k) runners.emplace_back(setup);
  const bool cuckoo = setup.Table.Scheme == TScheme::Cuckoo;
  TTableTrialSums total(setup.Keys);
  total.Cuckoo = cuckoo;
  bool whole = true;
  for (std::int64_t first = 0; first < blocks && whole; first += static_cast<std::int64_t>(width)) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(width), blocks - first));
    // Fresh sums for each wave, each flagged for cuckoo before any record is added.
    std::vector<TTableTrialSums> wave(count, TTableTrialSums(setup.Keys));
    for (auto& s : wave) s.Cuckoo = cuckoo;
    std::vector<char> done(count, 0);
    const auto work = [&](std::size_t k) {
      // Block first + k runs on runner k into wave[k]; done[k] reports whether it finished.
      done[k] = RunBlock(setup, first + static_cast<std::int64_t>(k), runners[k], records[k], wave[k], control);
    };
    std::vector<std::thread> pool;
    std::size_t helpers = 0;
    try {
      for (std::size_t k = 1; k < count; ++k, ++helpers) pool.emplace_back(work, k);
    } catch (const std::system_error&) {
      // Fewer threads only make the run slower, never different.
    }
    // The calling thread runs block 0 itself.
    work(0);
    for (std::thread& t : pool) t.join();
    for (std::size_t k = helpers + 1; k < count; ++k) work(k);
    // The blocks in order up to the first one left unfinished.
    for (std::size_t k = 0; k < count; ++k) {
      // An unfinished block's partial sums are kept, since its trials ran from its start. Later
      // blocks of the wave are dropped even if finished, so the counted trials form an unbroken
      // prefix.
      total.Add(wave[k]);
      if (!done[k]) {
        whole = false;
        break;
      }
    }
  }
  // Interrupted when fewer trials were counted than asked for.
  return SummarizeTableTrials(setup, total, total.Trials < setup.Trials);
}
