// An experiment in words and in named fields, the same for
// `hashlab-cli experiment` and the experiments window: the step, the
// summary's lines, and the figures at each fill in one order for the JSON
// and the CSV. Plain C++; UTF-8 text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "lab/Experiment.h"

// The home function's name: "Hash1", "Hash2", "Hash3", or "своя функция"
// for any other.
std::string HomeText(THashFunc home);

// The step in words: "линейный шаг (C1 = 1, C2 = 0)", "квадратичный шаг
// (C1 = 0, C2 = 1)", "двойное хеширование (" DoubleHashStepRule ")".
std::string StepText(const TExperimentSetup& setup);

// "Вставка не удалась при свободных ячейках: в 3 испытаниях из 200 (1,5 %),
// в среднем на n = 40,2" (the mean only when some failed).
std::string FailuresText(const TExperimentResult& r);
// The longest run of full slots at the loads of ClusterFills, beside the
// ideal 8-bit function's with the same step: "Самый длинный ряд занятых
// ячеек в среднем (и у идеальной 8-битной): при α 0,51 — 8,8 (8,9), 0,75 —
// 21,7 (22,1), 0,90 — 44,7 (44,8)"; "нет" where no trial got so far.
std::string LongestClusterText(const TExperimentResult& r);

// What the reference run is: "идеальная 8-битная функция с тем же шагом
// (4000 испытаний, начальная ячейка - случайная 8-битная сумма mod 71)".
std::string EightBitReferenceText();

// A field is a whole number (n, reached) or a measured mean or estimate,
// none where no trial got so far or an estimate is infinite.
struct TPointField {
  std::string_view Name;
  std::variant<std::int64_t, std::optional<double>> Value;
};

constexpr std::size_t PointFieldCount = 21;

// The figures at fill n = 1..71 of a result:
//   n, alpha, insert_probes, successful_probes,
//   linear_estimate_successful, linear_estimate_unsuccessful,
//   uniform_estimate_successful, uniform_estimate_unsuccessful: the limits
//     for a table without end (EstimatesAtFill), under their old names;
//   reached, insert_probes_se, successful_probes_se,
//   reached_share: reached over the trials;
//   linear_exact_successful, linear_exact_unsuccessful,
//   uniform_exact_successful, uniform_exact_unsuccessful: exact for 71 slots;
//   quadratic_estimate_successful, quadratic_estimate_unsuccessful: the
//     secondary-clustering estimate (TheoryAtFill);
//   ideal_8bit_insert_probes, ideal_8bit_successful_probes,
//   ideal_8bit_reached: the reference run of the step (EightBitReference).
std::array<TPointField, PointFieldCount> PointFields(const TExperimentResult& r, int n);

// The run's settings as name and value, for the head of a CSV: hash, step,
// c1, c2 (none for double hashing), double_step, trials, trials_asked,
// stopped, seed, table_size, ideal_8bit_trials, well_reached_share.
std::vector<std::pair<std::string, std::string>> ExperimentSettings(const TExperimentResult& r);

// The settings as comment lines ("# step: linear"), then a header row of the
// names, then a row for each n = 1..71: commas between fields, whole numbers
// bare, others as the shortest text that reads back the same, with a point;
// empty where there is none. Lines end in '\n'.
std::string ExperimentCsv(const TExperimentResult& r);

// How far a run has come, for a progress bar or line: "1 234 567 из
// 10 000 000 испытаний (12 %), осталось около 8 с", with no-break spaces
// inside the numbers and before the per cent sign. The time left goes by the
// pace so far, and shows only once there is a pace to go by (see
// SecondsLeft).
std::string ProgressText(std::int64_t done, std::int64_t asked, double seconds);

// The seconds a run that has done `done` of `asked` trials in `seconds` still
// needs at that pace; none before ProgressPaceSeconds have passed or before
// any trial is done.
constexpr double ProgressPaceSeconds = 0.5;
std::optional<double> SecondsLeft(std::int64_t done, std::int64_t asked, double seconds);

// A time to wait in words: "меньше секунды", "8 с", "2 мин 05 с", "1 ч 02 мин".
std::string WaitText(double seconds);

// A whole number with its thousands apart, as Russian writes them, by
// no-break spaces (U+00A0), so that a line never breaks inside it: "10 000 000".
std::string GroupedNumber(std::int64_t n);

// The step's word in files: "linear", "quadratic", "double".
const char* StepName(TStepRule step);
