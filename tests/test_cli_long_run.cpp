// A long `hashlab-cli experiment` on a terminal: progress on standard error
// while it runs, and Ctrl-C keeping the trials done.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace long_cli {

using namespace cli_test;

// The CSV's lines from its header row on: the figures, without the settings.
std::string Figures(const std::string& csv) {
  const std::size_t head = csv.find("\nn,");
  return head == std::string::npos ? std::string() : csv.substr(head + 1);
}

// The value of a "# name: value" line of a CSV.
std::string Setting(const std::string& csv, const std::string& name) {
  const std::string mark = "# " + name + ": ";
  const std::size_t at = csv.find(mark);
  if (at == std::string::npos) return {};
  const std::size_t from = at + mark.size();
  return csv.substr(from, csv.find('\n', from) - from);
}

class LongCliRun : public CliTest {};

TEST_F(LongCliRun, CtrlCKeepsTheTrialsDoneAfterTheProgressTheTerminalShows) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // A root without /dev/pts (a bare chroot) has no terminals to give.
  if (master < 0) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  const std::string outPath = Path("out.csv");

  std::vector<std::string> args{HASHLAB_CLI, "experiment", "--trials", "10000000",
                                "--seed",    "77",         "--csv"};
  TChildStrings argv(args);
  TChildStrings envp = ChildEnvironment({});
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(terminal.c_str(), O_WRONLY | O_NOCTTY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::signal(SIGINT, SIG_DFL);
    ::alarm(120);
    ::execve(argv.Pointers[0], argv.Pointers.data(), envp.Pointers.data());
    ::_exit(127);
  }

  // What the terminal shows, read as it comes; Ctrl-C once a progress line
  // has come.
  std::string shown;
  bool interrupted = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  int wstatus = 0;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN) != 0) {
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) shown.append(buf, static_cast<std::size_t>(n));
    }
    if (!interrupted && shown.find("из 10\u00A0000\u00A0000 испытаний") != std::string::npos) {
      ASSERT_EQ(::kill(pid, SIGINT), 0);
      interrupted = true;
    }
    if (::waitpid(pid, &wstatus, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      FAIL() << "no progress came: " << shown;
    }
  }
  ::close(master);

  ASSERT_TRUE(interrupted) << shown;
  ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by signal " << WTERMSIG(wstatus);
  EXPECT_EQ(WEXITSTATUS(wstatus), 130);
  EXPECT_NE(shown.find("\rОпыт: "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" из 10\u00A0000\u00A0000 испытаний ("), std::string::npos) << shown;

  const std::string csv = ReadFile(outPath);
  EXPECT_EQ(Setting(csv, "stopped"), "yes");
  EXPECT_EQ(Setting(csv, "trials_asked"), "10000000");
  const std::string trials = Setting(csv, "trials");
  ASSERT_FALSE(trials.empty()) << csv;
  const long long kept = std::stoll(trials);
  EXPECT_LT(kept, 10000000);
  EXPECT_NE(shown.find("Опыт остановлен (Ctrl-C): проведено " + trials + " из 10000000 испытаний"),
            std::string::npos)
      << shown;
  if (kept == 0) return;
  // Exactly what a run of that many trials measures.
  const TRun whole = Cli({"experiment", "--trials", trials, "--seed", "77", "--csv"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(Setting(whole.out, "stopped"), "no");
  EXPECT_EQ(Figures(csv), Figures(whole.out));
  EXPECT_FALSE(Figures(csv).empty());
}

}  // namespace long_cli
