// What every subcommand of hashlab-cli shares: exit statuses, the errors that
// end a command, hex and text crossings, and loading a table file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileLock.h"
#include "hash/UHash.h"

namespace cli {

enum TExitStatus : int {
  ExitDone = 0,
  ExitNegative = 1,  // not found, table full
  ExitUsage = 2,
  ExitIo = 3,
};

// Bad usage found after parsing: a bad ROW, bad hex, an empty field.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file named on the command line does not exist.
class TMissingFile : public std::runtime_error {
 public:
  TMissingFile() : std::runtime_error("Такого файла нет!") {}
};

// Lowercase hex of the bytes.
std::string ToHex(std::string_view bytes);
// Two hex digits a byte, either case; false for an odd length or a non-digit.
bool ParseHex(std::string_view hex, std::string& bytes);

// The Windows-1251 bytes of a command-line argument: UTF-8 text converted,
// or with hex the bytes it spells (TUsageError when it spells none). Not cut.
std::string ArgBytes(std::string_view arg, bool hex);
// An argument as a key or info: converted and cut to 255 bytes.
Str255 ArgStr255(std::string_view arg, bool hex);
// The meaningful bytes of s as UTF-8 text.
std::string Utf8Of(const Str255& s);
// UTF-8 text as a terminal may show it: control characters, and the
// backslash that starts an escape, as visible escapes (\n, \t, \r, \\, \xHH
// for the other C0 controls and DEL, \u00HH for C1 controls), so that a key
// prints on one line and cannot steer the terminal.
std::string Escaped(std::string_view utf8);

// A whole decimal number from min to max as typed on the command line:
// digits only, with a minus sign only where min is below 0, nothing before or
// after. Anything else, an empty text or a number out of range included, is
// a TUsageError that quotes what was typed and names the range.
std::int64_t ParseWhole(std::string_view typed, std::int64_t min, std::int64_t max,
                        const std::string& name);

// Throws TMissingFile when nothing exists under path.
void RequireExisting(const std::string& path);
// Loads a table file that must exist (TMissingFile when it does not), sharing
// its lock with other readers: no save can be halfway meanwhile.
void LoadTable(TSlotTable& table, const std::string& path);

// The one way a command changes a table file: loads it, applies op to the
// table, and saves it only when a byte of the table changed; returns what op
// returned. The file is locked from the load to the save, so that commands
// run at the same time on one file take turns and none undoes another.
template <typename Op>
auto ApplyToTableFile(const std::string& path, Op op) {
  RequireExisting(path);
  const TFileLock lock(path, TFileLock::Exclusive);
  TSlotTable table;
  table.LoadFromFile(path);
  const auto before = table.Image();
  auto result = op(table);
  if (table.Image() != before) table.SaveToFile(path);
  return result;
}

// Saves table as the file path, which need not exist, taking its turn with
// the commands that change it.
void SaveTable(const TSlotTable& table, const std::string& path);

// The whole of a regular file; EInOutError on failure.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to path, replacing it as SaveFileSafely does; EInOutError on
// failure.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace cli
