// The Windows-1251 table against the system's own converter (the C
// library's iconv), every byte and every character, and UTF-8 that is not
// well formed, read one byte at a time as the windows' Qt reads it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>

#include "text/Cp1251.h"

namespace {

// text converted by iconv from one encoding to another, or nullopt when it
// refuses any of it.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& text) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  const std::size_t r = ::iconv(cd, &in, &inLeft, &o, &outLeft);
  ::iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

class Cp1251Table : public testing::Test {
 protected:
  void SetUp() override {
    if (!Iconv("UTF-8", "CP1251", "a")) GTEST_SKIP() << "the system's iconv has no CP1251";
  }
};

// 0x98 is the one byte Windows-1251 leaves undefined, and iconv refuses it;
// it stands for U+0098 here, so that a key holding it survives the windows
// and the command line unchanged.
TEST_F(Cp1251Table, EveryByteIsTheSystemsCharacter) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const auto system = Iconv("UTF-8", "CP1251", byte);
    if (b == 0x98) {
      EXPECT_FALSE(system);
      EXPECT_EQ(Cp1251ToUtf8(byte), "\xC2\x98");
      EXPECT_EQ(Cp1251Char(0x98), u'\u0098');
      continue;
    }
    ASSERT_TRUE(system) << b;
    EXPECT_EQ(Cp1251ToUtf8(byte), *system) << b;
    EXPECT_EQ(Utf8(Cp1251Char(static_cast<unsigned char>(b))), *system) << b;
  }
}

// Every character of Unicode, to the byte iconv gives it, or '?' where iconv
// gives none (U+0098 apart, above); all in one text, a letter first so that
// a byte order mark is not dropped as the text's start.
TEST_F(Cp1251Table, EveryCharacterIsTheSystemsByteOrAQuestionMark) {
  const iconv_t cd = ::iconv_open("CP1251", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::u32string characters;
  std::string text = "a", want = "a";
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    std::string utf8 = Utf8(c);
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char byte = 0;
    char* o = &byte;
    std::size_t outLeft = 1;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv drops some characters without a word (the tag characters
    // U+E0000...): they are not held either, and still take their '?'.
    const bool system = ::iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1) &&
                        outLeft == 0;
    want += c == 0x98 ? '\x98' : system ? byte : '?';
    text += utf8;
    characters += c;
  }
  ::iconv_close(cd);
  const std::string got = Utf8ToCp1251(text);
  ASSERT_EQ(got.size(), want.size());
  int held = 0;
  for (std::size_t k = 0; k < characters.size(); ++k) {
    const char32_t c = characters[k];
    const char w = want[k + 1];
    ASSERT_EQ(got[k + 1], w) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(Cp1251Byte(c), w == '?' && c != '?' ? -1 : static_cast<unsigned char>(w))
        << std::hex << static_cast<unsigned>(c);
    held += w != '?' || c == '?';
  }
  EXPECT_EQ(held, 256);
}

TEST_F(Cp1251Table, AllBytesRoundTripAsTheSystemReadsThem) {
  std::string all, defined;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
    if (b != 0x98) defined += static_cast<char>(b);
  }
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  const auto system = Iconv("UTF-8", "CP1251", defined);
  ASSERT_TRUE(system);
  EXPECT_EQ(Cp1251ToUtf8(defined), *system);
  EXPECT_EQ(Utf8ToCp1251(*system), defined);
  EXPECT_EQ(Iconv("CP1251", "UTF-8", Cp1251ToUtf8(defined)), defined);
}

// What is not UTF-8 becomes '?' a byte, and reading goes on at the next
// byte, which may begin a character; a byte order mark is dropped only at
// the very start.
TEST(Cp1251Utf8, BytesThatAreNotUtf8BecomeOneQuestionMarkEach) {
  const struct {
    std::string utf8, bytes;
  } cases[] = {
      {"\xFF", "?"},
      {"a\xFF" "b", "a?b"},
      {"\x80\xBF", "??"},                 // continuation bytes alone
      {"\xC0\x80", "??"},                 // an overlong NUL
      {"\xE0\x80\x80", "???"},            // an overlong form of three bytes
      {"\xC1\xBF", "??"},
      {"\xE2\x82", "??"},                 // the euro sign cut short
      {"\xE2\x82" "a", "??a"},
      {"\xE2\xE2\x82\xAC", "?\x88"},      // a cut sequence, then a whole euro sign
      {"\xED\xA0\x80", "???"},            // a surrogate
      {"\xED\x9F\xBF", "?"},              // U+D7FF, just below them, is a character
      {"\xF4\x8F\xBF\xBF", "?"},          // U+10FFFF, the last character
      {"\xF4\x90\x80\x80", "????"},       // beyond it
      {"\xF0\x8F\xBF\xBF", "????"},       // an overlong form of four bytes
      {"\xF0\x9F\x98\x80", "?"},          // an emoji: one character
      {"\xF8\x88\x80\x80\x80", "?????"},  // five-byte forms are no UTF-8
      {"\xD0\n\xD1\x8F", "?\n\xFF"},      // a cut letter before a newline
      {"\xEF\xBB\xBF" "a", "a"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "?"},  // the second mark is a character
      {"a\xEF\xBB\xBF", "a?"},
      {std::string("\0\x1A", 2), std::string("\0\x1A", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
}

}  // namespace
