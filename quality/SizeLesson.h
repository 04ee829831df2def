// The size lesson: the 8-bit sums of Hash1..Hash3 reduced modulo a table
// size m of one's choice instead of 71. With m = 64 or 256, a power of two,
// the slot is the sum's low bits alone (Hash2 mod 64 throws the top two bits
// of the sum away); a prime such as 71 mixes every bit of it into the slot.
// The reference lines follow m: a perfect 8-bit function (every sum equally
// likely) gives slot s as many keys as there are sums 0..255 that leave s
// modulo m, a staircase (flat where m divides 256), with its 95% band slot
// by slot; for m above 256 most slots get no sum at all.
// Plain C++; UTF-8 text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quality/KeySets.h"

constexpr int MinLessonSize = 2;
constexpr int MaxLessonSize = 4099;

struct TSizeLesson {
  int M = 71;
  std::int64_t Keys = 0;  // each function's
  bool SameKeys = false;
  std::array<std::vector<std::int64_t>, 3> Counts;  // Hash1..Hash3, slot by slot
  std::vector<int> SumsPerSlot;  // of the 256 sums, how many leave each slot
  int FewestSums = 0, MostSums = 0;
  int SlotsWithoutSum = 0;       // slots no sum reaches (m > 256)
  double Uniform = 0;            // keys / m: the level of a function uniform over the slots
  std::vector<double> EightBit;  // keys * sums / 256: the perfect 8-bit staircase
  std::vector<std::int32_t> BandLow, BandHigh;  // where 95% of its counts fall
  double ExpectedRandomDeviation = 0;   // the mean score of the uniform function
  double ExpectedEightBitDeviation = 0; // of the perfect 8-bit one
  std::array<double, 3> Deviation{};    // sum over slots of |count - Uniform|
  std::array<int, 3> SlotsUsed{};       // slots with a key
  std::array<int, 3> OutsideBand{};     // slots outside the 8-bit band
};

// Throws std::invalid_argument for m outside MinLessonSize..MaxLessonSize.
TSizeLesson SizeLessonOf(const TSumEvaluation& sums, int m);

// "Размер таблицы должен быть от 2 до 4099, а задан 1", or empty.
std::string LessonSizeProblem(long long m);

// What m does to the sums, in a sentence or two: a power of two keeps the
// low bits, a prime mixes them, above 256 most slots get nothing.
std::string SizeLessonText(const TSizeLesson& lesson);

// As the 71-slot counts' CSV (CountsCsv.h) for m slots: "# name: value"
// lines (the settings given, then table_size, slots_without_sum), "# scores:"
// lines (function,deviation,expected_random_deviation,
// expected_8bit_deviation,outside_band_8bit,slots_used), then a header row
// slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,
// band_8bit_high,sums_8bit and a row a slot.
std::string SizeLessonCsv(const TSizeLesson& lesson,
                          const std::vector<std::pair<std::string, std::string>>& settings);
