// The three hash functions worked one byte at a time, as the calculator
// shows them, against the functions themselves.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hash/HashSteps.h"
#include "hash/UHash.h"

namespace {

// One key with the three results expected for it.
struct TWorkedKey {
  const char* Key;
  int H1, H2, H3;
};

// The list is built once and kept in a function-local static.
const std::vector<TWorkedKey>& WorkedKeys() {
  static const std::vector<TWorkedKey> keys{
      {"", 0, 0, 0}, {"a", 26, 26, 33}, {"abc", 7, 38, 21}, {"cba", 3, 38, 9}, {"AAAA", 67, 4, 67},
  };
  return keys;
}

TEST(HashSteps, WorkedKeys) {
  for (const TWorkedKey& w : WorkedKeys()) {
    // Result holds the three final values after the mod 71; they are compared as bytes.
    const THashSteps st = HashSteps(w.Key);
    EXPECT_EQ(st.Result, (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(w.H1),
                                                      static_cast<std::uint8_t>(w.H2),
                                                      static_cast<std::uint8_t>(w.H3)}))
        << w.Key;
  }
}

TEST(HashSteps, EveryRunningSumOfAbcWorkedByHand) {
  // Hash1: 97; +2·98 = 293 → 37; +3·99 = 297 → 41, 78; 78 mod 71 = 7.
  // Hash2: 97, 195, 294 → 38.
  // Hash3: mx·mn = 99·97 = 9603 → 131; terms 97·131 → 163, 196·131 → 76,
  //        41·131 → 251; sums 163, 239, 234; 234 mod 71 = 21.
  const THashSteps st = HashSteps("abc");
  using TRow = std::array<std::uint8_t, 3>;
  // Each row holds the 8-bit running sums of Hash1, Hash2 and Hash3 after one more byte, before
  // any mod 71; the comment above traces each one.
  EXPECT_EQ(st.Sums, (std::vector<TRow>{{97, 97, 163}, {37, 195, 239}, {78, 38, 234}}));
  EXPECT_EQ(st.Max, 99);
  EXPECT_EQ(st.Min, 97);
  // Sum is the last row, the value the mod 71 is taken of.
  EXPECT_EQ(st.Sum, (TRow{78, 38, 234}));
}

TEST(HashSteps, AgreeWithTheCoreOnAnyBytes) {
  // A fixed seed makes the 300 random keys the same on every run.
  std::mt19937 rng(71);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
  // Edge keys: exactly 255 bytes, one byte over, a lone zero byte and a 300-byte key that must be
  // cut.
  std::vector<std::string> keys{std::string(255, '\xFF'), std::string(256, '\xFF'), std::string(1, '\0'),
                                std::string(300, 'a')};
  for (int n = 0; n < 300; ++n) {
    std::string k(static_cast<std::size_t>(length(rng)), '\0');
    for (char& c : k) c = static_cast<char>(byte(rng));
    keys.push_back(k);
  }
  for (const std::string& k : keys) {
    const THashSteps st = HashSteps(k);
    const Str255 s = Str255::From(k);
    // Used is the length kept after the cut to 255, the same as Str255 keeps.
    ASSERT_EQ(st.Used, s.Length);
    ASSERT_EQ(st.Sums.size(), static_cast<std::size_t>(s.Length));
    // An empty key has no rows, and back() on an empty vector is undefined, hence the guard.
    if (!st.Sums.empty()) {
      ASSERT_EQ(st.Sums.back(), st.Sum);
    }
    ASSERT_EQ(st.Result[0], THTable::Hash1(s)) << k.size();
    ASSERT_EQ(st.Result[1], THTable::Hash2(s)) << k.size();
    ASSERT_EQ(st.Result[2], THTable::Hash3(s)) << k.size();
    // Cut is true exactly when the input had more than 255 bytes.
    ASSERT_EQ(st.Cut(), k.size() > 255);
  }
}

}  // namespace
