// Any bytes as a keys file: one key a line, each at most 255 bytes, and a
// line of plain printable ASCII is its key unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KeysFile.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool PlainAscii(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto keys = cli::ParseKeysFile(bytes);
  for (const std::string& k : keys) Check(k.size() <= 255, "a key longer than 255 bytes");

  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::size_t lines = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Check(lines < keys.size(), "fewer keys than lines");
    if (PlainAscii(line) && line.size() <= 255) Check(keys[lines] == line, "an ASCII line changed");
    ++lines;
    start = end + 1;
  }
  Check(lines == keys.size(), "more keys than lines");
  return 0;
}
