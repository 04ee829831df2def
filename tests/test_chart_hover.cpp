// The main chart read off under the pointer: the slot whose drawn point is
// nearest, and each function's count there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quality/Chart.h"

namespace chart_hover_test {

// Keeps the x of every point the first series' line passes through.
class TPointCanvas : public TCanvas {
 public:
  void SetPenWidth(int width) override { lines_ = width == 3; }
  void SetPenColor(TColor color) override { first_ = color == ChartSeries[0].Color; }
  void Rectangle(int, int, int, int) override {}
  void MoveTo(int x, int) override { Keep(x); }
  void LineTo(int x, int) override { Keep(x); }
  void TextOut(int, int, const std::string&) override {}
  int FontSize() const override { return 8; }
  std::vector<int> Xs;

 private:
  void Keep(int x) {
    if (lines_ && first_) Xs.push_back(x);
  }
  bool lines_ = false;
  bool first_ = false;
};

std::array<TBucketCounts, 3> SomeCounts() {
  std::array<TBucketCounts, 3> counts{};
  for (std::size_t b = 0; b < TableSize; ++b) {
    counts[0][b] = static_cast<std::int32_t>(b % 13);
    counts[1][b] = static_cast<std::int32_t>(2 * b);
    counts[2][b] = 10;
  }
  return counts;
}

TEST(ChartHover, EachDrawnPointIsItsOwnSlotAndTheNearestOneWins) {
  for (const int W : {411, 710, 1000, 1920}) {
    SCOPED_TRACE(W);
    TPointCanvas canvas;
    DrawQualityChart(canvas, W, 300, SomeCounts());
    ASSERT_EQ(canvas.Xs.size(), static_cast<std::size_t>(TableSize));
    for (int x = 0; x <= canvas.Xs.back(); ++x) {
      const int slot = ChartSlotAt(W, x);
      ASSERT_GE(slot, 0) << x;
      // No other point lies nearer to the pointer than the slot's own.
      const int own = std::abs(canvas.Xs[static_cast<std::size_t>(slot)] - x);
      for (const int px : canvas.Xs) ASSERT_LE(own, std::abs(px - x)) << "x " << x << ", slot " << slot;
    }
    for (int b = 0; b < TableSize; ++b) EXPECT_EQ(ChartSlotAt(W, canvas.Xs[static_cast<std::size_t>(b)]), b);
  }
}

TEST(ChartHover, NoSlotOffTheLineEitherSide) {
  struct TCase {
    int W, X, Slot;
  };
  const TCase cases[] = {
      {710, -1, -1}, {710, 704, 70}, {710, 705, -1}, {710, 709, -1},
      // Narrower than a pixel a slot: every point is drawn at 0.
      {50, 0, 0},    {50, 30, 0},    {0, 0, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(ChartSlotAt(c.W, c.X), c.Slot) << c.W << " " << c.X;
}

TEST(ChartHover, NamesTheSlotEachFunctionsCountAndTheIdeal) {
  const auto counts = SomeCounts();
  EXPECT_EQ(ChartSlotText(counts, 0), "Ячейка 0: Hash1 — 0, Hash2 — 0, Hash3 — 10 (идеально 10)");
  EXPECT_EQ(ChartSlotText(counts, 70), "Ячейка 70: Hash1 — 5, Hash2 — 140, Hash3 — 10 (идеально 10)");
  EXPECT_EQ(ChartSlotText(counts, 14, 12.5), "Ячейка 14: Hash1 — 1, Hash2 — 28, Hash3 — 10 (идеально 12,5)");
}

}  // namespace chart_hover_test
