/*
 * Formats numbers and counted Russian words for people, using decimal points and catalogue English
 * when the language is English. PluralWord picks one of three Russian forms by the last two
 * digits; in English it looks up the `many` form under "Plural: one" or "Plural: other".
 * kCountedWords only exposes those entries to translation tools. Counted and its two fixed forms
 * build on PluralWord, and VersionText translates the licence line.
 */
#include "text/RussianWords.h"

#include <charconv>
#include <cmath>

#include "text/Lang.h"

namespace {

// The English of each counted word, found by its Russian form for many: the
// word for one in context "Plural: one", the word for any other number in
// "Plural: other". A word counted anywhere is listed here, for the
// translation tools.
[[maybe_unused]] constexpr const char* kCountedWords[][2] = {
    {HL_NOOP("Plural: one", "байт"), HL_NOOP("Plural: other", "байт")},
    {HL_NOOP("Plural: one", "бит"), HL_NOOP("Plural: other", "бит")},
    {HL_NOOP("Plural: one", "сумм"), HL_NOOP("Plural: other", "сумм")},
    {HL_NOOP("Plural: one", "ячеек не получают"), HL_NOOP("Plural: other", "ячеек не получают")},
    {HL_NOOP("Plural: one", "Добавлено"), HL_NOOP("Plural: other", "Добавлено")},
    {HL_NOOP("Plural: one", "добавлено"), HL_NOOP("Plural: other", "добавлено")},
    {HL_NOOP("Plural: one", "заданий"), HL_NOOP("Plural: other", "заданий")},
    {HL_NOOP("Plural: one", "записей"), HL_NOOP("Plural: other", "записей")},
    {HL_NOOP("Plural: one", "знаков заменены"), HL_NOOP("Plural: other", "знаков заменены")},
    {HL_NOOP("Plural: one", "испытаний"), HL_NOOP("Plural: other", "испытаний")},
    {HL_NOOP("Plural: one", "испытаниях"), HL_NOOP("Plural: other", "испытаниях")},
    {HL_NOOP("Plural: one", "ключей"), HL_NOOP("Plural: other", "ключей")},
    {HL_NOOP("Plural: one", "ключах"), HL_NOOP("Plural: other", "ключах")},
    {HL_NOOP("Plural: one", "отброшено"), HL_NOOP("Plural: other", "отброшено")},
    {HL_NOOP("Plural: one", "попыток"), HL_NOOP("Plural: other", "попыток")},
    {HL_NOOP("Plural: one", "проб"), HL_NOOP("Plural: other", "проб")},
    {HL_NOOP("Plural: one", "ячеек"), HL_NOOP("Plural: other", "ячеек")},
    {HL_NOOP("Plural: one", "ячейках"), HL_NOOP("Plural: other", "ячейках")},
};

}  // namespace

std::string RussianFixed(double v, int decimals) {
  char buf[64];
  // std::to_chars ignores the C locale, so its separator is always '.', which the loop below
  // swaps.
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  // A decimal comma in Russian, a point in English.
  if (!InEnglish())
    for (char& c : s)
      if (c == '.') c = ',';
  return s;
}

std::string RussianNumber(double v, int decimals) {
  // Whole values print bare via long long, e.g. 35.0 gives "35" and 35.5 with one decimal gives
  // "35,5". The 9e15 bound keeps the cast inside the range where doubles are exact integers;
  // infinities and NaN go to RussianFixed.
  if (v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
  return RussianFixed(v, decimals);
}

// The test is on v before rounding: 1.04 gives "1,04", 2521.3 gives "2521", but 99.999 gives
// "100,00".
std::string ProbeFigure(double v) { return RussianFixed(v, v < 100 ? 2 : 0); }

const char* PluralWord(long long n, const char* one, const char* few, const char* many) {
  if (InEnglish()) {
    // Keyed on `many` only, so a word whose many-form has no entry falls back to the Russian rules
    // below. Only n == 1 counts as "one": -1 and 21 look up "Plural: other".
    const char* english = EnglishOf(n == 1 ? "Plural: one" : "Plural: other", many);
    if (english) return english;
  }
  // The sign is ignored. Worked cases: 111 has tens 11, so many; 21 gives one; 22 gives few; 25
  // and 0 give many.
  const long long a = n < 0 ? -n : n;
  const long long tens = a % 100, ones = a % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (ones == 1) return one;
  if (ones >= 2 && ones <= 4) return few;
  return many;
}

std::string Counted(long long n, const char* one, const char* few, const char* many) {
  // The sign is kept in the figure, while the word follows the absolute value: "-2 пробы".
  return std::to_string(n) + ' ' + PluralWord(n, one, few, many);
}

std::string ProbeCountText(long long n) { return Counted(n, "проба", "пробы", "проб"); }

// "1 байт", "2 байта", "5 байт"; the one and many forms coincide.
std::string ByteCountText(long long n) { return Counted(n, "байт", "байта", "байт"); }

std::string VersionText(const std::string& program) {
  // HASHLAB_VERSION must be a string literal, joined to the spaces around it at compile time.
  return program + " " HASHLAB_VERSION "\n" +
         Tr("RussianWords", "Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later)\n");
}
