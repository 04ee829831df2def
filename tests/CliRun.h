// Running hashlab-cli as a child process on real files in a scratch folder,
// for the tests of every subcommand.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliProcess.h"
#include "Cp1251.h"
#include "UHash.h"

extern char** environ;

namespace cli_test {

namespace fs = std::filesystem;

struct TRun {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.flush()) << path;
}

inline ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

inline std::string Hex(std::string_view bytes) {
  std::string s;
  char buf[3];
  for (const char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(c));
    s += buf;
  }
  return s;
}

inline Str255 KeyOf(const std::string& utf8) { return Str255::From(Utf8ToCp1251(utf8)); }

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Short ASCII keys whose home slot is h, other than the ones given.
inline std::vector<std::string> KeysHomedAt(int h, std::size_t count) {
  std::vector<std::string> keys;
  for (int n = 0; keys.size() < count; ++n) {
    const std::string k = "k" + std::to_string(n);
    if (THTable::Hash1(Str255::From(k)) == h) keys.push_back(k);
  }
  return keys;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "hashlab-cli-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the tool with args; env entries "NAME=value" set a variable for it,
  // a bare "NAME" removes one.
  TRun Cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    TCliRun r = RunCli(HASHLAB_CLI, args, dir_, env);
    return {r.status, std::move(r.out), std::move(r.err)};
  }

  // A table file made through the core, with keys[i] -> infos "i<i>".
  std::string TableWith(const std::string& name, const std::vector<std::string>& keys) {
    struct : TCellView {
      void SetCell(int, int, std::string_view) override {}
    } view;
    THTable table(view, 1, 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
      EXPECT_TRUE(table.Insert({KeyOf(keys[i]), Str255::From("i" + std::to_string(i))}));
    const std::string path = Path(name);
    table.SaveToFile(path);
    return path;
  }

  fs::path dir_;
};

}  // namespace cli_test
