#include "Cp1251.h"

#include <QStringConverter>

namespace {

constexpr const char* kCodec = "windows-1251";

}  // namespace

std::string ToCp1251(const QString& text) {
  QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError())
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));

  // Something could not be held. The converter marks it with SUB (0x1A), or
  // drops it altogether (zero-width and other ignorable characters, a lone
  // surrogate at the end), so its output does not line up with the text:
  // convert one character at a time, and make each one that is not held
  // exactly one '?'. A U+001A in the text itself stays 0x1A.
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const QStringView view(text);
  for (qsizetype i = 0; i < view.size();) {
    const qsizetype n =
        view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate() ? 2 : 1;
    const QStringView one = view.sliced(i, n);
    i += n;
    if (one[0].unicode() == 0x1A) {
      out += '\x1A';
      continue;
    }
    bytes = encoder.encode(one);
    out += bytes.size() == 1 && bytes[0] != '\x1A' ? bytes[0] : '?';
  }
  return out;
}

QString FromCp1251(std::string_view bytes) {
  QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Utf8ToCp1251(std::string_view utf8) {
  return ToCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  return FromCp1251(bytes).toStdString();
}
