// Running hashlab-cli as a child process on real files in a scratch folder,
// for the tests of every subcommand.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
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

#include "hash/UHash.h"
#include "tests/CliProcess.h"
#include "text/Cp1251.h"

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

// How the tool is started: changes to its environment ("NAME=value" sets a
// variable, a bare "NAME" removes one), where its standard output goes, and
// the file-size limit it starts under (as `ulimit -f` sets it).
struct TSetup {
  std::vector<std::string> env;
  enum { Captured, Closed, ToFile } out = Captured;
  std::string outFile;  // with ToFile: /dev/full, or a file
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

// A run of the tool that has started.
struct TStarted {
  pid_t pid = -1;
  std::string outPath, errPath;
};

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

  TRun Cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    TSetup setup;
    setup.env = env;
    return Run(args, setup);
  }
  TRun Run(const std::vector<std::string>& args, const TSetup& setup) { return Collect(Start(args, setup)); }

  TStarted Start(const std::vector<std::string>& args, const TSetup& setup = {}) {
    TChildStrings envp = ChildEnvironment(ChildChanges(args, setup.env));
    std::vector<std::string> all{HASHLAB_CLI};
    all.insert(all.end(), args.begin(), args.end());
    TChildStrings argv(std::move(all));

    // Named by process too: runs may start from several processes at once.
    static int runs = 0;
    const std::string id = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    TStarted started{-1, Path(".stdout-" + id), Path(".stderr-" + id)};
    const std::string outPath = setup.out == TSetup::ToFile ? setup.outFile : started.outPath;
    started.pid = ::fork();
    if (started.pid == 0) {
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = setup.out == TSetup::Closed
                          ? -1
                          : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      if (out >= 0) ::dup2(out, 1);
      ::dup2(err, 2);
      for (const int fd : {in, out, err})
        if (fd > 2) ::close(fd);
      if (out < 0) ::close(1);
      if (setup.fileSizeLimit != RLIM_INFINITY) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = setup.fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      // What the tool does about these signals is its own doing.
      for (const int sig : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(sig, SIG_DFL);
      ::alarm(60);  // a run that hangs ends, as 128 + SIGALRM
      ::execve(argv.Pointers[0], argv.Pointers.data(), envp.Pointers.data());
      ::_exit(127);
    }
    EXPECT_GT(started.pid, 0);
    return started;
  }

  // Waits for the run to end.
  static TRun Collect(const TStarted& started) {
    int wstatus = 0;
    EXPECT_EQ(::waitpid(started.pid, &wstatus, 0), started.pid);
    TRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = ReadFile(started.outPath);
    run.err = ReadFile(started.errPath);
    fs::remove(started.outPath);
    fs::remove(started.errPath);
    return run;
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
