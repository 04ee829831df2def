/*
 * Shared helpers for the hashlab-cli subcommands. They convert arguments to and from hex and
 * Windows-1251 and escape text for the terminal. They parse integers strictly, check files, and
 * load or save table files under locks. Two process-wide settings, strictText and lockWaitSeconds,
 * are set by option callbacks while the command line is parsed. Every later ArgBytes, Report and
 * TableLockWait call then reads them. The wait handler reads lockWaitSeconds again when it fires,
 * so the value at that moment is the one it prints.
 */
#include "cli/CliSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <iostream>

#include "cli/FileMessages.h"
#include "files/Fd.h"
#include "files/SafeSave.h"
#include "text/Cp1251.h"
#include "text/Lang.h"
#include "text/TextChanges.h"

namespace cli {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// High nibble first, so the byte 0xA5 becomes "a5".
std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

bool ParseHex(std::string_view hex, std::string& bytes) {
  // An odd length cannot be whole pairs, so it is refused before any digit is read.
  if (hex.size() % 2 != 0) return false;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // For example the pair "7F" gives 7 * 16 + 15 = 127.
    out += static_cast<char>(hi * 16 + lo);
  }
  // bytes is assigned only on success; on failure the caller's string is left as it was.
  bytes = std::move(out);
  return true;
}

namespace {

// Set by SetStrictText and SetLockWaitSeconds during option parsing, and read afterwards by every
// command in the process.
bool strictText = false;
int lockWaitSeconds = 10;

// An argument as a person typed it, short enough to quote in one line.
std::string Quoted(std::string_view arg) {
  constexpr std::size_t kChars = 40;
  std::size_t at = 0, chars = 0;
  // Counts characters, not bytes: continuation bytes (10xxxxxx) are skipped, so a multi-byte UTF-8
  // character is never split. Fifty Cyrillic letters (100 bytes) are cut after forty letters (80
  // bytes), and an ellipsis is added.
  while (at < arg.size() && chars < kChars) {
    ++at;
    while (at < arg.size() && (static_cast<unsigned char>(arg[at]) & 0xC0) == 0x80) ++at;
    ++chars;
  }
  return "«" + Escaped(arg.substr(0, at)) + (at < arg.size() ? "…" : "") + "»";
}

// Says what the table changes of an argument, or refuses it with --strict.
void Report(std::string_view arg, const TTableText& text) {
  if (!text.Changed()) return;
  if (strictText)
    throw TUsageError(Tr("CliSupport", "текст ") + Quoted(arg) + Tr("CliSupport", " пришлось бы изменить: ") + ChangesText(text) +
                      Tr("CliSupport", " (--strict: ничего не сделано)"));
  std::cerr << Tr("CliSupport", "hashlab-cli: предупреждение: текст ") << Quoted(arg) << Tr("CliSupport", " изменён: ") << ChangesText(text)
            << '\n';
}

}  // namespace

TMissingFile::TMissingFile(const std::string& path)
    : std::runtime_error(AboutFile(path) + Tr("CliSupport", "такого файла нет")) {}

std::string ArgBytes(std::string_view arg, bool hex) {
  if (!hex) {
    TTableText text = ToTableText(arg, std::string::npos);
    // The bytes are converted with no length limit; only the excess over TableTextLimit is
    // recorded, so that the report names the cut. The returned bytes stay whole.
    if (text.Bytes.size() > TableTextLimit) text.CutBytes = text.Bytes.size() - TableTextLimit;
    Report(arg, text);
    return text.Bytes;
  }
  std::string bytes;
  if (!ParseHex(arg, bytes))
    throw TUsageError(Tr("CliSupport", "Неверная шестнадцатеричная запись: \"") + std::string(arg) +
                      Tr("CliSupport", "\" (нужны пары цифр 0-9, a-f)"));
  // Hex bytes need no conversion; BytesToTableText is used only to report what the table would
  // change, such as the length.
  Report(arg, BytesToTableText(bytes));
  return bytes;
}

Str255 ArgStr255(std::string_view arg, bool hex) { return Str255::From(ArgBytes(arg, hex)); }

void SetStrictText(bool strict) { strictText = strict; }

std::string Utf8Of(const Str255& s) { return Cp1251ToUtf8(s.View()); }

std::string Escaped(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto hex = [&](std::string& out, unsigned char b) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  };
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // At the end of the text next is 0, so a final lone 0xc2 is not treated as the start of a C1
    // pair and is copied as it is.
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == '\n') {
      out += "\\n";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7f) {
      out += "\\x";
      hex(out, b);
    } else if (b == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // A C1 control: Windows-1251's one unassigned byte becomes one.
      out += "\\u00";
      hex(out, next);
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

std::int64_t ParseWhole(std::string_view typed, std::int64_t min, std::int64_t max,
                        const std::string& name) {
  const auto bad = [&] {
    return TUsageError(name + ": \"" + std::string(typed) + Tr("CliSupport", "\" - нужно целое число от ") +
                       std::to_string(min) + Tr("CliSupport", " до ") + std::to_string(max));
  };
  std::string_view digits = typed;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative && min >= 0) throw bad();  // not even "-0"
  if (negative) digits.remove_prefix(1);
  // Rejects "", "+5", " 5", "5x" and a lone "-".
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) throw bad();
  std::int64_t v = 0;
  // Parsed with its sign, so that the most negative number is within reach.
  const std::string_view whole = negative ? typed : digits;
  const auto r = std::from_chars(whole.data(), whole.data() + whole.size(), v);
  // from_chars reports result_out_of_range for digits beyond int64, and the range check catches
  // the rest: "300" with max 255 is refused.
  if (r.ec != std::errc() || r.ptr != whole.data() + whole.size() || v < min || v > max) throw bad();
  return v;
}

void RequireExisting(const std::string& path) {
  // stat of an empty path would fail too; it is thrown here directly.
  if (path.empty()) throw TMissingFile(path);
  struct stat st {};
  // A dangling link counts as missing too; other failures are left to the
  // open that follows, which reports them with their own text.
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    throw TMissingFile(path);
}

void SetLockWaitSeconds(int seconds) { lockWaitSeconds = seconds; }

int LockWaitSeconds() { return lockWaitSeconds; }

TLockWait TableLockWait() {
  TLockWait wait;
  wait.Limit = std::chrono::seconds(lockWaitSeconds);
  wait.OnWaiting = [](const std::string& path, long holder) {
    std::cerr << WaitingText(path, holder, lockWaitSeconds) << std::endl;
  };
  return wait;
}

void LoadTable(TSlotTable& table, const std::string& path) {
  RequireExisting(path);
  // The shared lock lives until this function returns, that is through the whole load, and its
  // destructor releases it.
  const TFileLock lock(path, TFileLock::Shared, TableLockWait());
  LoadTableFrom(table, lock, path);
}

void SaveTable(const TSlotTable& table, const std::string& path) {
  // Unlike LoadTable, no existence check: IfPresent lets a new file be saved. The exclusive lock
  // is held until the save returns.
  const TFileLock lock = TFileLock::IfPresent(path, TFileLock::Exclusive, TableLockWait());
  table.SaveToFile(path);
}

std::string ReadWholeFile(const std::string& path) {
  // Non-blocking, so that a FIFO cannot hang the command before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  // Directories, FIFOs and devices are refused here, after the open that could not block.
  if (!S_ISREG(st.st_mode)) throw EInOutError::NotAFile(st, path);
  std::string bytes = ReadToEnd(fd.Get(), path);
  // Release hands the descriptor over so TFd will not close it again, and a failing close is still
  // reported.
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
  return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) { SaveFileSafely(path, bytes); }

void WriteWholeFiles(const std::vector<std::pair<std::string, std::string_view>>& files) {
  SaveFilesSafely(files);
}

void RequireSpareDescriptors(int count, const std::string& path) {
  std::vector<int> spare;
  for (int k = 0; k < count; ++k) {
    // Each duplicate of standard error takes one free descriptor; duplicating stops at the first
    // failure, and all of them are closed again before the count is judged.
    const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) break;
    spare.push_back(fd);
  }
  const int got = static_cast<int>(spare.size());
  for (const int fd : spare) ::close(fd);
  // Fewer than count free slots is reported as EMFILE for path, before any painting starts.
  if (got < count) throw EInOutError(EInOutError::Other, EMFILE, path);
}

}  // namespace cli
