// hashlab-cli run as a child process on real files in a scratch folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "hash/UHash.h"
#include "quality/Chart.h"
#include "quality/Judge.h"
#include "quality/Quality.h"
#include "tests/CliRun.h"
#include "text/RussianWords.h"
#include "text/Cp1251.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// ---- hash

struct THashCase {
  std::string key;
  int h1, h2, h3;
};

// These are fixed expected values. 'abc' has Hash1 7, and the table tests below build on that: an
// add of 'abc' to an empty table lands in slot 7. 'abc' and 'cba' share Hash2 38, so that function
// does not tell this swap of letters apart.
const std::vector<THashCase> kWorkedHashes{
    {"", 0, 0, 0}, {"a", 26, 26, 33}, {"abc", 7, 38, 21}, {"cba", 3, 38, 9}, {"AAAA", 67, 4, 67},
};

// The text form prints one tab-separated line per key in argument order, and the JSON form is an
// array in the same order whose entries also carry the key's hex, so one table of cases checks
// both.
TEST_F(CliTest, HashGivesTheWorkedValuesAsTextAndJson) {
  std::vector<std::string> args{"hash"};
  for (const auto& c : kWorkedHashes) args.push_back(c.key);
  const TRun text = Cli(args);
  ASSERT_EQ(text.status, 0) << text.err;
  std::string want;
  for (const auto& c : kWorkedHashes)
    want += c.key + "\t" + std::to_string(c.h1) + "\t" + std::to_string(c.h2) + "\t" +
            std::to_string(c.h3) + "\n";
  EXPECT_EQ(text.out, want);

  // --json goes in right after the subcommand name, so the key list keeps its positions and each
  // JSON entry i still matches kWorkedHashes[i].
  args.insert(args.begin() + 1, "--json");
  const TRun js = Cli(args);
  ASSERT_EQ(js.status, 0) << js.err;
  const json doc = json::parse(js.out);
  ASSERT_EQ(doc.size(), kWorkedHashes.size());
  for (std::size_t i = 0; i < kWorkedHashes.size(); ++i) {
    const auto& c = kWorkedHashes[i];
    EXPECT_EQ(doc[i]["key"], c.key);
    // The "hex" field is compared with the test's own Hex of the key bytes, so the JSON reports
    // the exact bytes that were hashed.
    EXPECT_EQ(doc[i]["hex"], Hex(c.key));
    EXPECT_EQ(doc[i]["hash1"], c.h1) << c.key;
    EXPECT_EQ(doc[i]["hash2"], c.h2) << c.key;
    EXPECT_EQ(doc[i]["hash3"], c.h3) << c.key;
  }
}

TEST_F(CliTest, HashOfTextAndOfItsWindows1251HexAgree) {
  // 300 bytes is more than the 255 a Str255 key holds, so this key exercises the cut. The hex
  // check below expects 510 characters, two per kept byte.
  const std::string longKey(300, 'Z');
  // The last short key has letters that Windows-1251 cannot encode, and the check below expects
  // each to come back as '?'. 'Ёлка' and 'ж' cover letters outside the plain а–я run.
  const std::vector<std::string> keys{"привет", "Ёлка", "ж", "日本", longKey};
  std::vector<std::string> textArgs{"hash", "--json"}, hexArgs{"hash", "--json", "--hex"};
  for (const auto& k : keys) {
    textArgs.push_back(k);
    // The hex run gets the same keys already converted to Windows-1251 bytes. Both runs must
    // therefore hash identical byte strings, which is why their whole JSON documents must be
    // equal.
    hexArgs.push_back(Hex(Utf8ToCp1251(k)));
  }
  const TRun text = Cli(textArgs), hex = Cli(hexArgs);
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(hex.status, 0) << hex.err;
  const json a = json::parse(text.out), b = json::parse(hex.out);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // KeyOf builds the reference Str255 from the UTF-8 argument. The expected hashes come from
    // THTable's own functions on that key, so the CLI is checked against the library rather than
    // against hand-copied numbers.
    const Str255 key = KeyOf(keys[i]);
    EXPECT_EQ(a[i]["hex"], Hex(key.View())) << i;  // cut to 255 bytes
    EXPECT_EQ(a[i]["key"], Cp1251ToUtf8(key.View())) << i;
    EXPECT_EQ(a[i]["hash1"], THTable::Hash1(key)) << i;
    EXPECT_EQ(a[i]["hash2"], THTable::Hash2(key)) << i;
    EXPECT_EQ(a[i]["hash3"], THTable::Hash3(key)) << i;
  }
  EXPECT_EQ(a[0]["hex"], "eff0e8e2e5f2");
  EXPECT_EQ(a[0]["key"], "привет");
  EXPECT_EQ(a[3]["key"], "??");  // no such letters in Windows-1251
  EXPECT_EQ(a[4]["hex"].get<std::string>().size(), 510u);

  // As text, a hex key is shown as the hex it was given.
  const TRun plain = Cli({"hash", "--hex", "EFF0E8E2E5F2"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The uppercase hex input comes back lowercase in the text line. The three hash values are taken
  // from the JSON run of the same bytes, so both forms must agree.
  EXPECT_EQ(plain.out, "eff0e8e2e5f2\t" + a[0]["hash1"].dump() + "\t" + a[0]["hash2"].dump() +
                           "\t" + a[0]["hash3"].dump() + "\n");
}

// ---- new, add, find, delete, edit, dump

TEST_F(CliTest, NewWritesTheFileOfAnEmptyTable) {
  const std::string f = Path("t.dat");
  // The file starts out holding unrelated bytes, so the check proves that new replaces the content
  // rather than keeping any of it.
  WriteFile(f, "something else entirely");
  const TRun run = Cli({"new", f});
  ASSERT_EQ(run.status, 0) << run.err;
  // A fresh table is all zero bytes: 71 slots of 513 bytes each, and 71 × 513 = 36423.
  EXPECT_TRUE(ReadFile(f) == std::string(36423, '\0'));

  const TRun dump = Cli({"dump", f});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const auto lines = Lines(dump.out);
  // Each dump line is the index, the state word, the key and the info, separated by tabs. A free
  // slot of an empty table shows 'free' followed by two empty fields.
  ASSERT_EQ(lines.size(), 71u);
  for (int n = 0; n < 71; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n)], std::to_string(n) + "\tfree\t\t");
}

TEST_F(CliTest, RecordsMakeTheRoundTripThroughTheFile) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);

  // In an empty table 'abc' lands in its home slot 7, its Hash1 in kWorkedHashes.
  TRun r = Cli({"add", "--json", f, "abc", "x"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":7})"));
  // Slot 7 of the file: key 'abc', info 'x', state full.
  std::string bytes = ReadFile(f);
  ASSERT_EQ(bytes.size(), 36423u);
  // A slot is 513 bytes: a length-prefixed key at offset 0, a length-prefixed info at offset 256,
  // and a state byte at offset 512. The bytes of slot 7 start at 7 × 513 = 3591.
  const std::size_t at = 7 * 513;
  // The literal is split after \x03 because a hex escape takes every hex digit that follows it.
  // Written as one string, "\x03abc" would be read as a single escape rather than a length byte
  // followed by 'abc'.
  EXPECT_EQ(bytes.substr(at, 4), "\x03" "abc");
  EXPECT_EQ(bytes.substr(at + 256, 2), "\x01x");
  // A state byte of 1 marks a full slot. The dumps below show 0 for free and 2 for deleted.
  EXPECT_EQ(bytes[at + 512], '\x01');

  // The same key again goes to the next slot; find gives the first one.
  r = Cli({"add", f, "abc", "второй"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // find stops at the first match along the probe walk, so it returns slot 7's info 'x' and never
  // reaches the duplicate in slot 8.
  r = Cli({"find", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Найденная запись: x\n");

  // delete also takes the first match, slot 7. The JSON find that follows reaches slot 8 by
  // walking past the now-deleted slot 7.
  r = Cli({"delete", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Удалено\n");
  r = Cli({"find", "--json", f, "abc"});
  EXPECT_EQ(r.status, 0);
  // info_hex holds the Windows-1251 bytes of the info, while info holds its UTF-8 text.
  EXPECT_EQ(json::parse(r.out),
            json::parse(R"({"result":true,"slot":8,"info":"второй","info_hex":"e2f2eef0eee9"})"));
  r = Cli({"delete", "--json", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":8})"));

  // Both gone now.
  r = Cli({"delete", f, "abc"});
  // Once no match is left, both delete and find end with status 1 and a message on stderr. The
  // JSON find still prints a full document, with slot -1 and null info fields.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Ничего не найдено!\n");
  r = Cli({"find", "--json", f, "abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":false,"slot":-1,"info":null,"info_hex":null})"));
  EXPECT_EQ(r.err, "Ничего не найдено!\n");

  // edit changes the info of any row, whatever its state.
  r = Cli({"edit", f, "7", "новое"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With --hex the info is given as hex. "00ff" stores two bytes, the first of them a zero, in
  // slot 70, which is free.
  r = Cli({"edit", "--hex", f, "70", "00ff"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Cli({"dump", "--json", f});
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  ASSERT_EQ(dump["slots"].size(), 71u);
  // After the edit slot 7 keeps state 2 (deleted) and its key. Only the info changed, so edit
  // never touches state or key.
  EXPECT_EQ(dump["slots"][7], json::parse(R"({"index":7,"state":2,"key":"abc","key_hex":"616263",
                                              "info":"новое","info_hex":"edeee2eee5"})"));
  EXPECT_EQ(dump["slots"][8]["state"], 2);
  EXPECT_EQ(dump["slots"][8]["info"], "второй");
  // Slot 70 stays free (state 0) even though it now carries info bytes. A free slot's info is kept
  // and shown as it is.
  EXPECT_EQ(dump["slots"][70]["state"], 0);
  EXPECT_EQ(dump["slots"][70]["info_hex"], "00ff");
  EXPECT_EQ(dump["slots"][0]["index"], 0);
  // The text dump shows a deleted slot by the word 'deleted' and still prints its key and new
  // info.
  EXPECT_EQ(Lines(Cli({"dump", f}).out)[7], "7\tdeleted\tabc\tновое");
}

TEST_F(CliTest, CyrillicKeysAndTheirHexFindTheSameRecord) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);
  ASSERT_EQ(Cli({"add", f, "ключ", "значение"}).status, 0);
  // The hex form of a key is the hex of its Windows-1251 bytes, the same bytes that the plain
  // UTF-8 argument is converted to.
  const std::string keyHex = Hex(Utf8ToCp1251("ключ"));
  TRun r = Cli({"find", "--hex", f, keyHex});
  ASSERT_EQ(r.status, 0) << r.err;
  // When the key is given as hex, find prints the found info as hex too, not as text.
  EXPECT_EQ(r.out, "Найденная запись: " + Hex(Utf8ToCp1251("значение")) + "\n");
  // With --hex both key and info are hex. The plain find that follows must decode the stored info
  // bytes into the UTF-8 text 'Абв'.
  r = Cli({"add", "--hex", "--json", f, Hex(Utf8ToCp1251("дом")), "c0e1e2"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Cli({"find", f, "дом"});
  EXPECT_EQ(r.out, "Найденная запись: Абв\n");
  // Matching compares bytes exactly. 'Ключ' differs from 'ключ' in its first byte, so nothing is
  // found.
  EXPECT_EQ(Cli({"find", f, "Ключ"}).status, 1);  // exact, case and all
}

TEST_F(CliTest, AStateByteThatIsNoStateIsShownAsItsNumber) {
  // A hand-built file puts state byte 7, which is none of the known states 0, 1 and 2, into slot
  // 5. The slot also gets a key of length 1, 'q', and an empty info.
  std::string bytes(36423, '\0');
  bytes[5 * 513] = 1;
  bytes[5 * 513 + 1] = 'q';
  bytes[5 * 513 + 512] = 7;
  const std::string f = Path("odd.dat");
  WriteFile(f, bytes);
  const TRun r = Cli({"dump", f});
  ASSERT_EQ(r.status, 0) << r.err;
  // An unknown state is printed as its number in the state column and as that number in the JSON
  // state field, not as a word.
  EXPECT_EQ(Lines(r.out)[5], "5\t7\tq\t");
  EXPECT_EQ(json::parse(Cli({"dump", "--json", f}).out)["slots"][5]["state"], 7);
}

TEST_F(CliTest, AFullTableRefusesTheRecordAndKeepsTheFile) {
  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  // 71 distinct keys, one per slot, leave no free or deleted slot, so any add must walk the whole
  // table and fail.
  const std::string f = TableWith("full.dat", keys);
  const std::string before = ReadFile(f);
  // A save that writes a new file and renames it over the table gives the table a new inode.
  // OnlyAChangeRewritesTheFile shows this for delete. An unchanged inode here shows the failed add
  // wrote nothing at all.
  const ino_t inode = InodeOf(f);

  TRun r = Cli({"add", f, "abc", "x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Не удалось добавить\n");
  r = Cli({"add", "--json", "--trace", f, "abc", "x"});
  EXPECT_EQ(r.status, 1);
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["result"], false);
  EXPECT_EQ(doc["slot"], -1);
  // A probe is a look at a slot: the walk names each of the 71 once.
  ASSERT_EQ(doc["probes"].size(), 71u);
  // The walk starts at 'abc''s home slot 7 and wraps around modulo 71, visiting 7, 8, …, 70, 0, …,
  // 6.
  EXPECT_EQ(doc["probes"][0], 7);
  EXPECT_EQ(doc["probes"].get<std::set<int>>().size(), 71u);
  r = Cli({"add", "--trace", f, "abc", "x"});
  EXPECT_EQ(r.status, 1);
  std::string listed = "Пробы:";
  // The expected text list wraps the same way: for k = 64, (7 + 64) % 71 = 0, and the last entry
  // is (7 + 70) % 71 = 6.
  for (int k = 0; k < 71; ++k) listed += " " + std::to_string((7 + k) % 71);
  EXPECT_EQ(r.out, listed + "\n");
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_EQ(InodeOf(f), inode);  // not even rewritten
}

TEST_F(CliTest, OnlyAChangeRewritesTheFile) {
  const std::string f = TableWith("t.dat", {"abc", "one", "two"});
  // Left-overs behind the length bytes must survive untouched reads.
  std::string bytes = ReadFile(f);
  // Byte 100 of slots 20 to 29 lies inside the key area of free slots, where no length byte covers
  // it. Setting it to 0x5a shows that commands which change nothing do not rewrite the file with
  // zeroed padding.
  for (std::size_t s = 20; s < 30; ++s) bytes[s * 513 + 100] = '\x5a';
  WriteFile(f, bytes);
  const ino_t inode = InodeOf(f);

  const std::vector<std::vector<std::string>> untouched{
      {"find", f, "abc"},           {"find", f, "absent"},   {"find", "--trace", f, "one"},
      {"delete", f, "absent"},      {"dump", f},             {"dump", "--json", f},
      {"edit", f, "7", "i0"},  // 'abc' in slot 7 already holds it
      {"stats", f},                 {"stats", "--json", f},
  };
  // The status of each run is ignored on purpose, since some of these runs, such as find of an
  // absent key, fail by design. Only the file's bytes and inode are checked.
  for (const auto& args : untouched) {
    Cli(args);
    EXPECT_TRUE(ReadFile(f) == bytes) << args[0] << " " << args.back();
    EXPECT_EQ(InodeOf(f), inode) << args[0] << " " << args.back();
  }
  ASSERT_EQ(Cli({"delete", f, "abc"}).status, 0);
  // delete does change the table, so the file is replaced by a new one with a new inode rather
  // than written in place.
  EXPECT_NE(InodeOf(f), inode);
  EXPECT_FALSE(ReadFile(f) == bytes);
}

TEST_F(CliTest, TraceShowsTheProbedSlotsFromTheHomeSlot) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);
  // KeysHomedAt gives keys whose walk starts at slot 7, like 'abc', so collisions can be set up
  // slot by slot.
  const auto homed = KeysHomedAt(7, 3);  // all start at slot 7, like 'abc'
  ASSERT_EQ(Cli({"add", f, "abc", "a"}).status, 0);
  // homed[0] finds slot 7 taken by 'abc' and settles in slot 8. The trace prints the two probes, 7
  // and 8.
  TRun r = Cli({"add", "--trace", f, homed[0], "b"});
  EXPECT_EQ(r.out, "Пробы: 7 8\n");
  r = Cli({"add", "--trace", "--json", f, homed[1], "c"});
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":9,"probes":[7,8,9]})"));

  // homed[1] sits in slot 9, two steps past its home, so its search probes 7, 8 and 9 before it
  // matches.
  r = Cli({"find", "--trace", f, homed[1]});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Пробы: 7 8 9\nНайденная запись: c\n");
  // A search walks past a deleted slot and stops at the first free one.
  ASSERT_EQ(Cli({"delete", "--trace", f, "abc"}).out, "Пробы: 7\nУдалено\n");
  r = Cli({"find", "--trace", "--json", f, homed[1]});
  EXPECT_EQ(json::parse(r.out)["probes"], json::parse("[7,8,9]"));
  // homed[2] was never added. Its search passes slot 7 (deleted) and slots 8 and 9 (full), then
  // stops at the free slot 10 after four probes.
  r = Cli({"find", "--trace", f, homed[2]});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Пробы: 7 8 9 10\n");
  EXPECT_EQ(r.err, "Ничего не найдено!\n");
  // A failed delete reports the same four probes and slot -1 in JSON.
  r = Cli({"delete", "--trace", "--json", f, homed[2]});
  EXPECT_EQ(json::parse(r.out),
            json::parse(R"({"result":false,"slot":-1,"probes":[7,8,9,10]})"));
  // The deleted slot 7 is reused at once.
  r = Cli({"add", "--trace", "--json", f, homed[2], "d"});
  // An add takes the first deleted slot on its walk, so it stops at slot 7 after one probe rather
  // than going on to slot 10.
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":7,"probes":[7]})"));
}

// ---- stats

TEST_F(CliTest, StatsOfAHandMadeTable) {
  // 'abc' at home in 7, a key homed at 7 one step on in 8 and then deleted,
  // and another two steps on in 9.
  const auto homed = KeysHomedAt(7, 2);
  // After this table is built, 'abc' is in slot 7, homed[0] in slot 8 and homed[1] in slot 9.
  const std::string f = TableWith("t.dat", {"abc", homed[0], homed[1]});
  // Deleting homed[0] leaves slot 8 deleted between two full slots, so searches still have to walk
  // past it.
  ASSERT_EQ(Cli({"delete", f, homed[0]}).status, 0);

  const TRun js = Cli({"stats", "--json", f});
  ASSERT_EQ(js.status, 0) << js.err;
  const json doc = json::parse(js.out);
  const std::vector<std::string> names{"full",
                                       "deleted",
                                       "free",
                                       "load_factor",
                                       "successful_mean_probes",
                                       "successful_estimate",
                                       "unsuccessful_mean_probes",
                                       "unsuccessful_estimate",
                                       "passed",
                                       "load_factor_with_deleted",
                                       "successful_exact",
                                       "unsuccessful_exact"};
  // The fields in the documented order.
  const auto ordered = nlohmann::ordered_json::parse(js.out);
  // nlohmann::json stores object keys sorted, so the order check parses the same output again as
  // ordered_json, which keeps the keys in the order they were printed.
  ASSERT_EQ(ordered.size(), names.size());
  std::size_t i = 0;
  for (auto it = ordered.begin(); it != ordered.end(); ++it, ++i) EXPECT_EQ(it.key(), names[i]);
  EXPECT_EQ(doc["full"], 2);
  EXPECT_EQ(doc["deleted"], 1);
  EXPECT_EQ(doc["free"], 68);
  // The load factor counts full slots only: 2 / 71.
  EXPECT_DOUBLE_EQ(doc["load_factor"].get<double>(), 2.0 / 71);
  // 'abc' is found in 1 probe. homed[1] needs 3 probes (7, the deleted 8, then 9). The mean is (1
  // + 3) / 2 = 2.
  EXPECT_DOUBLE_EQ(doc["successful_mean_probes"].get<double>(), (1 + 3) / 2.0);
  // Searches from 7, 8 and 9 examine 4, 3 and 2 slots; from the other 68, one.
  EXPECT_DOUBLE_EQ(doc["unsuccessful_mean_probes"].get<double>(), (4 + 3 + 2 + 68) / 71.0);
  const double a = 3.0 / 71;  // the deleted slot is walked past too
  // These are the classical linear-probing approximations ½(1 + 1/(1 − a)) and ½(1 + 1/(1 − a)²),
  // with a counting full and deleted slots together.
  EXPECT_NEAR(doc["successful_estimate"].get<double>(), 0.5 * (1 + 1 / (1 - a)), 1e-12);
  EXPECT_NEAR(doc["unsuccessful_estimate"].get<double>(), 0.5 * (1 + 1 / ((1 - a) * (1 - a))),
              1e-12);
  // The theory of 71 slots holding the 3 keys a search walks past: linear
  // probing's exact means, 1/2 (1 + Q0(71, 2)) and 1/2 (1 + Q1(71, 3)), the
  // sums written out.
  EXPECT_EQ(doc["passed"], 3);
  EXPECT_DOUBLE_EQ(doc["load_factor_with_deleted"].get<double>(), a);
  // Q0(71, 2) = 1 + 2/71 + (2·1)/71², so ½(1 + Q0) = ½(2 + 2/71 + 2/5041), where 5041 = 71².
  EXPECT_NEAR(doc["successful_exact"].get<double>(), 0.5 * (2 + 2 / 71.0 + 2 / 5041.0), 1e-12);
  // Q1(71, 3) sums (k + 1)·3!/(3 − k)!/71^k for k = 0 to 3: 1 + 6/71 + 18/5041 + 24/357911, where
  // 357911 = 71³.
  EXPECT_NEAR(doc["unsuccessful_exact"].get<double>(),
              0.5 * (2 + 6 / 71.0 + 18 / 5041.0 + 24 / 357911.0), 1e-12);

  const TRun text = Cli({"stats", f});
  ASSERT_EQ(text.status, 0) << text.err;
  // The text form uses decimal commas. 2/71 ≈ 0.028 and 3/71 ≈ 0.042 are shown to three places,
  // and probe counts to two: the unsuccessful mean 77/71 ≈ 1.08 and the infinite-table limit ½(1 +
  // 1/(1 − 3/71)) ≈ 1.02.
  EXPECT_EQ(text.out,
            "Занято: 2, удалено: 1, свободно: 68\n"
            "Заполнение: α 0,028; с удалёнными 0,042\n"
            "Проб при успешном поиске в среднем: 2,00 (теория 1,01; предел бесконечной таблицы "
            "1,02)\n"
            "Проб при неуспешном поиске в среднем: 1,08 (теория 1,04; предел бесконечной таблицы "
            "1,05)\n"
            "Теория — точное среднее линейного пробирования в 71 ячейке при 3 ключах (занятые и "
            "удалённые: поиск проходит мимо тех и других).\n");
}

TEST_F(CliTest, StatsWithoutRecordsOrWithoutAFreeSlot) {
  const std::string empty = Path("empty.dat");
  ASSERT_EQ(Cli({"new", empty}).status, 0);
  json doc = json::parse(Cli({"stats", "--json", empty}).out);
  // With no records the successful mean and its exact value are null, since there is nothing to
  // average. An unsuccessful search stops at its first probe, a free slot, so each unsuccessful
  // figure is 1.
  EXPECT_EQ(doc, json::parse(R"({"full":0,"deleted":0,"free":71,"load_factor":0,
                                 "successful_mean_probes":null,"successful_estimate":1.0,
                                 "unsuccessful_mean_probes":1.0,"unsuccessful_estimate":1.0,
                                 "passed":0,"load_factor_with_deleted":0,
                                 "successful_exact":null,"unsuccessful_exact":1.0})"));
  // Even the empty table prints five lines. The successful line replaces its numbers with a note
  // that there are no records.
  const auto none = Lines(Cli({"stats", empty}).out);
  ASSERT_EQ(none.size(), 5u);
  EXPECT_EQ(none[1], "Заполнение: α 0,000");
  EXPECT_EQ(none[2], "Проб при успешном поиске в среднем: записей нет");
  EXPECT_EQ(none[3],
            "Проб при неуспешном поиске в среднем: 1,00 (теория 1,00; предел бесконечной таблицы "
            "1,00)");

  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  const std::string full = TableWith("full.dat", keys);
  doc = json::parse(Cli({"stats", "--json", full}).out);
  EXPECT_EQ(doc["free"], 0);
  // With every slot full, a = 1. Both limits need 1/(1 − a), and the unsuccessful exact mean has
  // no free slot to stop at, so all three are null.
  EXPECT_EQ(doc["load_factor"], 1.0);
  EXPECT_TRUE(doc["successful_estimate"].is_null());
  EXPECT_TRUE(doc["unsuccessful_estimate"].is_null());
  EXPECT_TRUE(doc["unsuccessful_exact"].is_null());
  EXPECT_EQ(doc["unsuccessful_mean_probes"], 71.0);  // every search gives up after 71
  EXPECT_GE(doc["successful_mean_probes"].get<double>(), 1);
  // A full table still has an exact successful mean: 1/2 (1 + Q0(71, 70)).
  double q0 = 0, term = 1;
  for (int k = 0; k <= 70; ++k) {
    q0 += term;
    term *= (70 - k) / 71.0;
  }
  EXPECT_NEAR(doc["successful_exact"].get<double>(), 0.5 * (1 + q0), 1e-12);
  const auto lines = Lines(Cli({"stats", full}).out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "Заполнение: α 1,000");
  EXPECT_EQ(lines[2].rfind("Проб при успешном поиске в среднем: ", 0), 0u);
  // The successful line still gives the exact theory, formatted like the tool's other probe
  // figures, but it states that no limit exists because no free slot is left.
  EXPECT_NE(lines[2].find(" (теория " + ProbeFigure(0.5 * (1 + q0)) + "; предела нет: свободных ячеек нет)"),
            std::string::npos);
  // In a full table each unsuccessful search probes all 71 slots, so the line prints 71,00 and
  // explains that there is no theory for it.
  EXPECT_EQ(lines[3], "Проб при неуспешном поиске в среднем: 71,00 (теории нет: свободных ячеек нет, "
                      "поиск проходит все 71)");
}

// ---- failures

TEST_F(CliTest, AMissingFileIsReportedWithStatus3) {
  const std::string f = Path("absent.dat");
  // Every subcommand that reads a table, and quality's keys file, reports a missing file the same
  // way. The last case's folders do not exist either, and it still reports the file.
  const std::vector<std::vector<std::string>> commands{
      {"dump", f},          {"add", f, "k", "i"}, {"find", f, "k"},
      {"delete", f, "k"},   {"edit", f, "0", "i"}, {"quality", "--keys-file", f},
      {"stats", f},         {"stats", "--json", f},
      {"find", Path("no/such/folder/t.dat"), "k"},
  };
  for (const auto& args : commands) {
    const TRun r = Cli(args);
    // The file argument follows --keys-file for quality, and it sits after --json when that flag
    // comes first. Otherwise it is the argument right after the subcommand.
    const std::string& file = args[0] == "quality" ? args[2] : args.at(args[1] == "--json" ? 2 : 1);
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err, "hashlab-cli: " + file + ": такого файла нет\n") << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    // Neither the failed add nor any other command here may create the absent file.
    EXPECT_FALSE(fs::exists(f)) << args[0];
  }
}

TEST_F(CliTest, InputOutputErrorsNameTheFileAndTheReason) {
  const std::string shortFile = Path("short.dat");
  // The file is one byte shorter than a table's 36423 bytes. Every table command must refuse it,
  // and the message gives both sizes.
  WriteFile(shortFile, std::string(36422, '\0'));
  fs::create_directory(Path("folder"));
  struct TCase {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string isShort =
      "hashlab-cli: " + shortFile + ": файл короче таблицы: в нём 36422 байта, а таблица - 36423 байта\n";
  const std::string isFolder = "hashlab-cli: " + Path("folder") + ": это папка, а не файл\n";
  // A target whose folder does not exist is reported with the full path that was given, for new as
  // well as for the picture outputs.
  const auto noFolder = [&](const std::string& name) {
    return "hashlab-cli: " + Path(name) + ": нет такой папки\n";
  };
  const std::vector<TCase> cases{
      {{"dump", shortFile}, isShort},
      {{"find", shortFile, "k"}, isShort},
      {{"add", shortFile, "k", "i"}, isShort},
      {{"delete", shortFile, "k"}, isShort},
      {{"edit", shortFile, "1", "i"}, isShort},
      {{"stats", shortFile}, isShort},
      {{"find", Path("folder"), "k"}, isFolder},
      {{"quality", "--keys-file", Path("folder")}, isFolder},
      {{"new", Path("no/such/t.dat")}, noFolder("no/such/t.dat")},
      {{"quality", "--seed", "1", "--png", Path("no/such/c.png")}, noFolder("no/such/c.png")},
      {{"quality", "--seed", "1", "--svg", Path("no/such/c.svg")}, noFolder("no/such/c.svg")},
  };
  for (const TCase& c : cases) {
    const TRun r = Cli(c.args);
    EXPECT_EQ(r.status, 3) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[0] << " " << c.args[1];
  }
  // add, delete and edit refuse the short file before they write anything, so it keeps its 36422
  // zero bytes.
  EXPECT_TRUE(ReadFile(shortFile) == std::string(36422, '\0'));
}

TEST_F(CliTest, BadUsageIsStatus2AndTouchesNothing) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  const std::string keysFile = Path("keys.txt");
  WriteFile(keysFile, "abc\n");
  // The cases cover a hex string of odd length, a non-hex digit, row 71 (rows run 0 to 70), an
  // empty key or info, seeds above 4294967295, --keys-per-bucket given with --keys-file, sizes
  // without a height, and an --svg with no path.
  const std::vector<std::vector<std::string>> cases{
      {},
      {"nosuch"},
      {"--nosuch"},
      {"hash"},
      {"hash", "--hex", "616"},
      {"hash", "--hex", "6z"},
      {"edit", f, "71", "x"},
      {"edit", f, "-1", "x"},
      {"edit", f, "seven", "x"},
      {"edit", f, "1", ""},
      {"edit", "--hex", f, "1", "abc"},
      {"add", f, "abc"},
      {"add", f, "", "x"},
      {"add", f, "abc", ""},
      {"add", "--hex", f, "61", "7"},
      {"find", f},
      {"find", f, ""},
      {"find", "--hex", f, "6"},
      {"delete", "--hex", f, "gg"},
      {"delete", f, "abc", "extra"},
      {"find", "--frobnicate", f, "abc"},
      {"keys", "--count", "-1"},
      {"keys", "--count", "many"},
      {"keys", "--seed", "-1"},
      {"keys", "--seed", "4294967296"},
      {"quality", "--keys-per-bucket", "0"},
      {"quality", "--keys-per-bucket", "10", "--keys-file", keysFile},
      {"quality", "--size", "100x100"},
      {"quality", "--png", Path("c.png"), "--size", "100"},
      {"quality", "--png", Path("c.png"), "--size", "0x100"},
      {"quality", "--png", Path("c.png"), "--size", "100x-5"},
      {"quality", "--svg", Path("c.svg"), "--size", "0x100"},
      {"quality", "--svg", Path("c.svg"), "--size", "9000x100"},
      {"quality", "--svg"},
      {"stats"},
      {"stats", f, "extra"},
      {"stats", "--hex", f},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    const TRun r = Cli(args);
    EXPECT_EQ(r.status, 2) << line << "\n" << r.err;
    EXPECT_NE(r.err, "") << line;
    EXPECT_EQ(r.out, "") << line;
  }
  // Status 2 means the arguments were rejected before any file work, so the table and both picture
  // paths stay untouched.
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_FALSE(fs::exists(Path("c.png")));
  EXPECT_FALSE(fs::exists(Path("c.svg")));
  // A usage error shows how the subcommand is called.
  EXPECT_NE(Cli({"edit", f, "71", "x"}).err.find("hashlab-cli edit [--hex] FILE ROW INFO"),
            std::string::npos);
}

TEST_F(CliTest, HelpDescribesEverySubcommandAndSucceeds) {
  const std::vector<std::string> subcommands{"hash",   "new",  "dump",  "add",  "find",
                                             "delete", "edit", "stats", "keys", "quality"};
  // Each of the three help flags must list all ten subcommands and exit with status 0.
  for (const char* flag : {"--help", "-h", "--help-all"}) {
    const TRun r = Cli({flag});
    EXPECT_EQ(r.status, 0) << flag;
    for (const auto& s : subcommands) EXPECT_NE(r.out.find(s), std::string::npos) << flag << " " << s;
  }
  for (const auto& s : subcommands) {
    const TRun r = Cli({s, "--help"});
    EXPECT_EQ(r.status, 0) << s;
    // Per-subcommand help must show the call line that starts with "hashlab-cli" and the
    // subcommand's name.
    EXPECT_NE(r.out.find("hashlab-cli " + s), std::string::npos) << s;
  }
  const std::string quality = Cli({"quality", "--help"}).out;
  for (const char* option : {"--seed", "--keys-per-bucket", "--keys-file", "--json", "--png",
                             "--svg", "--size", "--keys", "--count", "--dict", "--csv"})
    EXPECT_NE(quality.find(option), std::string::npos) << option;
  EXPECT_NE(Cli({"stats", "--help"}).out.find("--json"), std::string::npos);
}

// ---- keys and quality

TEST_F(CliTest, KeysAreTheSeededRandomKeys) {
  const TRun a = Cli({"keys", "--seed", "42", "--count", "300"});
  ASSERT_EQ(a.status, 0) << a.err;
  // The order of options does not matter: the same seed and count give the same keys.
  EXPECT_EQ(Cli({"keys", "--count", "300", "--seed", "42"}).out, a.out);
  EXPECT_NE(Cli({"keys", "--seed", "43", "--count", "300"}).out, a.out);

  const auto lines = Lines(a.out);
  ASSERT_EQ(lines.size(), 300u);
  // A TRandom with the same seed replays the sequence RandomKey draws from, so each printed line
  // must equal the next generated key.
  TRandom rng(42);
  for (const std::string& line : lines) {
    EXPECT_EQ(line, RandomKey(rng).Text());
    EXPECT_GE(line.size(), 5u);
    EXPECT_LE(line.size(), 14u);
    for (const char c : line) {
      // Every character lies between codes 65 ('A') and 121 ('y'), and each key is 5 to 14
      // characters long.
      EXPECT_GE(c, 65) << line;
      EXPECT_LE(c, 121) << line;
    }
  }
  EXPECT_EQ(Lines(Cli({"keys", "--seed", "1"}).out).size(), 10u);  // the default count
  // A count of 0 prints nothing and is not an error.
  EXPECT_EQ(Cli({"keys", "--count", "0"}).out, "");
}

TEST_F(CliTest, QualityWithASeedIsRepeatable) {
  const TRun js = Cli({"quality", "--seed", "42", "--json"});
  ASSERT_EQ(js.status, 0) << js.err;
  EXPECT_EQ(Cli({"quality", "--json", "--seed", "42"}).out, js.out);
  EXPECT_NE(Cli({"quality", "--json", "--seed", "41"}).out, js.out);

  const json doc = json::parse(js.out);
  EXPECT_EQ(doc["seed"], 42);
  // The default run uses 10 keys for each of the 71 buckets: 710 keys in all, 10 of them ideal per
  // bucket.
  EXPECT_EQ(doc["keys"], 710);
  EXPECT_EQ(doc["ideal"], 10);
  TRandom rng(42);
  // EvaluateAll with the same seed and per-bucket count rebuilds the bucket counts the CLI must
  // report for each of the three functions.
  const auto want = EvaluateAll(10, rng);
  const char* names[] = {"Hash1", "Hash2", "Hash3"};
  ASSERT_EQ(doc["functions"].size(), 3u);
  std::string text;
  for (std::size_t k = 0; k < 3; ++k) {
    const json& fn = doc["functions"][k];
    EXPECT_EQ(fn["name"], names[k]);
    EXPECT_EQ(fn["counts"].get<std::vector<int>>(), std::vector<int>(want[k].begin(), want[k].end()));
    EXPECT_EQ(fn["deviation"], Deviation(want[k]));
    // What an ideal random function scores on 710 keys, and Pearson's test.
    EXPECT_NEAR(fn["expected_random_deviation"].get<double>(), 176.4004, 1e-4);
    double chi2 = 0;
    // Pearson's statistic is Σ (c − 10)² / 10 over the 71 buckets, 10 being the ideal count. Its
    // p-value must fall in (0, 1].
    for (const int c : want[k]) chi2 += (c - 10.0) * (c - 10.0) / 10.0;
    EXPECT_NEAR(fn["chi2"].get<double>(), chi2, 1e-9);
    EXPECT_DOUBLE_EQ(fn["p_value"].get<double>(), ChiSquarePValue(chi2));
    EXPECT_GT(fn["p_value"].get<double>(), 0);
    EXPECT_LE(fn["p_value"].get<double>(), 1);
    // Beside each score both yardsticks, and the slots outside the 8-bit band.
    const int outside = SlotsOutsideBand(want[k], CountBand(EightBitShares(), 710));
    text += std::string(names[k]) + "\t" + std::to_string(Deviation(want[k])) +
            "\tслучайная функция: в среднем 176,4\tидеальная 8-битная: в среднем 192,9"
            "\tвне полосы 8-битной: " +
            Counted(outside, "ячейка", "ячейки", "ячеек") + " (у идеальной в среднем 2,3)\n";
    // The second line of each function lists its 71 bucket counts separated by spaces, with no
    // space before the first.
    for (std::size_t b = 0; b < 71; ++b) text += (b ? " " : "") + std::to_string(want[k][b]);
    text += "\n";
  }
  text += "Полоса 8-битной (в --csv) - 95-процентные пределы чисел идеальной 8-битной функции в "
          "каждой ячейке: в ней 96,8 % её чисел, вне - в среднем 2,3 ячейки из 71.\n";
  const TRun plain = Cli({"quality", "--seed", "42"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, text);
  EXPECT_EQ(Cli({"quality", "--seed", "42"}).out, plain.out);

  // Without --seed the run uses keys it draws itself. JSON reports the seed as null, but the key
  // count is still 710.
  const json unseeded = json::parse(Cli({"quality", "--json"}).out);
  EXPECT_TRUE(unseeded["seed"].is_null());
  EXPECT_EQ(unseeded["keys"], 710);
}

TEST_F(CliTest, QualityTakesAnyNumberOfKeysPerBucket) {
  const TRun r = Cli({"quality", "--seed", "7", "--keys-per-bucket", "3", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  // 3 keys per bucket gives 71 × 3 = 213 keys, and 3 is ideal per bucket.
  EXPECT_EQ(doc["keys"], 213);
  EXPECT_EQ(doc["ideal"], 3);
  TRandom rng(7);
  const auto want = EvaluateAll(3, rng);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(doc["functions"][k]["counts"].get<std::vector<int>>(),
              std::vector<int>(want[k].begin(), want[k].end()));
    EXPECT_EQ(doc["functions"][k]["deviation"], DeviationFrom(want[k], 3));
  }
}

// Digits, a decimal comma and `decimals` digits.
bool IsDecimal(const std::string& s, std::size_t decimals) {
  // The first comma splits the string. Both sides must be non-empty runs of ASCII digits, and
  // exactly `decimals` digits must follow. With 1, '176,4' passes and '176.4' fails for lack of a
  // comma.
  const std::size_t comma = s.find(',');
  const auto digits = [](const std::string& d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string::npos;
  };
  return comma != std::string::npos && digits(s.substr(0, comma)) &&
         digits(s.substr(comma + 1)) && s.size() - comma - 1 == decimals;
}

TEST_F(CliTest, QualityOfAKeysFileCountsExactlyItsKeys) {
  // The keys include an empty line, a duplicate 'abc', a 300-byte key that gets cut, and a key
  // with letters Windows-1251 lacks. Each one counts as a key.
  const std::vector<std::string> keys{"abc", "cba",  "привет", "",     "Ёж",
                                      std::string(300, 'z'), "AAAA", "日本", "abc"};
  // The file starts with a UTF-8 byte-order mark and ends its lines with CRLF. The expected counts
  // use the bare keys, so the CLI must drop both the mark and the CRs.
  std::string file = "\xEF\xBB\xBF";
  for (const auto& k : keys) file += k + "\r\n";
  const std::string path = Path("keys.txt");
  WriteFile(path, file);

  const TRun r = Cli({"quality", "--keys-file", path, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_TRUE(doc["seed"].is_null());
  EXPECT_EQ(doc["keys"], keys.size());
  // With 9 keys the ideal count is 9/71, a fraction. The deviation is measured from that value,
  // not from a whole number.
  const double ideal = static_cast<double>(keys.size()) / 71;
  EXPECT_DOUBLE_EQ(doc["ideal"].get<double>(), ideal);
  for (std::size_t k = 0; k < 3; ++k) {
    TBucketCounts want{};
    // The same key list goes through each series' hash function, so a keys file gives one fixed
    // set of counts per function, independent of any seed.
    for (const auto& key : keys) ++want[ChartSeries[k].Func(KeyOf(key))];
    const json& fn = doc["functions"][k];
    EXPECT_EQ(fn["counts"].get<std::vector<int>>(), std::vector<int>(want.begin(), want.end())) << k;
    EXPECT_NEAR(fn["deviation"].get<double>(), DeviationFrom(want, ideal), 1e-9) << k;
  }
  // The same keys for all three functions, whatever the seed.
  EXPECT_EQ(Cli({"quality", "--keys-file", path, "--seed", "5"}).out,
            Cli({"quality", "--keys-file", path, "--seed", "6"}).out);

  // Judged against a random function given as many keys.
  for (const json& fn : doc["functions"]) {
    EXPECT_DOUBLE_EQ(fn["expected_random_deviation"].get<double>(),
                     ExpectedRandomDeviation(static_cast<std::int64_t>(keys.size())));
    EXPECT_GE(fn["chi2"].get<double>(), 0);
  }
  // Fractional scores as people read them here: a decimal comma.
  const auto lines = Lines(Cli({"quality", "--keys-file", path}).out);
  // Seven lines: a score line and a count line for each of the three functions, then the note on
  // the 8-bit band.
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& line = lines[2 * k];
    const std::string head = "Hash" + std::to_string(k + 1) + "\t";
    const std::string note = "\tслучайная функция: в среднем ";
    const std::string eightBit = "\tидеальная 8-битная: в среднем ";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    const std::size_t at = line.find(note), at8 = line.find(eightBit);
    ASSERT_NE(at, std::string::npos) << line;
    ASSERT_NE(at8, std::string::npos) << line;
    // The score must have two decimals after the comma, and both yardsticks must have one.
    EXPECT_TRUE(IsDecimal(line.substr(head.size(), at - head.size()), 2)) << line;
    EXPECT_TRUE(IsDecimal(line.substr(at + note.size(), at8 - at - note.size()), 1)) << line;
    const std::size_t end8 = line.find('\t', at8 + eightBit.size());
    EXPECT_TRUE(IsDecimal(line.substr(at8 + eightBit.size(), end8 - at8 - eightBit.size()), 1))
        << line;
  }

  // An empty keys file is valid. With no keys every deviation and chi-square is 0, and the p-value
  // is 1.
  WriteFile(path, "");
  const json empty = json::parse(Cli({"quality", "--keys-file", path, "--json"}).out);
  EXPECT_EQ(empty["keys"], 0);
  EXPECT_EQ(empty["functions"][0]["deviation"], 0);
  EXPECT_EQ(empty["functions"][0]["expected_random_deviation"], 0);
  EXPECT_EQ(empty["functions"][0]["chi2"], 0);
  EXPECT_EQ(empty["functions"][0]["p_value"], 1);
}

// Width and height from the PNG header: signature, IHDR length and type, then
// both as 4-byte big-endian numbers.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
  EXPECT_GE(png.size(), 24u);
  // A buffer too short to hold the header is reported once by the expectation above and then
  // skipped, so the reads below never index past its end.
  if (png.size() < 24) return {0, 0};
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto be = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Each of the four bytes is shifted in from the top: bytes 00 00 02 80 give 640.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  // The width is at offset 16 and the height at 20: after the 8-byte signature, the 4-byte IHDR
  // length and the 4-byte type.
  return {be(16), be(20)};
}

TEST_F(CliTest, PngIsWrittenAtTheGivenSizeWithNoDisplay) {
  struct TCase {
    std::vector<std::string> size;
    std::uint32_t W, H;
  };
  for (const TCase& c : {TCase{{}, 640, 480}, {{"--size", "200x100"}, 200, 100},
                         {{"--size", "50x40"}, 50, 40}, {{"--size", "1920x1080"}, 1920, 1080}}) {
    const std::string png = Path("chart.png");
    std::vector<std::string> args{"quality", "--seed", "3", "--png", png};
    args.insert(args.end(), c.size.begin(), c.size.end());
    // Even a platform that needs a display is overridden.
    const TRun r = Cli(args, {"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Writing a picture adds nothing to stdout: the text is the same as that of a run without
    // --png.
    EXPECT_EQ(r.out, Cli({"quality", "--seed", "3"}).out);
    EXPECT_EQ(PngSize(ReadFile(png)), std::make_pair(c.W, c.H));
    fs::remove(png);
  }
  // The same seed paints the same picture.
  ASSERT_EQ(Cli({"quality", "--seed", "9", "--png", Path("a.png")}).status, 0);
  ASSERT_EQ(Cli({"quality", "--seed", "9", "--png", Path("b.png")}).status, 0);
  EXPECT_TRUE(ReadFile(Path("a.png")) == ReadFile(Path("b.png")));
}

// The width and height the <svg> element gives itself, and its view box's;
// -1 for one that is missing or not a plain number of pixels.
std::array<int, 4> SvgSize(const std::string& svg) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string::npos) return {-1, -1, -1, -1};
  // tag holds everything from "<svg" up to, not including, the first '>' after it, so attributes
  // of later elements are never read.
  const std::string tag = svg.substr(open, svg.find('>', open) - open);
  const auto number = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos
               ? std::stoi(text)
               : -1;
  };
  const auto attribute = [&](const std::string& name) {
    // The leading space keeps a search for "width" from matching inside a longer attribute name
    // such as one ending in "-width".
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    // The value starts after the space, the '=' and the opening quote, three characters beyond the
    // name.
    const std::size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
  };
  std::istringstream box(attribute("viewBox"));
  std::string x, y, w, h;
  box >> x >> y >> w >> h;
  // A view box that does not start at 0 0 makes the whole result -1, so only a box of exactly 0 0
  // W H passes.
  if (x != "0" || y != "0") return {-1, -1, -1, -1};
  return {number(attribute("width")), number(attribute("height")), number(w), number(h)};
}

TEST_F(CliTest, SvgIsWrittenAtTheGivenSizeAloneOrBesideThePng) {
  struct TCase {
    std::vector<std::string> extra;
    int W, H;
  };
  const std::string svg = Path("chart.svg"), png = Path("chart.png");
  for (const TCase& c : {TCase{{}, 640, 480}, {{"--size", "200x100"}, 200, 100},
                         {{"--size", "1920x1080", "--png", png}, 1920, 1080},
                         {{"--png", png, "--size", "50x40"}, 50, 40}}) {
    std::vector<std::string> args{"quality", "--seed", "3", "--svg", svg};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const TRun r = Cli(args, {"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, Cli({"quality", "--seed", "3"}).out);
    const std::string doc = ReadFile(svg);
    EXPECT_EQ(doc.rfind("<?xml", 0), 0u);
    EXPECT_NE(doc.find("</svg>"), std::string::npos);
    // The element's width and height and its view box's must all equal the requested size.
    EXPECT_EQ(SvgSize(doc), (std::array<int, 4>{c.W, c.H, c.W, c.H}));
    // The captions, the random function's row among them, as text.
    EXPECT_NE(doc.find("1-я функция(черная) хуже идеальной на "), std::string::npos);
    EXPECT_NE(doc.find("Случайная функция в среднем хуже идеальной на 176,4"), std::string::npos);
    // A PNG written in the same run must have the same size as the SVG.
    if (fs::exists(png)) {
      EXPECT_EQ(PngSize(ReadFile(png)),
                std::make_pair(static_cast<std::uint32_t>(c.W), static_cast<std::uint32_t>(c.H)));
    }
    fs::remove(svg);
    fs::remove(png);
  }
  ASSERT_EQ(Cli({"quality", "--seed", "9", "--svg", Path("a.svg")}).status, 0);
  ASSERT_EQ(Cli({"quality", "--seed", "9", "--svg", Path("b.svg")}).status, 0);
  ASSERT_EQ(Cli({"quality", "--seed", "8", "--svg", Path("c.svg")}).status, 0);
  EXPECT_TRUE(ReadFile(Path("a.svg")) == ReadFile(Path("b.svg")));
  // The same seed yields byte-identical SVG files, and a different seed changes them.
  EXPECT_FALSE(ReadFile(Path("a.svg")) == ReadFile(Path("c.svg")));
}

// ---- files under attack: several writers, signals, limits, links

// The names in a folder, less the captured output of runs going on.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // Files starting with .stdout- or .stderr- hold output captured from runs, so they are left
    // out of every listing.
    if (name.rfind(".stdout-", 0) != 0 && name.rfind(".stderr-", 0) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TempsIn(const fs::path& folder) {
  std::vector<std::string> temps;
  for (const std::string& name : NamesIn(folder))
    if (name.rfind(".hashlab-", 0) == 0) temps.push_back(name);
  return temps;
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // 07777 keeps the permission bits together with the setuid, setgid and sticky bits, and drops
  // the file type.
  return st.st_mode & 07777;
}

std::set<std::string> FullKeys(const std::string& dumpJson) {
  std::set<std::string> keys;
  const json doc = json::parse(dumpJson);
  for (const json& slot : doc["slots"])
    if (slot["state"] == 1) keys.insert(slot["key"].get<std::string>());
  return keys;
}

TEST_F(CliTest, EveryAcknowledgedAddOfConcurrentWritersLands) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a hard-linked file, rewritten in place" : "a file that each save replaces");
    const std::string f = Path(linked ? "linked.dat" : "t.dat");
    ASSERT_EQ(Cli({"new", f}).status, 0);
    // A hard link shares the inode, so a save that renamed a new file over one name would split
    // the two names apart. The check below expects both names to show the same bytes.
    if (linked) fs::create_hard_link(f, Path("other name.dat"));
    // 4 × 17 = 68 records, which fit in 71 slots, so no add should fail because the table is full.
    constexpr int kWriters = 4, kAdds = 17;  // 68 records of the 71 slots
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        int failed = 0;
        for (int i = 0; i < kAdds; ++i)
          failed += Collect(Start({"add", f, "w" + std::to_string(w) + "-" + std::to_string(i), "x"}))
                        .status != 0;
        ::_exit(failed);
      }
      writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "adds that failed: " << status;
    }
    const std::set<std::string> keys = FullKeys(Cli({"dump", "--json", f}).out);
    // Every add reported as successful must be in the final table, so no writer's change may
    // overwrite another's: 68 distinct keys.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kWriters * kAdds));
    if (linked) {
      EXPECT_TRUE(ReadFile(f) == ReadFile(Path("other name.dat")));
    }
    EXPECT_EQ(TempsIn(dir_), std::vector<std::string>{});
  }
}

class CliSignals : public CliTest {
 protected:
  // Starts the tool and stops it the moment its save makes a temporary file:
  // halfway through the save. Nothing when the save was over first.
  std::optional<TStarted> StartStoppedMidSave(const std::vector<std::string>& args) {
    // The inotify watch reports each name created in the scratch folder. It is non-blocking so
    // that a silent poll can fall back to checking whether the child has ended.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
    const TStarted run = Start(args);
    std::string temp;
    int status = 0;
    bool ended = false;
    alignas(inotify_event) char events[4096];
    pollfd p{watch, POLLIN, 0};
    while (temp.empty() && !ended) {
      // Every 100 ms without an event, the loop checks whether the child has exited, so it cannot
      // wait forever for a save that never comes.
      if (::poll(&p, 1, 100) <= 0) {
        ended = ::waitpid(run.pid, &status, WNOHANG) == run.pid;  // quiet: is it over?
        continue;
      }
      const ssize_t n = ::read(watch, events, sizeof events);
      // Events are packed back to back, each an inotify_event header followed by len bytes of
      // name, so the loop steps by the header size plus len.
      for (ssize_t at = 0; n > 0 && at < n && temp.empty();) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        const std::string name = e->len > 0 ? e->name : "";
        // Any new name but the captured output's: the save's own file.
        if (!name.empty() && name.rfind(".stdout-", 0) != 0 && name.rfind(".stderr-", 0) != 0) {
          ::kill(run.pid, SIGSTOP);
          temp = name;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    ::close(watch);
    if (!ended) {
      // WUNTRACED waits until the child either stops or exits. If it exited before the SIGSTOP
      // took hold, the save is over.
      ended = ::waitpid(run.pid, &status, WUNTRACED) == run.pid && !WIFSTOPPED(status);
      // The temporary file still exists, so the child was frozen before its rename and the caller
      // gets it stopped mid-save.
      if (!ended && fs::exists(Path(temp))) return run;
      if (!ended) {
        ::kill(run.pid, SIGCONT);  // past its rename already
        Collect(run);
        return std::nullopt;
      }
    }
    // A run that ended on its own is not collected, so its captured output files are removed here.
    fs::remove(run.outPath);  // ended before it could be stopped
    fs::remove(run.errPath);
    return std::nullopt;
  }
};

TEST_F(CliSignals, AnInterruptedSaveRemovesItsTemporaryFileAndKeepsTheTable) {
  const std::string f = TableWith("t.dat", {"old"});
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    bool caught = false;
    // Up to 20 attempts are made, since the save may finish before the stop lands. Each attempt
    // adds a new key, and before is read again each time.
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
      const std::string before = ReadFile(f);
      const auto run = StartStoppedMidSave({"add", f, "k" + std::to_string(sig) + "-" + std::to_string(attempt), "x"});
      if (!run) continue;
      caught = true;
      ::kill(run->pid, sig);
      ::kill(run->pid, SIGCONT);
      // The signal is sent while the process is stopped and acts only once SIGCONT resumes it. The
      // expected status is 128 plus the signal number.
      EXPECT_EQ(Collect(*run).status, 128 + sig);
      EXPECT_TRUE(ReadFile(f) == before);
      // After an interrupted save only the table is left: the temporary file is gone and the old
      // bytes are intact.
      EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"t.dat"});
    }
    EXPECT_TRUE(caught) << "no save was caught halfway";
  }
}

TEST_F(CliSignals, WhatAKilledSaveLeavesIsPrivateAndTheNextSaveRemovesIt) {
  const std::string f = TableWith("t.dat", {"old"});
  // 0644 is the table's starting mode, against which the leftover file's mode is compared.
  ASSERT_EQ(ModeOf(f), 0644u);
  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const std::string before = ReadFile(f);
    const auto run = StartStoppedMidSave({"add", f, "k" + std::to_string(attempt), "x"});
    if (!run) continue;
    caught = true;
    ::kill(run->pid, SIGKILL);
    // SIGKILL ends the process at once, so whatever the save had created remains behind.
    EXPECT_EQ(Collect(*run).status, 128 + SIGKILL);
    EXPECT_TRUE(ReadFile(f) == before);
    const std::vector<std::string> left = TempsIn(dir_);
    ASSERT_EQ(left.size(), 1u) << NamesIn(dir_).size();
    // For the owner alone while it is being written; the target's own mode
    // only once it holds the whole new table (the stop may land after that).
    const std::string temp = ReadFile(Path(left[0]));
    // A leftover with mode 0600 is still being written. One with the target's mode 0644 must
    // already hold the full table, TableFileSize bytes.
    if (ModeOf(Path(left[0])) != 0600u) {
      EXPECT_EQ(ModeOf(Path(left[0])), 0644u);
      EXPECT_EQ(temp.size(), TableFileSize);
    }
  }
  ASSERT_TRUE(caught) << "no save was caught halfway";
  // The next successful save must clear the leftover temporary file, and its own record must land.
  ASSERT_EQ(Cli({"add", f, "next", "x"}).status, 0);
  EXPECT_EQ(TempsIn(dir_), std::vector<std::string>{});
  EXPECT_EQ(FullKeys(Cli({"dump", "--json", f}).out).count("next"), 1u);
}

TEST_F(CliTest, AFileSizeLimitIsAFullDiskThatLeavesNothing) {
  const std::string f = TableWith("secret.dat", {"abc"});
  ASSERT_EQ(::chmod(f.c_str(), 0600), 0);
  const std::string before = ReadFile(f);
  TSetup limited;
  // 20 × 1024 = 20480 bytes is below the 36423-byte table, so every save hits the limit partway
  // through.
  limited.fileSizeLimit = 20 * 1024;  // ulimit -f 20
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"add", f, "k", "v"}, {"new", f}, {"edit", f, "3", "i"}}) {
    const TRun r = Run(args, limited);
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err, "hashlab-cli: " + f + ": файл больше, чем позволено (ulimit -f)\n") << args[0];
    EXPECT_TRUE(ReadFile(f) == before) << args[0];
    // A failed save keeps the file's mode 0600, and no temporary file is left beside it.
    EXPECT_EQ(ModeOf(f), 0600u);
    EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"secret.dat"}) << args[0];
  }
}

TEST_F(CliTest, LongNamesAndPathsSave) {
  // 241 'n's plus ".dat" is 245 bytes, still within a single file name's 255-byte limit.
  const std::string longName = Path(std::string(241, 'n') + ".dat");  // 245 bytes
  std::string deep = dir_.string();
  while (deep.size() + 2 * (1 + 200) + 6 <= 4085) deep += "/" + std::string(200, 'd');
  // A final component pads the folder so that adding "/t.dat" (6 bytes) makes the full path
  // exactly 4085 bytes.
  deep += "/" + std::string(4085 - 6 - deep.size() - 1, 'e');
  fs::create_directories(deep);
  const std::string deepFile = deep + "/t.dat";
  ASSERT_EQ(deepFile.size(), 4085u);
  for (const std::string& f : {longName, deepFile}) {
    SCOPED_TRACE(f.size());
    EXPECT_EQ(Cli({"new", f}).err, "");
    EXPECT_EQ(Cli({"add", f, "abc", "x"}).status, 0);
    EXPECT_EQ(Cli({"find", f, "abc"}).out, "Найденная запись: x\n");
    EXPECT_EQ(TempsIn(fs::path(f).parent_path()), std::vector<std::string>{});
  }
}

TEST_F(CliTest, ADanglingLinkGetsItsFileAndStaysALink) {
  fs::create_directory(Path("a"));
  // A relative link target resolves against the link's own folder, so the link names a/table.dat,
  // which does not exist yet.
  fs::create_symlink("table.dat", Path("a/dangling.dat"));
  TRun r = Cli({"new", Path("a/dangling.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(Path("a/dangling.dat")));
  // new creates the file the link names and writes the empty table there, leaving the link in
  // place rather than replacing it with a file.
  EXPECT_TRUE(ReadFile(Path("a/table.dat")) == std::string(36423, '\0'));
  ASSERT_EQ(Cli({"add", Path("a/dangling.dat"), "abc", "x"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(Path("a/dangling.dat")));
  EXPECT_EQ(Cli({"find", Path("a/table.dat"), "abc"}).status, 0);

  // The file it names cannot be made: its error, and the link stays.
  fs::create_symlink("no/such/t.dat", Path("a/nowhere.dat"));
  r = Cli({"new", Path("a/nowhere.dat")});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + Path("a/nowhere.dat") + ": нет такой папки\n");
  EXPECT_TRUE(fs::is_symlink(Path("a/nowhere.dat")));
  // The failed new creates nothing in a/: only the two links and the table made earlier are there.
  EXPECT_EQ(NamesIn(Path("a")), (std::vector<std::string>{"dangling.dat", "nowhere.dat", "table.dat"}));
}

std::string MakeSocket(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  EXPECT_LT(name.size(), sizeof addr.sun_path);
  // The copy includes the terminating NUL whenever the path fits, and bind then creates a socket
  // file at that path.
  std::memcpy(addr.sun_path, name.c_str(), std::min(name.size() + 1, sizeof addr.sun_path));
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
  ::close(fd);
  return name;
}

TEST_F(CliTest, ASocketIsRefusedAsAnyFileThatIsNoFile) {
  const std::string sock = MakeSocket(Path("sock"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", sock}, {"find", sock, "k"}, {"add", sock, "k", "v"},
        {"stats", sock}, {"new", sock}, {"quality", "--seed", "1", "--png", sock}}) {
    const TRun r = Cli(args);
    // Each command, whether it reads, writes or draws, must recognise the socket and refuse it
    // with status 3.
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err, "hashlab-cli: " + sock + ": это сокет, а не файл\n") << args[0];
  }
}

TEST_F(CliTest, PicturesAreSavedAsTablesAre) {
  // Opening a FIFO for writing blocks until a reader opens it. The tool must refuse it at once
  // rather than hang.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
  const std::string readOnly = Path("read-only.png");
  WriteFile(readOnly, "keep");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  for (const char* option : {"--png", "--svg"}) {
    // At once, not blocked waiting for a reader; and root is refused too.
    for (const std::string& target : {Path("pipe"), readOnly}) {
      const TRun r = Cli({"quality", "--seed", "1", option, target});
      EXPECT_EQ(r.status, 3) << option << " " << target;
      EXPECT_EQ(r.err, "hashlab-cli: " + target +
                           (target == readOnly ? ": файл только для чтения\n"
                                               : ": это именованный канал (FIFO), а не файл\n"))
          << option << " " << target;
      EXPECT_EQ(r.out, "") << option;
    }
  }
  // The refused overwrite leaves the read-only file's content as it was.
  EXPECT_EQ(ReadFile(readOnly), "keep");

  // A full disk leaves the older picture as it was, and nothing beside it.
  const std::string good = Path("good.png");
  ASSERT_EQ(Cli({"quality", "--seed", "1", "--png", good, "--size", "1920x1080"}).status, 0);
  ASSERT_EQ(::chmod(good.c_str(), 0640), 0);
  const std::string before = ReadFile(good);
  // The 1920×1080 PNG is over 20 KiB, so the limit below is sure to cut the new picture short.
  ASSERT_GT(before.size(), 20u * 1024);
  TSetup limited;
  limited.fileSizeLimit = 20 * 1024;
  const TRun full = Run({"quality", "--seed", "2", "--png", good, "--size", "1920x1080"}, limited);
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err, "hashlab-cli: " + good + ": файл больше, чем позволено (ulimit -f)\n");
  // The failed write leaves the earlier picture as it was, and no temporary file is left beside
  // it.
  EXPECT_TRUE(ReadFile(good) == before);
  EXPECT_EQ(TempsIn(dir_), std::vector<std::string>{});
  // Replaced, it keeps its mode.
  ASSERT_EQ(Cli({"quality", "--seed", "2", "--png", good}).status, 0);
  EXPECT_FALSE(ReadFile(good) == before);
  // The replaced picture keeps the mode 0640 set on the one before it.
  EXPECT_EQ(ModeOf(good), 0640u);
}

TEST_F(CliTest, LostOutputIsAnInputOutputError) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::vector<std::vector<std::string>> printing{
      {"dump", f},   {"dump", "--json", f}, {"hash", "abc"},   {"hash", "--json", "abc"},
      {"find", f, "abc"}, {"stats", f},     {"keys", "--count", "100000", "--seed", "1"},
      {"quality", "--seed", "1", "--json"}, {"quality", "--seed", "1"}, {"--help"},
  };
  TSetup full;
  full.out = TSetup::ToFile;
  full.outFile = "/dev/full";
  TSetup closed;
  closed.out = TSetup::Closed;
  for (const auto& args : printing) {
    TRun r = Run(args, full);
    EXPECT_EQ(r.status, 3) << args[0] << " " << args[1];
    // Writing to /dev/full fails with ENOSPC, so every printing command must report the lost
    // output with status 3, not succeed silently.
    EXPECT_EQ(r.err, "Не удалось записать в стандартный вывод: No space left on device.\n") << args[0];
    r = Run(args, closed);
    EXPECT_EQ(r.status, 3) << args[0] << " " << args[1];
    // With stdout closed, writes fail with EBADF, and each command must report that error the same
    // way.
    EXPECT_EQ(r.err, "Не удалось записать в стандартный вывод: Bad file descriptor.\n") << args[0];
  }
  // A full file system: keys stop at the first lost line.
  TSetup limited;
  limited.out = TSetup::ToFile;
  limited.outFile = Path("keys.txt");
  limited.fileSizeLimit = 20 * 1024;
  // A billion keys far exceeds the 20 KiB limit, so output stops at the limit with EFBIG and the
  // run reports it.
  const TRun r = Run({"keys", "--count", "1000000000", "--seed", "1"}, limited);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "Не удалось записать в стандартный вывод: File too large.\n");
  // The output file holds exactly 20 × 1024 bytes, the limit.
  EXPECT_EQ(fs::file_size(Path("keys.txt")), 20u * 1024);

  // With nothing to print, a closed output is no failure, and the table file
  // never becomes the output.
  const TRun add = Run({"add", f, "def", "y"}, closed);
  // With fd 1 closed, the lowest free descriptor is 1, so an open of the table could get it. The
  // add must succeed and the table must hold both keys.
  EXPECT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(FullKeys(Cli({"dump", "--json", f}).out), (std::set<std::string>{"abc", "def"}));
}

TEST_F(CliTest, EveryNumberIsAWholeDecimalInItsRange) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  const std::string png = Path("c.png");
  // Each option with what may be typed for it and is no number in its range.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
      {{"edit", f, "@", "x"},
       {"", " 5", "5 ", "+5", "-0", "0x10", "1e1", "5.0", "٥", "71", "-1", "99999999999999999999999",
        "7a"}},
      {{"keys", "--count", "@"},
       {"", "-0", "+1", " 1", "0x10", "1e3", "1000000001", "99999999999999999999999", "1_000"}},
      {{"keys", "--seed", "@"}, {"", "-0", "+1", "4294967296", "0x1", "99999999999999999999999", "1 "}},
      {{"quality", "--keys-per-bucket", "@"},
       {"", "0", "+1", "10000001", "9223372036854775807", "9223372036854775808",
        "99999999999999999999999"}},
      {{"quality", "--seed", "@"}, {"", "-0", "18446744073709551616"}},
      {{"quality", "--png", png, "--size", "@"},
       {"", "x100", "100x", "+100x100", "100x 100", "100x+1", "10x10x10", "99999999999x1",
        "1x99999999999999999999", "８x8", "0x0", "8193x1", "1x-0"}},
  };
  // '@' in each pattern is replaced by the typed value, so the same argument list is reused for
  // every bad number.
  for (const auto& [pattern, typedValues] : cases) {
    for (const std::string& typed : typedValues) {
      std::vector<std::string> args = pattern;
      std::replace(args.begin(), args.end(), std::string("@"), typed);
      const TRun r = Cli(args);
      EXPECT_EQ(r.status, 2) << args[0] << " " << args[1] << " [" << typed << "]";
      // The error quotes the value exactly as typed, so even an empty string or one with spaces
      // shows up in the message.
      EXPECT_NE(r.err.find("\"" + typed + "\""), std::string::npos) << "[" << typed << "] " << r.err;
      EXPECT_EQ(r.out, "") << typed;
    }
  }
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_FALSE(fs::exists(png));

  // The ends of each range are taken.
  EXPECT_EQ(Cli({"edit", f, "0", "first"}).status, 0);
  EXPECT_EQ(Cli({"edit", f, "70", "last"}).status, 0);
  EXPECT_EQ(Cli({"keys", "--count", "0", "--seed", "0"}).out, "");
  EXPECT_EQ(Lines(Cli({"keys", "--count", "3", "--seed", "4294967295"}).out).size(), 3u);
  EXPECT_EQ(Cli({"quality", "--seed", "1", "--keys-per-bucket", "1", "--json"}).status, 0);
  EXPECT_EQ(Cli({"quality", "--seed", "1", "--png", png, "--size", "1x8192"}).status, 0);
  // The largest height, 8192, with a 1-pixel width is written and has those sizes in its header.
  EXPECT_EQ(PngSize(ReadFile(png)), std::make_pair(1u, 8192u));
}

TEST_F(CliTest, TextOutputShowsControlCharactersEscaped) {
  struct : TCellView {
    // The view ignores every cell update, so a THTable can be built and saved without a display.
    void SetCell(int, int, std::string_view) override {}
  } view;
  THTable table(view, 1, 0);
  // The key is built with an explicit length of 10 so that its trailing NUL is kept. A plain
  // literal would stop at the NUL.
  const std::string key("two\nlines\0", 10), info = "\x1b[31mred\tend\\\x7f\x01\x98";
  ASSERT_TRUE(table.Insert({Str255::From(key), Str255::From(info)}));
  const std::string f = Path("t.dat");
  table.SaveToFile(f);
  const int slot = THTable::Hash1(Str255::From(key));

  const TRun dump = Cli({"dump", f});
  ASSERT_EQ(dump.status, 0);
  const auto lines = Lines(dump.out);
  ASSERT_EQ(lines.size(), 71u);
  EXPECT_EQ(lines[static_cast<std::size_t>(slot)],
            std::to_string(slot) + "\tfull\ttwo\\nlines\\x00\t\\x1b[31mred\\tend\\\\\\x7f\\x01\\u0098");
  // No raw ESC byte reaches the text output, so the info's terminal colour sequence cannot act on
  // the terminal.
  EXPECT_EQ(dump.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(Cli({"find", "--hex", f, Hex(key)}).out, "Найденная запись: " + Hex(info) + "\n");
  EXPECT_EQ(Cli({"find", f, "two\nlines"}).status, 1);  // the NUL is part of the key
  // JSON stays exact.
  const json doc = json::parse(Cli({"dump", "--json", f}).out);
  // JSON keeps the key's NUL and newline exactly, and info_hex keeps the raw bytes.
  EXPECT_EQ(doc["slots"][slot]["key"], key);
  EXPECT_EQ(doc["slots"][slot]["info"], Cp1251ToUtf8(info));
  EXPECT_EQ(doc["slots"][slot]["info_hex"], Hex(info));
}

TEST_F(CliTest, AnUnknownSubcommandIsNamedAndTheSubcommandsListed) {
  // Every usage error lists all ten subcommands in this order, separated by commas.
  const std::string list = "hash, new, dump, add, find, delete, edit, stats, keys, quality";
  struct {
    std::vector<std::string> args;
    std::string says;
  } const cases[] = {
      {{"nosuch", "t.dat"}, "Неизвестная подкоманда \"nosuch\""},
      {{"--nosuch"}, "Неизвестный параметр \"--nosuch\""},
      {{}, "Нужна подкоманда"},
  };
  for (const auto& c : cases) {
    const TRun r = Cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(list), std::string::npos) << r.err;
    // The error is in Russian only: no English message such as "A subcommand is required" appears
    // beside it.
    EXPECT_EQ(r.err.find("A subcommand is required"), std::string::npos) << r.err;
  }
}

}  // namespace
