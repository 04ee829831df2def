// The Windows-1251 pair: no input crashes it, every byte that stands for a
// character survives a round trip, every character Windows-1251 holds
// survives the way back from Unicode, and the table's own reading of UTF-8
// agrees with Qt's, what is not UTF-8 included.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "text/Cp1251.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Bytes to text and back.
  const QString text = FromCp1251(bytes);
  Check(text.size() == static_cast<qsizetype>(size), "one character per byte");
  Check(ToCp1251(text) == bytes, "bytes changed on the way through text");

  // The same input read as UTF-8, to bytes and back.
  const QString unicode = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(size));
  const std::string encoded = ToCp1251(unicode);
  const QString back = FromCp1251(encoded);
  qsizetype k = 0;
  for (qsizetype i = 0; i < unicode.size(); ++i, ++k) {
    const QChar c = unicode.at(i);
    const bool pair = c.isHighSurrogate() && i + 1 < unicode.size() && unicode.at(i + 1).isLowSurrogate();
    Check(k < back.size(), "a character was lost");
    if (pair) {
      ++i;
      Check(back.at(k) == u'?', "a character beyond the BMP did not become '?'");
    } else if (back.at(k) != c) {
      Check(back.at(k) == u'?', "a character changed into another");
    }
  }
  Check(k == back.size(), "characters were added");

  // Qt drops a byte order mark at the start as Utf8ToCp1251 does.
  Check(Utf8ToCp1251(bytes) == encoded, "UTF-8 read otherwise than Qt reads it");
  return 0;
}
