// A scratch folder for one test, removed with everything in it afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

// Owns one fresh folder; copying is deleted so only one object ever removes it.
class TTempDir {
 public:
  TTempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "hashlab-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX ending of the string in place and creates the folder, so the
    // path is read back from name only after it succeeds.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  ~TTempDir() {
    // Tests leave read-only files and folders behind; make them removable.
    std::error_code ec;
    // Errors go into ec instead of throwing, since this runs in a destructor; symlinks are skipped
    // so chmod never follows one out of the folder.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& Path() const { return path_; }
  // Joins a name under the folder as a string, e.g. dir / "t.dat".
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write both fail the flush, so either one throws.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

inline unsigned ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
  // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  return st.st_mode & 07777;
}
