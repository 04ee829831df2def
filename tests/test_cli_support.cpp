// The pieces of hashlab-cli that take raw bytes: hex, and the keys file as
// the streaming reader takes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliSupport.h"
#include "quality/KeyStream.h"
#include "text/Cp1251.h"

namespace {

using cli::ParseHex;
using cli::ToHex;

// A keys file held whole, read as `quality --keys-file` reads one.
std::vector<std::string> ParseKeysFile(std::string_view bytes) {
  std::vector<std::string> keys;
  // Lines format, with each line converted from UTF-8 to Windows-1251. Each key the reader emits
  // is copied into keys as a std::string.
  TKeyReader reader(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                    [&](std::string_view k) { keys.emplace_back(k); });
  reader.Feed(bytes);
  // Finish ends the input. Several cases below expect a last line with no newline as a key, so it
  // must be out by the time Finish returns.
  reader.Finish();
  return keys;
}

TEST(Hex, EncodesLowercaseTwoDigitsAByte) {
  EXPECT_EQ(ToHex(""), "");
  EXPECT_EQ(ToHex("abc"), "616263");
  // The explicit length 4 keeps the leading NUL byte. Each byte becomes two lowercase digits, high
  // nibble first: 0x0f → "0f", 0xf0 → "f0".
  EXPECT_EQ(ToHex(std::string("\x00\x0f\xf0\xff", 4)), "000ff0ff");
}

TEST(Hex, DecodesEitherCaseAndRejectsTheRest) {
  struct TCase {
    const char* hex;
    bool ok;
    std::string bytes;
  };
  // Only an even count of hex digits is taken. An odd length, a non-hex digit, a space, a 0x
  // prefix or a sign is refused.
  const std::vector<TCase> cases{
      {"", true, ""},
      {"616263", true, "abc"},
      {"00FFfe", true, std::string("\x00\xff\xfe", 3)},
      {"616", false, {}},
      {"6g", false, {}},
      {"61 62", false, {}},
      {"0x61", false, {}},
      {"-1", false, {}},
  };
  for (const TCase& c : cases) {
    // The sentinel shows that a refused parse leaves the output string untouched.
    std::string bytes = "untouched";
    EXPECT_EQ(ParseHex(c.hex, bytes), c.ok) << c.hex;
    EXPECT_EQ(bytes, c.ok ? c.bytes : "untouched") << c.hex;
  }
}

TEST(Hex, AnArgumentThatSpellsNoBytesIsBadUsage) {
  // With true the argument is read as hex, and "abc" has an odd length. With false it is text
  // converted to Windows-1251, so Cyrillic а gives the same byte as hex "e0".
  EXPECT_THROW(cli::ArgBytes("abc", true), cli::TUsageError);
  EXPECT_EQ(cli::ArgBytes("e0", true), "\xe0");
  EXPECT_EQ(cli::ArgBytes("а", false), "\xe0");  // Cyrillic a
}

TEST(Escaped, ShowsControlCharactersAndTheBackslashAsEscapes) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"plain ключ", "plain ключ"},
      {"a\nb", "a\\nb"},
      {"\t\r", "\\t\\r"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\0", 1), "\\x00"},
      {"\x1b[2J", "\\x1b[2J"},
      {"\x7f\x1f", "\\x7f\\x1f"},
      {"\xc2\x98\xc2\x9b", "\\u0098\\u009b"},    // C1 controls
      {"\xc2\xa0\xc2\x80", "\xc2\xa0\\u0080"},   // a no-break space is text
      {"\xc2", "\xc2"},                                // cut short: as it is
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(cli::Escaped(text), shown) << text;
}

TEST(ParseWhole, TakesOnlyAWholeDecimalInItsRange) {
  struct TCase {
    const char* typed;
    std::int64_t min, max;
    bool ok;
    std::int64_t value;
  };
  // Leading zeros are taken. "-0", a plus sign, surrounding spaces, hex, exponent and fraction
  // forms are refused. One past INT64_MAX is refused rather than wrapped, while the INT64 limits
  // themselves are accepted.
  const std::vector<TCase> cases{
      {"0", 0, 70, true, 0},
      {"70", 0, 70, true, 70},
      {"007", 0, 70, true, 7},
      {"-5", -10, 10, true, -5},
      {"-9223372036854775808", INT64_MIN, 0, true, INT64_MIN},
      {"9223372036854775807", 0, INT64_MAX, true, INT64_MAX},
      {"", 0, 70, false, 0},
      {"-", -10, 10, false, 0},
      {"-0", 0, 70, false, 0},
      {"+1", 0, 70, false, 0},
      {" 1", 0, 70, false, 0},
      {"1 ", 0, 70, false, 0},
      {"71", 0, 70, false, 0},
      {"-11", -10, 10, false, 0},
      {"0x1", 0, 70, false, 0},
      {"1e1", 0, 70, false, 0},
      {"1.0", 0, 70, false, 0},
      {"9223372036854775808", 0, INT64_MAX, false, 0},
      {"99999999999999999999999", 0, INT64_MAX, false, 0},
      {"--1", -10, 10, false, 0},
  };
  for (const TCase& c : cases) {
    if (c.ok) {
      EXPECT_EQ(cli::ParseWhole(c.typed, c.min, c.max, "N"), c.value) << c.typed;
      continue;
    }
    try {
      cli::ParseWhole(c.typed, c.min, c.max, "N");
      // This line is reached only when a bad input did not throw.
      ADD_FAILURE() << "taken: [" << c.typed << "]";
    } catch (const cli::TUsageError& e) {
      // The message gives the name passed in, the typed text in quotes, and the allowed range.
      EXPECT_EQ(std::string(e.what()), "N: \"" + std::string(c.typed) + "\" - нужно целое число от " +
                                           std::to_string(c.min) + " до " + std::to_string(c.max));
    }
  }
}

TEST(KeysFile, SplitsLinesAsDecided) {
  using V = std::vector<std::string>;
  struct TCase {
    const char* name;
    std::string bytes;
    V keys;
  };
  // Only a final newline ends a line without adding a key. A single CR before LF is dropped. A
  // byte order mark is stripped at the start of any line but becomes '?' inside one. A byte that
  // is not UTF-8, or a character Windows-1251 lacks, becomes '?'.
  const std::vector<TCase> cases{
      {"empty file", "", {}},
      {"one line, no newline", "abc", {"abc"}},
      {"one line, newline", "abc\n", {"abc"}},
      {"a final empty line", "abc\n\n", {"abc", ""}},
      {"a lone newline", "\n", {""}},
      {"empty lines inside", "a\n\nb\n", {"a", "", "b"}},
      {"CRLF", "a\r\nb\r\n", {"a", "b"}},
      {"one CR only is dropped", "a\r\r\n", {"a\r"}},
      {"CR inside a line stays", "a\rb", {"a\rb"}},
      {"a CR at the very end", "a\r", {"a"}},
      {"BOM at the start", "\xEF\xBB\xBF" "abc\nd", {"abc", "d"}},
      {"BOM at the start of a later line", "a\n\xEF\xBB\xBF" "b", {"a", "b"}},
      {"BOM inside a line", "a\xEF\xBB\xBF" "b", {"a?b"}},
      {"Cyrillic", "ёж\n", {"\xb8\xe6"}},
      {"not UTF-8", "a\xff\n", {"a?"}},
      {"a NUL byte", std::string("a\0b", 3), {std::string("a\0b", 3)}},
      {"a character Windows-1251 lacks", "日\n", {"?"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParseKeysFile(c.bytes), c.keys) << c.name;
}

TEST(KeysFile, CutsEachKeyTo255Bytes) {
  const std::string longLine(300, 'q');
  std::string twoByte;
  // 300 of these letters are 600 UTF-8 bytes but 300 converted bytes. The expected 255 bytes show
  // the cut counts converted bytes.
  for (int i = 0; i < 300; ++i) twoByte += "я";  // 2 bytes in UTF-8, 1 in Windows-1251
  const auto keys = ParseKeysFile(longLine + "\n" + twoByte);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], std::string(255, 'q'));
  EXPECT_EQ(keys[1], std::string(255, '\xff'));
}

// Whatever the bytes, parsing ends with keys of at most 255 bytes.
TEST(KeysFile, SurvivesArbitraryBytes) {
  // A linear congruential generator with a fixed start gives the same bytes on every run.
  std::uint32_t x = 12345;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // Lengths step by 7 modulo 900. For example, round 129 gives 903 % 900 = 3.
    const int n = round * 7 % 900;
    for (int i = 0; i < n; ++i) {
      x = x * 1664525u + 1013904223u;
      // Only the top byte of the state is used each step.
      bytes += static_cast<char>(x >> 24);
    }
    for (const std::string& k : ParseKeysFile(bytes)) ASSERT_LE(k.size(), 255u);
  }
}

}  // namespace
