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
#include <variant>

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
// "Самый длинный ряд занятых ячеек в конце испытания: в среднем 35,21".
std::string LongestClusterText(const TExperimentResult& r);

// A field is a whole number (n, reached) or a measured mean or estimate,
// none where no trial got so far or an estimate is infinite.
struct TPointField {
  std::string_view Name;
  std::variant<std::int64_t, std::optional<double>> Value;
};

constexpr std::size_t PointFieldCount = 11;

// n, alpha, insert_probes, successful_probes, the four estimates (linear and
// uniform, successful and unsuccessful, from EstimatesAtFill), reached,
// insert_probes_se, successful_probes_se; n = 1..71.
std::array<TPointField, PointFieldCount> PointFields(int n, const TFillPoint& p);

// A header row of the names, then a row for each n = 1..71: commas between
// fields, whole numbers bare, others as the shortest text that reads back
// the same, with a point; empty where there is none. Lines end in '\n'.
std::string ExperimentCsv(const TExperimentResult& r);
