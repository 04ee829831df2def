// The one crossing between Unicode text and the Windows-1251 bytes that keys
// and infos are made of.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "hash/UHash.h"

// A character that Windows-1251 cannot hold becomes '?'.
std::string ToCp1251(const QString& text);
QString FromCp1251(std::string_view bytes);

// The same for UTF-8 text, as the command line and text files carry it.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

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
