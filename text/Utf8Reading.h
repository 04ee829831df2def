// How text/ reads UTF-8, shared by its converters; not for use outside it.
#pragma once

#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence at p (before end), with its
// character in c; 0 when none starts there: a byte that starts none, a
// sequence cut short, an overlong form, a surrogate, a code beyond U+10FFFF.
// The byte at p is not ASCII.
// What is not UTF-8 is then read one byte at a time.
inline int Utf8SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& c) {
  const unsigned b = p[0];
  const auto rest = end - p;
  const auto tail = [](unsigned t) { return (t & 0xC0u) == 0x80u; };
  if (b >= 0xC2 && b <= 0xDF) {
    if (rest < 2 || !tail(p[1])) return 0;
    c = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    // The second byte's range rules out the overlong forms (E0) and the
    // surrogates (ED).
    const unsigned lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
    if (rest < 3 || p[1] < lo || p[1] > hi || !tail(p[2])) return 0;
    c = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    // Overlong forms (F0) and codes beyond U+10FFFF (F4) likewise.
    const unsigned lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
    if (rest < 4 || p[1] < lo || p[1] > hi || !tail(p[2]) || !tail(p[3])) return 0;
    c = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return 4;
  }
  return 0;
}

// Appends the Windows-1251 form of utf8 to out, as Utf8ToCp1251 makes it
// but keeping a byte order mark at the start as a character ('?').
void AppendUtf8AsCp1251(std::string_view utf8, std::string& out);
