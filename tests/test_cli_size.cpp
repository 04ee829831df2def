// hashlab-cli quality --size M, run as a child process: the 8-bit sums of
// Hash1..Hash3 reduced modulo another table size, and the perfect 8-bit
// staircase and its band for that size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "hash/HashSteps.h"
#include "quality/KeySets.h"
#include "quality/Quality.h"
#include "tests/CliRun.h"
#include "text/Cp1251.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// The counts the calculator's own sums give, key by key: random keys fresh
// for each function (as the tool draws them), or the same ordered keys.
std::vector<std::vector<std::int64_t>> ReferenceCounts(bool random, int count, std::uint32_t seed, int m) {
  // One row per hash function (Hash1..Hash3) and one zeroed counter per slot of the m-slot table.
  // This is the reference that the tool's JSON counts must equal, slot for slot.
  std::vector<std::vector<std::int64_t>> counts(3, std::vector<std::int64_t>(static_cast<std::size_t>(m)));
  // The generator is seeded once and never reset between functions, so each function hashes fresh
  // keys from one stream. With count 710, Hash2 hashes draws 711 to 1420.
  TRandom rng(seed);
  for (std::size_t f = 0; f < 3; ++f)
    for (int k = 1; k <= count; ++k) {
      // Sequential keys ignore rng and depend only on k and a width taken from count, so all three
      // functions see the same 1..count keys.
      const std::string key = random ? std::string(RandomKey(rng).View())
                                     : SequentialKey(k, SequentialWidth(count), false);
      // Indexing Sum by f picks that function's own sum. The unsigned remainder is always below m,
      // so it stays inside the row.
      ++counts[f][HashSteps(key).Sum[f] % static_cast<unsigned>(m)];
    }
  return counts;
}

TEST_F(CliTest, QualityAtAnotherSizeCountsTheSumsModuloIt) {
  struct TCase {
    std::vector<std::string> keys;
    bool random;
    int count;
    int m;
  };
  const std::vector<TCase> cases = {
      {{"--count", "710"}, true, 710, 64},
      {{"--count", "300"}, true, 300, 1021},
      {{"--keys", "seq", "--count", "500"}, false, 500, 256},
      {{"--keys", "seq", "--count", "500"}, false, 500, 2},
  };
  for (const TCase& c : cases) {
    // Seed 9 here must match the 9 passed to ReferenceCounts below, or the random cases compare
    // different keys.
    std::vector<std::string> args{"quality", "--seed", "9", "--size", std::to_string(c.m), "--json"};
    args.insert(args.end(), c.keys.begin(), c.keys.end());
    const TRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << c.m << run.err;
    // Output that is not JSON makes parse throw, which fails the test.
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["table_size"], c.m);
    EXPECT_EQ(doc["keys"], c.count);
    const auto want = ReferenceCounts(c.random, c.count, 9, c.m);
    for (std::size_t f = 0; f < 3; ++f)
      EXPECT_EQ(doc["functions"][f]["counts"].get<std::vector<std::int64_t>>(), want[f]) << c.m << " Hash" << f + 1;
  }
}

// A keys file: every line a key, the same keys under each function.
TEST_F(CliTest, QualityAtAnotherSizeCountsAKeysFile) {
  // Keys include an empty key, Cyrillic text and a space. Each becomes one line of the file, and
  // the empty one becomes a bare newline.
  const std::vector<std::string> keys{"дом", "кот", "abc", "cba", "a", "", "длинный ключ"};
  std::string text;
  for (const std::string& k : keys) text += k + "\n";
  WriteFile(Path("k.txt"), text);
  const TRun run = Cli({"quality", "--keys-file", Path("k.txt"), "--size", "8", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json doc = json::parse(run.out);
  for (std::size_t f = 0; f < 3; ++f) {
    std::vector<std::int64_t> want(8);
    // The reference hashes each key after converting it to Windows-1251. The tool is therefore
    // expected to hash the converted bytes, not the UTF-8 bytes of the file.
    for (const std::string& k : keys) ++want[HashSteps(Utf8ToCp1251(k)).Sum[f] % 8];
    EXPECT_EQ(doc["functions"][f]["counts"].get<std::vector<std::int64_t>>(), want) << f;
  }
}

// The staircase: how many of the 256 sums leave each slot, keys / 256 a sum.
TEST_F(CliTest, TheEightBitStaircaseAndItsBandFollowTheSize) {
  struct TCase {
    int m;
    int without;  // slots no sum reaches
    int most, fewest;
    std::string said;
  };
  // 2560 keys spread over 256 sums give 10 keys a sum. For m = 64, 256 / 64 = 4 sums reach each
  // slot. For m = 101, 256 = 2·101 + 54, so 54 slots get 3 and 47 get 2. For m = 1021, 256 slots
  // get one sum and 1021 − 256 = 765 get none.
  const std::vector<TCase> cases = {
      {64, 0, 4, 4, "степень двойки: сумма mod 64 - это её младшие 6 бит"},
      {71, 0, 4, 3, ""},
      {256, 0, 1, 1, "каждая из 256 сумм - своя ячейка"},
      {1021, 765, 1, 0, "765 ячеек не получают ни одной суммы"},
      {101, 0, 3, 2, "простое"},
  };
  for (const TCase& c : cases) {
    // For the 71 row, none of its fields are checked in this loop. Size 71 is tested after the
    // loop by output equality instead.
    if (c.m == 71) continue;  // 71 is the command as it was; below
    const TRun run = Cli({"quality", "--seed", "3", "--size", std::to_string(c.m), "--count", "2560", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["slots_without_sum"], c.without) << c.m;
    const auto sums = doc["sums_8bit"].get<std::vector<int>>();
    ASSERT_EQ(sums.size(), static_cast<std::size_t>(c.m));
    // Each of the 256 sums lands in exactly one slot, so the staircase always totals 256.
    EXPECT_EQ(std::accumulate(sums.begin(), sums.end(), 0), 256);
    EXPECT_EQ(*std::max_element(sums.begin(), sums.end()), c.most) << c.m;
    EXPECT_EQ(*std::min_element(sums.begin(), sums.end()), c.fewest) << c.m;
    for (std::size_t s = 0; s < sums.size(); ++s) {
      // Expected count is 10 keys per sum reaching the slot. At m = 64 that is 40 in every slot.
      EXPECT_DOUBLE_EQ(doc["expected_counts_8bit"][s].get<double>(), 10.0 * sums[s]) << c.m << " " << s;
      // The band holds the staircase, and nothing where no sum goes.
      EXPECT_LE(doc["band_8bit_low"][s].get<int>(), 10 * sums[s]);
      EXPECT_GE(doc["band_8bit_high"][s].get<int>(), 10 * sums[s]);
      // A slot that no sum reaches can receive no key, so its band is closed at 0.
      if (sums[s] == 0) {
        EXPECT_EQ(doc["band_8bit_high"][s], 0);
      }
    }
    EXPECT_NE(doc["lesson"].get<std::string>().find(c.said), std::string::npos) << doc["lesson"];
  }
  // 71 is the size the command always had.
  const TRun plain = Cli({"quality", "--seed", "3"});
  const TRun sized = Cli({"quality", "--seed", "3", "--size", "71"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(sized.status, 0);
  EXPECT_EQ(sized.out, plain.out);
}

TEST_F(CliTest, QualityAtAnotherSizeCsvHasARowASlot) {
  const TRun run = Cli({"quality", "--seed", "4", "--size", "64", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("# table_size: 64\n"), std::string::npos);
  const std::size_t header = run.out.find("slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,band_8bit_high,sums_8bit\n");
  ASSERT_NE(header, std::string::npos);
  const std::string rows = run.out.substr(header);
  // Counting from the header: one header line plus one row for each slot 0..63 gives 65 newlines.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 65);
  EXPECT_NE(rows.find("\n63,"), std::string::npos);
}

TEST_F(CliTest, QualitySizeRefusesWhatItCannotDo) {
  // Each case pairs arguments with a substring of stderr. A refusal exits with status 2 and prints
  // nothing on stdout.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--size", "1"}, "Размер таблицы должен быть от 2 до 4099, а задан 1"},
      {{"--size", "4100"}, "а задан 4100"},
      {{"--size", "много"}, "--size"},
      {{"--size", "64", "--size", "65"}, "задан дважды"},
      {{"--size", "64", "--png", Path("q.png")}, "График рисуется для таблицы из 71 ячейки"},
      {{"--size", "800x600"}, "нужен --png или --svg"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> all{"quality"};
    all.insert(all.end(), args.begin(), args.end());
    const TRun run = Cli(all);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The --png case is refused before anything is drawn, so no file may be left behind.
  EXPECT_FALSE(fs::exists(Path("q.png")));
}

}  // namespace
