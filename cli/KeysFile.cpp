/*
 * Parses an in-memory keys file with the same TKeyReader the quality command streams through,
 * gathering every key.
 */
#include "KeysFile.h"

#include "Cp1251.h"
#include "KeyStream.h"

namespace cli {

std::vector<std::string> ParseKeysFile(std::string_view bytes) {
  std::vector<std::string> keys;
  TKeyReader reader(TLineFormat::Lines, true, LinesToCp1251("UTF-8"),
                    [&](std::string_view key) { keys.emplace_back(key); });
  reader.Feed(bytes);
  reader.Finish();
  return keys;
}

}  // namespace cli
