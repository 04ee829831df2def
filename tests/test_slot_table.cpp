// The slot table as a value: it does what THTable does, slot for slot and
// probe for probe, and each copy is a table of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hash/SlotTable.h"
#include "hash/UHash.h"
#include "tests/RecordingView.h"
#include "tests/TempDir.h"

namespace slot_table_test {

struct TCoefficients {
  std::int32_t C1, C2;
};

class SameAsTheViewedTable : public testing::TestWithParam<TCoefficients> {};

// Random operations on both, each result, trace and slot image compared
// after every step; the view then holds exactly what the slots say. Keys
// come from a small alphabet so that homes collide, paths run long and the
// table fills, empties and wraps.
TEST_P(SameAsTheViewedTable, OnEveryOperation) {
  const TCoefficients c = GetParam();
  TRecordingView view;
  THTable viewed(view, c.C1, c.C2);
  TSlotTable value(c.C1, c.C2);
  std::mt19937 rng(20250311);
  const auto randomKey = [&] {
    std::string key(1 + rng() % 2, ' ');
    for (char& ch : key) ch = "abcNF\xDC\x8D"[rng() % 7];
    return key;
  };
  std::vector<std::uint8_t> image(TableFileSize);
  for (int step = 0; step < 4000; ++step) {
    view.Log.clear();
    const std::string text = randomKey();
    const Str255 key = Str255::From(text);
    TProbeTrace tv, tt;
    long rv = 0, rt = 0;
    const unsigned op = rng() % 100;
    if (op < 45) {
      const THRecord r = Rec(text, std::to_string(step));
      rv = viewed.Insert(r, &tv);
      rt = value.Insert(r, &tt);
    } else if (op < 70) {
      rv = viewed.Delete(key, &tv);
      rt = value.Delete(key, &tt);
    } else if (op < 85) {
      THRecord a{}, b{};
      rv = viewed.Find(key, a, &tv);
      rt = value.Find(key, b, &tt);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "step " << step;
    } else if (op < 95) {
      rv = viewed.IndexOf(key, &tv);
      rt = value.IndexOf(key, &tt);
    } else if (op < 98) {
      // Rows outside the table too: neither changes anything for them.
      const int row = static_cast<int>(rng() % (TableSize + 4)) - 2;
      viewed.SetInfo(row, text);
      rt = value.SetInfo(row, text);
      ASSERT_EQ(rt, row >= 0 && row < TableSize);
      rv = rt;
    } else if (op < 99) {
      viewed.Clear();
      value.Clear();
    } else {
      // A loaded image with a state byte that is no state in it.
      for (std::uint8_t& b : image) b = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() : 0);
      for (int s = 0; s < TableSize; ++s) image[static_cast<std::size_t>(s) * sizeof(THSlot) + 512] = rng() % 4;
      viewed.SetImage(image.data());
      value.SetImage(image.data());
    }
    ASSERT_EQ(rv, rt) << "step " << step;
    ASSERT_EQ(tv, tt) << "step " << step;
    ASSERT_EQ(viewed.Image(), value.Image()) << "step " << step;
  }
  ASSERT_EQ(viewed.C1, value.C1);
  ASSERT_EQ(viewed.C2, value.C2);
  // What the grid shows is the slots, where a state byte is a state.
  for (int row = 0; row < TableSize; ++row) {
    const THSlot& s = value.Slots[static_cast<std::size_t>(row)];
    EXPECT_EQ(view.Cells[row][0], s.Key.View()) << row;
    EXPECT_EQ(view.Cells[row][1], s.Info.View()) << row;
    if (const char* word = StateText(s.State)) {
      EXPECT_EQ(view.Cells[row][2], word) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, SameAsTheViewedTable,
                         testing::Values(TCoefficients{1, 0}, TCoefficients{3, 2}, TCoefficients{0, 5}),
                         [](const auto& info) {
                           return "C1_" + std::to_string(info.param.C1) + "_C2_" + std::to_string(info.param.C2);
                         });

TEST(SlotTable, StartsZeroFilledWithTheGivenStepOrTheLinearOne) {
  const TSlotTable linear;
  const TSlotTable other(4, 9);
  const std::array<std::uint8_t, TableFileSize> zeros{};
  EXPECT_EQ(linear.Image(), zeros);
  EXPECT_EQ(other.Image(), zeros);
  EXPECT_EQ(linear.C1, LinearC1);
  EXPECT_EQ(linear.C2, LinearC2);
  EXPECT_EQ(other.C1, 4);
  EXPECT_EQ(other.C2, 9);
}

TEST(SlotTable, ACopyIsATableOfItsOwn) {
  TSlotTable a;
  ASSERT_TRUE(a.Insert(Rec("abc", "first")));
  TSlotTable b = a;
  ASSERT_TRUE(b.Insert(Rec("N", "second")));  // same home: goes to 8
  ASSERT_TRUE(b.Delete(Str255::From("abc")));
  b.C1 = 2;
  EXPECT_EQ(a.IndexOf(Str255::From("abc")), 7);
  EXPECT_EQ(a.IndexOf(Str255::From("N")), -1);
  EXPECT_EQ(a.Slots[8].State, ssFree);
  EXPECT_EQ(a.C1, LinearC1);

  a.SetInfo(7, "changed");
  EXPECT_EQ(b.Slots[7].Info.View(), "first");
  EXPECT_EQ(b.Slots[7].State, ssDeleted);

  // Assigned, not only constructed.
  b = a;
  EXPECT_EQ(b.Image(), a.Image());
  a.Clear();
  EXPECT_EQ(b.IndexOf(Str255::From("abc")), 7);
}

// A copy of a viewed table as a value takes its slots and its step; what the
// copy then does changes neither the table nor its grid.
TEST(SlotTable, ACopyOfAViewedTableNeitherChangesItNorDraws) {
  TRecordingView view;
  THTable viewed(view, 3, 1);
  ASSERT_TRUE(viewed.Insert(Rec("abc", "x")));
  const auto before = viewed.Image();
  const auto cells = view.Cells;
  view.Log.clear();

  TSlotTable copy = viewed;
  EXPECT_EQ(copy.Image(), before);
  EXPECT_EQ(copy.C1, 3);
  EXPECT_EQ(copy.C2, 1);
  TProbeTrace trace;
  ASSERT_TRUE(copy.Insert(Rec("N", "y"), &trace));
  EXPECT_EQ(trace, (TProbeTrace{7, 11}));  // 7 + 3*1 + 1*1
  ASSERT_TRUE(copy.Delete(Str255::From("abc")));
  copy.Clear();

  EXPECT_EQ(viewed.Image(), before);
  EXPECT_TRUE(view.Log.empty()) << view.Log.size() << " cells written";
  EXPECT_EQ(view.Cells, cells);
}

// One file format: either table reads what the other wrote, and a value's
// failed load keeps its slots as a viewed table's does.
TEST(SlotTable, ReadsAndWritesTheViewedTablesFiles) {
  TTempDir dir;
  TRecordingView view;
  THTable viewed(view, LinearC1, LinearC2);
  ASSERT_TRUE(viewed.Insert(Rec("abc", "from the window")));
  viewed.SaveToFile(dir / "viewed.dat");

  TSlotTable value;
  value.LoadFromFile(dir / "viewed.dat");
  EXPECT_EQ(value.Image(), viewed.Image());

  ASSERT_TRUE(value.Insert(Rec("F", "from the value")));
  value.SaveToFile(dir / "value.dat");
  viewed.LoadFromFile(dir / "value.dat");
  EXPECT_EQ(viewed.Image(), value.Image());
  EXPECT_EQ(view.Cells[70][1], "from the value");

  WriteBytes(dir / "short.dat", std::string(TableFileSize - 1, '\1'));
  const auto kept = value.Image();
  EXPECT_THROW(value.LoadFromFile(dir / "short.dat"), EInOutError);
  EXPECT_EQ(value.Image(), kept);
}

}  // namespace slot_table_test
