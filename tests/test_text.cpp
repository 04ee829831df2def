// The crossing between Unicode text and Windows-1251 bytes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringConverter>
#include <ostream>
#include <string>

#include "lab/RandomFill.h"
#include "text/Cp1251.h"

namespace {

QString U(const char8_t* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }
QString Units(std::initializer_list<char16_t> units) {
  QString s;
  for (const char16_t u : units) s.append(QChar(u));
  return s;
}

TEST(Cp1251, RussianTextRoundTrips) {
  const QString text = U(u8"Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ № 5");
  const std::string bytes = ToCp1251(text);
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(text.size()));
  EXPECT_EQ(bytes.substr(0, 5), "\xD1\xFA\xE5\xF8\xFC");  // "Съешь"
  EXPECT_EQ(FromCp1251(bytes), text);
  EXPECT_EQ(Utf8ToCp1251("Ключ"), "\xCA\xEB\xFE\xF7");
  EXPECT_EQ(Cp1251ToUtf8("\xCA\xEB\xFE\xF7"), "Ключ");
}

struct TEncodeCase {
  const char* name;
  QString text;
  std::string bytes;
};

// Failure messages name the case.
void PrintTo(const TEncodeCase& c, std::ostream* os) { *os << c.name; }

const TEncodeCase kEncodeCases[] = {
    {"Empty", QString(), ""},
    {"SmallYo", U(u8"ё"), "\xB8"},
    {"CapitalYo", U(u8"Ё"), "\xA8"},
    {"Euro", U(u8"€"), "\x88"},
    {"Numero", U(u8"№"), "\xB9"},
    {"Nul", Units({0}), std::string(1, '\0')},
    {"Sub", Units({0x1A}), "\x1A"},
    {"Chinese", U(u8"你"), "?"},
    {"ChineseAmongLetters", U(u8"a你b"), "a?b"},
    {"EmojiSurrogatePair", U(u8"a😀b"), "a?b"},
    {"SubBesideAnUnheldCharacter", Units({0x4F60, 0x1A, 0x1A, 0x4F60}), "?\x1A\x1A?"},
    // The converter drops these instead of marking them, which must not shift
    // the '?' of the characters after them.
    {"ZeroWidthJoiner", U(u8"a\u200Db"), "a?b"},
    {"ZeroWidthJoinerBeforeSub", Units({0x200D, 0x1A, 0x4F60}), "?\x1A?"},
    {"VariationSelector", U(u8"\u2764\uFE0F"), "??"},
    {"LoneHighSurrogateAtTheEnd", Units({'a', 0xD800}), "a?"},
    {"LoneHighSurrogateInside", Units({'a', 0xD800, 'b'}), "a?b"},
    {"LoneLowSurrogate", Units({'a', 0xDC00, 'b'}), "a?b"},
};

class Encode : public testing::TestWithParam<TEncodeCase> {};

TEST_P(Encode, GivesOneBytePerCharacter) {
  EXPECT_EQ(ToCp1251(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Encode, testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, InvalidUtf8BecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToCp1251("a\xFF" "b"), "a?b");
}

// Windows-1251 leaves 0x98 undefined; the converter decodes it to the control
// character U+0098 and encodes that back to 0x98, so every byte survives.
TEST(Cp1251, EveryByteDecodesToOneCharacterAndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const QString decoded = FromCp1251(one);
    ASSERT_EQ(decoded.size(), 1) << b;
    EXPECT_EQ(ToCp1251(decoded), one) << b;
    all += one;
  }
  EXPECT_EQ(FromCp1251("\x98"), Units({0x98}));
  EXPECT_EQ(FromCp1251("\x88"), U(u8"€"));
  EXPECT_EQ(ToCp1251(FromCp1251(all)), all);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

// The conversion keeps its converters between calls; a fresh converter is
// the reference it must agree with, for every byte and every character of
// the Basic Multilingual Plane, also right after a character it could not
// hold.
TEST(Cp1251, AgreesWithTheSystemConverter) {
  QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) GTEST_SKIP() << "no system converter for windows-1251";
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    EXPECT_EQ(FromCp1251(std::string_view(&byte, 1)), decoder.decode(QByteArrayView(&byte, 1))) << b;
  }
  for (char32_t u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    const QChar c(static_cast<char16_t>(u));
    // A fresh encoder for each, since an error stays with the encoder.
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    const QByteArray held = encoder.encode(QStringView(&c, 1));
    const std::string expected = encoder.hasError() ? "?" : held.toStdString();
    ASSERT_EQ(ToCp1251(QString(c)), expected) << std::hex << static_cast<unsigned>(u);
  }
}

TEST(Cp1251, ToStr255CutsTo255Bytes) {
  const Str255 cut = ToStr255(QString(300, QChar(0x416)));  // 300 x "Ж"
  EXPECT_EQ(cut.Length, 255);
  EXPECT_EQ(cut.View(), std::string(255, '\xC6'));

  const Str255 pair = ToStr255(QString(254, 'a') + U(u8"😀b"));
  EXPECT_EQ(pair.View(), std::string(254, 'a') + "?");

  const Str255 key = ToStr255(U(u8"ключ"));
  EXPECT_EQ(key.View(), "\xEA\xEB\xFE\xF7");
}

// The core writes its Russian texts as Windows-1251 bytes; they must read
// as meant.
TEST(Cp1251, TheRandomFillsInfoReadsAsRussian) {
  EXPECT_EQ(FromCp1251(RandomFillInfo(12)), U(u8"случайная запись 12"));
  EXPECT_EQ(Cp1251ToUtf8(RandomFillInfo(1)), "случайная запись 1");
}

}  // namespace
