// The keys file of `quality --keys-file`: UTF-8 text, one key a line. The
// command itself streams the file (TKeyReader, quality/KeyStream.h); this is
// the same reading of bytes held whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Splits any bytes into keys, each the Windows-1251 bytes of one line cut to
// 255 bytes. Lines end at '\n'; one '\r' before it is dropped. A newline at
// the very end closes the last line rather than opening an empty one, so an
// empty file holds no keys, while empty lines inside the file are empty
// keys. A UTF-8 byte order mark at the start of the file is not part of the
// first key (the UTF-8 decoder drops one at the start of any line, too; one
// inside a line becomes '?'). Bytes that are not UTF-8 become '?', like any
// character Windows-1251 cannot hold.
std::vector<std::string> ParseKeysFile(std::string_view bytes);

}  // namespace cli
