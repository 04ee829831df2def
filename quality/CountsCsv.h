// The counts of an evaluation as CSV, for a spreadsheet or a plot: one row a
// slot, the functions' counts and the reference lines beside them.
#pragma once

#include <span>
#include <string>

#include "quality/Judge.h"

// A header row, then 71 rows:
//   slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,band_8bit_high
// with one count column a function under its name, "expected" the level of
// a function uniform over the 71 slots, "expected_8bit" the perfect 8-bit
// staircase and the band its 95% counts (Judge.h). Numbers with a decimal
// point; names are quoted where they hold a comma, a quote or a line break.
// Lines end with "\n".
std::string CountsCsv(std::span<const std::string> names, std::span<const TBucketCounts> counts,
                      const TReferenceLines& reference);
