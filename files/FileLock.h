// Several programs on one file: a lock that readers share and a writer holds
// alone, waited for a bounded time, and the marks by which a file tells that
// it has changed.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/IoError.h"

// Which file a path named, and how: what a save checks the path still names
// before it replaces the file.
struct TNamedFile {
  std::uint64_t Device = 0;  // the file, links followed
  std::uint64_t Inode = 0;
  bool ThroughLink = false;  // the path itself is a symbolic link ...
  std::uint64_t LinkDevice = 0;  // ... this one
  std::uint64_t LinkInode = 0;
  bool operator==(const TNamedFile&) const = default;
};

// What path names now, links followed by the system; nullopt when it names
// nothing that can be looked at.
std::optional<TNamedFile> NamedFileOf(const std::string& path);

// How long to wait for a lock that another process holds, and what to do
// meanwhile.
struct TLockWait {
  std::chrono::milliseconds Limit = std::chrono::seconds(10);  // zero: not at all
  // Once the lock has not come for this long, OnWaiting hears of it, once,
  // with the path and the holder's process id (0 when it cannot be found).
  std::chrono::milliseconds NoticeAfter = std::chrono::milliseconds(500);
  std::function<void(const std::string& path, long holder)> OnWaiting;
  // Set from anywhere, it ends the wait at once as if the time were up.
  const std::atomic<bool>* Cancel = nullptr;
};

// An advisory lock (flock) on the regular file a path names, held for the
// lock's lifetime. A save replaces the file under its name, so the lock is
// taken on whatever file the name gives and then checked to be on the file
// the name still gives; when another process has replaced it meanwhile, it
// is taken again on the new one. Where the file system has no locks, the
// work goes on unlocked.
class TFileLock {
 public:
  enum TMode { Shared, Exclusive };

  // Waits for the lock as wait says. Throws EInOutError when nothing can be
  // opened under path (with the system's error), when what is there is no
  // regular file, or, with the reason Busy and the holder's process id, when
  // the lock did not come in time (or the wait was cancelled).
  TFileLock(const std::string& path, TMode mode, const TLockWait& wait = {});
  // The same, but holds nothing, and throws nothing, when no regular file
  // can be opened under path: for a writer about to replace whatever is
  // there, whose save says what is wrong. A busy file still throws.
  static TFileLock IfPresent(const std::string& path, TMode mode, const TLockWait& wait = {});
  // Takes the lock only if it is free now: nullopt when another process
  // holds it (LockHolderOf names it). Throws as the constructor does for a
  // path with no regular file.
  static std::optional<TFileLock> Try(const std::string& path, TMode mode);

  TFileLock(TFileLock&& other) noexcept;
  TFileLock& operator=(TFileLock&&) = delete;
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  ~TFileLock();

  bool Held() const { return fd_ >= 0; }
  // The locked file, open for reading (for writing only, where it may not be
  // read), or -1 when none is held.
  int Fd() const { return fd_; }
  // The file the path named once the lock was on it.
  const TNamedFile& File() const { return file_; }

 private:
  TFileLock() = default;
  enum TTaken { Taken, NoFile, Busy };
  // The open, regular file under path, locked; NoFile with errno set when
  // none could be opened, Busy when the wait ran out (holder_ names who).
  TTaken Take(const std::string& path, TMode mode, const TLockWait& wait);
  // What a NoFile from Take says, errno read as Take left it.
  EInOutError NoFileError(const std::string& path) const;

  int fd_ = -1;
  TNamedFile file_;
  long holder_ = 0;
  bool notAFile_ = false;  // NoFile: there is something, but no regular file
  struct stat noFile_ {};
};

// The process id of one that holds a lock on the file path names, as the
// system lists it (/proc/locks); 0 when none can be found (none holds it, or
// it lives in a PID namespace we cannot see).
long LockHolderOf(const std::string& path);

// What tells one state of a file from another: which file it is, its size
// and its modification time.
struct TFileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // since the epoch
  bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file path names, links followed; nullopt when there is
// none (or it cannot be looked at).
std::optional<TFileIdentity> IdentityOf(const std::string& path);
