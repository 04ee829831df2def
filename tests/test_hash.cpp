// Str255, the three hash functions and the probe step.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <ostream>
#include <string>

#include "hash/UHash.h"
#include "tests/RecordingView.h"

namespace {

TEST(Str255, AssignKeepsTheBytesAfterTheLength) {
  Str255 s = Str255::From("abcdef");
  s.Assign("xy");
  EXPECT_EQ(s.Length, 2);
  EXPECT_EQ(s.View(), "xy");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Chars), 7), std::string("xycdef\0", 7));
  for (int i = 6; i < 255; ++i) EXPECT_EQ(s.Chars[i], 0) << i;
}

TEST(Str255, AssignCutsTo255Bytes) {
  std::string text(300, 'x');
  for (int i = 0; i < 300; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(i);
  const Str255 s = Str255::From(text);
  EXPECT_EQ(s.Length, 255);
  EXPECT_EQ(s.View(), std::string_view(text).substr(0, 255));
}

TEST(Str255, AssignFromItsOwnCharacters) {
  Str255 s = Str255::From("abcdef");
  s.Assign(s.View());
  EXPECT_EQ(s.View(), "abcdef");
  s.Assign(s.View().substr(1));  // overlapping source and target
  EXPECT_EQ(s.View(), "bcdef");
  EXPECT_EQ(s.Chars[5], 'f');  // the old last byte stays behind the length
}

struct THashCase {
  const char* name;
  std::string key;
  int hash1, hash2, hash3;
};

// Failure messages name the case.
void PrintTo(const THashCase& c, std::ostream* os) { *os << c.name; }

// The worked values of the ASCII keys, and keys above 127 worked by hand:
//   FF 80:  H1 = 255 + 2*128 = 511 = 255 (mod 256), 255 mod 71 = 42;
//           H2 = 383 = 127, 127 mod 71 = 56;
//           mx*mn = 255*128 = 128 (mod 256); 1*255*128 = 128, 2*128*128 = 0;
//           s = 128, 128 mod 71 = 57.
//   A8 E6 ("Ёж"): H1 = 168 + 460 = 628 = 116, 116 mod 71 = 45;
//           H2 = 398 = 142, 142 mod 71 = 0;
//           mx*mn = 230*168 = 38640 = 240; 168*240 = 128, 2*230*240 = 64;
//           s = 192, 192 mod 71 = 50.
//   C0 ("А"): H1 = H2 = 192 mod 71 = 50; H3: 192^3 = 0 (mod 256), so 0.
//   255 x FF: H1 = 255 * (255*256/2) = -1 * 128 = 128 (mod 256), so 57;
//           H2 = 255*255 = 1 (mod 256), so 1; mx*mn = 1, so H3 = H1 = 57.
const THashCase kHashCases[] = {
    {"Empty", "", 0, 0, 0},
    {"a", "a", 26, 26, 33},
    {"abc", "abc", 7, 38, 21},
    {"cba", "cba", 3, 38, 9},
    {"AAAA", "AAAA", 67, 4, 67},
    {"FF80", "\xFF\x80", 42, 56, 57},
    {"CyrillicYoZhe", "\xA8\xE6", 45, 0, 50},
    {"CyrillicA", "\xC0", 50, 50, 0},
    {"All255xFF", std::string(255, '\xFF'), 57, 1, 57},
};

class HashValues : public testing::TestWithParam<THashCase> {};

TEST_P(HashValues, MatchTheWorkedValues) {
  const THashCase& c = GetParam();
  const Str255 key = Str255::From(c.key);
  EXPECT_EQ(THTable::Hash1(key), c.hash1);
  EXPECT_EQ(THTable::Hash2(key), c.hash2);
  EXPECT_EQ(THTable::Hash3(key), c.hash3);
}

INSTANTIATE_TEST_SUITE_P(Keys, HashValues, testing::ValuesIn(kHashCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hash, OnlyTheFirstLengthCharactersCount) {
  Str255 key = Str255::From("abc");
  key.Length = 1;  // "bc" stays behind the length
  EXPECT_EQ(THTable::Hash1(key), 26);
  EXPECT_EQ(THTable::Hash2(key), 26);
  EXPECT_EQ(THTable::Hash3(key), 33);
}

TEST(Hash, EveryByteValueAndLengthStaysInTheTable) {
  for (int length = 0; length <= 255; length += 15)
    for (int byte = 0; byte < 256; ++byte) {
      const Str255 key = Str255::From(std::string(static_cast<std::size_t>(length), static_cast<char>(byte)));
      EXPECT_LT(THTable::Hash1(key), TableSize);
      EXPECT_LT(THTable::Hash2(key), TableSize);
      EXPECT_LT(THTable::Hash3(key), TableSize);
    }
}

class NextProbeTest : public testing::Test {
 protected:
  TRecordingView view;
};

TEST_F(NextProbeTest, FromTheLastSlotWrapsToTheFirst) {
  const THTable table(view, 1, 0);
  std::int32_t i = 0;
  EXPECT_EQ(table.NextProbe(70, i), 0);
  EXPECT_EQ(i, 1);
}

TEST_F(NextProbeTest, LinearStepVisitsEveryOtherSlotOnceThenReturnsHome) {
  const THTable table(view, 1, 0);
  for (int h = 0; h < TableSize; ++h) {
    std::set<int> seen;
    std::int32_t i = 0;
    for (int call = 1; call <= 70; ++call) {
      const int s = table.NextProbe(static_cast<std::uint8_t>(h), i);
      EXPECT_EQ(s, (h + call) % TableSize);
      EXPECT_NE(s, h);
      seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 70u) << "home " << h;
    EXPECT_EQ(table.NextProbe(static_cast<std::uint8_t>(h), i), h);
    EXPECT_EQ(i, 71);
  }
}

// Negative or huge coefficients must still give a slot of the table (the
// plain 32-bit formula goes negative or overflows: an index outside it).
TEST_F(NextProbeTest, AnyCoefficientsGiveTheExactSlot) {
  const std::int32_t coefficients[][2] = {
      {1, 0}, {0, 1}, {3, 5}, {-1, 0}, {0, -1}, {-7, 2},
      {INT32_MAX, 0}, {0, INT32_MAX}, {INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MIN, INT32_MAX},
  };
  for (const auto& c : coefficients) {
    const THTable table(view, c[0], c[1]);
    for (const int h : {0, 35, 70}) {
      std::int32_t i = 0;
      for (std::int64_t n = 1; n <= 200; ++n) {
        const int s = table.NextProbe(static_cast<std::uint8_t>(h), i);
        // At most 2^31 * 200^2, well inside 64 bits.
        std::int64_t want = (h + c[0] * n + c[1] * n * n) % TableSize;
        if (want < 0) want += TableSize;
        ASSERT_EQ(s, want) << "C1 " << c[0] << " C2 " << c[1] << " h " << h << " i " << n;
      }
    }
  }
}

TEST_F(NextProbeTest, ACounterAtItsLimitWrapsWithoutOverflow) {
  const THTable table(view, INT32_MAX, INT32_MAX);
  std::int32_t i = INT32_MAX - 1;
  EXPECT_LT(table.NextProbe(70, i), TableSize);
  EXPECT_EQ(i, INT32_MAX);
  const int s = table.NextProbe(70, i);
  EXPECT_GE(s, 0);
  EXPECT_LT(s, TableSize);
  EXPECT_EQ(i, INT32_MIN);
}

}  // namespace
