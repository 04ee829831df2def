/*
 * Folds the 256 possible 8-bit sums of Hash1..Hash3 onto a table of m slots, builds reference
 * lines for that m, and puts the result into Russian text and CSV. SizeLessonOf does all the
 * counting: it checks m, maps each sum v to slot v % m, derives the perfect 8-bit staircase and
 * its band slot by slot, and folds each function's tallies per sum in ev.Sums into counts per
 * slot. SizeLessonText and SizeLessonCsv only read the finished TSizeLesson.
 */
#include "quality/SizeLesson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "quality/Judge.h"
#include "text/RussianWords.h"

namespace {

// m & (m - 1) clears the lowest set bit, so the result is zero only for a single bit: 64 & 63 = 0,
// but 72 & 71 = 64.
bool PowerOfTwo(int m) { return m > 0 && (m & (m - 1)) == 0; }

bool Prime(int m) {
  if (m < 2) return false;
  // Trial division up to the square root; d * d stays small for m up to 4099.
  for (int d = 2; d * d <= m; ++d)
    if (m % d == 0) return false;
  return true;
}

// Euclid's algorithm: Gcd(96, 256) goes to (256, 96), (96, 64), (64, 32), (32, 0), giving 32.
int Gcd(int a, int b) { return b == 0 ? a : Gcd(b, a % b); }

}  // namespace

std::string LessonSizeProblem(long long m) {
  // Both bounds are inclusive, and m is a long long, so a value too large for int is checked
  // before anything narrows it.
  if (m >= MinLessonSize && m <= MaxLessonSize) return {};
  return "Размер таблицы должен быть от " + std::to_string(MinLessonSize) + " до " +
         std::to_string(MaxLessonSize) + ", а задан " + std::to_string(m);
}

TSizeLesson SizeLessonOf(const TSumEvaluation& ev, int m) {
  // Rejects m before any vector is sized by it.
  if (const std::string problem = LessonSizeProblem(m); !problem.empty()) throw std::invalid_argument(problem);
  TSizeLesson l;
  l.M = m;
  l.Keys = ev.Keys;
  l.SameKeys = ev.SameKeys;
  const auto slots = static_cast<std::size_t>(m);
  l.SumsPerSlot.assign(slots, 0);
  // For m = 71, 256 = 3 * 71 + 43, so sums 213..255 give slots 0..42 a fourth sum: 43 slots get 4
  // and 28 get 3. For m = 300, slots 256..299 get none.
  for (int v = 0; v < 256; ++v) ++l.SumsPerSlot[static_cast<std::size_t>(v % m)];
  l.FewestSums = *std::min_element(l.SumsPerSlot.begin(), l.SumsPerSlot.end());
  l.MostSums = *std::max_element(l.SumsPerSlot.begin(), l.SumsPerSlot.end());
  l.SlotsWithoutSum = static_cast<int>(std::count(l.SumsPerSlot.begin(), l.SumsPerSlot.end(), 0));
  const double keys = static_cast<double>(ev.Keys);
  l.Uniform = keys / m;
  l.EightBit.resize(slots);
  l.BandLow.resize(slots);
  l.BandHigh.resize(slots);
  // One quantile a share: a staircase has two or three of them.
  std::map<int, std::pair<std::int32_t, std::int32_t>> bands;
  std::map<int, std::int64_t> runs;
  for (std::size_t s = 0; s < slots; ++s) {
    const int sums = l.SumsPerSlot[s];
    const double share = sums / 256.0;
    l.EightBit[s] = keys * share;
    // The quantiles are computed once for each distinct number of sums; for m = 71 there are two
    // CountQuantile pairs, not 71.
    auto it = bands.find(sums);
    if (it == bands.end())
      it = bands.emplace(sums, std::make_pair(CountQuantile(ev.Keys, share, 0.025),
                                              CountQuantile(ev.Keys, share, 0.975))).first;
    l.BandLow[s] = it->second.first;
    l.BandHigh[s] = it->second.second;
    // Counts how many slots share each number of sums, in the form of the runs of (share, slots)
    // that ExpectedDeviation takes.
    ++runs[sums];
  }
  std::vector<TShareRun> eightBit;
  // For m = 71 the runs are {3/256, 28} and {4/256, 43}.
  for (const auto& [sums, count] : runs) eightBit.push_back({sums / 256.0, count});
  l.ExpectedEightBitDeviation = ExpectedDeviation(ev.Keys, eightBit);
  l.ExpectedRandomDeviation = ExpectedRandomDeviation(ev.Keys, m);
  for (std::size_t f = 0; f < 3; ++f) {
    std::vector<std::int64_t>& c = l.Counts[f];
    c.assign(slots, 0);
    // The slot of sum v is v % m, so a function's tally for v goes to that slot.
    for (int v = 0; v < 256; ++v) c[static_cast<std::size_t>(v % m)] += ev.Sums[f][static_cast<std::size_t>(v)];
    for (std::size_t s = 0; s < slots; ++s) {
      // Scored against the flat level keys / m rather than against the staircase, so the
      // staircase's own steps add to the score when m does not divide 256.
      l.Deviation[f] += std::fabs(static_cast<double>(c[s]) - l.Uniform);
      if (c[s] > 0) ++l.SlotsUsed[f];
      if (c[s] < l.BandLow[s] || c[s] > l.BandHigh[s]) ++l.OutsideBand[f];
    }
  }
  return l;
}

std::string SizeLessonText(const TSizeLesson& l) {
  const int m = l.M;
  const std::string M = std::to_string(m);
  std::string text;
  // The order of the branches matters: m above 256 comes first, so 512 gets the message about
  // empty slots, and 256 is caught before the test for a power of two.
  if (m > 256) {
    text = "m = " + M + " больше 256: у 8-битной суммы всего 256 значений, и " +
           std::to_string(l.SlotsWithoutSum) + " " +
           PluralWord(l.SlotsWithoutSum, "ячейка не получает", "ячейки не получают", "ячеек не получают") +
           " ни одной суммы - ни одного ключа, какой бы хорошей ни была функция.";
  } else if (m == 256) {
    text = "m = 256: каждая из 256 сумм - своя ячейка; ячейку решает сама сумма, без смешивания.";
  } else if (PowerOfTwo(m)) {
    int bits = 0;
    while ((1 << bits) < m) ++bits;
    text = "m = " + M + " - степень двойки: сумма mod " + M + " - это её младшие " + std::to_string(bits) + " " +
           PluralWord(bits, "бит", "бита", "бит") + ", старшие биты суммы отброшены (Hash2 mod " + M +
           " не видит старших битов суммы байтов). Каждой ячейке достаётся ровно " +
           std::to_string(256 / m) + " " + PluralWord(256 / m, "сумма", "суммы", "сумм") +
           ", но ключи с похожими младшими битами собираются в немногих ячейках.";
  } else if (Prime(m)) {
    text = "m = " + M + " - простое: остаток от деления на него зависит от всех битов суммы, суммы "
           "расходятся по всем ячейкам";
    text += l.FewestSums == l.MostSums
                ? "."
                : ", по " + std::to_string(l.MostSums) + " или " + std::to_string(l.FewestSums) + " на ячейку.";
  } else {
    // Because 256 is a power of two, d is the largest power of two that divides m: m = 96 gives
    // 32, and any odd m gives 1.
    const int d = Gcd(m, 256);
    text = "m = " + M + (d > 1 ? " делится на " + std::to_string(d) + ": младшие биты суммы решают остаток от деления на " +
                                    std::to_string(d) + " и здесь"
                               : " нечётное: остаток зависит от всех битов суммы");
    text += l.FewestSums == l.MostSums
                ? "."
                : "; на ячейку от " + std::to_string(l.FewestSums) + " до " + std::to_string(l.MostSums) + " сумм.";
  }
  text += " Ступени идеальной 8-битной функции и её полоса - для m = " + M + ".";
  return text;
}

namespace {

std::string Shortest(double v) {
  char buf[32];
  // to_chars with no format gives the shortest text that reads back as the same double; 32 bytes
  // hold any double in this form.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string SizeLessonCsv(const TSizeLesson& l, const std::vector<std::pair<std::string, std::string>>& settings) {
  std::string csv;
  // Names and values are written as given, with no escaping, ahead of every other line.
  for (const auto& [name, value] : settings) csv += "# " + name + ": " + value + '\n';
  csv += "# table_size: " + std::to_string(l.M) + '\n';
  csv += "# slots_without_sum: " + std::to_string(l.SlotsWithoutSum) + '\n';
  csv += "# scores: function,deviation,expected_random_deviation,expected_8bit_deviation,outside_band_8bit,slots_used\n";
  for (std::size_t f = 0; f < 3; ++f)
    csv += "# scores: Hash" + std::to_string(f + 1) + ',' + Shortest(l.Deviation[f]) + ',' +
           Shortest(l.ExpectedRandomDeviation) + ',' + Shortest(l.ExpectedEightBitDeviation) + ',' +
           std::to_string(l.OutsideBand[f]) + ',' + std::to_string(l.SlotsUsed[f]) + '\n';
  csv += "slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,band_8bit_high,sums_8bit\n";
  for (std::size_t s = 0; s < static_cast<std::size_t>(l.M); ++s) {
    // One row for each slot 0..m-1, in the column order of the header above.
    csv += std::to_string(s);
    for (std::size_t f = 0; f < 3; ++f) csv += ',' + std::to_string(l.Counts[f][s]);
    csv += ',' + Shortest(l.Uniform) + ',' + Shortest(l.EightBit[s]) + ',' + std::to_string(l.BandLow[s]) + ',' +
           std::to_string(l.BandHigh[s]) + ',' + std::to_string(l.SumsPerSlot[s]) + '\n';
  }
  return csv;
}
