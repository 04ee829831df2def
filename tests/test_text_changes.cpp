// What entering the table changes of a text, and the words that say it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/TextChanges.h"

namespace {

// Each case gives the typed UTF-8, the Windows-1251 bytes expected, the unheld characters, the
// count of '?' put in, whether invalid UTF-8 was met, the bytes cut past 255 and the Russian
// message; in "🎉\xC0\x80" the emoji and each of the two bad bytes become one '?', three in all.
TEST(TableText, SaysEachCharacterReplacedAndEveryByteCut) {
  struct TCase {
    std::string typed;
    std::string bytes;
    // Each unheld character is listed once, in first-seen order: "x🎉y🎉z✓?" lists 🎉 and ✓ though
    // three characters are replaced.
    std::vector<std::string> unheld;
    int replaced;
    bool badUtf8;
    // With 254 'a' and two emoji the text is 256 bytes, so 1 byte is cut and only one '?' is kept,
    // yet Replaced still counts 2.
    std::size_t cut;
    std::string said;
  } const cases[] = {
      {"abc", "abc", {}, 0, false, 0, ""},
      {"ключ?", "\xEA\xEB\xFE\xF7?", {}, 0, false, 0, ""},  // a '?' typed is no change
      {"🎉", "?", {"🎉"}, 1, false, 0, "«🎉» (U+1F389) нет в Windows-1251: 1 знак заменён на «?»"},
      {"x🎉y🎉z✓?", "x?y?z??", {"🎉", "✓"}, 3, false, 0,
       "«🎉» (U+1F389), «✓» (U+2713) нет в Windows-1251: 3 знака заменены на «?»"},
      {"a\xFF" "b", "a?b", {}, 1, true, 0, "есть байты не в UTF-8: 1 знак заменён на «?»"},
      {"🎉\xC0\x80", "???", {"🎉"}, 3, true, 0,
       "«🎉» (U+1F389) нет в Windows-1251, есть байты не в UTF-8: 3 знака заменены на «?»"},
      {std::string(300, 'a'), std::string(255, 'a'), {}, 0, false, 45,
       "длиннее 255 байт: отброшено 45 байт в конце"},
      // Cyrillic is one byte a letter: 200 letters fit, though UTF-8 takes 400.
      {[] { std::string s; for (int k = 0; k < 200; ++k) s += "я"; return s; }(), std::string(200, '\xFF'), {}, 0,
       false, 0, ""},
      {std::string(254, 'a') + "🎉🎉", std::string(254, 'a') + "?", {"🎉"}, 2, false, 1,
       "«🎉» (U+1F389) нет в Windows-1251: 2 знака заменены на «?»; длиннее 255 байт: отброшен 1 "
       "байт в конце"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    const TTableText t = ToTableText(c.typed);
    EXPECT_EQ(t.Bytes, c.bytes);
    EXPECT_EQ(t.Unheld, c.unheld);
    EXPECT_EQ(t.Replaced, c.replaced);
    EXPECT_EQ(t.BadUtf8, c.badUtf8);
    EXPECT_EQ(t.CutBytes, c.cut);
    // Changed() must be true exactly when ChangesText has words to say.
    EXPECT_EQ(t.Changed(), !c.said.empty());
    EXPECT_EQ(ChangesText(t), c.said);
  }
}

// Bytes taken as they are go through no encoding, so 255 '?' bytes are no replacement; 258 bytes
// lose 3, said with the plural form "байта" for three.
TEST(TableText, BytesGivenAsTheyAreAreOnlyCut) {
  EXPECT_FALSE(BytesToTableText(std::string(255, '\x3F')).Changed());
  const TTableText t = BytesToTableText(std::string(258, '\xE0'));
  EXPECT_EQ(t.Bytes, std::string(255, '\xE0'));
  EXPECT_EQ(t.CutBytes, 3u);
  EXPECT_EQ(ChangesText(t), "длиннее 255 байт: отброшено 3 байта в конце");
}

}  // namespace
