#include "KeysFile.h"

#include "Cp1251.h"

namespace cli {

std::vector<std::string> ParseKeysFile(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());

  std::vector<std::string> keys;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string key = Utf8ToCp1251(line);
    if (key.size() > 255) key.resize(255);
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace cli
