/*
 * Turns an EInOutError into a one-line message. FileErrorText puts the "hashlab-cli:" prefix and
 * the escaped path, when the error has one, before FileErrorReason. FileErrorReason first handles
 * the reasons the code itself set (a folder, FIFO, socket or device, a short file, a busy lock, a
 * replaced or lost file). Only for ByCode does it fall to ByCode, which maps errno values to texts
 * and hands any other code to strerror. WaitingText shares the Busy wording, so the line shown
 * while waiting reads like the final failure.
 */
#include "cli/FileMessages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/CliSupport.h"
#include "files/FilePaths.h"
#include "hash/UHash.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace cli {

namespace {

// holder is a process id; the "(PID n)" tail is added only when it is above 0, so 123 gives "…
// (PID 123)" and 0 or a negative value gives no tail.
std::string Busy(long holder) {
  std::string s = Tr("FileMessages", "файл занят другой программой");
  if (holder > 0) s += " (PID " + std::to_string(holder) + ")";
  return s;
}

// A link that the system refuses to follow: someone else's, in a folder
// that everyone may write and only owners may clean (a shared /tmp), where
// fs.protected_symlinks keeps links from leading a program elsewhere.
bool IsGuardedLink(const std::string& path) {
  struct stat link {}, folder {};
  // lstat looks at the link itself rather than its target; anything that is not a symlink cannot
  // be the guarded case.
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  if (::stat(ParentOf(path).c_str(), &folder) != 0) return false;
  // Both the sticky bit and write for others are needed: a folder with mode 1777 qualifies, while
  // 0777 without the sticky bit does not.
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  // A link owned by us or by the folder's owner is still followed, so only a link owned by someone
  // else counts.
  return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

std::string ByCode(const EInOutError& e) {
  switch (e.Code()) {
    // Code 0 means there is no errno: only DiskFull gets a text of its own; any other kind shows
    // the exception's own what() text.
    case 0:
      if (e.Kind() == EInOutError::DiskFull) return Tr("FileMessages", "на диске нет места");
      return e.what();
    case ENOENT:
      // Kind tells the two cases apart: FileNotFound means the file itself is missing, and any
      // other kind is read as a folder missing on the path.
      return e.Kind() == EInOutError::FileNotFound ? Tr("FileMessages", "такого файла нет") : Tr("FileMessages", "нет такой папки");
    case ENOTDIR: return Tr("FileMessages", "часть пути - не папка");
    case ENAMETOOLONG: return Tr("FileMessages", "слишком длинное имя");
    case ELOOP: return Tr("FileMessages", "символические ссылки идут по кругу (или их больше 40 подряд)");
    case EACCES:
    case EPERM:
      // The lstat and stat run when the message is built, so the answer reflects the file system
      // at that moment.
      if (IsGuardedLink(e.Path()))
        return Tr("FileMessages", "отказано в доступе: это чужая символическая ссылка в общей папке, и система не "
               "даёт идти по ней (fs.protected_symlinks)");
      return Tr("FileMessages", "отказано в доступе");
    case EROFS: return Tr("FileMessages", "файловая система только для чтения");
    case EISDIR: return Tr("FileMessages", "это папка, а не файл");
    case ETXTBSY: return Tr("FileMessages", "файл занят: это выполняемая сейчас программа");
    case ENOSPC: return Tr("FileMessages", "на диске нет места");
    case EDQUOT: return Tr("FileMessages", "превышена дисковая квота");
    case EFBIG: return Tr("FileMessages", "файл больше, чем позволено (ulimit -f)");
    case EMFILE: return Tr("FileMessages", "открыто слишком много файлов (ulimit -n)");
    case ENFILE: return Tr("FileMessages", "в системе открыто слишком много файлов");
    case EIO: return Tr("FileMessages", "ошибка ввода-вывода на устройстве");
    case ENOMEM: return Tr("FileMessages", "недостаточно памяти");
    // Codes not listed above get the system's own text, untranslated.
    default: return std::strerror(e.Code());
  }
}

}  // namespace

std::string FileErrorReason(const EInOutError& e) {
  switch (e.Reason()) {
    case EInOutError::IsFolder: return Tr("FileMessages", "это папка, а не файл");
    case EInOutError::IsFifo: return Tr("FileMessages", "это именованный канал (FIFO), а не файл");
    case EInOutError::IsSocket: return Tr("FileMessages", "это сокет, а не файл");
    case EInOutError::IsDevice: return Tr("FileMessages", "это устройство, а не файл");
    case EInOutError::ReadOnlyFile: return Tr("FileMessages", "файл только для чтения");
    case EInOutError::ShortFile:
      // Detail carries the file's actual size in bytes, shown against the fixed TableFileSize.
      return Tr("FileMessages", "файл короче таблицы: в нём ") + ByteCountText(e.Detail()) + Tr("FileMessages", ", а таблица - ") +
             ByteCountText(static_cast<long long>(TableFileSize));
    case EInOutError::Busy: {
      const int seconds = LockWaitSeconds();
      // When LockWaitSeconds is 0, the "not waited out in N s" tail is left out.
      if (seconds == 0) return Busy(e.Detail());
      return Busy(e.Detail()) + Tr("FileMessages", ": не дождались за ") + std::to_string(seconds) + Tr("FileMessages", " с");
    }
    case EInOutError::Replaced:
      return Tr("FileMessages", "файл подменяли другим, пока команда работала (") +
             Counted(e.Detail() > 0 ? e.Detail() : 1, "попытка", "попытки", "попыток") +
             Tr("FileMessages", "): ничего не записано");
    case EInOutError::TempLost:
      return Tr("FileMessages", "временный файл записи удалила другая программа: ничего не записано");
    // Only ByCode leaves the switch, falling through to the errno mapping; every other reason
    // returns above.
    case EInOutError::ByCode: break;
  }
  return ByCode(e);
}

std::string AboutFile(const std::string& path) { return "hashlab-cli: " + Escaped(path) + ": "; }

std::string FileErrorText(const EInOutError& e) {
  // An error without a path gets only the program prefix, so no empty path appears between two
  // colons.
  if (e.Path().empty()) return "hashlab-cli: " + FileErrorReason(e);
  return AboutFile(e.Path()) + FileErrorReason(e);
}

std::string WaitingText(const std::string& path, long holder, int seconds) {
  return AboutFile(path) + Busy(holder) + Tr("FileMessages", ", ждём до ") + std::to_string(seconds) + Tr("FileMessages", " с…");
}

}  // namespace cli
