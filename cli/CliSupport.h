// What every subcommand of hashlab-cli shares: exit statuses, the errors that
// end a command, hex and text crossings, and loading a table file.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/FileLock.h"
#include "hash/TableFile.h"
#include "hash/UHash.h"

namespace cli {

enum TExitStatus : int {
  ExitDone = 0,
  ExitNegative = 1,  // not found, table full
  ExitUsage = 2,
  ExitIo = 3,
  // A long run stopped by Ctrl-C, with what it did reported: the status a
  // shell gives a command that Ctrl-C ended.
  ExitInterrupted = 130,
};

// Bad usage found after parsing: a bad ROW, bad hex, an empty field.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file named on the command line does not exist: "hashlab-cli: PATH:
// такого файла нет".
class TMissingFile : public std::runtime_error {
 public:
  explicit TMissingFile(const std::string& path);
};

// Lowercase hex of the bytes.
std::string ToHex(std::string_view bytes);
// Two hex digits a byte, either case; false for an odd length or a non-digit.
bool ParseHex(std::string_view hex, std::string& bytes);

// The Windows-1251 bytes of a command-line argument: UTF-8 text converted,
// or with hex the bytes it spells (TUsageError when it spells none). Not cut.
// What the table changes of it (characters Windows-1251 lacks made '?',
// bytes past 255 cut) is said on standard error; with --strict (see
// SetStrictText) it is a TUsageError instead.
std::string ArgBytes(std::string_view arg, bool hex);
// An argument as a key or info: converted and cut to 255 bytes, as above.
Str255 ArgStr255(std::string_view arg, bool hex);
// --strict: a key or info that the table would change is bad usage.
void SetStrictText(bool strict);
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

// --wait SECONDS: how long a table command waits for a table file that
// another program holds (10 s unless set; 0: not at all), saying after a
// moment on standard error what it waits for.
void SetLockWaitSeconds(int seconds);
int LockWaitSeconds();
TLockWait TableLockWait();

// Loads a table file that must exist (TMissingFile when it does not), sharing
// its lock with other readers: no save can be halfway meanwhile.
void LoadTable(TSlotTable& table, const std::string& path);

// The one way a command changes a table file: loads it, applies op to the
// table, and saves it only when a byte of the table changed; returns what op
// returned. The file is locked from the load to the save, so that commands
// run at the same time on one file take turns and none undoes another; a
// file swapped for another meanwhile is never saved over (UpdateTableFile).
template <typename Op>
auto ApplyToTableFile(const std::string& path, Op op) {
  RequireExisting(path);
  // On the heap: a command may run on a small stack.
  const auto table = std::make_unique<TSlotTable>();
  return UpdateTableFile(*table, path, TableLockWait(), op);
}

// Saves table as the file path, which need not exist, taking its turn with
// the commands that change it.
void SaveTable(const TSlotTable& table, const std::string& path);

// The whole of a regular file; EInOutError on failure.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to path, replacing it as SaveFileSafely does; EInOutError on
// failure.
void WriteWholeFile(const std::string& path, std::string_view bytes);
// Writes several files, none of them unless all of them (SaveFilesSafely).
void WriteWholeFiles(const std::vector<std::pair<std::string, std::string_view>>& files);
// Throws EInOutError (EMFILE, for path) unless `count` more files could be
// opened at once: what painting needs, whose library would otherwise abort.
void RequireSpareDescriptors(int count, const std::string& path);
// What painting a picture needs: Qt's plug-ins and fonts, and the saves.
constexpr int kPictureDescriptors = 16;

}  // namespace cli
