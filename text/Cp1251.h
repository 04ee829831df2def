// The one crossing between Unicode text and the Windows-1251 bytes that keys
// and infos are made of: a table of the code page's upper half, plain C++.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hash/UHash.h"

class QString;

// The character a byte stands for: ASCII below 0x80, the code page's letters
// and signs above. 0x98, which Windows-1251 leaves undefined, stands for the
// control character U+0098, so that every byte survives a round trip.
char16_t Cp1251Char(unsigned char byte);

// The byte of a character, or -1 where Windows-1251 has none; Cp1251Char's
// inverse.
int Cp1251Byte(char32_t c);

// UTF-8 text, as the command line and text files carry it, and back. A
// character that Windows-1251 cannot hold becomes '?', one a character;
// bytes that are not UTF-8 become '?' one a byte (a sequence cut short, an
// overlong form, a surrogate, a code beyond U+10FFFF); a byte order mark at
// the very start is dropped.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

// The same for the windows' QString (UTF-16): a surrogate pair and a lone
// surrogate each become one '?'. Made beside the windows, in textqt/
// (QtCore), from the table here, so that this folder needs no Qt.
std::string ToCp1251(const QString& text);
QString FromCp1251(std::string_view bytes);

// A converter of text in `encoding` to Windows-1251 for the key sets'
// readers (TToCp1251 in quality/KeyStream.h): given text of whole lines each
// ended by '\n', it appends what converting each line on its own gives, a
// byte sequence that is not text becoming '?' a byte, as above. For UTF-8 that
// is Utf8ToCp1251 of each line, except that no byte order mark is dropped:
// the reader drops those. Encoding names are the system's ("UTF-8", "KOI8-R",
// "ISO8859-5") and hunspell's "microsoft-cp1251" and its kin. Empty for an
// encoding the system lacks or one that does not keep ASCII as it is (the
// lines are framed by their ASCII bytes). Each converter serves one reader.
std::function<void(std::string_view text, std::string& out)> LinesToCp1251(
    const std::string& encoding);

// Converted and cut to 255 bytes, as text enters the table.
inline Str255 ToStr255(const QString& text) { return Str255::From(ToCp1251(text)); }
