// An experiment's figures at each fill as named fields, in one order, for
// `hashlab-cli experiment --json` and --csv and for the experiments window's
// numbers: one list, so that every place writes the same columns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Experiment.h"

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
