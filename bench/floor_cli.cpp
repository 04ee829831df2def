// The floors of hashlab-cli's commands as whole processes: a few lines of
// C++ doing the same work and nothing else, with no library beyond the C++
// one. bench/cli.sh runs each against the command it stands for.
//   floor_cli add FILE KEY INFO      read the table, insert the record, save durably
//   floor_cli fill FILE COUNT SEED   the same with COUNT random keys, each printed
//   floor_cli quality SEED           710 random keys for each function, hashed, counted
//   floor_cli keys FILE              every line of a UTF-8 file converted, hashed, counted
// Keys are ASCII bytes as given (the benchmark's are); the table's layout,
// the hash functions, the linear step and the random keys are the program's.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr int kSlots = 71, kSlotSize = 513, kFileSize = kSlots * kSlotSize;
using TCounts = std::array<std::int32_t, kSlots>;

int Fail(const char* what) {
  std::perror(what);
  return 3;
}

bool Read(const char* path, unsigned char* table) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = ::read(fd, table, kFileSize + 1);
  ::close(fd);
  return n == kFileSize;
}

// Beside the file, flushed, renamed over it, and the folder flushed.
bool Save(const char* path, const unsigned char* table) {
  const std::string temp = std::string(path) + ".floor";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, table, kFileSize) == kFileSize && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path) != 0) return false;
  std::string folder(path);
  folder = folder.find('/') == std::string::npos ? "." : folder.substr(0, folder.rfind('/') + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return synced;
}

int Hash1(std::string_view key) {
  std::uint8_t s = 0;
  for (unsigned i = 0; i < key.size(); ++i) s = static_cast<std::uint8_t>(s + (i + 1) * static_cast<unsigned char>(key[i]));
  return s % kSlots;
}
int Hash2(std::string_view key) {
  std::uint8_t s = 0;
  for (const char c : key) s = static_cast<std::uint8_t>(s + static_cast<unsigned char>(c));
  return s % kSlots;
}
int Hash3(std::string_view key) {
  unsigned mx = 0, mn = 255;
  for (const char c : key) {
    mx = std::max(mx, static_cast<unsigned>(static_cast<unsigned char>(c)));
    mn = std::min(mn, static_cast<unsigned>(static_cast<unsigned char>(c)));
  }
  std::uint8_t s = 0;
  for (unsigned i = 0; i < key.size(); ++i)
    s = static_cast<std::uint8_t>(s + (i + 1) * static_cast<unsigned char>(key[i]) * ((mx * mn) & 0xFF));
  return s % kSlots;
}

// The slot the record went to and the probes it took; -1 when full.
int Insert(unsigned char* table, std::string_view key, std::string_view info, int& probes) {
  const int home = Hash1(key);
  for (probes = 1; probes <= kSlots; ++probes) {
    const int slot = (home + probes - 1) % kSlots;
    unsigned char* s = table + slot * kSlotSize;
    if (s[512] == 1) continue;
    s[0] = static_cast<unsigned char>(std::min<std::size_t>(key.size(), 255));
    std::memcpy(s + 1, key.data(), s[0]);
    s[256] = static_cast<unsigned char>(std::min<std::size_t>(info.size(), 255));
    std::memcpy(s + 257, info.data(), s[256]);
    s[512] = 1;
    return slot;
  }
  return -1;
}

std::string RandomKey(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(5, 14), code(65, 121);
  std::string key(static_cast<std::size_t>(length(rng)), '\0');
  for (char& c : key) c = static_cast<char>(code(rng));
  return key;
}

void Print(const std::array<TCounts, 3>& counts) {
  std::string out;
  for (const TCounts& c : counts) {
    for (int b = 0; b < kSlots; ++b) out += (b ? " " : "") + std::to_string(c[static_cast<std::size_t>(b)]);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// UTF-8 to Windows-1251 for what a Russian keys file holds: ASCII, and the
// letters А..я, Ё and ё; anything else one '?'.
std::size_t Convert(std::string_view line, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      out[n++] = static_cast<char>(b);
    } else if ((b == 0xD0 || b == 0xD1) && i + 1 < line.size()) {
      const unsigned c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(line[++i]) & 0x3Fu);
      out[n++] = static_cast<char>(c >= 0x410 && c <= 0x44F ? c - 0x350 : c == 0x401 ? 0xA8 : c == 0x451 ? 0xB8 : '?');
    } else {
      out[n++] = '?';
    }
  }
  return n;
}

int Keys(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(path);
  std::array<TCounts, 3> counts{};
  static char buffer[(1 << 16) + 1024];
  char key[1024];
  std::size_t held = 0;
  const auto count = [&](std::string_view line) {
    const std::string_view k(key, std::min<std::size_t>(Convert(line.substr(0, 1020), key), 255));
    ++counts[0][static_cast<std::size_t>(Hash1(k))];
    ++counts[1][static_cast<std::size_t>(Hash2(k))];
    ++counts[2][static_cast<std::size_t>(Hash3(k))];
  };
  for (;;) {
    const ssize_t n = ::read(fd, buffer + held, sizeof buffer - held);
    if (n < 0) return Fail(path);
    const std::string_view text(buffer, held + static_cast<std::size_t>(n));
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string_view::npos; from = nl + 1)
      count(text.substr(from, nl - from));
    held = text.size() - from;
    std::memmove(buffer, buffer + from, held);
    if (n == 0) break;
  }
  if (held > 0) count(std::string_view(buffer, held));
  ::close(fd);
  Print(counts);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  static unsigned char table[kFileSize + 1];
  if (mode == "add" && argc == 5) {
    if (!Read(argv[2], table)) return Fail(argv[2]);
    int probes = 0;
    if (Insert(table, argv[3], argv[4], probes) < 0) return 1;
    return Save(argv[2], table) ? 0 : Fail(argv[2]);
  }
  if (mode == "fill" && argc == 5) {
    if (!Read(argv[2], table)) return Fail(argv[2]);
    std::mt19937 rng(static_cast<std::uint32_t>(std::stoul(argv[4])));
    std::string out;
    for (int k = 1, count = std::stoi(argv[3]); k <= count; ++k) {
      const std::string key = RandomKey(rng);
      int probes = 0;
      const int slot = Insert(table, key, "record " + std::to_string(k), probes);
      if (slot < 0) return 1;
      out += key + '\t' + std::to_string(slot) + '\t' + std::to_string(probes) + '\n';
    }
    if (!Save(argv[2], table)) return Fail(argv[2]);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  }
  if (mode == "quality" && argc == 3) {
    std::mt19937 rng(static_cast<std::uint32_t>(std::stoul(argv[2])));
    std::array<TCounts, 3> counts{};
    int (*const funcs[3])(std::string_view) = {Hash1, Hash2, Hash3};
    for (std::size_t f = 0; f < 3; ++f)
      for (int k = 0; k < 710; ++k) ++counts[f][static_cast<std::size_t>(funcs[f](RandomKey(rng)))];
    Print(counts);
    return 0;
  }
  if (mode == "keys" && argc == 3) return Keys(argv[2]);
  std::fprintf(stderr, "usage: floor_cli add FILE KEY INFO | fill FILE COUNT SEED | quality SEED | keys FILE\n");
  return 2;
}
