// What reading does to a text's keys, counted as it reads: characters
// Windows-1251 lacks made '?', keys past 255 bytes cut, empty keys kept;
// the same counts whether the text comes whole, in blocks of lines or a byte
// at a time, and a '?' of the text's own is no change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quality/KeyStream.h"
#include "text/Cp1251.h"

namespace {

TKeyReadChanges Read(const std::string& text, std::size_t piece, TLineFormat format = TLineFormat::Lines) {
  TKeyReader reader(format, true, LinesToCp1251("UTF-8"), [](std::string_view) {});
  for (std::size_t at = 0; at < text.size(); at += piece)
    reader.Feed(std::string_view(text).substr(at, piece));
  reader.Finish();
  return reader.Changes();
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

TEST(KeyReadChanges, EachKeyCountedForWhatWasDoneToIt) {
  const std::string party = "\xF0\x9F\x8E\x89";  // U+1F389, not in Windows-1251
  struct TCase {
    const char* What;
    std::string Text;
    TKeyReadChanges Want;  // Replaced, Cut, Changed, Empty
  };
  const std::vector<TCase> cases{
      {"text Windows-1251 holds, a '?' of its own among it", "abc\nа?б\nЁлка\r\n", {0, 0, 0, 0}},
      {"a character it lacks", party + "x\n", {1, 0, 1, 0}},
      {"one lacked beside a '?' of the text's own", "?" + party + "\n", {1, 0, 1, 0}},
      {"a key one byte too long", std::string(256, 'a') + "\n", {0, 1, 1, 0}},
      {"a key of exactly 255 bytes", std::string(255, 'a') + "\n", {0, 0, 0, 0}},
      {"a line longer than is ever held", std::string(5000, 'b') + "\n", {0, 1, 1, 0}},
      {"both at once, counted as one changed key", Repeat(party, 300) + "\n", {1, 1, 1, 0}},
      {"255 Cyrillic letters, 510 bytes of UTF-8: no cut", Repeat("ж", 255) + "\n", {0, 0, 0, 0}},
      {"empty keys", "\n\r\n", {0, 0, 0, 2}},
      {"the last line without its newline", "a\n" + party, {1, 0, 1, 0}},
  };
  TKeyReadChanges all;
  std::string text;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16})
      EXPECT_EQ(Read(c.Text, piece), c.Want) << "pieces of " << piece;
    all.Replaced += c.Want.Replaced;
    all.Cut += c.Want.Cut;
    all.Changed += c.Want.Changed;
    all.Empty += c.Want.Empty;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += c.Text;
  }
  // All together, behind enough short lines that whole lines are converted
  // where they lie, and a byte at a time.
  const std::string many = Repeat("key\n", 600) + text;
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, many.size()})
    EXPECT_EQ(Read(many, piece), all) << "pieces of " << piece;
}

TEST(KeyReadChanges, WordsSkipEmptyLinesAndCountTheRest) {
  // A words list has no empty keys: an empty line is no word.
  EXPECT_EQ(Read("one\n\n" + std::string(300, 'w') + "\n", 1 << 16, TLineFormat::Words),
            (TKeyReadChanges{0, 1, 1, 0}));
}

TEST(KeyReadChanges, SaidInWords) {
  const struct {
    TKeyReadChanges Changes;
    const char* Words;
  } cases[] = {
      {{0, 0, 0, 0}, ""},
      {{1, 0, 1, 0}, "при чтении изменён 1 ключ: у 1 знаки не из Windows-1251 заменены на «?»"},
      {{2, 1, 3, 1},
       "при чтении изменено 3 ключа: у 2 знаки не из Windows-1251 заменены на «?», 1 длиннее 255 байт и "
       "обрезан; пустых ключей: 1"},
      {{0, 5, 5, 0}, "при чтении изменено 5 ключей: 5 длиннее 255 байт и обрезаны"},
      {{0, 0, 0, 4}, "пустых ключей: 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyChangesText(c.Changes), c.Words);
}

}  // namespace
