// The experiments' trial beside the floor of the same inserts done bare:
//   BM_Trial/step:0 (one linear trial)   vs  BM_Floor_BareInserts/trials:1
//   BM_Experiment/trials:1000            vs  BM_Floor_BareInserts/trials:1000
// each time over as many inserts, so that their ratio is the one per insert.
// The floor draws the same keys from the same generator, takes the same home
// slots and puts each key into a plain array of 71 flags by the linear step,
// recording nothing. BM_DrawsOnly is the key draws and homes alone: how much
// of either side the random keys take. The quadratic and double steps, and
// a whole run of 100,000 trials by the wall clock on every processor, stand
// without a floor.
#include <benchmark/benchmark.h>

#include <array>

#include "lab/Experiment.h"
#include "quality/Quality.h"

namespace {

constexpr TStepRule kSteps[] = {TStepRule::Linear, TStepRule::Quadratic, TStepRule::Double};

// The home function as the trial sees it: through a pointer the compiler
// cannot see through, as on both sides here.
THashFunc Opaque(THashFunc f) {
  benchmark::DoNotOptimize(f);
  return f;
}

void BM_Trial(benchmark::State& state) {
  TExperimentSetup setup;
  setup.Home = Opaque(THTable::Hash1);
  setup.Step = kSteps[state.range(0)];
  TTrialRunner runner(setup);
  TTrialResult trial;
  TRandom rng(1);
  std::int64_t inserts = 0;
  for (auto _ : state) {
    runner.Run(rng, trial);
    benchmark::DoNotOptimize(trial);
    inserts += trial.Inserted;
  }
  state.SetItemsProcessed(inserts);
  state.counters["per_insert"] = benchmark::Counter(
      static_cast<double>(inserts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Trial)->ArgName("step")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One thread, the block seeding and the sums included.
void BM_Experiment(benchmark::State& state) {
  TExperimentSetup setup;
  setup.Home = Opaque(THTable::Hash1);
  setup.Trials = state.range(0);
  std::int64_t inserts = 0;
  for (auto _ : state) {
    const TExperimentResult r = RunExperiment(setup, nullptr, 1);
    benchmark::DoNotOptimize(r.Sums);
    for (const std::int64_t reached : r.Sums.Reached) inserts += reached;
    ++setup.Seed;
  }
  state.SetItemsProcessed(inserts);
  state.counters["per_insert"] = benchmark::Counter(
      static_cast<double>(inserts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Experiment)->ArgName("trials")->Arg(1000)->Unit(benchmark::kMillisecond);

// The largest run the window offers, on every processor, by the wall clock.
void BM_ExperimentAllThreads(benchmark::State& state) {
  TExperimentSetup setup;
  setup.Trials = MaxTrials;
  for (auto _ : state) benchmark::DoNotOptimize(RunExperiment(setup).Sums);
}
BENCHMARK(BM_ExperimentAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// range(0) tables filled, one after another.
void BM_Floor_BareInserts(benchmark::State& state) {
  const THashFunc home = Opaque(THTable::Hash1);
  TRandom rng(1);
  Str255 key{};
  for (auto _ : state) {
    for (std::int64_t t = 0; t < state.range(0); ++t) {
      std::array<bool, TableSize> full{};
      for (int n = 0; n < TableSize; ++n) {
        DrawRandomKey(key, rng);
        int s = home(key);
        while (full[static_cast<std::size_t>(s)])
          if (++s == TableSize) s = 0;
        full[static_cast<std::size_t>(s)] = true;
      }
      benchmark::DoNotOptimize(full);
    }
  }
  const auto inserts = static_cast<double>(state.iterations() * state.range(0) * TableSize);
  state.SetItemsProcessed(static_cast<std::int64_t>(inserts));
  state.counters["per_insert"] =
      benchmark::Counter(inserts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_BareInserts)
    ->ArgName("trials")
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_DrawsOnly(benchmark::State& state) {
  const THashFunc home = Opaque(THTable::Hash1);
  TRandom rng(1);
  Str255 key{};
  for (auto _ : state) {
    unsigned sum = 0;
    for (int n = 0; n < TableSize; ++n) {
      DrawRandomKey(key, rng);
      sum += home(key);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * TableSize);
}
BENCHMARK(BM_DrawsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
