// hashlab-cli in English: --lang and the locale's variables choose the
// language of its messages and help; its JSON and CSV are the same in both.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace {

using namespace cli_test;

// Works on raw bytes rather than decoded characters, so one byte from 0xD0 to 0xD3 anywhere is
// enough to give true; an empty string gives false.
bool HasCyrillic(const std::string& s) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  for (const unsigned char c : s)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

// Adds nothing of its own: the tests use Cli and Path as CliTest supplies them.
class CliLanguage : public CliTest {};

// Every case is built to fail: frob is not a subcommand, and none.dat is never created. So stderr
// always carries a message, and the script of that message shows which language was chosen.
TEST_F(CliLanguage, TheLanguageComesFromTheOptionElseTheLocale) {
  struct TCase {
    std::vector<std::string> args;
    std::vector<std::string> env;
    // True when stderr must contain no Cyrillic byte at all; false when it must contain at least
    // one.
    bool english;
  };
  // The first of LC_ALL, LC_MESSAGES and LANG that is set decides; --lang
  // overrides them all, before the subcommand or after it.
  const std::vector<TCase> cases{
      {{"frob"}, {"LC_ALL", "LC_MESSAGES", "LANG"}, false},
      {{"frob"}, {"LC_ALL", "LC_MESSAGES", "LANG=en_US.UTF-8"}, true},
      {{"frob"}, {"LC_ALL", "LC_MESSAGES=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, true},
      {{"frob"}, {"LC_ALL=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, false},
      {{"frob"}, {"LC_ALL=", "LC_MESSAGES=", "LANG=en"}, true},
      {{"frob"}, {"LC_ALL", "LC_MESSAGES=C.UTF-8", "LANG=en_US.UTF-8"}, false},
      {{"--lang", "en", "frob"}, {"LC_ALL", "LC_MESSAGES", "LANG=ru_RU.UTF-8"}, true},
      {{"--lang=ru", "frob"}, {"LC_ALL", "LC_MESSAGES", "LANG=en_US.UTF-8"}, false},
      {{"find", Path("none.dat"), "abc", "--lang", "en"}, {}, true},
  };
  for (const TCase& c : cases) {
    // Labels a failure with the first argument and the last environment entry, for example "frob
    // LANG=en" for the fifth case. The find case has no environment entries, so its label is just
    // "find ".
    SCOPED_TRACE(c.args.front() + " " + (c.env.empty() ? "" : c.env.back()));
    const TRun r = Cli(c.args, c.env);
    EXPECT_NE(r.status, 0);
    ASSERT_FALSE(r.err.empty());
    // Comparing the negation against the flag checks both directions at once: an English case
    // fails on any Cyrillic, and a Russian case fails when there is none.
    EXPECT_EQ(!HasCyrillic(r.err), c.english) << r.err;
  }
}

// The exit statuses seen here: 3 for a missing file, 2 for bad usage, 1 when a key is not found,
// and 0 for help.
TEST_F(CliLanguage, EnglishMessagesAndHelp) {
  const TRun missing = Cli({"--lang", "en", "find", Path("none.dat"), "abc"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;

  const TRun unknown = Cli({"--lang", "en", "frob"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("Unknown subcommand \"frob\""), std::string::npos) << unknown.err;

  // The whole help, every subcommand's too, in English.
  const TRun help = Cli({"--lang", "en", "--help-all"});
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("--lang"), std::string::npos);
  // Keys and examples of Cyrillic keys aside, no Russian word is left.
  std::string rest = help.out;
  // The list holds a single string, and every copy of it is removed before the check. Each search
  // restarts from the front of what is left, so removing one copy cannot cause another to be
  // skipped.
  for (const std::string keep : {"ключ001, ключ002"})
    for (std::size_t at; (at = rest.find(keep)) != std::string::npos;) rest.erase(at, keep.size());
  EXPECT_FALSE(HasCyrillic(rest)) << rest;

  // The table holds only "abc", so looking up "zzz" ends with status 1. The check then covers the
  // not-found text as well as any output.
  const TRun found = [&] {
    const std::string table = TableWith("t.dat", {"abc"});
    return Cli({"--lang", "en", "find", table, "zzz"});
  }();
  EXPECT_EQ(found.status, 1);
  EXPECT_FALSE(HasCyrillic(found.out + found.err)) << found.out << found.err;

  // A language the tool does not know is bad usage, and the typed value comes back in quotes.
  const TRun bad = Cli({"--lang", "fr", "hash", "a"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("\"fr\""), std::string::npos) << bad.err;
}

// The table has a Cyrillic key and one deleted entry, and broken.json stops in the middle of an
// object. Together they give every listed output something more than the plain case to print.
TEST_F(CliLanguage, JsonAndCsvAreTheSameInBothLanguages) {
  const std::string table = TableWith("t.dat", {"abc", "cba", "дом"});
  ASSERT_EQ(Cli({"delete", table, "cba"}).status, 0);
  const std::string broken = Path("broken.json");
  std::ofstream(broken) << "{\"format\": ";
  const std::vector<std::vector<std::string>> commands{
      {"dump", table, "--json"},
      {"stats", table, "--json"},
      {"find", table, "abc", "--json"},
      {"quality", "--seed", "5", "--json"},
      {"quality", "--seed", "5", "--csv"},
      {"experiment", "--trials", "3", "--seed", "2", "--step", "double", "--json"},
      {"experiment", "--trials", "3", "--seed", "2", "--csv"},
      {"exercises", "--set", "1-23-2-1258-5", "--json"},
      {"results", broken, "--json"},
      {"results", broken, "--csv"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args.front() + " " + args.back());
    std::vector<std::string> english{"--lang", "en"};
    english.insert(english.end(), args.begin(), args.end());
    // The Russian run takes its language from the locale and the English run from --lang, so both
    // routes of choosing are covered. Only status and stdout must match; stderr is free to differ.
    const TRun ru = Cli(args, {"LC_ALL", "LC_MESSAGES", "LANG=ru_RU.UTF-8"});
    const TRun en = Cli(english);
    EXPECT_EQ(ru.status, en.status) << ru.err << en.err;
    EXPECT_FALSE(ru.out.empty());
    EXPECT_EQ(ru.out, en.out);
  }
}

}  // namespace
