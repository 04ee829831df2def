// Key sets and the streaming reader, with stand-in converters: no Qt here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "quality/Chart.h"
#include "quality/KeySets.h"
#include "quality/KeyStream.h"
#include "quality/Yardstick.h"
#include "tests/TempDir.h"

namespace keysets_test {

using Keys = std::vector<std::string>;

// ASCII as it is; any other byte becomes '#', so that a test sees where the
// converter was asked about one.
void Ascii(std::string_view text, std::string& out) {
  // Appends to out without clearing it. A UTF-8 byte order mark of three bytes comes out as "###".
  for (const char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : '#';
}

// When asked is given, each encoding requested is recorded. "nonesuch" yields an empty converter,
// which the dictionary test expects to be refused with EKeySetError.
TConverterFactory AsciiFactory(std::vector<std::string>* asked = nullptr) {
  return [asked](const std::string& encoding) -> TToCp1251 {
    if (asked != nullptr) asked->push_back(encoding);
    return encoding == "nonesuch" ? TToCp1251() : TToCp1251(&Ascii);
  };
}

// The keys of bytes fed in pieces of `piece` bytes.
Keys Read(TLineFormat format, bool utf8, std::string_view bytes, std::size_t piece) {
  Keys keys;
  // Each key the reader emits is copied into keys, in order.
  TKeyReader reader(format, utf8, &Ascii, [&](std::string_view k) { keys.emplace_back(k); });
  // The last piece may be shorter than the others.
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Feed(bytes.substr(at, piece));
  reader.Finish();
  return keys;
}

// The UTF-8 byte order mark.
const std::string kBom = "\xEF\xBB\xBF";

TEST(KeyReader, FramesEachFormatAlikeInAnyPieces) {
  struct TCase {
    const char* name;
    TLineFormat format;
    bool utf8;
    std::string bytes;
    Keys keys;
  };
  // Lines drop a final CR and add no key after a final newline. Words skip empty lines.
  // HunspellDic skips the count line and cuts a word at '/', tab or space, so "/Z" and " space
  // first" give no key.
  const std::vector<TCase> cases{
      {"lines", TLineFormat::Lines, true, "a\n\nb\r\nc", {"a", "", "b", "c"}},
      {"lines, final newline", TLineFormat::Lines, true, "a\n\n", {"a", ""}},
      {"lines, two marks first",
       TLineFormat::Lines,
       true,
       kBom + kBom + kBom + "a\n" + kBom + "b",
       {"###a", "b"}},
      {"lines, a mark alone", TLineFormat::Lines, true, kBom, {}},
      {"lines, a mark and a newline", TLineFormat::Lines, true, kBom + "\n", {""}},
      {"lines, not UTF-8 keeps the mark", TLineFormat::Lines, false, kBom + "a", {"###a"}},
      {"words skip empty lines", TLineFormat::Words, true, "\nab\n\r\n\nba\n", {"ab", "ba"}},
      {"hunspell",
       TLineFormat::HunspellDic,
       false,
       "5\nword/AB\nfield\tpo:noun\nboth/XY st:x\n/Z\n space first\nbare\r\n\nlast",
       {"word", "field", "both", "bare", "last"}},
      {"hunspell, the count only", TLineFormat::HunspellDic, false, "0\n", {}},
  };
  for (const TCase& c : cases) {
    // A piece larger than the text feeds it in one call. Every piece size from 1 up then splits
    // marks, CRLFs and words at each possible point.
    const Keys whole = Read(c.format, c.utf8, c.bytes, c.bytes.size() + 1);
    EXPECT_EQ(whole, c.keys) << c.name;
    for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece)
      ASSERT_EQ(Read(c.format, c.utf8, c.bytes, piece), c.keys)
          << c.name << ", pieces of " << piece;
  }
}

TEST(KeyReader, HoldsALineAndABlockAtMostWhateverTheText) {
  // One line of 10 MB, then 300,000 short ones: the converter is never handed
  // more than a block and one line's kept start, and the long line's key is
  // its first 255 bytes.
  std::size_t largest = 0;
  Keys keys;
  std::size_t shortKeys = 0;
  TKeyReader reader(
      TLineFormat::Lines, true,
      [&](std::string_view text, std::string& out) {
        // Tracks the largest text ever handed to the converter, which the final bound checks.
        largest = std::max(largest, text.size());
        out.append(text);
      },
      [&](std::string_view k) {
        // The first key is the long line; the short ones are only counted.
        if (keys.empty())
          keys.emplace_back(k);
        else
          ++shortKeys;
      });
  // 'y' marks the line's first byte, so the key is shown to be its start and not some later 255
  // bytes. 160 pieces of 64 KiB make the 10 MB.
  std::string piece(1 << 16, 'x');
  piece[0] = 'y';
  reader.Feed(piece);
  piece[0] = 'x';
  for (int i = 1; i < 160; ++i) reader.Feed(piece);
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "key\n";
  // This newline ends the long line.
  reader.Feed("\n");
  // 300 feeds of 1000 lines give the 300,000 short keys.
  for (int i = 0; i < 300; ++i) reader.Feed(lines);
  reader.Finish();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], "y" + std::string(254, 'x'));
  EXPECT_EQ(shortKeys, 300000u);
  EXPECT_LE(largest, (1u << 16) + 1100);
}

TEST(KeyReader, AConverterThatLosesALineIsCaught) {
  TKeyReader reader(
      TLineFormat::Lines, false,
      [](std::string_view text, std::string& out) { out.append(text.substr(1)); },
      [](std::string_view) {});
  reader.Feed("\na\nb\n");
  EXPECT_THROW(reader.Finish(), std::logic_error);
}

TEST(KeyCounter, RefusesMoreKeysThanItsLimit) {
  // At most 3 keys; a repeated key still counts toward the limit.
  TKeyCounter counter({&THTable::Hash2}, 3);
  for (const char* k : {"a", "b", "a"}) counter.Add(k);
  EXPECT_EQ(counter.Keys(), 3);
  // Slot 26 is Hash2 of "a", which was added twice.
  EXPECT_EQ(counter.Counts()[0][26], 2);
  // The fourth key throws, and the count stays at 3.
  try {
    counter.Add("c");
    FAIL() << "a fourth key was taken";
  } catch (const EKeySetError& e) {
    EXPECT_STREQ(e.what(), "Слишком много ключей: сосчитать можно не больше 3");
  }
  EXPECT_EQ(counter.Keys(), 3);
}

TEST(Reservoir, KeepsAllOfAFewAndAFixedNumberOfMany) {
  TRandom rng(1);
  TReservoir few(10, rng);
  for (const char* k : {"a", "b", "c"}) few.Add(k);
  // Fewer keys than the reservoir holds are all kept, in the order added.
  EXPECT_EQ(few.Keys(), (Keys{"a", "b", "c"}));

  // Each call draws from its own generator, so equal seeds must give equal samples.
  const auto sample = [](std::uint32_t seed) {
    TRandom r(seed);
    TReservoir many(50, r);
    for (int i = 0; i < 100000; ++i) many.Add("k" + std::to_string(i));
    EXPECT_EQ(many.Seen(), 100000);
    return many.Keys();
  };
  const Keys a = sample(7);
  EXPECT_EQ(a.size(), 50u);
  EXPECT_EQ(sample(7), a);
  EXPECT_NE(sample(8), a);
  // Late keys are taken as often as early ones.
  const auto late = std::count_if(
      a.begin(), a.end(), [](const std::string& k) { return std::stoi(k.substr(1)) >= 50000; });
  // 50 keys drawn evenly from 100,000 put about 25 in the later half; 10 to 40 allows for chance.
  EXPECT_GT(late, 10);
  EXPECT_LT(late, 40);
}

TEST(Reservoir, EachKeyIsEquallyLikely) {
  std::map<std::string, int> taken;
  TRandom rng(2024);
  // 4000 rounds, each keeping 5 of 20 keys, so each key should be kept about 1000 times.
  for (int round = 0; round < 4000; ++round) {
    TReservoir r(5, rng);
    for (int i = 0; i < 20; ++i) r.Add(std::string(1, static_cast<char>('a' + i)));
    for (const std::string& k : r.Keys()) ++taken[k];
  }
  ASSERT_EQ(taken.size(), 20u);
  for (const auto& [key, n] : taken) {
    EXPECT_GT(n, 850) << key;  // 4000 * 5 / 20 = 1000 expected
    EXPECT_LT(n, 1150) << key;
  }
}

TEST(SequentialKeys, TheWidthFollowsTheCount) {
  struct TCase {
    std::int64_t count;
    int width;
  };
  // The width is at least 3 and then follows the digit count of count: 999 gives 3, 1000 gives 4.
  for (const TCase c :
       {TCase{0, 3}, {1, 3}, {710, 3}, {999, 3}, {1000, 4}, {5000, 4}, {10000, 5}, {1000000, 7}})
    EXPECT_EQ(SequentialWidth(c.count), c.width) << c.count;
  // Keys are zero-padded to the width.
  EXPECT_EQ(SequentialKey(7, 3, false), "key007");
  EXPECT_EQ(SequentialKey(710, 3, false), "key710");
  EXPECT_EQ(SequentialKey(42, 4, true),
            "\xEA\xEB\xFE\xF7"
            "0042");  // ключ0042
}

TEST(SequentialKeys, EveryFunctionCountsTheSameNumberedKeys) {
  const std::vector<THashFunc> funcs{&THTable::Hash1, &THTable::Hash2, &THTable::Hash3,
                                     YardstickFunc};
  for (const bool cyrillic : {false, true}) {
    TRandom rng(1);
    // 1200 keys give width 4, which "%04d" below matches.
    const TKeySource source{cyrillic ? TKeySet::SequentialCyrillic : TKeySet::Sequential, "", 1200};
    const TEvaluation ev = Evaluate(source, funcs, rng, {});
    EXPECT_EQ(ev.Keys, 1200);
    EXPECT_TRUE(ev.SameKeys);
    ASSERT_EQ(ev.Counts.size(), 4u);
    // The expected counts are rebuilt by hashing each numbered key by hand.
    std::vector<TBucketCounts> want(4);
    for (int n = 1; n <= 1200; ++n) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04d", n);
      const Str255 key =
          Str255::From((cyrillic ? "\xEA\xEB\xFE\xF7" : "key") + std::string(digits));
      for (std::size_t f = 0; f < 4; ++f) ++want[f][funcs[f](key)];
    }
    EXPECT_EQ(ev.Counts, want) << cyrillic;
  }
}

TEST(RandomKeys, TheDefaultSetIsTheProgramsEvaluation) {
  TRandom a(99), b(99);
  const std::vector<THashFunc> four{ChartSeries[0].Func, ChartSeries[1].Func, ChartSeries[2].Func,
                                    YardstickFunc};
  // A default TKeySource is the random set of 710 keys, shown by ev.Keys below.
  const TEvaluation ev = Evaluate(TKeySource{}, four, a, {});
  const auto program = EvaluateAll(10, b);
  EXPECT_EQ(ev.Keys, 710);
  // A random set is not the same keys for each function: each draws its own.
  EXPECT_FALSE(ev.SameKeys);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ev.Counts[k], program[k]) << k;
  // The yardstick draws after the three, from where they left the generator.
  EXPECT_EQ(ev.Counts[3], CountRandomKeys(YardstickFunc, 710, b));
}

// Keys are 5 to 14 bytes, each byte 0xC0 or above.
TEST(RandomKeys, CyrillicKeysAreRussianLettersOnly) {
  TRandom rng(5);
  std::vector<bool> seen(256, false);
  for (int k = 0; k < 20000; ++k) {
    const Str255 key = RandomCyrillicKey(rng);
    ASSERT_GE(key.Length, 5);
    ASSERT_LE(key.Length, 14);
    for (int i = 0; i < key.Length; ++i) {
      ASSERT_GE(key.Chars[i], 0xC0);
      seen[key.Chars[i]] = true;
    }
  }
  // 0xC0 to 0xFF is exactly 64 values, so every one of them must appear among the 20,000 keys.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
  // With equal seeds, Evaluate's keys match direct calls to RandomCyrillicKey.
  TRandom a(3), b(3);
  const TEvaluation ev =
      Evaluate({TKeySet::RandomCyrillic, "", 300}, std::vector<THashFunc>{&THTable::Hash1}, a, {});
  TBucketCounts want{};
  for (int k = 0; k < 300; ++k) ++want[THTable::Hash1(RandomCyrillicKey(b))];
  EXPECT_EQ(ev.Counts[0], want);
}

// Hand-made words whose slots were worked out on paper (see each comment):
// Hash1 sums i * c, Hash2 sums c, Hash3 sums i * c * (max * min), all in 8
// bits, then modulo 71.
TEST(WordList, CountsAHandMadeListExactly) {
  TTempDir dir;
  // a = 97, b = 98, c = 99; a blank line holds no word, a CR is dropped.
  WriteBytes(dir / "words", "a\nb\n\nab\r\nba\nabc\ncba\n");
  TRandom rng(1);
  const std::vector<THashFunc> funcs{&THTable::Hash1, &THTable::Hash2, &THTable::Hash3};
  const TEvaluation ev =
      Evaluate({TKeySet::EnglishWords, dir / "words", 0}, funcs, rng, AsciiFactory());
  ASSERT_EQ(ev.Keys, 6);
  // Keeps only the non-empty buckets, so a mismatch shows just the slots that differ.
  const auto slots = [](const TBucketCounts& c) {
    std::map<int, int> m;
    for (int b = 0; b < 71; ++b)
      if (c[static_cast<std::size_t>(b)] != 0) m[b] = c[static_cast<std::size_t>(b)];
    return m;
  };
  // a 97, b 98, ab 293 = 37, ba 292 = 36, abc 590 = 78 -> 7, cba 586 = 74 -> 3.
  EXPECT_EQ(slots(ev.Counts[0]),
            (std::map<int, int>{{26, 1}, {27, 1}, {37, 1}, {36, 1}, {7, 1}, {3, 1}}));
  // a 97, b 98, ab and ba 195 -> 53, abc and cba 294 = 38.
  EXPECT_EQ(slots(ev.Counts[1]), (std::map<int, int>{{26, 1}, {27, 1}, {53, 2}, {38, 2}}));
  // Weights (max * min) mod 256: a 193, b 132, ab and ba 34, abc and cba 131.
  // a 97*193 = 33; b 98*132 = 136 -> 65; ab 37*34 = 234 -> 21; ba 36*34 = 200
  // -> 58; abc 78*131 = 234 -> 21; cba 74*131 = 222 -> 9.
  EXPECT_EQ(slots(ev.Counts[2]), (std::map<int, int>{{33, 1}, {65, 1}, {21, 2}, {58, 1}, {9, 1}}));
}

TEST(Dictionary, AMissingOneNamesThePathAndThePackage) {
  TTempDir dir;
  TRandom rng(1);
  const std::vector<THashFunc> one{&THTable::Hash1};
  struct TCase {
    TKeySet set;
    std::string path;
    std::string message;
  };
  // The .dic exists but its .aff does not, so the message names the .aff.
  WriteBytes(dir / "lone.dic", "1\nслово\n");
  const std::vector<TCase> cases{
      {TKeySet::RussianWords, dir / "no.dic",
       "Нет словаря русских слов " + dir / "no.dic" +
           ". Установите пакет hunspell-ru: sudo apt install hunspell-ru"},
      {TKeySet::RussianWords, dir / "lone.dic",
       "Нет файла правил словаря русских слов " + dir / "lone.aff" +
           ". Установите пакет hunspell-ru: sudo apt install hunspell-ru"},
      {TKeySet::EnglishWords, dir / "no/words",
       "Нет списка английских слов " + dir / "no/words" +
           ". Установите пакет wamerican: sudo apt install wamerican"},
  };
  for (const TCase& c : cases) {
    // Both counts fail, so the dictionary is checked whatever the sample size.
    for (const std::int64_t count : {0, 710}) {
      try {
        Evaluate({c.set, c.path, count}, one, rng, AsciiFactory());
        ADD_FAILURE() << c.path << " was read";
      } catch (const EMissingDictionary& e) {
        EXPECT_EQ(e.what(), c.message);
      }
    }
    EXPECT_THROW(RequireDictionary(c.set, c.path), EMissingDictionary);
  }
  EXPECT_STREQ(DictionaryOf(TKeySet::RussianWords)->Path, "/usr/share/hunspell/ru_RU.dic");
  EXPECT_STREQ(DictionaryOf(TKeySet::EnglishWords)->Path, "/usr/share/dict/words");
  // Sets without a dictionary give nullptr, and RequireDictionary ignores the path for them.
  EXPECT_EQ(DictionaryOf(TKeySet::Sequential), nullptr);
  EXPECT_NO_THROW(RequireDictionary(TKeySet::Random, dir / "no.dic"));
}

TEST(Dictionary, TheEncodingIsTheAffixFilesSetLine) {
  TTempDir dir;
  struct TCase {
    std::string aff;
    std::string encoding;
  };
  // The first SET line wins, with tabs, spaces, a CR and a leading mark stripped. "SETTING" is not
  // a SET line, and an .aff without one gives ISO8859-1.
  for (const TCase& c :
       {TCase{"SET KOI8-R\nTRY abc\n", "KOI8-R"},
        {kBom + "SET UTF-8\r\n", "UTF-8"},
        {"# made by hand\nFLAG long\nSET\t microsoft-cp1251  \nSET UTF-8\n", "microsoft-cp1251"},
        {"SETTING x\nTRY abc\n", "ISO8859-1"},
        {"", "ISO8859-1"}}) {
    WriteBytes(dir / "d.aff", c.aff);
    EXPECT_EQ(HunspellEncoding(dir / "d.aff"), c.encoding) << c.aff;
  }
  // A .dic ending is replaced by .aff; any other name gets .aff appended.
  EXPECT_EQ(AffixFileOf("/a/ru_RU.dic"), "/a/ru_RU.aff");
  EXPECT_EQ(AffixFileOf("/a/words"), "/a/words.aff");

  // The words are read in the encoding the .aff names, flags and fields cut.
  WriteBytes(dir / "d.dic", "3\nalpha/AB\nbeta\tpo:noun\ngamma/X st:g\n");
  WriteBytes(dir / "d.aff", "SET KOI8-R\n");
  std::vector<std::string> asked;
  TRandom rng(1);
  const TEvaluation ev =
      Evaluate({TKeySet::RussianWords, dir / "d.dic", 0}, std::vector<THashFunc>{&THTable::Hash2},
               rng, AsciiFactory(&asked));
  // The converter is asked for once, for the encoding the .aff names.
  EXPECT_EQ(asked, std::vector<std::string>{"KOI8-R"});
  EXPECT_EQ(ev.Keys, 3);
  TBucketCounts want{};
  for (const char* w : {"alpha", "beta", "gamma"}) ++want[THTable::Hash2(Str255::From(w))];
  EXPECT_EQ(ev.Counts[0], want);

  // An encoding the factory cannot convert makes reading fail; the message names the .dic.
  WriteBytes(dir / "d.aff", "SET nonesuch\n");
  try {
    Evaluate({TKeySet::RussianWords, dir / "d.dic", 0}, std::vector<THashFunc>{&THTable::Hash2},
             rng, AsciiFactory());
    ADD_FAILURE() << "an unknown encoding was read";
  } catch (const EKeySetError& e) {
    EXPECT_EQ(e.what(), "Кодировка \"nonesuch\" файла " + dir / "d.dic" +
                            " не поддерживается: ключи из него не прочесть");
  }
}

TEST(KeysFileSet, ASampleIsTheSameForEveryFunctionAndEverySeed) {
  TTempDir dir;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "w" + std::to_string(i * 37) + "\n";
  WriteBytes(dir / "keys", text);
  const std::vector<THashFunc> same{&THTable::Hash2, &THTable::Hash2};
  const auto run = [&](std::uint32_t seed, std::int64_t count) {
    TRandom rng(seed);
    return Evaluate({TKeySet::File, dir / "keys", count}, same, rng, AsciiFactory());
  };
  // The same key list feeds both functions, so their counts must match.
  const TEvaluation a = run(4, 300);
  EXPECT_EQ(a.Keys, 300);
  EXPECT_EQ(a.Counts[0], a.Counts[1]);
  EXPECT_EQ(run(4, 300).Counts, a.Counts);
  EXPECT_NE(run(5, 300).Counts, a.Counts);
  // A sample larger than the file, and no sample, take every key.
  EXPECT_EQ(run(4, 9000).Counts, run(4, 0).Counts);
  EXPECT_EQ(run(4, 0).Keys, 5000);
}

TEST(KeysFileSet, WhatIsNotAPlainFileIsRefusedAtOnce) {
  TTempDir dir;
  // Opening a FIFO for reading blocks until a writer appears, so the test would hang unless the
  // set is refused before reading.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  TRandom rng(1);
  for (const char* name : {"fifo", "folder"}) {
    try {
      Evaluate({TKeySet::File, dir / name, 0}, std::vector<THashFunc>{&THTable::Hash1}, rng,
               AsciiFactory());
      ADD_FAILURE() << name << " was read";
    } catch (const EInOutError& e) {
      // A FIFO and a folder are both reported as AccessDenied.
      EXPECT_EQ(e.Kind(), EInOutError::AccessDenied) << name;
    }
  }
}

TEST(KeySetList, NamesEverySetOnce) {
  std::vector<std::string> names;
  for (const TKeySetInfo& i : KeySets()) {
    names.push_back(i.Name);
    EXPECT_EQ(&InfoOf(i.Set), &i);
    // The set with an empty name cannot be found by name.
    if (*i.Name != '\0') {
      EXPECT_EQ(FindKeySet(i.Name), &i);
    }
    // Only the two random sets give different keys to each function.
    EXPECT_EQ(i.SameKeys, i.Set != TKeySet::Random && i.Set != TKeySet::RandomCyrillic);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"random", "random-ru", "seq", "seq-ru", "ru", "en", ""}));
  EXPECT_EQ(FindKeySet(""), nullptr);
  // Names match case-sensitively.
  EXPECT_EQ(FindKeySet("RU"), nullptr);
}

}  // namespace keysets_test
