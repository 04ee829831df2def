// add --unique: the textbook insert on real files, against the table's own
// add, which stores a key twice when a deleted slot comes first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// A table of three keys homed at 7, in 7, 8 and 9, the first one deleted:
// a search for the second walks past the deleted slot to it.
class AddUnique : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    keys = KeysHomedAt(7, 4);
    file = TableWith("t.dat", {keys[0], keys[1], keys[2]});
    ASSERT_EQ(Cli({"delete", file, keys[0]}).status, 0);
  }
  std::vector<std::string> keys;
  std::string file;
};

TEST_F(AddUnique, AKeyPastADeletedSlotIsRefusedAndTheFileStaysAsItWas) {
  const std::string before = ReadFile(file);
  const TRun r = Cli({"add", "--unique", "--trace", file, keys[1], "again"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Пробы: 7 8\n");
  EXPECT_EQ(r.err, "Ключ «" + keys[1] + "» уже есть в ячейке 8\n");
  EXPECT_EQ(ReadFile(file), before);  // byte for byte

  const TRun js = Cli({"add", "--unique", "--json", file, keys[1], "again"});
  EXPECT_EQ(js.status, 1);
  EXPECT_EQ(json::parse(js.out), json::parse(R"({"result":false,"slot":-1,"existing_slot":8})"));
  EXPECT_EQ(ReadFile(file), before);

  // The table's own add stores the key a second time, in the deleted slot.
  ASSERT_EQ(Cli({"add", file, keys[1], "again"}).status, 0);
  EXPECT_EQ(Lines(Cli({"dump", file}).out)[7], "7\tfull\t" + keys[1] + "\tagain");
}

TEST_F(AddUnique, AMissingKeyGoesIntoTheFirstDeletedSlot) {
  const TRun r = Cli({"add", "--unique", "--json", "--trace", file, keys[3], "new"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The search went on to the free slot 10 before the record went into 7.
  EXPECT_EQ(json::parse(r.out),
            json::parse(R"({"result":true,"slot":7,"probes":[7,8,9,10],"existing_slot":null})"));
  EXPECT_EQ(Lines(Cli({"dump", file}).out)[7], "7\tfull\t" + keys[3] + "\tnew");
  EXPECT_EQ(Lines(Cli({"dump", file}).out)[10], "10\tfree\t\t");
  // Now it is there.
  EXPECT_EQ(Cli({"add", "--unique", file, keys[3], "new"}).err,
            "Ключ «" + keys[3] + "» уже есть в ячейке 7\n");
}

TEST_F(AddUnique, AFullTableWithoutTheKeyIsAFailedAdd) {
  std::vector<std::string> names;
  for (int n = 0; n < 71; ++n) names.push_back("full" + std::to_string(n));
  names[0] = "a\nb";
  const std::string full = TableWith("full.dat", names);
  const std::string before = ReadFile(full);
  const TRun r = Cli({"add", "--unique", full, "absent", "x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Не удалось добавить\n");
  EXPECT_EQ(ReadFile(full), before);
  // A key with a control character is named as the tool shows keys, on one line.
  const int slot = json::parse(Cli({"find", "--json", full, "a\nb"}).out)["slot"].get<int>();
  const TRun shown = Cli({"add", "--unique", full, "a\nb", "x"});
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.err, "Ключ «a\\nb» уже есть в ячейке " + std::to_string(slot) + "\n");
}

}  // namespace
