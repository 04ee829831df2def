// The key sets read through the real converters of text/: keys files, and
// a dictionary in its own format and encoding.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "quality/KeySets.h"
#include "quality/KeyStream.h"
#include "tests/TempDir.h"
#include "text/Cp1251.h"

namespace {

using Keys = std::vector<std::string>;

const std::string kFixtures = HASHLAB_TEST_FIXTURES;

TEST(LinesToCp1251, ConvertsWholeLinesInTheNamedEncoding) {
  struct TCase {
    const char* encoding;
    std::string text;
    std::string out;
  };
  const std::vector<TCase> cases{
      {"UTF-8", "ёж\nab\n", "\xB8\xE6\nab\n"},
      // The reader decides about byte order marks; here one is a character.
      {"UTF-8",
       "\xEF\xBB\xBF"
       "a\n",
       "?a\n"},
      {"UTF-8", "\xD0\n\xE2\x82\n", "?\n??\n"},
      {"utf8", "я\n", "\xFF\n"},
      {"KOI8-R", "\xA3\xD6\n", "\xB8\xE6\n"},  // ёж
      {"ISO8859-5", "\xD0\n", "\xE0\n"},       // а
      {"microsoft-cp1251", "\xE0\xFF\n", "\xE0\xFF\n"},
      {"UTF-8", "日\n", "?\n"},
      // A byte the code page leaves undefined is not text; its euro sign is.
      {"microsoft-cp1252", "\x81\x80\n", "?\x88\n"},
      {"CP866", "\xA0\xEF\n", "\xE0\xFF\n"},  // ая
      // Several bytes a character, line by line: a sequence cut short by the
      // line's end never takes its newline along.
      {"EUC-JP", "\xC6\xFC\n\xC6\nab\n", "?\n?\nab\n"},  // 日, then its first byte alone
      {"GB18030", "\x81\n\xD6\xD0z\n", "?\n?z\n"},        // a lead byte alone, then 中
  };
  for (const TCase& c : cases) {
    const auto convert = LinesToCp1251(c.encoding);
    ASSERT_TRUE(convert) << c.encoding;
    std::string out = "kept:";
    convert(c.text, out);
    EXPECT_EQ(out, "kept:" + c.out) << c.encoding << " " << c.text;
  }
  // Unknown, and not keeping ASCII as it is: no converter.
  for (const char* encoding : {"nonesuch", "UTF-16LE", "UTF-32", ""})
    EXPECT_FALSE(LinesToCp1251(encoding)) << encoding;
}

// The keys file as it was read before streaming: the whole file at once, one
// line at a time through Utf8ToCp1251.
Keys OneShot(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Keys keys;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    keys.push_back(Utf8ToCp1251(line).substr(0, 255));
  }
  return keys;
}

// Pieces that frame lines, and text and non-text of every length.
const std::vector<std::string>& Palette() {
  static const std::vector<std::string> palette{"\n",
                                         "\n",
                                         "\r",
                                         "\r\n",
                                         "\xEF\xBB\xBF",
                                         "a",
                                         "Zq",
                                         "я",
                                         "€",
                                         "😀",
                                         "日",
                                         "\xD0",
                                         "\x80",
                                         "\xF0\x90",
                                         "\xED\xA0\x80",
                                         "\xC0\x80",
                                         "\xFF",
                                         std::string(1, '\0'),
                                         "\u200D",
                                         "\u00A0",
                                         "\x1A",
                                         std::string(300, 'w'),
                                         [] {
                                           std::string s;
                                           for (int i = 0; i < 700; ++i) s += i % 3 ? "я" : "😀";
                                           return s;
                                         }()};
  return palette;
}

// Random text of up to `parts` pieces of the palette.
std::string RandomText(std::mt19937& rng, int parts) {
  const std::vector<std::string>& palette = Palette();
  std::string bytes;
  for (int i = std::uniform_int_distribution<int>(0, parts)(rng); i > 0; --i)
    bytes += palette[std::uniform_int_distribution<std::size_t>(0, palette.size() - 1)(rng)];
  return bytes;
}

TEST(KeysFileStream, EqualsOneShotParsingForAnyBytesAndPieces) {
  std::mt19937 rng(17);
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = RandomText(rng, 60);
    const Keys want = OneShot(bytes);
    const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 700)(rng);
    Keys got;
    TKeyReader reader(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                      [&](std::string_view k) { got.emplace_back(k); });
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      reader.Feed(std::string_view(bytes).substr(at, piece));
    reader.Finish();
    ASSERT_EQ(got, want) << "round " << round << ", pieces of " << piece;
  }
}

// Pieces of many whole lines are converted where they lie, not a line at a
// time: the same keys, byte order marks, cut lines and long lines included.
TEST(KeysFileStream, EqualsOneShotParsingForLargePieces) {
  std::mt19937 rng(23);
  for (int round = 0; round < 150; ++round) {
    std::string bytes = RandomText(rng, 400);
    // Russian lines with no byte that could begin a mark, most of the time.
    if (round % 3 != 0) std::erase_if(bytes, [](char c) { return c == '\xEF'; });
    const Keys want = OneShot(bytes);
    const std::size_t piece = std::uniform_int_distribution<std::size_t>(1000, 1 << 16)(rng);
    Keys got;
    TKeyReader reader(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                      [&](std::string_view k) { got.emplace_back(k); });
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      reader.Feed(std::string_view(bytes).substr(at, piece));
    reader.Finish();
    ASSERT_EQ(got, want) << "round " << round << ", pieces of " << piece;
  }
}

TEST(KeysFileStream, AConverterThatLosesALineAmongManyIsCaught) {
  TKeyReader reader(
      TLineFormat::Lines, false,
      [](std::string_view text, std::string& out) { out.append(text.substr(1)); },
      [](std::string_view) {});
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "key\n";
  EXPECT_THROW(reader.Feed("\n" + lines), std::logic_error);
}

TEST(RussianDictionary, AFixtureInKoi8rGivesItsWords) {
  const std::string dic = kFixtures + "/hunspell/ru_test.dic";
  const std::string encoding = HunspellEncoding(AffixFileOf(dic));
  EXPECT_EQ(encoding, "KOI8-R");
  Keys words;
  ReadKeys(dic, TLineFormat::HunspellDic, false, LinesToCp1251(encoding),
           [&](std::string_view w) { words.emplace_back(w); });
  // The count line, flags after '/', fields after a tab or space, lines with
  // no word, and a CRLF line; Ё and ё become Windows-1251's.
  Keys want;
  for (const char* w : {"ёж", "кот", "дом", "мир", "Москва", "лес", "Ёлка"})
    want.push_back(Utf8ToCp1251(w));
  EXPECT_EQ(words, want);

  TRandom rng(1);
  const std::vector<THashFunc> funcs{&THTable::Hash1, &THTable::Hash2, &THTable::Hash3};
  const TEvaluation all = Evaluate({TKeySet::RussianWords, dic, 0}, funcs, rng, &LinesToCp1251);
  EXPECT_EQ(all.Keys, 7);
  for (std::size_t f = 0; f < 3; ++f) {
    TBucketCounts counts{};
    for (const std::string& w : want) ++counts[funcs[f](Str255::From(w))];
    EXPECT_EQ(all.Counts[f], counts) << f;
  }
  // A sample of 4 of the 7, the same for the same seed.
  TRandom a(9), b(9);
  const TEvaluation s1 = Evaluate({TKeySet::RussianWords, dic, 4}, funcs, a, &LinesToCp1251);
  const TEvaluation s2 = Evaluate({TKeySet::RussianWords, dic, 4}, funcs, b, &LinesToCp1251);
  EXPECT_EQ(s1.Keys, 4);
  EXPECT_EQ(s1.Counts, s2.Counts);
}

}  // namespace
