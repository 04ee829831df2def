// The counts of an evaluation as CSV, for a spreadsheet or a plot: one row a
// slot, the functions' counts and the reference lines beside them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quality/Judge.h"
#include "quality/KeySets.h"

// A header row, then 71 rows:
//   slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,band_8bit_high
// with one count column a function under its name, "expected" the level of
// a function uniform over the 71 slots, "expected_8bit" the perfect 8-bit
// staircase and the band its 95% counts (Judge.h). Numbers with a decimal
// point; names are quoted where they hold a comma, a quote or a line break.
// Lines end with "\n".
std::string CountsCsv(std::span<const std::string> names, std::span<const TBucketCounts> counts,
                      const TReferenceLines& reference);

// What a saved file of counts needs to be told apart: name and value.
using TCsvSettings = std::vector<std::pair<std::string, std::string>>;

// The keys' settings: key_set (its command-line word, "file" for a keys
// file), keys (each function's), seed when one is given (the caller passes it
// only where it decides the keys), and the file or dictionary read, if any.
TCsvSettings KeySourceSettings(const TKeySource& source, std::int64_t keys,
                               std::optional<std::uint32_t> seed);

// The counts with what they came from and how they score, for a saved file:
// comment lines first, "# " and then
//   each setting as "name: value";
//   band_8bit_coverage and band_8bit_slots_outside (BandCoverage);
//   "scores: " and a header row, then a row for each function:
//   function,deviation,expected_random_deviation,expected_8bit_deviation,
//   chi2,p_value,chi2_8bit,p_value_8bit,outside_band_8bit, the p-values left
//   empty where a slot expects fewer than ChiSquareMinExpected keys (a line
//   says so);
// then CountsCsv of the same.
std::string QualityCsv(const TCsvSettings& settings, std::span<const std::string> names,
                       std::span<const TBucketCounts> counts, const TReferenceLines& reference);
