// The table file: 71 raw slot images of 513 bytes, no header.
#include "hash/TableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "files/Fd.h"
#include "files/FilePaths.h"
#include "files/IoError.h"
#include "files/SafeSave.h"
#include "hash/UHash.h"

static_assert(sizeof(std::array<THSlot, TableSize>) == TableFileSize);

namespace {

// The slots are the file's image byte for byte: saved as they are.
std::string_view ImageOf(const TSlotTable& table) {
  return {reinterpret_cast<const char*>(table.Slots.data()), TableFileSize};
}

// The whole image from an open file, before any slot changes; on the heap,
// as a command may run on a small stack.
void LoadFromOpen(TSlotTable& table, int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError::NotAFile(st, path);
  if (::lseek(fd, 0, SEEK_SET) != 0) throw EInOutError::FromErrno(errno, path);
  std::vector<std::uint8_t> image(TableFileSize);
  const std::size_t got = ReadAll(fd, image.data(), image.size(), path);
  if (got < image.size())
    throw EInOutError(EInOutError::ReadBeyondEnd, 0, path, EInOutError::ShortFile,
                      static_cast<std::int64_t>(got));
  table.SetImage(image.data());
}

}  // namespace

void TSlotTable::LoadFromFile(const std::string& path) {
  CheckName(path);
  // Read only, so that a read-only file loads; non-blocking, so that a FIFO
  // with no writer cannot hang the command before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  LoadFromOpen(*this, fd.Get(), path);
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
}

void TSlotTable::SaveToFile(const std::string& path) const { SaveFileSafely(path, ImageOf(*this)); }

void LoadTableFrom(TSlotTable& table, const TFileLock& lock, const std::string& path) {
  if (!lock.Held()) return table.LoadFromFile(path);
  // A file that may only be written is locked open for writing; it cannot be
  // loaded, as its open for reading would say.
  const int flags = ::fcntl(lock.Fd(), F_GETFL);
  if (flags < 0) throw EInOutError::FromErrno(errno, path);
  if ((flags & O_ACCMODE) == O_WRONLY) throw EInOutError::FromErrno(EACCES, path);
  LoadFromOpen(table, lock.Fd(), path);
}

void LoadTableFrom(THTable& table, const TFileLock& lock, const std::string& path) {
  LoadTableFrom(static_cast<TSlotTable&>(table), lock, path);
  table.Display();
}

void SaveTableOver(const TSlotTable& table, const std::string& path, const TNamedFile& loaded) {
  SaveFileSafely(path, ImageOf(table), loaded);
}
