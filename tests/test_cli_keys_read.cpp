// hashlab-cli quality on a keys file whose keys the table cannot hold as
// they are: a warning names the file and what reading changed, the status
// stays 0, and the JSON carries the counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/CliRun.h"

namespace {

using namespace cli_test;

class CliKeysRead : public CliTest {};

TEST_F(CliKeysRead, ChangedKeysAreSaidAndCounted) {
  const std::string file = Path("keys.txt");
  WriteFile(file, "abc\n\xF0\x9F\x8E\x89x\n" + std::string(300, 'a') + "\n\nа?б\n");
  const TRun text = Cli({"quality", "--keys-file", file});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "hashlab-cli: предупреждение: " + file +
                          ": при чтении изменено 2 ключа: у 1 знаки не из Windows-1251 заменены на «?», 1 "
                          "длиннее 255 байт и обрезан; пустых ключей: 1\n");
  const TRun json = Cli({"quality", "--keys-file", file, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, text.err);
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["keys"], 5);
  EXPECT_EQ(doc["keys_changed"],
            (nlohmann::json{{"changed", 2}, {"replaced", 1}, {"cut", 1}, {"empty", 1}}));

  // Keys it holds as they are: not a word.
  WriteFile(file, "abc\nключ\n");
  const TRun clean = Cli({"quality", "--keys-file", file});
  ASSERT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.err, "");
}

}  // namespace
