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
#include <memory>
#include <optional>
#include <vector>

#include "files/Fd.h"
#include "files/FilePaths.h"
#include "files/IoError.h"
#include "files/TempFiles.h"

namespace {

constexpr int kMaxLinks = 40;  // as the system follows them
constexpr int kMaxLooks = 10;  // a name that changes while we look is looked at again

std::function<void(const std::string&)>& Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string ReadLink(const std::string& path, const std::string& given) {
  std::string to(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0) throw EInOutError::FromErrno(errno, given);
    if (static_cast<std::size_t>(n) < to.size()) {
      to.resize(static_cast<std::size_t>(n));
      return to;
    }
    to.resize(to.size() * 2);
  }
}

// Where the chain of links that path starts with ends, as text, and how
// many links it passed. Only read, never followed: whether a link may be
// followed is the system's to say, and it is asked separately, the answers
// then checked against each other.
std::string EndOfLinks(const std::string& given, int& hops) {
  std::string path = given;
  for (hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == kMaxLinks) throw EInOutError::FromErrno(ELOOP, given);
    const std::string to = ReadLink(path, given);
    path = !to.empty() && to.front() == '/' ? to : ParentOf(path) + "/" + to;
  }
}

// The folder, to make files in by their short names: a path that is only
// just short enough for the system still saves.
int OpenFolder(const std::string& folder, const std::string& given) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed still takes new files.
  if (fd < 0 && errno == EACCES) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // A missing folder is a bad name, whatever the name given looks like.
  if (fd < 0 && errno == ENOENT) throw EInOutError(EInOutError::InvalidFilename, ENOENT, given);
  if (fd < 0) throw EInOutError::FromErrno(errno, given);
  return fd;
}

// A new file of ours in the folder, locked while it is written, so that no
// save elsewhere takes it for a killed one's; removed again unless moved.
class TTempFile {
 public:
  TTempFile(int dir, mode_t mode, const std::string& given) : dir_(dir), given_(given) {
    for (int attempt = 0;; ++attempt) {
      name_ = TempName(".tmp");
      // Noted first, so that no moment is left in which a signal would leave
      // it behind. A name with our process id is no one else's here.
      token_ = NoteMadeFile(dir, name_);
      fd_ = ::openat(dir, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ < 0) {
        ForgetMadeFile(token_);
        // A left-over of an earlier process with the same id is skipped over.
        if (errno != EEXIST || attempt == 100) throw EInOutError::FromErrno(errno, given);
        continue;
      }
      const TTempLock lock = LockTemp(fd_);
      struct stat mine {}, there {};
      // A process of the same id in another PID namespace cleaning the folder
      // could take it for its own left-over in the moment before our lock:
      // it then holds the lock, or has removed the name, and removes the file.
      if (lock != TTempLock::Taken && ::fstat(fd_, &mine) == 0 &&
          ::fstatat(dir, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(mine, there))
        break;
      ::close(fd_);
      fd_ = -1;
      ForgetMadeFile(token_);
      if (attempt == 100) throw EInOutError::FromErrno(EEXIST, given);
    }
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile() {
    // Removed while still locked: never seen unlocked under its name.
    if (!moved_) ::unlinkat(dir_, name_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);
    ForgetMadeFile(token_);
  }

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }

  void Write(std::string_view bytes) const { WriteAll(fd_, bytes.data(), bytes.size(), given_); }
  // On disk and closed, every error of the closing seen; the lock stays, on
  // a second descriptor, until the file is moved.
  void Finish() {
    if (::fsync(fd_) != 0) throw EInOutError::FromErrno(errno, given_);
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (lockFd_ < 0) throw EInOutError::FromErrno(errno, given_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw EInOutError::FromErrno(errno, given_);
  }
  // Moved over the file called name in the same folder.
  void MoveOver(const std::string& name) {
    if (::renameat(dir_, name_.c_str(), dir_, name.c_str()) != 0) {
      if (errno == ENOENT)
        throw EInOutError(EInOutError::FileNotFound, ENOENT, given_, EInOutError::TempLost);
      throw EInOutError::FromErrno(errno, given_);
    }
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
      if (errno != EEXIST || attempt == 100) throw EInOutError::FromErrno(errno, given_);
    }
  }

 private:
  void Moved() {
    moved_ = true;
    ForgetMadeFile(token_);
    token_ = -1;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
  }

  int dir_;
  const std::string& given_;  // named in errors
  std::string name_;
  int token_ = -1;
  int fd_ = -1;
  int lockFd_ = -1;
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

// One file's save, in two steps: Prepare finds the file the path names (the
// system following every link) and writes the new content beside it; Commit
// moves it into place. Until then nothing the path names has changed, and
// whatever the save made is removed again.
class TSave {
 public:
  TSave(const std::string& path, std::string_view bytes, const TNamedFile* loaded)
      : path_(path), bytes_(bytes), loaded_(loaded) {}
  TSave(const TSave&) = delete;
  TSave& operator=(const TSave&) = delete;
  ~TSave() {
    temp_.reset();
    if (placeholder_) RemovePlaceholder();
  }

  void Prepare() {
    CheckName(path_);
    Find();
    RemoveStaleTemps(dir_->Get());
    if (exists_) OpenOld();
    // A new file would be a new inode: the other names of a hard-linked file
    // would keep the old content, and a file of someone else's would become ours.
    inPlace_ = exists_ && (st_.st_nlink > 1 || !MayGiveOwner(st_));
    if (inPlace_ && !oldReadable_) throw EInOutError(EInOutError::AccessDenied, EACCES, path_);
    if (!inPlace_ && !WriteTemp()) {
      temp_.reset();
      inPlace_ = true;  // the new file could not be given all that the old one has
      if (!oldReadable_) throw EInOutError(EInOutError::AccessDenied, EACCES, path_);
    }
  }

  bool InPlace() const { return inPlace_; }

  void Commit() {
    if (Hook()) Hook()(path_);
    CheckStillLoaded();
    if (inPlace_) {
      RewriteInPlace();
    } else {
      if (placeholder_) ForgetMadeFile(placeholderToken_);  // about to be replaced
      temp_->MoveOver(name_);
      placeholder_ = false;
    }
    // Make the rename itself durable.
    ::fsync(dir_->Get());
  }

 private:
  // Sets dir_, name_ and, for a file that is there, st_: the name in the
  // folder that holds what the system reaches through the path.
  void Find() {
    for (int look = 0;; ++look) {
      if (look == kMaxLooks) throw Replaced();
      int hops = 0;
      const std::string end = EndOfLinks(path_, hops);
      // The system's own walk, with every protection it applies to links.
      const TFd seen(::open(path_.c_str(), O_PATH | O_CLOEXEC));
      struct stat st {};
      if (seen.Get() < 0) {
        if (errno != ENOENT) throw EInOutError::FromErrno(errno, path_);
      } else {
        if (::fstat(seen.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path_);
        // Refused before anything is opened: a FIFO cannot block the save.
        if (!S_ISREG(st.st_mode)) throw EInOutError::NotAFile(st, path_);
      }
      folder_ = ParentOf(end);
      name_ = BaseNameOf(end);
      if (name_.empty() || name_ == "." || name_ == "..")
        throw EInOutError(EInOutError::InvalidFilename, ENOENT, path_);
      dir_.emplace(OpenFolder(folder_, path_));
      struct stat here {};
      const bool there = ::fstatat(dir_->Get(), name_.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0;
      if (seen.Get() >= 0) {
        if (there && SameFile(here, st)) {
          exists_ = true;
          st_ = st;
          return;
        }
        continue;  // a link changed between the two looks
      }
      if (there) continue;
      if (errno != ENOENT) throw EInOutError::FromErrno(errno, path_);
      if (hops == 0) return;  // a new file under the name given
      if (MakeThroughLink()) return;
    }
  }

  // A link to a file not there yet: the system makes the file, where it
  // lets an open make it through the link, and the save then replaces it.
  bool MakeThroughLink() {
    const TFd fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path_);
    struct stat made {}, here {};
    if (::fstat(fd.Get(), &made) != 0) throw EInOutError::FromErrno(errno, path_);
    if (::fstatat(dir_->Get(), name_.c_str(), &here, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(made, here))
      return false;  // the link changed meanwhile: looked at again
    placeholder_ = true;
    placeholderIno_ = made;
    placeholderToken_ = NoteMadeFile(dir_->Get(), name_);
    return true;
  }

  void RemovePlaceholder() {
    struct stat here {};
    if (::fstatat(dir_->Get(), name_.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(here, placeholderIno_) && here.st_size == 0)
      ::unlinkat(dir_->Get(), name_.c_str(), 0);
    ForgetMadeFile(placeholderToken_);
    placeholder_ = false;
  }

  // The old file, open for writing as the system allows it to be opened for
  // writing, with the protections it applies in shared sticky folders
  // (which only an open that may create asks for); for reading too where
  // it may be read.
  void OpenOld() {
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dir_->Get(), name_.c_str(), O_RDWR | kFlags, 0);
    oldReadable_ = fd >= 0;
    if (fd < 0 && errno == EACCES) fd = ::openat(dir_->Get(), name_.c_str(), O_WRONLY | kFlags, 0);
    if (fd < 0) {
      if (errno == EACCES && (st_.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw EInOutError(EInOutError::AccessDenied, EACCES, path_, EInOutError::ReadOnlyFile);
      throw EInOutError::FromErrno(errno, path_);
    }
    old_.emplace(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) throw EInOutError::FromErrno(errno, path_);
    if (!SameFile(opened, st_)) {
      // Gone in the moment between: the open made an empty file in its place.
      struct stat here {};
      if (::fstatat(dir_->Get(), name_.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(here, opened) &&
          opened.st_size == 0 && (opened.st_mode & 07777) == 0)
        ::unlinkat(dir_->Get(), name_.c_str(), 0);
      throw Replaced();
    }
    // A read-only file stays read-only, as a read-only attribute would: root,
    // who passes every permission check, is held to the mode's write bits.
    if ((st_.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      throw EInOutError(EInOutError::AccessDenied, EACCES, path_, EInOutError::ReadOnlyFile);
  }

  // Gives the new file the old one's owner, mode, ACL and extended attributes;
  // false when any of them cannot be given.
  bool CarryOver(int fd, const std::string& name) const {
    const int old = old_->Get();
    // The owner first: a change of owner clears set-id bits, which the mode
    // then gives back.
    if (::fchown(fd, st_.st_uid, st_.st_gid) != 0) return false;
    if (::fchmod(fd, st_.st_mode & 07777) != 0) return false;
    // The ACL (or the permission bits where there is none), then every other
    // attribute the system lets us copy.
    if (::perm_copy_fd(path_.c_str(), old, name.c_str(), fd, nullptr) != 0) return false;
    return ::attr_copy_fd(path_.c_str(), old, name.c_str(), fd, nullptr, nullptr) == 0;
  }

  // The new content in a temporary file beside the old one, complete and on
  // disk. False, with nothing left, when the new file could not be given
  // all that the old one has.
  bool WriteTemp() {
    // For the owner alone until complete: the content may be private.
    temp_ = std::make_unique<TTempFile>(dir_->Get(), exists_ ? (st_.st_mode & 0600) : 0600, path_);
    temp_->Write(bytes_);
    if (exists_) {
      if (!CarryOver(temp_->Fd(), temp_->Name())) return false;
    } else if (::fchmod(temp_->Fd(), NewFileMode(folder_)) != 0) {
      throw EInOutError::FromErrno(errno, path_);
    }
    temp_->Finish();
    return true;
  }

  // Where a replacement would lose something, we do what careful editors do:
  // rewrite the file itself, which keeps its other names, its owner and all
  // that is attached to it. Its old content is first copied beside it and put
  // back should the rewrite fail; the copy is removed once the new content is
  // on disk, and stays only when putting it back failed too or the process
  // was killed in between, for a person to recover.
  void RewriteInPlace() {
    const int fd = old_->Get();
    const std::string old = ReadToEnd(fd, path_);
    TTempFile copy(dir_->Get(), st_.st_mode & 0600, path_);
    copy.Write(old);
    copy.Finish();
    const std::string kept = copy.MoveAside(".bak");
    try {
      Overwrite(fd, bytes_, path_);
    } catch (...) {
      if (Restored(fd, old)) ::unlinkat(dir_->Get(), kept.c_str(), 0);
      throw;
    }
    ::unlinkat(dir_->Get(), kept.c_str(), 0);
  }

  // For a file loaded under its lock: the path must still name it, in the
  // same way, and the folder's name must still hold it.
  void CheckStillLoaded() const {
    if (loaded_ == nullptr) return;
    struct stat here {};
    const bool held = ::fstatat(dir_->Get(), name_.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0 &&
                      here.st_dev == loaded_->Device && here.st_ino == loaded_->Inode;
    if (!held || NamedFileOf(path_) != *loaded_) throw Replaced();
  }

  EInOutError Replaced() const {
    return EInOutError(EInOutError::Other, ESTALE, path_, EInOutError::Replaced);
  }

  const std::string& path_;
  std::string_view bytes_;
  const TNamedFile* loaded_;
  std::optional<TFd> dir_;
  std::string folder_, name_;
  bool exists_ = false;
  struct stat st_ {};
  std::optional<TFd> old_;
  bool oldReadable_ = false;
  bool inPlace_ = false;
  std::unique_ptr<TTempFile> temp_;
  bool placeholder_ = false;
  struct stat placeholderIno_ {};
  int placeholderToken_ = -1;
};

}  // namespace

void SaveFileSafely(const std::string& path, std::string_view bytes) {
  TSave save(path, bytes, nullptr);
  save.Prepare();
  save.Commit();
}

void SaveFileSafely(const std::string& path, std::string_view bytes, const TNamedFile& loaded) {
  TSave save(path, bytes, &loaded);
  save.Prepare();
  save.Commit();
}

void SaveFilesSafely(const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::vector<std::unique_ptr<TSave>> saves;
  for (const auto& [path, bytes] : files) {
    saves.push_back(std::make_unique<TSave>(path, bytes, nullptr));
    saves.back()->Prepare();
  }
  // A rewrite in place can fail and put the old content back; a rename
  // hardly can. So the rewrites go first, while nothing has moved yet.
  std::stable_partition(saves.begin(), saves.end(), [](const auto& s) { return s->InPlace(); });
  for (const auto& save : saves) save->Commit();
}

void SetSaveHookForTests(std::function<void(const std::string& path)> hook) { Hook() = std::move(hook); }
