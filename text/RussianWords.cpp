#include "text/RussianWords.h"

#include <charconv>
#include <cmath>

std::string RussianFixed(double v, int decimals) {
  char buf[64];
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string RussianNumber(double v, int decimals) {
  if (v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
  return RussianFixed(v, decimals);
}

std::string ProbeFigure(double v) { return RussianFixed(v, v < 100 ? 2 : 0); }

const char* PluralWord(long long n, const char* one, const char* few, const char* many) {
  const long long a = n < 0 ? -n : n;
  const long long tens = a % 100, ones = a % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (ones == 1) return one;
  if (ones >= 2 && ones <= 4) return few;
  return many;
}

std::string Counted(long long n, const char* one, const char* few, const char* many) {
  return std::to_string(n) + ' ' + PluralWord(n, one, few, many);
}

std::string ProbeCountText(long long n) { return Counted(n, "проба", "пробы", "проб"); }

std::string ByteCountText(long long n) { return Counted(n, "байт", "байта", "байт"); }

std::string VersionText(const std::string& program) {
  return program + " " HASHLAB_VERSION "\n"
         "Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later)\n";
}
