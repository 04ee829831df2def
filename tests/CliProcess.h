// hashlab-cli run as a child process: its exit, its output and its peak
// memory, for the tests that run the tool on real files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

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
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  for (const std::string& change : env) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(envStrings, [&](const std::string& s) { return s.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) envStrings.push_back(change);
  }
  std::vector<char*> envp;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argStrings{tool};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  const std::string outPath = (dir / ".stdout").string(), errPath = (dir / ".stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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
