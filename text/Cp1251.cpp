#include "text/Cp1251.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/Utf8Reading.h"

namespace {

// The characters of the bytes 0x80..0xFF: the code page's one table.
constexpr std::array<char16_t, 128> kUpper{
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90; 0x98 is undefined
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The way back, worked out from kUpper when compiling: every character the
// upper half holds lies below U+0800 or in U+2000..U+213F. 0 marks a
// character with no byte (no upper-half byte is 0).
constexpr char32_t kGeneralFrom = 0x2000, kGeneralTo = 0x2140;

template <char32_t From, char32_t To>
constexpr std::array<std::uint8_t, To - From> ReverseTable() {
  std::array<std::uint8_t, To - From> bytes{};
  for (std::size_t i = 0; i < kUpper.size(); ++i)
    if (kUpper[i] >= From && kUpper[i] < To) bytes[kUpper[i] - From] = static_cast<std::uint8_t>(0x80 + i);
  return bytes;
}
constexpr auto kBelow800 = ReverseTable<0x80, 0x800>();
constexpr auto kGeneral = ReverseTable<kGeneralFrom, kGeneralTo>();

constexpr bool EveryCharacterHasItsByte() {
  int found = 0;
  for (const std::uint8_t b : kBelow800) found += b != 0;
  for (const std::uint8_t b : kGeneral) found += b != 0;
  return found == static_cast<int>(kUpper.size());
}
static_assert(EveryCharacterHasItsByte(), "a character of the upper half is outside the way back");

// The same for the characters of two UTF-8 bytes, '?' where there is none.
constexpr auto kTwoBytes = [] {
  auto bytes = kBelow800;
  for (std::uint8_t& b : bytes)
    if (b == 0) b = '?';
  return bytes;
}();

// U+0400..U+047F.
constexpr auto kCyrillic = [] {
  std::array<std::uint8_t, 0x80> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kTwoBytes[0x400 + i - 0x80];
  return bytes;
}();

// Bytes read as a number, the first the lowest, whatever the machine's order.
template <typename T>
inline T LoadLittle(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) {
    if constexpr (sizeof v == 2) v = __builtin_bswap16(v);
    if constexpr (sizeof v == 8) v = __builtin_bswap64(v);
  }
  return v;
}

// Two bytes, the first the lower: D0 or D1, then a continuation byte.
inline bool IsCyrillicPair(std::uint16_t pair) { return (pair & 0xC0FEu) == 0x80D0u; }

// The byte of a character above ASCII, or 0 when there is none.
inline std::uint8_t UpperByte(char32_t c) {
  if (c < 0x800) return kBelow800[c - 0x80];
  if (c >= kGeneralFrom && c < kGeneralTo) return kGeneral[c - kGeneralFrom];
  return 0;
}

// Each byte's UTF-8: its length, then up to three bytes.
constexpr std::array<std::array<char, 4>, 256> kUtf8 = [] {
  std::array<std::array<char, 4>, 256> utf8{};
  for (int b = 0; b < 256; ++b) {
    const char32_t c = b < 0x80 ? static_cast<char32_t>(b) : kUpper[static_cast<std::size_t>(b - 0x80)];
    auto& u = utf8[static_cast<std::size_t>(b)];
    if (c < 0x80) {
      u = {1, static_cast<char>(c), 0, 0};
    } else if (c < 0x800) {
      u = {2, static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
    } else {
      u = {3, static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return utf8;
}();

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

char16_t Cp1251Char(unsigned char byte) {
  return byte < 0x80 ? static_cast<char16_t>(byte) : kUpper[byte - 0x80u];
}

int Cp1251Byte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  const std::uint8_t b = UpperByte(c);
  return b != 0 ? b : -1;
}

void AppendUtf8AsCp1251(std::string_view utf8, std::string& out) {
  // Never more bytes than the text has: one a character, one a stray byte.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char* o = out.data() + start;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = p + utf8.size();
  while (p != end) {
    const unsigned b = *p;
    if (b < 0x80) {
      // A run of ASCII, eight bytes at a time.
      *o++ = static_cast<char>(*p++);
      while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if ((word & 0x8080808080808080u) != 0) break;
        std::memcpy(o, &word, 8);
        p += 8;
        o += 8;
      }
      continue;
    }
    // A run of U+0400..U+047F, the Cyrillic letters, whose UTF-8 is D0 or
    // D1 and one more byte: a pair at a time, straight to the table.
    if (end - p >= 2) {
      std::uint16_t pair = LoadLittle<std::uint16_t>(p);
      if (IsCyrillicPair(pair)) {
        // Four letters at a time while they last.
        for (std::uint64_t four; end - p >= 8; p += 8, o += 4) {
          four = LoadLittle<std::uint64_t>(p);
          if ((four & 0xC0FEC0FEC0FEC0FEu) != 0x80D080D080D080D0u) break;
          for (int k = 0; k < 4; ++k, four >>= 16)
            o[k] = static_cast<char>(kCyrillic[((four & 1u) << 6) | ((four >> 8) & 0x3Fu)]);
        }
        while (end - p >= 2) {
          pair = LoadLittle<std::uint16_t>(p);
          if (!IsCyrillicPair(pair)) break;
          *o++ = static_cast<char>(kCyrillic[((pair & 1u) << 6) | ((pair >> 8) & 0x3Fu)]);
          p += 2;
        }
        continue;
      }
    }
    // Another character of two bytes.
    if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && (p[1] & 0xC0u) == 0x80u) {
      *o++ = static_cast<char>(kTwoBytes[(((b & 0x1Fu) << 6) | (p[1] & 0x3Fu)) - 0x80]);
      p += 2;
      continue;
    }
    char32_t c;
    const int length = Utf8SequenceAt(p, end, c);
    if (length == 0) {
      *o++ = '?';
      ++p;
      continue;
    }
    const std::uint8_t byte = UpperByte(c);
    *o++ = byte != 0 ? static_cast<char>(byte) : '?';
    p += length;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string Utf8ToCp1251(std::string_view utf8) {
  if (utf8.substr(0, kBom.size()) == kBom) utf8.remove_prefix(kBom.size());
  std::string out;
  AppendUtf8AsCp1251(utf8, out);
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out(bytes.size() * 3, '\0');
  char* o = out.data();
  for (const char c : bytes) {
    const auto& u = kUtf8[static_cast<unsigned char>(c)];
    std::memcpy(o, u.data() + 1, 3);
    o += u[0];
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}
