// The quality chart, drawn once here against a small canvas of our own so
// that the program, the command-line tool and the tests share every step.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "quality/Judge.h"
#include "quality/Quality.h"

struct TColor {
  std::uint8_t R, G, B;
  friend bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor clWhite{255, 255, 255};
constexpr TColor clPurple{128, 0, 128};
constexpr TColor clBlack{0, 0, 0};
constexpr TColor clRed{255, 0, 0};
constexpr TColor clGreen{0, 128, 0};

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenColor(TColor color) = 0;
  // Outlined with the pen, filled with the canvas's white brush.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // UTF-8 text with its top-left corner at (x, y), on a white band.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int FontSize() const = 0;  // in points
};

constexpr int PixelsPerKey = 5;

struct TChartSeries {
  const char* Name;         // "Hash1" ...
  THashFunc Func;
  TColor Color;
  const char* CaptionHead;  // the caption up to the score
};

extern const std::array<TChartSeries, 3> ChartSeries;

// The caption of series k (0..2) with its score.
std::string ChartCaption(int k, const std::string& score);

// What an ideal random function scores on average, said beside a score:
// "случайная функция: в среднем 176,4".
std::string RandomScoreText(double expected);

// What a perfect 8-bit function scores on average, said beside a score:
// "идеальная 8-битная: в среднем 192,9".
std::string EightBitScoreText(double expected);

// What the 8-bit band holds, as a legend or a report says it: "в ней 96,8 %
// её чисел, вне - в среднем 2,3 ячейки из 71" (with `dash` between the
// parts: "—" where typeset, "-" on a terminal).
std::string BandCoverageText(const TBandCoverage& coverage, const char* dash = "—");

// For each series, the mean score of an ideal random function given as many
// keys as the series holds, over the 71 buckets.
std::array<double, 3> RandomScores(const std::array<TBucketCounts, 3>& counts);
// The same for a perfect 8-bit function (Judge.h): the best any of the three
// can do.
std::array<double, 3> EightBitScores(const std::array<TBucketCounts, 3>& counts);

// The chart's row under the three captions: "Случайная функция в среднем хуже
// идеальной на 176,4", with one figure a series when the samples differ in size.
std::string RandomScoreCaption(const std::array<double, 3>& expected);
// The row under it: what the best any 8-bit function can do, "Лучшая
// 8-битная функция в среднем хуже идеальной на 192,9", likewise.
std::string EightBitScoreCaption(const std::array<double, 3>& expected);

// Draws the whole chart on a W x H canvas from the counts of each series,
// against the ideal level; scores are the deviations from that level, and a
// fourth caption row, at 6 x S, says what an ideal random function would
// score (`expected`, one a series), and a fifth, at 8 x S, what a perfect
// 8-bit one does, where the chart is tall enough for it to stay above the
// ideal level (10 x S at most down to the level line).
void DrawQualityChart(TCanvas& canvas, int W, int H,
                      const std::array<TBucketCounts, 3>& counts, double ideal,
                      const std::array<double, 3>& expected);
// The same with `expected` worked out from the counts.
void DrawQualityChart(TCanvas& canvas, int W, int H,
                      const std::array<TBucketCounts, 3>& counts,
                      double ideal = IdealKeysPerBucket);

// The slot whose point lies nearest to x on a chart W pixels wide (points
// at b x (W / 71)); -1 where there is none, off the chart's right end.
int ChartSlotAt(int W, int x);
// What the chart shows at one slot, for a pointer over it: "Ячейка 12:
// Hash1 — 9, Hash2 — 31, Hash3 — 11 (идеально 10)".
std::string ChartSlotText(const std::array<TBucketCounts, 3>& counts, int slot,
                          double ideal = IdealKeysPerBucket);

// One evaluation as the program runs it: fresh keys for each function.
std::array<TBucketCounts, 3> EvaluateAll(std::int32_t keysPerBucket, TRandom& rng);
