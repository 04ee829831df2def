#include "lab/Experiment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <system_error>
#include <thread>
#include <vector>

#include "hash/Stats.h"
#include "hash/Theory.h"

int DoubleHashStep(const Str255& key) { return static_cast<int>(1 + Fnv1a(key.View()) % 70); }

// ---- one trial

namespace {

// A full slot of a trial's table holds its key's signature, never 0: the top
// bit, the length and the first two characters. Equal keys have equal
// signatures, and unequal keys of one home rarely do, so the full comparison
// that finds a key drawn twice is almost never made.
std::uint32_t Signature(const Str255& key) {
  std::uint32_t sig = 0x80000000u | static_cast<std::uint32_t>(key.Length) << 16;
  if (key.Length > 0) sig |= static_cast<std::uint32_t>(key.Chars[0]) << 8;
  if (key.Length > 1) sig |= key.Chars[1];
  return sig;
}

using TTags = std::array<std::uint32_t, TableSize>;  // 0: free

// The longest run of full slots, around the end of the table too: the run
// that reaches slot 70 goes on with the one that starts at slot 0. Without a
// branch on each slot, which a random table would mispredict.
int LongestRun(const TTags& tags) {
  int longest = 0, run = 0;
  for (const std::uint32_t tag : tags) {
    run = tag != 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  if (run == TableSize) return TableSize;  // no free slot
  std::size_t first = 0;  // the run from slot 0, which a free slot ends
  while (tags[first] != 0) ++first;
  return std::max(longest, run + static_cast<int>(first));
}

}  // namespace

TTrialRunner::TTrialRunner(const TExperimentSetup& setup) : home_(setup.Home), step_(setup.Step) {
  if (home_ == nullptr) throw std::invalid_argument("experiment without a home function");
  const bool quadratic = step_ == TStepRule::Quadratic;
  const std::int32_t c1 = quadratic ? setup.C1 : LinearC1;
  const std::int32_t c2 = quadratic ? setup.C2 : LinearC2;
  for (int i = 0; i <= TableSize; ++i)
    offsets_[static_cast<std::size_t>(i)] = ProbeSlot(0, i, c1, c2);
}

void TTrialRunner::Run(TRandom& rng, TTrialResult& out) {
  const auto draw = [&rng](Str255& key, int) { DrawRandomKey(key, rng); };
  Fill(TableSize, draw, out);
}

void TTrialRunner::Run(std::span<const Str255> keys, TTrialResult& out) {
  const int count = static_cast<int>(std::min<std::size_t>(keys.size(), TableSize));
  const auto take = [keys](Str255& key, int n) { key = keys[static_cast<std::size_t>(n)]; };
  Fill(count, take, out);
}

template <typename Draw>
void TTrialRunner::Fill(int count, Draw draw, TTrialResult& out) {
  switch (step_) {
    case TStepRule::Linear:
      return FillWith<TStepRule::Linear>(count, draw, out);
    case TStepRule::Quadratic:
      return FillWith<TStepRule::Quadratic>(count, draw, out);
    case TStepRule::Double:
      return FillWith<TStepRule::Double>(count, draw, out);
  }
}

// Slot i is ProbeSlot(h, i, c1, c2) for each step's c1, c2 (see TStepRule),
// reached from slot i - 1 without a division.
template <TStepRule K, typename Draw>
void TTrialRunner::FillWith(int count, Draw draw, TTrialResult& out) {
  TTags tags{};
  std::array<std::uint8_t, TableSize> owner;  // a full slot's index in keys_
  int successful = 0;
  int n = 0;
  std::size_t nextFill = 0;  // the next of ClusterFills
  out = TTrialResult{};
  for (; n < count; ++n) {
    Str255& key = keys_[static_cast<std::size_t>(n)];
    draw(key, n);
    const int h = home_(key) % TableSize;
    const std::uint32_t sig = Signature(key);
    const int step = K == TStepRule::Double ? DoubleHashStep(key) : 1;
    int s = h, i = 0, found = 0;
    // As THTable::Insert: past full slots until a free one, 71 at most (the
    // step after the 71st comes back to the home slot).
    for (;;) {
      const std::uint32_t tag = tags[static_cast<std::size_t>(s)];
      if (tag == 0) break;
      if (tag == sig && found == 0 &&
          THTable::SameKey(keys_[owner[static_cast<std::size_t>(s)]], key))
        found = i + 1;  // where a search for this key stops
      if (i == TableSize - 1) break;
      ++i;
      if constexpr (K == TStepRule::Quadratic) {
        s = h + offsets_[static_cast<std::size_t>(i)];
      } else {
        s += step;
      }
      if (s >= TableSize) s -= TableSize;
    }
    if (tags[static_cast<std::size_t>(s)] != 0) {
      out.FailedAt = n + 1;
      break;
    }
    tags[static_cast<std::size_t>(s)] = sig;
    owner[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(n);
    out.InsertProbes[static_cast<std::size_t>(n)] = i + 1;
    successful += found != 0 ? found : i + 1;
    out.SuccessfulSum[static_cast<std::size_t>(n)] = successful;
    if (nextFill < ClusterFills.size() && n + 1 == ClusterFills[nextFill])
      out.LongestClusterAt[nextFill++] = LongestRun(tags);
  }
  out.Inserted = n;
  out.LongestCluster = LongestRun(tags);
}

// ---- sums and figures

void TExperimentSums::Add(const TTrialResult& trial) {
  ++Trials;
  for (std::size_t k = 0; k < static_cast<std::size_t>(trial.Inserted); ++k) {
    const std::int64_t p = trial.InsertProbes[k], s = trial.SuccessfulSum[k];
    ++Reached[k];
    InsertSum[k] += p;
    InsertSquares[k] += p * p;
    SuccessfulSum[k] += s;
    SuccessfulSquares[k] += s * s;
  }
  if (trial.FailedAt != 0) {
    ++Failed;
    FailedAtSum += trial.FailedAt;
  }
  ClusterSum += trial.LongestCluster;
  for (std::size_t f = 0; f < ClusterAtSum.size(); ++f) ClusterAtSum[f] += trial.LongestClusterAt[f];
}

void TExperimentSums::Add(const TExperimentSums& other) {
  Trials += other.Trials;
  for (std::size_t k = 0; k < TableSize; ++k) {
    Reached[k] += other.Reached[k];
    InsertSum[k] += other.InsertSum[k];
    InsertSquares[k] += other.InsertSquares[k];
    SuccessfulSum[k] += other.SuccessfulSum[k];
    SuccessfulSquares[k] += other.SuccessfulSquares[k];
  }
  Failed += other.Failed;
  FailedAtSum += other.FailedAtSum;
  ClusterSum += other.ClusterSum;
  for (std::size_t f = 0; f < ClusterAtSum.size(); ++f) ClusterAtSum[f] += other.ClusterAtSum[f];
}

namespace {

// The standard error of the mean of r values with this sum and sum of
// squares, over `scale`. r * squares - sum^2 is worked out exactly in 128
// bits: at MaxTrials trials both terms pass 2^64, and their difference, the
// spread, can be far smaller than either.
std::optional<double> StandardError(std::int64_t r, std::int64_t sum, std::int64_t squares,
                                    double scale) {
  if (r < 2) return std::nullopt;
  __extension__ using TWide = __int128;
  const TWide spread = static_cast<TWide>(r) * squares - static_cast<TWide>(sum) * sum;
  const long double R = static_cast<long double>(r);
  const long double variance =
      std::max(static_cast<long double>(spread), 0.0L) / (R * (R - 1));
  return static_cast<double>(std::sqrt(variance / R)) / scale;
}

std::optional<double> Ratio(std::int64_t num, std::int64_t den) {
  if (den == 0) return std::nullopt;
  return static_cast<double>(num) / static_cast<double>(den);
}

// The points and the cluster means of a run's sums.
void FillFigures(const TExperimentSums& sums, std::array<TFillPoint, TableSize>& points,
                 std::array<std::optional<double>, ClusterFillCount>& clusters) {
  for (std::size_t k = 0; k < TableSize; ++k) {
    TFillPoint& p = points[k];
    const std::int64_t reached = sums.Reached[k];
    const double n = static_cast<double>(k + 1);
    p.Reached = reached;
    p.InsertProbes = Ratio(sums.InsertSum[k], reached);
    p.InsertProbesSE = StandardError(reached, sums.InsertSum[k], sums.InsertSquares[k], 1);
    if (const auto mean = Ratio(sums.SuccessfulSum[k], reached)) p.SuccessfulProbes = *mean / n;
    p.SuccessfulProbesSE =
        StandardError(reached, sums.SuccessfulSum[k], sums.SuccessfulSquares[k], n);
  }
  for (std::size_t f = 0; f < ClusterFills.size(); ++f)
    clusters[f] = Ratio(sums.ClusterAtSum[f],
                        sums.Reached[static_cast<std::size_t>(ClusterFills[f] - 1)]);
}

}  // namespace

bool WellReached(std::int64_t reached, std::int64_t trials) {
  return trials > 0 && static_cast<double>(reached) >= WellReachedShare * static_cast<double>(trials);
}

TFillTheory TheoryAtFill(int n) {
  const double before = FillAlpha(n - 1), after = FillAlpha(n);
  return {LinearProbingSuccessful(TableSize, n),    LinearProbingUnsuccessful(TableSize, n - 1),
          UniformHashingSuccessful(TableSize, n),   UniformHashingUnsuccessful(TableSize, n - 1),
          SecondaryClusteringSuccessful(after),     SecondaryClusteringUnsuccessful(before)};
}

std::optional<double> StepTheory(const TFillTheory& t, TStepRule step, bool successful) {
  switch (step) {
    case TStepRule::Linear: return successful ? t.LinearSuccessful : t.LinearUnsuccessful;
    case TStepRule::Quadratic: return successful ? t.QuadraticSuccessful : t.QuadraticUnsuccessful;
    case TStepRule::Double: break;
  }
  return successful ? t.UniformSuccessful : t.UniformUnsuccessful;
}

TFillEstimates EstimatesAtFill(int n) {
  const double before = FillAlpha(n - 1), after = FillAlpha(n);
  return {LinearSuccessfulEstimate(after), LinearUnsuccessfulEstimate(before),
          UniformSuccessfulEstimate(after), UniformUnsuccessfulEstimate(before)};
}

TExperimentResult Summarize(const TExperimentSetup& setup, const TExperimentSums& sums,
                            bool interrupted) {
  TExperimentResult r;
  r.Setup = setup;
  r.Trials = sums.Trials;
  r.Interrupted = interrupted;
  r.Sums = sums;
  FillFigures(sums, r.Points, r.LongestClusterAt);
  r.FailedTrials = sums.Failed;
  r.FailedShare = Ratio(sums.Failed, sums.Trials);
  r.FirstFailureMeanN = Ratio(sums.FailedAtSum, sums.Failed);
  r.LongestClusterMean = Ratio(sums.ClusterSum, sums.Trials);
  r.EightBit = EightBitReference(setup);
  return r;
}

// ---- the ideal 8-bit function

std::uint8_t EightBitHome(const Str255& key) {
  return static_cast<std::uint8_t>(key.Chars[0] % TableSize);
}

namespace {

// What a reference run depends on: the step, and a quadratic step's
// coefficients as residues (those give the same slots).
using TReferenceKey = std::tuple<int, int, int>;

TReferenceKey ReferenceKeyOf(const TExperimentSetup& setup) {
  if (setup.Step != TStepRule::Quadratic) return {static_cast<int>(setup.Step), 0, 0};
  const auto residue = [](std::int32_t c) { return ((c % TableSize) + TableSize) % TableSize; };
  return {static_cast<int>(setup.Step), residue(setup.C1), residue(setup.C2)};
}

TReferenceRun RunReference(const TExperimentSetup& setup, const TReferenceKey& key) {
  TExperimentSetup ideal = setup;
  ideal.Home = EightBitHome;
  TTrialRunner runner(ideal);
  // Keys of four random bytes: the first is the sum, and all four make the
  // double step, FNV-1a of the key, as good as uniform over 1..70.
  std::seed_seq seq{0x8B17u, static_cast<std::uint32_t>(std::get<0>(key)),
                    static_cast<std::uint32_t>(std::get<1>(key)),
                    static_cast<std::uint32_t>(std::get<2>(key))};
  TRandom rng(seq);
  std::array<Str255, TableSize> keys{};
  TTrialResult trial;
  TExperimentSums sums;
  for (std::int64_t t = 0; t < EightBitReferenceTrials; ++t) {
    for (Str255& k : keys) {
      const std::uint32_t bits = rng();
      k.Length = 4;
      for (int b = 0; b < 4; ++b) k.Chars[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    runner.Run(keys, trial);
    sums.Add(trial);
  }
  TReferenceRun run;
  run.Trials = sums.Trials;
  FillFigures(sums, run.Points, run.LongestClusterAt);
  return run;
}

}  // namespace

std::shared_ptr<const TReferenceRun> EightBitReference(const TExperimentSetup& setup) {
  static std::mutex guard;
  static std::map<TReferenceKey, std::shared_ptr<const TReferenceRun>> cache;
  const TReferenceKey key = ReferenceKeyOf(setup);
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  // A window tries a handful of quadratic coefficients; a long session
  // trying many starts the cache afresh rather than growing it.
  if (cache.size() >= 32) cache.clear();
  auto run = std::make_shared<const TReferenceRun>(RunReference(setup, key));
  cache.emplace(key, run);
  return run;
}

// ---- many trials

namespace {

std::int64_t BlockTrials(const TExperimentSetup& setup, std::int64_t b) {
  return std::min<std::int64_t>(TrialBlock, setup.Trials - b * TrialBlock);
}

// Runs block b into sums; false when stopped before its last trial.
bool RunBlock(const TExperimentSetup& setup, std::int64_t b, TTrialRunner& runner,
              TTrialResult& trial, TExperimentSums& sums, TExperimentControl* control) {
  std::seed_seq seq{setup.Seed, static_cast<std::uint32_t>(b)};
  TRandom rng(seq);
  for (std::int64_t t = BlockTrials(setup, b); t > 0; --t) {
    if (control != nullptr && control->Stop.load(std::memory_order_relaxed)) return false;
    runner.Run(rng, trial);
    sums.Add(trial);
    if (control != nullptr) control->TrialsDone.fetch_add(1, std::memory_order_relaxed);
  }
  return true;
}

// The finished blocks' sums, added up in the order of the blocks as they
// come in: what is held is the prefix and the few blocks finished ahead of
// the slowest one, however many trials a run has.
class TBlockPrefix {
 public:
  void Finished(std::int64_t b, const TExperimentSums& block) {
    const std::lock_guard<std::mutex> lock(guard_);
    if (b != next_) {
      ahead_.emplace(b, block);
      return;
    }
    total_.Add(block);
    ++next_;
    for (auto it = ahead_.begin(); it != ahead_.end() && it->first == next_; it = ahead_.erase(it)) {
      total_.Add(it->second);
      ++next_;
    }
  }
  // The first block not yet added.
  std::int64_t Next() const { return next_; }
  const TExperimentSums& Total() const { return total_; }

 private:
  std::mutex guard_;
  TExperimentSums total_;
  std::int64_t next_ = 0;
  std::map<std::int64_t, TExperimentSums> ahead_;
};

// A block a worker was stopped in, with the trials it finished there.
struct TStoppedBlock {
  std::int64_t Block = -1;
  TExperimentSums Sums;
};

}  // namespace

TExperimentResult RunExperiment(const TExperimentSetup& setup, TExperimentControl* control,
                                unsigned threads) {
  if (setup.Home == nullptr) throw std::invalid_argument("experiment without a home function");
  if (setup.Trials < MinTrials || setup.Trials > MaxTrials)
    throw std::invalid_argument("experiment trials outside " + std::to_string(MinTrials) + ".." +
                                std::to_string(MaxTrials));
  if (control != nullptr) control->TrialsDone = 0;

  const std::int64_t blocks = (setup.Trials + TrialBlock - 1) / TrialBlock;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const auto width = static_cast<std::size_t>(std::min<std::int64_t>(threads, blocks));
  TBlockPrefix prefix;
  std::vector<TStoppedBlock> stopped(width);
  std::atomic<std::int64_t> next{0};
  const auto work = [&](std::size_t worker) {
    TTrialRunner runner(setup);
    TTrialResult trial;
    TExperimentSums block;
    for (std::int64_t b; (b = next.fetch_add(1)) < blocks;) {
      block = TExperimentSums{};
      if (!RunBlock(setup, b, runner, trial, block, control)) {
        stopped[worker] = {b, block};
        return;
      }
      prefix.Finished(b, block);
    }
  };

  std::vector<std::thread> pool;
  try {
    for (std::size_t k = 1; k < width; ++k) pool.emplace_back(work, k);
  } catch (const std::system_error&) {
    // Fewer threads only make the run slower, never different.
  }
  work(0);
  for (std::thread& t : pool) t.join();

  // The finished blocks in order up to the first one left unfinished, and
  // what was done of that one: a prefix of the trials without a gap,
  // whichever thread ran what.
  TExperimentSums total = prefix.Total();
  for (const TStoppedBlock& s : stopped)
    if (s.Block == prefix.Next()) total.Add(s.Sums);
  return Summarize(setup, total, total.Trials < setup.Trials);
}
