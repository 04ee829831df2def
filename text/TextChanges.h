// Text as it enters the table, with what entering changed: the characters
// Windows-1251 cannot hold become '?', and what is past 255 bytes is cut,
// as the file format needs; a person is told both. Over the one crossing in
// Cp1251.h, which decides the bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t TableTextLimit = 255;  // bytes of a key or an info

struct TTableText {
  std::string Bytes;  // what the table holds: Windows-1251, cut to the limit
  // The characters (UTF-8) that Windows-1251 cannot hold, each once, in the
  // order met; every one of them became '?'.
  std::vector<std::string> Unheld;
  int Replaced = 0;      // characters (and runs of bytes that are no UTF-8) made '?'
  bool BadUtf8 = false;  // bytes that are no UTF-8 text were among them
  std::size_t CutBytes = 0;  // bytes past the limit, cut off the end
  bool Changed() const { return Replaced > 0 || CutBytes > 0; }
};

// UTF-8 text converted and cut.
TTableText ToTableText(std::string_view utf8, std::size_t limit = TableTextLimit);
// Windows-1251 bytes given as they are (as hex on the command line): only cut.
TTableText BytesToTableText(std::string_view bytes, std::size_t limit = TableTextLimit);

// What changed, in Russian words, for a warning or a status bar: "«🎉»
// (U+1F389) нет в Windows-1251: 1 знак заменён на «?»; длиннее 255 байт:
// отброшено 12 байт в конце". Empty when nothing changed.
std::string ChangesText(const TTableText& text);
