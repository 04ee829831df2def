// The analysis of a key set: its keys drawn, counted under Hash1..Hash3 and,
// if asked, the yardstick, each function scored and judged against a function
// uniform over the slots and a perfect 8-bit one. The analysis window and
// `hashlab-cli quality` both ask here; each says the result in its own way.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "quality/Judge.h"
#include "quality/KeySets.h"

// Hash1, Hash2, Hash3 as the main chart has them, then the yardstick.
constexpr int AnalysisFunctionCount = 4;
constexpr int TableFunctionCount = 3;
constexpr int YardstickIndex = 3;
const std::array<THashFunc, AnalysisFunctionCount>& AnalysisFuncs();

struct TAnalysisRequest {
  TKeySource Source;
  std::uint32_t Seed = 0;  // the random generator's, for sets that draw
  // Counted after the three, so that theirs are the same keys either way.
  bool WithYardstick = true;
};

struct TAnalysis {
  TAnalysisRequest Request;
  // One a function counted, in AnalysisFuncs' order: three, or four with
  // the yardstick.
  std::vector<TBucketCounts> Counts;
  std::int64_t Keys = 0;  // each function's
  bool SameKeys = false;
  TKeyReadChanges KeyChanges;  // what reading did to a file's or dictionary's keys
  TReferenceLines Reference;
  std::vector<TScore> Scores;  // one a count

  // Hash1..Hash3's counts, as the main chart takes them.
  std::array<TBucketCounts, TableFunctionCount> TableCounts() const;
};

// Thrown by AnalyseKeys once it has stopped for *cancel. No std::exception,
// so that no handler of failures on the way takes it for one.
struct EAnalysisCancelled {};

// Counts and judges the request's keys: TRandom(Seed) and Evaluate, the
// files and dictionaries read through `converters`. A read stops soon after
// *cancel is set. Throws what Evaluate throws (EInOutError, EKeySetError and
// EMissingDictionary among them), and EAnalysisCancelled. A set with no keys
// is analysed too: every count 0.
TAnalysis AnalyseKeys(const TAnalysisRequest& request, const TConverterFactory& converters,
                      const std::atomic<bool>* cancel = nullptr);

// The counts as `hashlab-cli quality --csv` prints them: CountsCsv of
// Hash1..Hash3 under their names.
std::string AnalysisCsv(const TAnalysis& analysis, bool withYardstick = false);

// Whether the seed decides the keys: random sets, and samples of read ones.
bool UsesSeed(const TKeySource& source);
