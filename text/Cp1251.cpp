#include "text/Cp1251.h"

#include <QStringConverter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

constexpr const char* kCodec = "windows-1251";

// Opening a converter costs far more than a short conversion, and a redraw
// converts 213 cells: each thread keeps one of each, reset before every use.
QStringEncoder& Encoder() {
  // resetState() leaves a system converter's error behind, and a kept error
  // would send every later text down the slow path below: an encoder that
  // met a character it could not hold is opened afresh. In place, not moved
  // in: a moved system converter still reports to its old address.
  thread_local std::optional<QStringEncoder> encoder;
  if (!encoder || encoder->hasError())
    encoder.emplace(kCodec, QStringConverter::Flag::Stateless);
  else
    encoder->resetState();
  return *encoder;
}

QStringDecoder& Decoder() {
  thread_local QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
  decoder.resetState();
  return decoder;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// hunspell names the Windows code pages its own way.
std::string SystemEncodingName(const std::string& encoding) {
  constexpr std::string_view kMicrosoft = "microsoft-cp";
  const bool microsoft =
      encoding.size() > kMicrosoft.size() &&
      std::equal(kMicrosoft.begin(), kMicrosoft.end(), encoding.begin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
      });
  return microsoft ? "windows-" + encoding.substr(kMicrosoft.size()) : encoding;
}

// Every ASCII byte decodes to the same character.
bool KeepsAscii(QStringDecoder& decoder) {
  char ascii[128];
  for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char>(c);
  const QString text = decoder.decode(QByteArrayView(ascii, sizeof ascii));
  const bool kept = !decoder.hasError() && text == QString::fromLatin1(ascii, sizeof ascii);
  decoder.resetState();
  return kept;
}

// One character alone in Windows-1251, or '?'. Each is asked of the
// converter once a thread and remembered, since a text with one character
// the converter cannot hold goes this way a character at a time.
char OneCharacter(QChar c, QStringEncoder& encoder) {
  const char16_t u = c.unicode();
  if (u < 0x80) return static_cast<char>(u);  // ASCII is itself, U+001A too
  thread_local std::unique_ptr<std::array<std::int16_t, 0x10000>> known;
  if (!known) {
    known = std::make_unique<std::array<std::int16_t, 0x10000>>();
    known->fill(-1);
  }
  std::int16_t& byte = (*known)[u];
  if (byte < 0) {
    encoder.resetState();
    const QByteArray one = encoder.encode(QStringView(&c, 1));
    byte = static_cast<std::uint8_t>(one.size() == 1 && one[0] != '\x1A' ? one[0] : '?');
  }
  return static_cast<char>(byte);
}

}  // namespace

std::string ToCp1251(const QString& text) {
  QStringEncoder& encoder = Encoder();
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
    const bool pair =
        view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate();
    // Windows-1251 holds nothing beyond the basic plane.
    out += pair ? '?' : OneCharacter(view[i], encoder);
    i += pair ? 2 : 1;
  }
  return out;
}

QString FromCp1251(std::string_view bytes) {
  // Windows-1251 agrees with ASCII below 0x80, and most keys are ASCII.
  if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return Decoder().decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Utf8ToCp1251(std::string_view utf8) {
  return ToCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  return FromCp1251(bytes).toStdString();
}

std::function<void(std::string_view text, std::string& out)> LinesToCp1251(
    const std::string& encoding) {
  // Stateless: every call starts afresh, as every block is whole lines. A
  // byte order mark is kept as a character; the reader decides about it.
  const auto decoder = std::make_shared<QStringDecoder>(
      SystemEncodingName(encoding).c_str(),
      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  if (!decoder->isValid() || !KeepsAscii(*decoder)) return {};
  return [decoder](std::string_view text, std::string& out) {
    // Keys and words are mostly ASCII, which every such encoding keeps.
    if (IsAscii(text)) {
      out.append(text);
      return;
    }
    decoder->resetState();
    out += ToCp1251(decoder->decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
  };
}
