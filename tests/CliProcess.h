// hashlab-cli run as a child process: its exit, its output and its peak
// memory, for the tests that run the tool on real files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// Strings and the null-ended array of pointers into them that exec takes.
struct TChildStrings {
  explicit TChildStrings(std::vector<std::string> strings) : Strings(std::move(strings)) {
    for (std::string& s : Strings) Pointers.push_back(s.data());
    Pointers.push_back(nullptr);
  }
  TChildStrings(const TChildStrings&) = delete;
  TChildStrings& operator=(const TChildStrings&) = delete;
  std::vector<std::string> Strings;
  std::vector<char*> Pointers;
};

// This process's environment with the changes: "NAME=value" sets a
// variable, a bare "NAME" removes one.
inline TChildStrings ChildEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(env, [&](const std::string& s) { return s.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return TChildStrings(std::move(env));
}

// A child that draws loads Qt through the painting plug-in, and at its exit
// the leak checker's tracer cannot always stop Qt's threads: it dies with
// "Tracer caught signal 11" and status 134, now and then. The painting's
// own leaks are checked in process (the chart and plot tests), so a child
// given --png or --svg runs without the leak check; nothing changes outside
// a sanitized build.
inline std::vector<std::string> ChildChanges(const std::vector<std::string>& args,
                                             std::vector<std::string> env) {
  const bool draws = std::any_of(args.begin(), args.end(),
                                 [](const std::string& a) { return a == "--png" || a == "--svg"; });
  const char* asan = std::getenv("ASAN_OPTIONS");
  const bool asanSet = std::any_of(env.begin(), env.end(),
                                   [](const std::string& e) { return e.rfind("ASAN_OPTIONS", 0) == 0; });
  if (draws && asan != nullptr && !asanSet)
    env.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
  return env;
}

struct TCliRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
  long peakKiB = 0;  // the child's largest resident set
};

// Runs the tool with args, standard input from /dev/null and the outputs
// caught in files of the scratch folder dir; env entries "NAME=value" set a
// variable for it, a bare "NAME" removes one. The peak memory counts what
// the child held before it became the tool too: set it against another run.
inline TCliRun RunCli(const std::string& tool, const std::vector<std::string>& args,
                      const std::filesystem::path& dir, const std::vector<std::string>& env = {}) {
  TChildStrings envp = ChildEnvironment(ChildChanges(args, env));
  std::vector<std::string> all{tool};
  all.insert(all.end(), args.begin(), args.end());
  TChildStrings argv(std::move(all));

  const std::string outPath = (dir / ".stdout").string(), errPath = (dir / ".stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv.Pointers[0], &actions, nullptr, argv.Pointers.data(), envp.Pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << std::strerror(rc);
  int wstatus = 0;
  struct rusage usage {};
  EXPECT_EQ(::wait4(pid, &wstatus, 0, &usage), pid);
  TCliRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.peakKiB = usage.ru_maxrss;
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  run.out = read(outPath);
  run.err = read(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}
