#include "Cp1251.h"

#include <QStringConverter>

namespace {

constexpr const char* kCodec = "windows-1251";

}  // namespace

std::string ToCp1251(const QString& text) {
  QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
  const QByteArray bytes = encoder.encode(text);
  std::string out(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!encoder.hasError()) return out;

  // The converter marks what it cannot hold with SUB (0x1A), one byte per
  // character; put '?' there, except where the text itself held U+001A.
  std::size_t k = 0;
  for (qsizetype i = 0; i < text.size() && k < out.size(); ++i, ++k) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    if (static_cast<unsigned char>(out[k]) == 0x1A && c.unicode() != 0x1A) out[k] = '?';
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
