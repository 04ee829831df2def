// Several programs on one file: a lock that readers share and a writer holds
// alone, and the marks by which a file tells that it has changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// An advisory lock (flock) on the regular file a path names, held for the
// lock's lifetime. A save replaces the file under its name, so the lock is
// taken on whatever file the name gives and then checked to be on the file
// the name still gives; when another process has replaced it meanwhile, it
// is taken again on the new one. Where the file system has no locks, the
// work goes on unlocked.
class TFileLock {
 public:
  enum TMode { Shared, Exclusive };

  // Waits for the lock. Throws EInOutError when nothing can be opened under
  // path (with the system's error) or what is there is no regular file.
  TFileLock(const std::string& path, TMode mode);
  // The same, but holds nothing, and throws nothing, when no regular file
  // can be opened under path: for a writer about to replace whatever is
  // there, whose save says what is wrong.
  static TFileLock IfPresent(const std::string& path, TMode mode);

  TFileLock(TFileLock&& other) noexcept;
  TFileLock& operator=(TFileLock&&) = delete;
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  ~TFileLock();

  bool Held() const { return fd_ >= 0; }

 private:
  TFileLock() = default;
  // The open, regular file under path, locked; false with errno set when
  // none could be opened.
  bool Take(const std::string& path, TMode mode);

  int fd_ = -1;
};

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
