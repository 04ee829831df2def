#include "files/SafeSave.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "files/Fd.h"
#include "files/FilePaths.h"
#include "files/IoError.h"
#include "files/TempFiles.h"

namespace {

constexpr int kMaxLinks = 40;  // as the system follows them

// The file a save writes, found from the name it was given.
struct TTarget {
  std::string path;    // the file itself: the end of any chain of links
  std::string folder;  // the folder it is in
  std::string name;    // its name in that folder
  bool exists = false;
  struct stat st {};
};

// A read-only file stays read-only, as a read-only attribute would: for root,
// who passes every permission check, the mode's write bits decide; everyone
// else asks the system, which also counts supplementary groups and ACLs.
bool MayWrite(const std::string& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string ReadLink(const std::string& path) {
  std::string to(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0) throw EInOutError::FromErrno(errno, path);
    if (static_cast<std::size_t>(n) < to.size()) {
      to.resize(static_cast<std::size_t>(n));
      return to;
    }
    to.resize(to.size() * 2);
  }
}

// Replace what a link points to, not the link itself, also when it points to
// nothing yet: the file the last link of a chain names.
std::string FollowLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == kMaxLinks) throw EInOutError::FromErrno(ELOOP, path);
    const std::string to = ReadLink(path);
    path = !to.empty() && to.front() == '/' ? to : ParentOf(path) + "/" + to;
  }
}

TTarget FindTarget(const std::string& path) {
  TTarget t;
  t.path = FollowLinks(path);
  t.folder = ParentOf(t.path);
  const auto slash = t.path.find_last_of('/');
  t.name = slash == std::string::npos ? t.path : t.path.substr(slash + 1);
  if (::stat(t.path.c_str(), &t.st) == 0) {
    t.exists = true;
    // Refused before anything is opened: a FIFO cannot block the save.
    if (!S_ISREG(t.st.st_mode) || !MayWrite(t.path, t.st))
      throw EInOutError(EInOutError::AccessDenied, EACCES);
  } else if (errno != ENOENT) {
    throw EInOutError::FromErrno(errno, t.path);
  }
  if (t.name.empty() || t.name == "." || t.name == "..")
    throw EInOutError(EInOutError::InvalidFilename, ENOENT);
  return t;
}

// The folder, to make files in by their short names: a path that is only
// just short enough for the system still saves.
int OpenFolder(const TTarget& t) {
  int fd = ::open(t.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed still takes new files.
  if (fd < 0 && errno == EACCES) fd = ::open(t.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw EInOutError::FromErrno(errno, t.path);
  return fd;
}

// A new file of ours in the folder, removed again unless it was moved.
class TTempFile {
 public:
  TTempFile(int dir, mode_t mode, const std::string& target) : dir_(dir), target_(target) {
    for (int attempt = 0;; ++attempt) {
      name_ = TempName(".tmp");
      // Noted first, so that no moment is left in which a signal would leave
      // it behind. A name with our process id is no one else's.
      NoteCurrentTemp(dir, name_);
      fd_ = ::openat(dir, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ >= 0) break;
      ForgetCurrentTemp();
      // A left-over of an earlier process with the same id is skipped over.
      if (errno != EEXIST || attempt == 100) throw EInOutError::FromErrno(errno, target);
    }
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!moved_) ::unlinkat(dir_, name_.c_str(), 0);
    ForgetCurrentTemp();
  }

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }

  void Write(std::string_view bytes) const { WriteAll(fd_, bytes.data(), bytes.size(), target_); }
  // On disk and closed.
  void Finish() {
    if (::fsync(fd_) != 0) throw EInOutError::FromErrno(errno, target_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw EInOutError::FromErrno(errno, target_);
  }
  // Moved over the file called name in the same folder.
  void MoveOver(const std::string& name) {
    if (::renameat(dir_, name_.c_str(), dir_, name.c_str()) != 0)
      throw EInOutError::FromErrno(errno, target_);
    Moved();
  }
  // Renamed to a fresh name with suffix, taking no file's place; returns it.
  std::string MoveAside(const char* suffix) {
    for (int attempt = 0;; ++attempt) {
      const std::string name = TempName(suffix);
      if (::renameat2(dir_, name_.c_str(), dir_, name.c_str(), RENAME_NOREPLACE) == 0) {
        Moved();
        return name;
      }
      if (errno != EEXIST || attempt == 100) throw EInOutError::FromErrno(errno, target_);
    }
  }

 private:
  void Moved() {
    moved_ = true;
    ForgetCurrentTemp();
  }

  int dir_;
  const std::string& target_;  // named in errors
  std::string name_;
  int fd_ = -1;
  bool moved_ = false;
};

bool InGroup(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  return ::getgroups(n, groups.data()) == n && std::count(groups.begin(), groups.end(), gid) > 0;
}

// Whether a file of ours can be given the owner and group of st.
bool MayGiveOwner(const struct stat& st) {
  if (::geteuid() == 0) return true;
  return st.st_uid == ::geteuid() && InGroup(st.st_gid);
}

// Gives the new file the old one's owner, mode, ACL and extended attributes;
// false when any of them cannot be given.
bool CarryOver(int fd, const std::string& name, const TTarget& t) {
  int oldFd = ::open(t.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (oldFd < 0 && errno == EACCES)
    oldFd = ::open(t.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  const TFd old(oldFd);
  struct stat st {};
  if (old.Get() < 0 || ::fstat(old.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The owner first: a change of owner clears set-id bits, which the mode
  // then gives back.
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
  if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
  // The ACL (or the permission bits where there is none), then every other
  // attribute the system lets us copy.
  if (::perm_copy_fd(t.path.c_str(), old.Get(), name.c_str(), fd, nullptr) != 0) return false;
  return ::attr_copy_fd(t.path.c_str(), old.Get(), name.c_str(), fd, nullptr, nullptr) == 0;
}

mode_t CurrentUmask() {
  // Read where the system shows it, so that it never changes, even briefly.
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr)
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The mode the folder gives a file created with mode 0666: its default ACL
// decides where it has one (which the new file has inherited already; the
// mode sets its mask), the umask otherwise.
mode_t NewFileMode(const std::string& folder) {
  mode_t mode = 0666 & ~CurrentUmask();
  if (const acl_t acl = ::acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT)) {
    mode_t aclMode = 0;
    if (::acl_entries(acl) > 0 && ::acl_equiv_mode(acl, &aclMode) >= 0) mode = 0666 & aclMode;
    ::acl_free(acl);
  }
  return mode;
}

// The new content in a temporary file beside the old one, moved over it only
// once complete and on disk, so a failed save leaves the old file intact.
// False, with nothing changed, when the new file could not be given all
// that the old one has.
bool Replace(int dir, const TTarget& t, std::string_view bytes) {
  // For the owner alone until complete: the content may be private.
  TTempFile temp(dir, t.exists ? (t.st.st_mode & 0600) : 0600, t.path);
  temp.Write(bytes);
  if (t.exists) {
    if (!CarryOver(temp.Fd(), temp.Name(), t)) return false;
  } else if (::fchmod(temp.Fd(), NewFileMode(t.folder)) != 0) {
    throw EInOutError::FromErrno(errno, t.path);
  }
  temp.Finish();
  temp.MoveOver(t.name);
  return true;
}

// Writes bytes over the whole file, from its start, and cuts it there.
void Overwrite(int fd, std::string_view bytes, const std::string& path) {
  if (::lseek(fd, 0, SEEK_SET) != 0) throw EInOutError::FromErrno(errno, path);
  WriteAll(fd, bytes.data(), bytes.size(), path);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) throw EInOutError::FromErrno(errno, path);
  if (::fsync(fd) != 0) throw EInOutError::FromErrno(errno, path);
}

bool Restored(int fd, std::string_view old) {
  try {
    Overwrite(fd, old, std::string());
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

// The old content, on disk beside the file, as ".hashlab-<pid>-<n>.bak".
std::string KeepCopy(int dir, const TTarget& t, const struct stat& st, std::string_view old) {
  TTempFile copy(dir, st.st_mode & 0600, t.path);
  copy.Write(old);
  copy.Finish();
  return copy.MoveAside(".bak");
}

// Where a replacement would lose something, we do what careful editors do:
// rewrite the file itself, which keeps its other names, its owner and all
// that is attached to it. Its old content is first copied beside it and put
// back should the rewrite fail; the copy is removed once the new content is
// on disk, and stays only when putting it back failed too or the process
// was killed in between, for a person to recover.
void RewriteInPlace(int dir, const TTarget& t, std::string_view bytes) {
  const TFd fd(::open(t.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, t.path);
  if (!S_ISREG(st.st_mode)) throw EInOutError(EInOutError::AccessDenied, EACCES);
  const std::string old = ReadToEnd(fd.Get(), t.path);
  const std::string copy = KeepCopy(dir, t, st, old);
  try {
    Overwrite(fd.Get(), bytes, t.path);
  } catch (...) {
    if (Restored(fd.Get(), old)) ::unlinkat(dir, copy.c_str(), 0);
    throw;
  }
  ::unlinkat(dir, copy.c_str(), 0);
}

}  // namespace

void SaveFileSafely(const std::string& path, std::string_view bytes) {
  CheckName(path);
  const TTarget t = FindTarget(path);
  const TFd dir(OpenFolder(t));
  RemoveStaleTemps(dir.Get());
  // A new file would be a new inode: the other names of a hard-linked file
  // would keep the old content, and a file of someone else's would become ours.
  const bool inPlace = t.exists && (t.st.st_nlink > 1 || !MayGiveOwner(t.st));
  if (inPlace || !Replace(dir.Get(), t, bytes)) RewriteInPlace(dir.Get(), t, bytes);
  // Make the rename itself durable.
  ::fsync(dir.Get());
}
