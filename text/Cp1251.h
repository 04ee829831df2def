// The one crossing between Unicode text and the Windows-1251 bytes that keys
// and infos are made of.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "UHash.h"

// A character that Windows-1251 cannot hold becomes '?'.
std::string ToCp1251(const QString& text);
QString FromCp1251(std::string_view bytes);

// The same for UTF-8 text, as the command line and text files carry it.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);

// Converted and cut to 255 bytes, as text enters the table.
inline Str255 ToStr255(const QString& text) { return Str255::From(ToCp1251(text)); }
