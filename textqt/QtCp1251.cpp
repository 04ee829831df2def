// ToCp1251 and FromCp1251 of text/Cp1251.h, for QString's UTF-16.
#include <QString>
#include <algorithm>

#include "text/Cp1251.h"

std::string ToCp1251(const QString& text) {
  std::string out(static_cast<std::size_t>(text.size()), '\0');
  const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const end = p + text.size();
  std::size_t n = 0;
  while (p != end) {
    const char16_t u = *p++;
    // Windows-1251 holds nothing beyond the basic plane: a pair is one '?',
    // and so is a surrogate on its own.
    if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
      ++p;
      out[n++] = '?';
      continue;
    }
    const int b = Cp1251Byte(u);
    out[n++] = b >= 0 ? static_cast<char>(b) : '?';
  }
  out.resize(n);
  return out;
}

QString FromCp1251(std::string_view bytes) {
  // Most keys and infos are ASCII, which Latin-1 reads alike, and Qt fast.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(Cp1251Char(static_cast<unsigned char>(c)));
  return text;
}
