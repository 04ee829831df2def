// Practice from set codes: one task of each kind made from its code, and a
// class's results files read and marked again, as `hashlab-cli results` does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lab/Results.h"

namespace {

// A task of one kind at level 2, a new set each time.
void BM_SetTask(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  std::uint32_t seed = 0;
  for (auto _ : state) {
    const TSetCode code = TSetCode::Parse("1-" + std::to_string(++seed) + "-2-" + std::to_string(kind) + "-1");
    benchmark::DoNotOptimize(MakeSetTask(code, 0));
  }
}
BENCHMARK(BM_SetTask)->ArgName("kind")->DenseRange(1, PracticeKinds)->Unit(benchmark::kMicrosecond);

// Thirty students' files of a set of all eight kinds, three tasks each.
void BM_RemarkClass(benchmark::State& state) {
  const TSetCode code = TSetCode::Parse("1-23-2-12345678-3");
  std::vector<std::string> files;
  for (int s = 0; s < 30; ++s) {
    TResults r{"ученик " + std::to_string(s), code.Text(), ProgramVersion(), code.Rules, {}};
    for (int k = 0; k < code.TaskCount(); ++k) {
      const TSetTask t = MakeSetTask(code, k);
      r.Tasks.push_back(ResultOf(t, RightAnswer(t.Task), 30));
    }
    files.push_back(ResultsJson(r));
  }
  for (auto _ : state)
    for (const std::string& f : files) benchmark::DoNotOptimize(Remark(ParseResults(f)));
}
BENCHMARK(BM_RemarkClass)->Unit(benchmark::kMillisecond);

}  // namespace
