// hashlab-cli builds the options of the subcommand it is given alone: every
// subcommand still shows all of its own, and --help-all shows everyone's.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace lazy_cli {

using namespace cli_test;

// The options ("--name") a help text lists, -h,--help aside.
std::set<std::string> OptionsIn(const std::string& help) {
  std::set<std::string> found;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("--");
    if (at == std::string::npos || at > 8) continue;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != ',') ++end;
    const std::string name = line.substr(at, end - at);
    if (name != "--help") found.insert(name);
  }
  return found;
}

class LazyCli : public CliTest {};

TEST_F(LazyCli, EachSubcommandShowsItsOwnOptionsAsHelpAllDoes) {
  const TRun none = Cli({});
  const std::string mark = "Подкоманды: ";
  const std::size_t at = none.err.find(mark);
  ASSERT_NE(at, std::string::npos) << none.err;
  std::vector<std::string> names;
  std::istringstream list(none.err.substr(at + mark.size(), none.err.find('\n', at) - at - mark.size()));
  for (std::string name; std::getline(list >> std::ws, name, ',');) names.push_back(name);
  ASSERT_GE(names.size(), 10u);

  const TRun all = Cli({"--help-all"});
  ASSERT_EQ(all.status, 0) << all.err;
  // The tool's own options, then each subcommand's.
  const TRun top = Cli({"--help"});
  ASSERT_EQ(top.status, 0) << top.err;
  std::set<std::string> union_ = OptionsIn(top.out);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const TRun help = Cli({name, "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    const std::set<std::string> own = OptionsIn(help.out);
    EXPECT_FALSE(own.empty()) << help.out;
    union_.insert(own.begin(), own.end());
    // A subcommand's options work after it, and are refused before it.
    if (own.count("--json") > 0) {
      EXPECT_NE(Cli({"--json", name}).status, 0);
    }
  }
  EXPECT_EQ(OptionsIn(all.out), union_);
}

}  // namespace lazy_cli
