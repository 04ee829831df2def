// Any bytes as a keys file: the first byte chooses how the streaming reader
// is fed (pieces of 1 to 256 bytes), the rest is the file. Reading it in
// pieces gives exactly the keys of reading it line by line in one go, each
// at most 255 bytes, and a line of plain printable ASCII is its key unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quality/KeyStream.h"
#include "text/Cp1251.h"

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

// The keys file's rules applied to the whole file at once, one line at a
// time: a byte order mark skipped at the start, one '\r' before '\n'
// dropped, each line converted on its own and cut to 255 bytes.
std::vector<std::string> OneShot(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    keys.push_back(Utf8ToCp1251(line).substr(0, 255));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = std::size_t{data[0]} + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<std::string> streamed;
  TKeyReader reader(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                    [&](std::string_view k) { streamed.emplace_back(k); });
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Feed(bytes.substr(at, piece));
  reader.Finish();

  const std::vector<std::string> keys = OneShot(bytes);
  Check(streamed == keys, "reading in pieces differs from reading line by line");
  std::vector<std::string> whole;
  TKeyReader once(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                  [&](std::string_view k) { whole.emplace_back(k); });
  once.Feed(bytes);
  once.Finish();
  Check(whole == keys, "reading all at once differs from reading line by line");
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
