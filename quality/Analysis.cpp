/*
 * Runs one key-set analysis: it chooses the first three functions or all four, draws keys with a
 * generator seeded from the request, and has Evaluate count them through converters wrapped for
 * cancellation. The reference lines are then built from the key count, and each function's counts
 * are scored against them in AnalysisFuncs order. AnalysisCsv writes the counts out again with
 * settings that identify the key source.
 */
#include "quality/Analysis.h"

#include <algorithm>
#include <optional>

#include "quality/Chart.h"
#include "quality/CountsCsv.h"
#include "quality/Yardstick.h"

namespace {

// Stops a read between two blocks of lines once asked to.
TConverterFactory Cancellable(const TConverterFactory& converters, const std::atomic<bool>* cancel) {
  // With no flag, the factory is returned unchanged and no check is added.
  if (cancel == nullptr) return converters;
  return [cancel, converters](const std::string& encoding) -> TToCp1251 {
    TToCp1251 convert = converters(encoding);
    // An empty converter stays empty, so the caller still sees that no conversion exists.
    if (!convert) return convert;
    return [cancel, convert](std::string_view text, std::string& out) {
      // The flag is checked before each conversion call, and the throw leaves from inside
      // Evaluate.
      if (cancel->load(std::memory_order_relaxed)) throw EAnalysisCancelled{};
      convert(text, out);
    };
  };
}

}  // namespace

// Built once on first call; its order fixes the indexes of Counts and Scores.
const std::array<THashFunc, AnalysisFunctionCount>& AnalysisFuncs() {
  static const std::array<THashFunc, AnalysisFunctionCount> funcs{
      ChartSeries[0].Func, ChartSeries[1].Func, ChartSeries[2].Func, YardstickFunc};
  return funcs;
}

std::array<TBucketCounts, TableFunctionCount> TAnalysis::TableCounts() const {
  // at() throws if the analysis holds fewer than three counts.
  return {Counts.at(0), Counts.at(1), Counts.at(2)};
}

TAnalysis AnalyseKeys(const TAnalysisRequest& request, const TConverterFactory& converters,
                      const std::atomic<bool>* cancel) {
  const std::span<const THashFunc> funcs(AnalysisFuncs().data(), request.WithYardstick
                                                                     ? AnalysisFunctionCount
                                                                     : TableFunctionCount);
  TRandom rng(request.Seed);
  const TEvaluation ev = Evaluate(request.Source, funcs, rng, Cancellable(converters, cancel));
  // A second check catches a cancel set after the last conversion, or one made while no converter
  // ran at all.
  if (cancel != nullptr && cancel->load()) throw EAnalysisCancelled{};
  TAnalysis a;
  a.Request = request;
  a.Counts = ev.Counts;
  a.Keys = ev.Keys;
  a.SameKeys = ev.SameKeys;
  a.KeyChanges = ev.Changes;
  a.Reference = ReferenceLines(ev.Keys);
  for (const TBucketCounts& counts : a.Counts) a.Scores.push_back(ScoreCounts(counts, a.Reference));
  return a;
}

std::string AnalysisCsv(const TAnalysis& a, bool withYardstick) {
  std::vector<std::string> names{ChartSeries[0].Name, ChartSeries[1].Name, ChartSeries[2].Name};
  // The yardstick column is written only if it was asked for and was actually counted.
  const std::size_t shown = withYardstick && a.Counts.size() > TableFunctionCount ? a.Counts.size()
                                                                                  : TableFunctionCount;
  if (shown > TableFunctionCount) names.emplace_back(YardstickName);
  const std::optional<std::uint32_t> seed =
      UsesSeed(a.Request.Source) ? std::optional(a.Request.Seed) : std::nullopt;
  return QualityCsv(KeySourceSettings(a.Request.Source, a.Keys, seed), names,
                    std::span(a.Counts).first(shown), a.Reference);
}

bool UsesSeed(const TKeySource& source) {
  switch (source.Set) {
    case TKeySet::Random:
    case TKeySet::RandomCyrillic:
      return true;
    case TKeySet::Sequential:
    case TKeySet::SequentialCyrillic:
      return false;
    case TKeySet::RussianWords:
    case TKeySet::EnglishWords:
    case TKeySet::File:
      break;
  }
  // For word sets and files, a positive Count (a sample) makes the seed matter; with Count 0 it
  // does not.
  return source.Count > 0;
}
