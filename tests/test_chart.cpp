// The chart's drawing steps, recorded through a canvas that keeps every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quality/Chart.h"
#include "quality/Judge.h"
#include "text/RussianWords.h"

namespace {

struct TPoint {
  int x, y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// What was drawn, with the pen it was drawn with.
struct TDrawn {
  enum TKind { Rect, Line, Text } kind;
  TPoint a, b;  // corners, ends, or the text's corner
  int width;
  TColor color;
  std::string text;
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(int fontSize = 8) : fontSize_(fontSize) {}

  void SetPenWidth(int width) override { width_ = width; }
  void SetPenColor(TColor color) override { color_ = color; }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    drawn.push_back({TDrawn::Rect, {x1, y1}, {x2, y2}, width_, color_, {}});
  }
  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override {
    drawn.push_back({TDrawn::Line, pos_, {x, y}, width_, color_, {}});
    pos_ = {x, y};
  }
  void TextOut(int x, int y, const std::string& text) override {
    drawn.push_back({TDrawn::Text, {x, y}, {x, y}, width_, color_, text});
  }
  int FontSize() const override { return fontSize_; }

  std::vector<TDrawn> drawn;

 private:
  int fontSize_;
  int width_ = -1;  // unknown until the chart sets it
  TColor color_{1, 2, 3};
  TPoint pos_{-1, -1};
};

// Distinct counts for each series, so that a swapped series shows.
std::array<TBucketCounts, 3> SomeCounts() {
  std::array<TBucketCounts, 3> counts{};
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t b = 0; b < 71; ++b)
      counts[k][b] = static_cast<std::int32_t>((b * 7 + k * 5) % 23);
  return counts;
}

// Everything drawn is: the clear, the ideal line, then for each series its
// 70 segments and its caption, and last the random function's row and the
// best 8-bit function's.
constexpr std::size_t kDrawnCount = 1 + 1 + 3 * (70 + 1) + 1 + 1;

TEST(QualityChart, ClearsTheWholePictureInWhite) {
  TRecordingCanvas canvas;
  DrawQualityChart(canvas, 640, 480, SomeCounts());
  ASSERT_EQ(canvas.drawn.size(), kDrawnCount);
  const TDrawn& clear = canvas.drawn[0];
  EXPECT_EQ(clear.kind, TDrawn::Rect);
  EXPECT_EQ(clear.a, (TPoint{0, 0}));
  EXPECT_EQ(clear.b, (TPoint{640, 480}));
  EXPECT_EQ(clear.width, 1);
  EXPECT_EQ(clear.color, clWhite);
}

TEST(QualityChart, DrawsTheIdealLevelFiftyPixelsUp) {
  for (const auto& [W, H] : {std::pair{640, 480}, {1920, 1080}, {50, 60}}) {
    TRecordingCanvas canvas;
    DrawQualityChart(canvas, W, H, SomeCounts());
    const TDrawn& ideal = canvas.drawn[1];
    EXPECT_EQ(ideal.kind, TDrawn::Line);
    EXPECT_EQ(ideal.a, (TPoint{0, H - 50}));
    EXPECT_EQ(ideal.b, (TPoint{W, H - 50}));
    EXPECT_EQ(ideal.width, 1);
    EXPECT_EQ(ideal.color, clPurple);
  }
}

struct TGeometryCase {
  int W, H;
  int step;  // W / 71 rounded down
};

TEST(QualityChart, EachSeriesRunsThroughAllSeventyOneBuckets) {
  const auto counts = SomeCounts();
  const TColor colors[3] = {clBlack, clRed, clGreen};
  for (const TGeometryCase& g : {TGeometryCase{640, 480, 9}, {710, 300, 10}, {1920, 1080, 27},
                                 {141, 200, 1}, {70, 200, 0}, {1, 1, 0}}) {
    TRecordingCanvas canvas;
    DrawQualityChart(canvas, g.W, g.H, counts);
    // The best 8-bit row only where it stays above the ideal level.
    ASSERT_EQ(canvas.drawn.size(), kDrawnCount - (g.H - 50 >= 80 ? 0 : 1));
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t first = 2 + k * 71;
      // The line starts at bucket 0's point and goes bucket by bucket.
      TPoint at{0, g.H - 5 * counts[k][0]};
      for (std::size_t b = 1; b < 71; ++b) {
        const TDrawn& seg = canvas.drawn[first + b - 1];
        const TPoint to{static_cast<int>(b) * g.step, g.H - 5 * counts[k][b]};
        ASSERT_EQ(seg.kind, TDrawn::Line) << g.W << " series " << k << " bucket " << b;
        EXPECT_EQ(seg.a, at) << g.W << " series " << k << " bucket " << b;
        EXPECT_EQ(seg.b, to) << g.W << " series " << k << " bucket " << b;
        EXPECT_EQ(seg.width, 3);
        EXPECT_EQ(seg.color, colors[k]);
        at = to;
      }
      EXPECT_EQ(canvas.drawn[first + 70].kind, TDrawn::Text);
    }
  }
}

TEST(QualityChart, ANarrowPictureDrawsEveryPointOnTheLeftEdge) {
  TRecordingCanvas canvas;
  DrawQualityChart(canvas, 70, 100, SomeCounts());
  for (std::size_t i = 2; i < canvas.drawn.size(); ++i) {
    if (canvas.drawn[i].kind != TDrawn::Line) continue;
    EXPECT_EQ(canvas.drawn[i].a.x, 0) << i;
    EXPECT_EQ(canvas.drawn[i].b.x, 0) << i;
  }
}

std::vector<TDrawn> Texts(const TRecordingCanvas& canvas) {
  std::vector<TDrawn> texts;
  for (const TDrawn& d : canvas.drawn)
    if (d.kind == TDrawn::Text) texts.push_back(d);
  return texts;
}

TEST(QualityChart, CaptionsCarryEachScoreOnRowsTwoFontSizesApart) {
  auto counts = SomeCounts();
  counts[0].fill(10);  // a perfect spread scores 0
  counts[1].fill(0);   // everything in bucket 0 scores 1400
  counts[1][0] = 710;
  counts[2].fill(10);  // 3 + 3, still 710 keys
  counts[2][0] = 13;
  counts[2][70] = 7;
  for (const int S : {8, 12}) {
    TRecordingCanvas canvas(S);
    DrawQualityChart(canvas, 640, 480, counts);
    const std::vector<TDrawn> texts = Texts(canvas);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].a, (TPoint{0, 0}));
    EXPECT_EQ(texts[1].a, (TPoint{0, 2 * S}));
    EXPECT_EQ(texts[2].a, (TPoint{0, 4 * S}));
    EXPECT_EQ(texts[3].a, (TPoint{0, 6 * S}));
    EXPECT_EQ(texts[0].text, "1-я функция(черная) хуже идеальной на 0 пунктов");
    EXPECT_EQ(texts[1].text, "2-я функция(красная) хуже идеальной на 1400 пунктов");
    EXPECT_EQ(texts[2].text, "3-я функция(зеленая) хуже идеальной на 6 пунктов");
    // 710 keys in 71 buckets: an ideal random function scores 176.4 on average.
    EXPECT_EQ(texts[3].text, "Случайная функция в среднем хуже идеальной на 176,4");
    // And what the best any of the three can do, a perfect 8-bit function.
    EXPECT_EQ(texts[4].a, (TPoint{0, 8 * S}));
    EXPECT_EQ(texts[4].text, "Лучшая 8-битная функция в среднем хуже идеальной на 192,9");
  }
}

TEST(QualityChart, TheRandomRowShowsTheGivenExpectations) {
  std::array<TBucketCounts, 3> counts{};
  for (auto& c : counts) c.fill(10);
  struct TCase {
    std::array<double, 3> expected;
    const char* text;
  };
  for (const TCase& c : {
           TCase{{176.4004, 176.4004, 176.4004}, "Случайная функция в среднем хуже идеальной на 176,4"},
           {{0, 0, 0}, "Случайная функция в среднем хуже идеальной на 0"},
           // Samples of different sizes: one figure a series, in their order.
           {{176.4, 17787.6, 1.97},
            "Случайная функция в среднем хуже идеальной на 176,4 / 17787,6 / 2,0"},
       }) {
    TRecordingCanvas canvas;
    DrawQualityChart(canvas, 640, 480, counts, 10, c.expected);
    ASSERT_EQ(canvas.drawn.size(), kDrawnCount);
    const TDrawn& row = canvas.drawn[kDrawnCount - 2];
    EXPECT_EQ(row.kind, TDrawn::Text);
    EXPECT_EQ(row.a, (TPoint{0, 48}));
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(Texts(canvas)[0].text, "1-я функция(черная) хуже идеальной на 0 пунктов");
  }
}

TEST(QualityChart, EachSeriesIsJudgedByTheSizeOfItsOwnSample) {
  std::array<TBucketCounts, 3> counts{};
  counts[0].fill(10);  // 710 keys
  counts[1].fill(0);   // none
  counts[2].fill(1);   // 71
  const auto expected = RandomScores(counts);
  EXPECT_NEAR(expected[0], 176.4, 0.05);
  EXPECT_EQ(expected[1], 0);
  EXPECT_DOUBLE_EQ(expected[2], ExpectedRandomDeviation(71));
  const auto eightBit = EightBitScores(counts);
  EXPECT_NEAR(eightBit[0], 192.88, 0.005);
  EXPECT_EQ(eightBit[1], 0);
  EXPECT_DOUBLE_EQ(eightBit[2], ExpectedEightBitDeviation(71));
  TRecordingCanvas canvas;
  DrawQualityChart(canvas, 640, 480, counts);
  EXPECT_EQ(canvas.drawn[kDrawnCount - 2].text, RandomScoreCaption(expected));
  EXPECT_EQ(canvas.drawn.back().text, EightBitScoreCaption(eightBit));
  // A chart too short for the row below the random one leaves it out
  // rather than hide the ideal level under it: 10 a slot is 50 pixels up.
  for (const int H : {129, 130}) {
    TRecordingCanvas small;  // 8 points: the row ends by 80 pixels
    DrawQualityChart(small, 640, H, counts);
    EXPECT_EQ(Texts(small).size(), H - 50 >= 80 ? 5u : 4u) << H;
  }
  EXPECT_EQ(EightBitScoreCaption({192.9, 0, 3}),
            "Лучшая 8-битная функция в среднем хуже идеальной на 192,9 / 0 / 3");
}

TEST(QualityChart, AFractionalIdealMovesTheLineAndTheScores) {
  std::array<TBucketCounts, 3> counts{};
  for (auto& c : counts) c.fill(10);
  TRecordingCanvas canvas;
  DrawQualityChart(canvas, 640, 480, counts, 10.5);
  // 52.5 pixels up, rounded to the nearest pixel away from zero.
  EXPECT_EQ(canvas.drawn[1].a, (TPoint{0, 480 - 53}));
  EXPECT_EQ(Texts(canvas)[2].text, "3-я функция(зеленая) хуже идеальной на 35,5 пунктов");
}

TEST(RussianNumber, WritesWholeNumbersBareAndOthersWithADecimalComma) {
  struct TCase {
    double v;
    int decimals;
    const char* text;
  };
  for (const TCase& c : {TCase{0, 1, "0"}, {1400, 1, "1400"}, {35.5, 1, "35,5"},
                         {176.4004180093814, 1, "176,4"}, {176.46, 1, "176,5"},
                         {1.0144927536231885, 2, "1,01"}, {0.028169014084507043, 3, "0,028"},
                         {-3.25, 2, "-3,25"}, {1e6 + 0.5, 1, "1000000,5"}})
    EXPECT_EQ(RussianNumber(c.v, c.decimals), c.text) << c.v;
}

TEST(ChartCaption, JoinsTheHeadTheScoreAndTheUnit) {
  EXPECT_EQ(ChartCaption(0, "12"), "1-я функция(черная) хуже идеальной на 12 пунктов");
  EXPECT_EQ(ChartCaption(1, "0"), "2-я функция(красная) хуже идеальной на 0 пунктов");
  EXPECT_EQ(ChartCaption(2, "7"), "3-я функция(зеленая) хуже идеальной на 7 пунктов");
}

}  // namespace
