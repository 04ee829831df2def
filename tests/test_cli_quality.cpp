// hashlab-cli quality with its key sets, reference lines and CSV, run as a
// child process; and the memory a large keys file costs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "quality/Chart.h"
#include "quality/Judge.h"
#include "quality/Quality.h"
#include "tests/CliProcess.h"
#include "tests/TempDir.h"
#include "text/Cp1251.h"

namespace cli_quality_test {

using json = nlohmann::json;

// The tests below rely on this dictionary holding exactly the seven words of FixtureWords.
const std::string kDic = std::string(HASHLAB_TEST_FIXTURES) + "/hunspell/ru_test.dic";

// Each test runs the tool as a child process inside its own temporary directory, and Path names
// files in that directory.
class QualityKeys : public ::testing::Test {
 protected:
  TCliRun Run(const std::vector<std::string>& args) {
    return RunCli(HASHLAB_CLI, args, dir_.Path());
  }
  // Takes the arguments by value so it can add "quality" in front and "--json" at the end. After a
  // failed run it returns null JSON instead of parsing, so the later checks fail rather than
  // throw.
  json Json(std::vector<std::string> args) {
    args.insert(args.begin(), "quality");
    args.push_back("--json");
    const TCliRun r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? json::parse(r.out) : json();
  }
  std::string Path(const std::string& name) const { return dir_ / name; }

  TTempDir dir_;
};

// The copy is capped at 71 entries, so an array of the wrong size cannot write past c. A short one
// leaves the remaining slots at zero.
TBucketCounts CountsOf(const json& fn) {
  TBucketCounts c{};
  const auto v = fn["counts"].get<std::vector<int>>();
  EXPECT_EQ(v.size(), 71u);
  std::copy_n(v.begin(), std::min<std::size_t>(v.size(), 71), c.begin());
  return c;
}

// The reference counts: each key is hashed directly, and the slot the hash returns is used as the
// index.
TBucketCounts CountKeys(THashFunc f, const std::vector<std::string>& keys) {
  TBucketCounts c{};
  for (const std::string& k : keys) ++c[f(Str255::From(k))];
  return c;
}

// Every function's entry against counts worked out here, and the staircase.
void ExpectJudged(const json& doc, const std::vector<TBucketCounts>& want, std::int64_t keys) {
  // Every document is expected to hold three functions.
  ASSERT_EQ(doc["functions"].size(), 3u);
  EXPECT_EQ(doc["keys"], keys);
  const auto stair = doc["expected_counts_8bit"].get<std::vector<double>>();
  ASSERT_EQ(stair.size(), 71u);
  // 256 = 3 * 71 + 43, so slots 0 to 42 each take 4 of the 256 byte values and slots 43 to 70 take
  // 3. For 710 keys that is 11.09375 and 8.3203125. Dividing by 256 is exact in binary, so exact
  // comparison holds.
  for (std::size_t b = 0; b < 71; ++b) EXPECT_EQ(stair[b], keys * (b < 43 ? 4.0 : 3.0) / 256) << b;
  for (std::size_t f = 0; f < 3; ++f) {
    const json& fn = doc["functions"][f];
    EXPECT_EQ(fn["name"], ChartSeries[f].Name);
    EXPECT_EQ(CountsOf(fn), want[f]) << f;
    // The chi-square is recomputed against that staircase. The tolerance is relative, but never
    // tighter than 1e-9.
    double chi2 = 0;
    for (std::size_t b = 0; b < 71; ++b)
      chi2 += (want[f][b] - stair[b]) * (want[f][b] - stair[b]) / stair[b];
    EXPECT_NEAR(fn["chi2_8bit"].get<double>(), chi2, 1e-9 * std::max(1.0, chi2));
    // The p-value is taken from the tool's own chi2_8bit, so this checks only the step from
    // statistic to p-value.
    EXPECT_DOUBLE_EQ(fn["p_value_8bit"].get<double>(), ChiSquarePValue(fn["chi2_8bit"]));
    EXPECT_DOUBLE_EQ(fn["expected_8bit_deviation"].get<double>(), ExpectedEightBitDeviation(keys));
    EXPECT_DOUBLE_EQ(fn["expected_random_deviation"].get<double>(), ExpectedRandomDeviation(keys));
  }
}

TEST_F(QualityKeys, NumberedKeysAreTheSameForEveryFunction) {
  for (const bool cyrillic : {false, true}) {
    std::vector<std::string> keys;
    for (int n = 1; n <= 710; ++n) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%03d", n);
      // The prefix is converted to Windows-1251, so the Cyrillic keys are hashed as the tool
      // hashes them; %03d gives key001 to key710.
      keys.push_back(Utf8ToCp1251(cyrillic ? "ключ" : "key") + digits);
    }
    const json doc = Json({"--keys", cyrillic ? "seq-ru" : "seq"});
    EXPECT_EQ(doc["key_set"], cyrillic ? "seq-ru" : "seq");
    // 710 keys over 71 slots gives 10 a slot.
    EXPECT_EQ(doc["ideal"], 10);
    ExpectJudged(doc,
                 {CountKeys(&THTable::Hash1, keys), CountKeys(&THTable::Hash2, keys),
                  CountKeys(&THTable::Hash3, keys)},
                 710);
    EXPECT_NEAR(doc["functions"][0]["expected_8bit_deviation"].get<double>(), 192.88, 0.005);
  }
  // 1000 keys take a fourth digit.
  const json wide = Json({"--keys", "seq", "--count", "1000"});
  std::vector<std::string> keys;
  for (int n = 1; n <= 1000; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "key%04d", n);
    keys.emplace_back(key);
  }
  EXPECT_EQ(CountsOf(wide["functions"][1]), CountKeys(&THTable::Hash2, keys));
}

TEST_F(QualityKeys, RandomSetsDrawFreshKeysForEachFunction) {
  // The default, said or not, is the program's evaluation, old fields intact.
  const TCliRun plain = Run({"quality", "--seed", "42"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // All three spellings must print byte-identical output, so random with 710 keys is the default.
  EXPECT_EQ(Run({"quality", "--seed", "42", "--keys", "random"}).out, plain.out);
  EXPECT_EQ(Run({"quality", "--seed", "42", "--keys", "random", "--count", "710"}).out, plain.out);
  const json doc = Json({"--seed", "42"});
  EXPECT_EQ(doc["key_set"], "random");
  // The tool's random set must match what EvaluateAll draws at 10 keys a slot from a generator
  // seeded the same way.
  TRandom rng(42);
  const auto program = EvaluateAll(10, rng);
  ExpectJudged(doc, {program[0], program[1], program[2]}, 710);

  const json ru = Json({"--seed", "7", "--keys", "random-ru", "--count", "500"});
  // One generator serves all three functions in series order, so each function is counted on keys
  // of its own.
  TRandom cyr(7);
  std::vector<TBucketCounts> want;
  for (std::size_t f = 0; f < 3; ++f)
    want.push_back(CountRandomCyrillicKeys(ChartSeries[f].Func, 500, cyr));
  ExpectJudged(ru, want, 500);
  // 500 keys over 71 slots is not a whole number, so the ideal is compared as a double.
  EXPECT_DOUBLE_EQ(ru["ideal"].get<double>(), 500.0 / 71);
}

// The seven words of the fixture, in Windows-1251.
std::vector<std::string> FixtureWords() {
  std::vector<std::string> words;
  // Converted to Windows-1251, the encoding the hashes are computed on.
  for (const char* w : {"ёж", "кот", "дом", "мир", "Москва", "лес", "Ёлка"})
    words.push_back(Utf8ToCp1251(w));
  return words;
}

TEST_F(QualityKeys, RussianWordsComeFromTheDictionaryOneSampleForAll) {
  const std::vector<std::string> words = FixtureWords();
  // --count 0 takes every word of the dictionary.
  const json all = Json({"--keys", "ru", "--dict", kDic, "--count", "0"});
  EXPECT_EQ(all["key_set"], "ru");
  ExpectJudged(all,
               {CountKeys(&THTable::Hash1, words), CountKeys(&THTable::Hash2, words),
                CountKeys(&THTable::Hash3, words)},
               7);

  const json sample = Json({"--keys", "ru", "--dict", kDic, "--count", "4", "--seed", "3"});
  // The same seed gives the same sample, down to the whole document.
  EXPECT_EQ(Json({"--keys", "ru", "--dict", kDic, "--count", "4", "--seed", "3"}), sample);
  // Some four of the seven words give all three functions' counts at once.
  bool found = false;
  // Tries each of the C(7,4) = 35 four-word subsets. Counts do not depend on order, so matching
  // one subset for all three functions shows that a single sample served them all.
  for (int mask = 0; mask < 128 && !found; ++mask) {
    if (__builtin_popcount(mask) != 4) continue;
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < 7; ++i)
      if (mask >> i & 1) chosen.push_back(words[i]);
    // Reset for each mask, then narrowed by every function's comparison in turn.
    found = true;
    for (std::size_t f = 0; f < 3; ++f)
      found = found && CountsOf(sample["functions"][f]) == CountKeys(ChartSeries[f].Func, chosen);
  }
  EXPECT_TRUE(found) << sample.dump();
  // A sample as large as the dictionary is all of it.
  EXPECT_EQ(Json({"--keys", "ru", "--dict", kDic, "--count", "100"})["functions"],
            all["functions"]);
}

TEST_F(QualityKeys, EnglishWordsAreTheLinesOfAWordList) {
  // The empty line is skipped and the CR of the CRLF ending is dropped, leaving the four words
  // listed below.
  WriteBytes(Path("words"), "apple\n\nBanana\r\nab\nba\n");
  const std::vector<std::string> words{"apple", "Banana", "ab", "ba"};
  const json doc = Json({"--keys", "en", "--dict", Path("words"), "--count", "0"});
  ExpectJudged(doc,
               {CountKeys(&THTable::Hash1, words), CountKeys(&THTable::Hash2, words),
                CountKeys(&THTable::Hash3, words)},
               4);
}

TEST_F(QualityKeys, AMissingDictionaryOfTheUsersOwnIsNamedAlone) {
  // The .dic file exists but its .aff file does not, so the message must name lone.aff.
  WriteBytes(Path("lone.dic"), "1\nслово\n");
  struct TCase {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<TCase> cases{
      // No package brings back a file of the user's own.
      {{"--keys", "ru", "--dict", Path("no.dic")}, "Нет словаря русских слов " + Path("no.dic") + "\n"},
      {{"--keys", "ru", "--dict", Path("lone.dic"), "--json"},
       "Нет файла правил словаря русских слов " + Path("lone.aff") + "\n"},
      {{"--keys", "en", "--dict", Path("no-words"), "--csv"},
       "Нет списка английских слов " + Path("no-words") + "\n"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args{"quality"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TCliRun r = Run(args);
    // c.args[3] is the dictionary path in every case.
    EXPECT_EQ(r.status, 3) << c.args[3];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(QualityKeys, CsvHoldsTheCountsAndTheReferenceColumns) {
  const TCliRun r = Run({"quality", "--keys", "seq", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = Json({"--keys", "seq"});
  std::vector<std::string> all, lines;
  // Splits on '\n'. A last line without a newline is not collected.
  for (std::size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1)
    all.push_back(r.out.substr(at, nl - at));
  // What the keys were and how each function scored, as comment lines first.
  ASSERT_GE(all.size(), 8u);
  EXPECT_EQ(all[0], "# key_set: seq");
  EXPECT_EQ(all[1], "# keys: 710");  // no seed: it decides nothing for these keys
  EXPECT_EQ(all[2].rfind("# band_8bit_coverage: 0.967", 0), 0u) << all[2];
  EXPECT_EQ(all[3].rfind("# band_8bit_slots_outside: 2.2", 0), 0u) << all[3];
  EXPECT_EQ(all[4], "# scores: function,deviation,expected_random_deviation,expected_8bit_deviation,"
                    "chi2,p_value,chi2_8bit,p_value_8bit,outside_band_8bit");
  // The score rows for Hash1, Hash2 and Hash3 follow the header row at indices 5 to 7, with nine
  // cells each.
  for (std::size_t f = 0; f < 3; ++f) {
    const json& fn = doc["functions"][f];
    const std::string row = all[5 + f];
    ASSERT_EQ(row.rfind("# scores: Hash" + std::to_string(f + 1) + ",", 0), 0u) << row;
    std::vector<std::string> cells(1);
    // A plain comma split, because no cell in these rows is quoted.
    for (const char c : row.substr(std::string("# scores: ").size())) {
      if (c == ',') cells.emplace_back();
      else cells.back() += c;
    }
    ASSERT_EQ(cells.size(), 9u) << row;
    // Exact equality after stod requires the CSV to print enough digits to give back the JSON's
    // double.
    EXPECT_EQ(std::stod(cells[1]), fn["deviation"].get<double>()) << row;
    EXPECT_EQ(std::stod(cells[4]), fn["chi2"].get<double>()) << row;
    EXPECT_EQ(std::stod(cells[5]), fn["p_value"].get<double>()) << row;  // 10 a slot: shown
    EXPECT_EQ(std::stod(cells[7]), fn["p_value_8bit"].get<double>()) << row;
    EXPECT_EQ(std::stoi(cells[8]), fn["outside_band_8bit"].get<int>()) << row;
  }
  for (const std::string& l : all)
    if (l.rfind("#", 0) != 0) lines.push_back(l);
  // Eight comment lines, then a header and one row for each of the 71 slots.
  ASSERT_EQ(all.size(), 8u + 72u);
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(lines[0], "slot,Hash1,Hash2,Hash3,expected,expected_8bit,band_8bit_low,band_8bit_high");
  const TCountBand band = CountBand(EightBitShares(), 710);
  for (std::size_t b = 0; b < 71; ++b) {
    const auto count = [&](std::size_t f) {
      return std::to_string(CountsOf(doc["functions"][f])[b]);
    };
    // The expected column is 10 = 710 / 71 for every slot. The 8-bit column follows the staircase
    // computed in ExpectJudged.
    EXPECT_EQ(lines[b + 1], std::to_string(b) + "," + count(0) + "," + count(1) + "," + count(2) +
                                (b < 43 ? ",10,11.09375," : ",10,8.3203125,") +
                                std::to_string(band.Low[b]) + "," + std::to_string(band.High[b]));
  }
}

TEST_F(QualityKeys, ASampleOfAKeysFileIsSeededAndSized) {
  std::string text;
  // 3000 distinct lines, "строка0" to "строка2999".
  for (int i = 0; i < 3000; ++i) text += "строка" + std::to_string(i) + "\n";
  WriteBytes(Path("keys.txt"), text);
  const json a = Json({"--keys-file", Path("keys.txt"), "--count", "200", "--seed", "1"});
  EXPECT_EQ(a["keys"], 200);
  EXPECT_EQ(a["key_set"], "file");
  EXPECT_EQ(Json({"--keys-file", Path("keys.txt"), "--count", "200", "--seed", "1"}), a);
  // A different seed must draw a different sample of 200.
  EXPECT_NE(Json({"--keys-file", Path("keys.txt"), "--count", "200", "--seed", "2"})["functions"],
            a["functions"]);
  // With --count missing or set to 0, every line of the file is used.
  EXPECT_EQ(Json({"--keys-file", Path("keys.txt")})["keys"], 3000);
  EXPECT_EQ(Json({"--keys-file", Path("keys.txt"), "--count", "0"})["keys"], 3000);
}

TEST_F(QualityKeys, OptionsThatDoNotGoTogetherAreBadUsage) {
  WriteBytes(Path("keys.txt"), "a\n");
  // Each case must give status 2, a message, and empty stdout. Here --count 0 is refused on its
  // own and with seq or random-ru, while with a dictionary or a keys file it means every key. The
  // value of --keys is matched case-sensitively.
  const std::vector<std::vector<std::string>> cases{
      {"--keys", "nonesuch"},
      {"--keys", ""},
      {"--keys", "RU"},
      {"--keys", "seq", "--keys-file", Path("keys.txt")},
      {"--count", "5", "--keys-per-bucket", "2"},
      {"--count", "-1"},
      {"--count", ""},
      {"--count", "1000001"},
      {"--count", "99999999999999999999"},
      {"--count", "0"},
      {"--keys", "seq", "--count", "0"},
      {"--keys", "random-ru", "--count", "0"},
      {"--dict", kDic},
      {"--keys", "seq", "--dict", kDic},
      {"--keys", "ru", "--dict", ""},
      {"--keys-file", Path("keys.txt"), "--dict", kDic},
      {"--keys", "seq", "--json", "--csv"},
  };
  for (std::vector<std::string> args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    args.insert(args.begin(), "quality");
    const TCliRun r = Run(args);
    EXPECT_EQ(r.status, 2) << line << "\n" << r.err;
    EXPECT_NE(r.err, "") << line;
    EXPECT_EQ(r.out, "") << line;
  }
  // The typed text is quoted back.
  EXPECT_NE(Run({"quality", "--keys", "nonesuch"}).err.find("\"nonesuch\""), std::string::npos);
  EXPECT_NE(Run({"quality", "--count", "1000001"}).err.find("\"1000001\""), std::string::npos);
}

// A keys file is read, converted and counted as it goes: however large the
// file, the tool holds a few pieces of it and no key list.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
// True only in AddressSanitizer builds, which leave out the memory check below.
constexpr bool kSanitized = false;
#endif

// The one-line file sets the baseline peak. Each larger run may exceed it by at most kSlackKiB.
TEST_F(QualityKeys, AKeysFilesSizeDoesNotDecideTheMemory) {
  const auto write = [&](const std::string& name, const std::string& piece, int times) {
    std::ofstream out(Path(name), std::ios::binary);
    for (int i = 0; i < times; ++i)
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    ASSERT_TRUE(out.flush());
  };
  write("tiny.txt", "a\n", 1);
  // 16 << 20 = 16777216 empty lines, and the first case expects that many keys, so here an empty
  // line counts as a key.
  write("empty.txt", std::string(1 << 20, '\n'), 16);  // 16 MiB of empty lines
  std::string mixed;
  // Every 97th line is a 3000-byte key and the rest are short Cyrillic keys. This repeats until
  // the piece reaches 1 MiB, and the piece is written 8 times.
  for (int i = 0; mixed.size() < (1 << 20); ++i)
    mixed += (i % 97 == 0 ? std::string(3000, 'x') : "ключ" + std::to_string(i)) + "\n";
  write("mixed.txt", mixed, 8);

  const TCliRun base = Run({"quality", "--keys-file", Path("tiny.txt"), "--json"});
  ASSERT_EQ(base.status, 0) << base.err;
  // 8 MiB is half the empty-line file, so a tool that held that file's contents would exceed it.
  const long kSlackKiB = 8 * 1024;
  struct TCase {
    std::vector<std::string> args;
    std::int64_t keys;
  };
  const std::vector<TCase> cases{
      {{"--keys-file", Path("empty.txt")}, 16 << 20},
      {{"--keys-file", Path("mixed.txt")}, 8 * std::count(mixed.begin(), mixed.end(), '\n')},
      {{"--keys-file", Path("mixed.txt"), "--count", "710", "--seed", "1"}, 710},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args{"quality"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--json");
    const TCliRun r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["keys"], c.keys) << c.args[1];
    // A sanitizer's shadow memory and its quarantine of freed blocks swell
    // with the work done, not with what is held: its figures say nothing.
    if (!kSanitized) {
      // peakKiB is the peak memory recorded for each child run, measured against the baseline
      // taken from tiny.txt.
      EXPECT_LT(r.peakKiB - base.peakKiB, kSlackKiB)
          << c.args[1] << ": " << r.peakKiB << " KiB against " << base.peakKiB << " KiB";
    }
  }
}

}  // namespace cli_quality_test
