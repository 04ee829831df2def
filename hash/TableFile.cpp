// The table file: 71 raw slot images of 513 bytes, no header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "files/Fd.h"
#include "files/FilePaths.h"
#include "files/SafeSave.h"
#include "hash/SlotTable.h"

static_assert(sizeof(std::array<THSlot, TableSize>) == TableFileSize);

void TSlotTable::LoadFromFile(const std::string& path) {
  CheckName(path);
  // Read only, so that a read-only file loads; non-blocking, so that a FIFO
  // with no writer cannot hang the command before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError(EInOutError::AccessDenied, EACCES);

  // All or nothing: the whole image is read before any slot changes.
  std::array<std::uint8_t, TableFileSize> image;
  if (ReadAll(fd.Get(), image.data(), image.size(), path) < image.size())
    throw EInOutError(EInOutError::ReadBeyondEnd, 0);
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
  SetImage(image.data());
}

void TSlotTable::SaveToFile(const std::string& path) const {
  const auto image = Image();
  SaveFileSafely(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}
