// The table file under its lock: loading the file a lock holds, and the one
// way a command changes a table file.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "files/FileLock.h"
#include "files/IoError.h"
#include "hash/UHash.h"

// Loads the table from the file the lock holds open, not from its name,
// which may name another file by now; from the name when the lock holds
// nothing. Throws EInOutError as LoadFromFile does. A table with a view
// redraws once the whole file was read.
void LoadTableFrom(TSlotTable& table, const TFileLock& lock, const std::string& path);
void LoadTableFrom(THTable& table, const TFileLock& lock, const std::string& path);

// Saves the table as the file path, only while path still names `loaded`
// the same way (see SaveFileSafely); EInOutError with the reason Replaced
// otherwise, nothing changed.
void SaveTableOver(const TSlotTable& table, const std::string& path, const TNamedFile& loaded);

// How many times a change is made from the start on a file that the path
// was made to name meanwhile.
constexpr int TableUpdateTries = 5;

// Loads the table file path under its exclusive lock, waited for as wait
// says, applies op to the table and, when a byte of the table changed, saves
// it before the lock goes: commands run at the same time on one file take
// turns and none undoes another. Should the path come to name another file
// meanwhile (another file moved over it, the file made a link), nothing is
// saved and op is applied again from the start to the file the path names
// now, up to TableUpdateTries times in all; then EInOutError with the reason
// Replaced and the tries as its detail. Returns what op returned last.
template <typename Table, typename Op>
auto UpdateTableFile(Table& table, const std::string& path, const TLockWait& wait, Op op) {
  for (int attempt = 1;; ++attempt) {
    const TFileLock lock(path, TFileLock::Exclusive, wait);
    LoadTableFrom(table, lock, path);
    // On the heap, as the table may be: a command may run on a small stack.
    const auto before = std::make_unique<decltype(table.Slots)>(table.Slots);
    auto result = op(table);
    if (std::memcmp(before->data(), table.Slots.data(), TableFileSize) != 0) {
      try {
        SaveTableOver(table, path, lock.File());
      } catch (const EInOutError& e) {
        if (e.Reason() != EInOutError::Replaced) throw;
        if (attempt == TableUpdateTries)
          throw EInOutError(e.Kind(), e.Code(), path, EInOutError::Replaced, attempt);
        continue;
      }
    }
    return result;
  }
}
