// hashlab-cli run as a child process on real files in a scratch folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "Chart.h"
#include "Cp1251.h"
#include "Judge.h"
#include "Quality.h"
#include "UHash.h"

extern char** environ;

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

struct TRun {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.flush()) << path;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

std::string Hex(std::string_view bytes) {
  std::string s;
  char buf[3];
  for (const char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(c));
    s += buf;
  }
  return s;
}

Str255 KeyOf(const std::string& utf8) { return Str255::From(Utf8ToCp1251(utf8)); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Short ASCII keys whose home slot is h, other than the ones given.
std::vector<std::string> KeysHomedAt(int h, std::size_t count) {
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

    std::vector<std::string> argStrings{HASHLAB_CLI};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const std::string outPath = Path(".stdout"), errPath = Path(".stderr");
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
    EXPECT_EQ(::waitpid(pid, &wstatus, 0), pid);
    TRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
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

// ---- hash

struct THashCase {
  std::string key;
  int h1, h2, h3;
};

const std::vector<THashCase> kWorkedHashes{
    {"", 0, 0, 0}, {"a", 26, 26, 33}, {"abc", 7, 38, 21}, {"cba", 3, 38, 9}, {"AAAA", 67, 4, 67},
};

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

  args.insert(args.begin() + 1, "--json");
  const TRun js = Cli(args);
  ASSERT_EQ(js.status, 0) << js.err;
  const json doc = json::parse(js.out);
  ASSERT_EQ(doc.size(), kWorkedHashes.size());
  for (std::size_t i = 0; i < kWorkedHashes.size(); ++i) {
    const auto& c = kWorkedHashes[i];
    EXPECT_EQ(doc[i]["key"], c.key);
    EXPECT_EQ(doc[i]["hex"], Hex(c.key));
    EXPECT_EQ(doc[i]["hash1"], c.h1) << c.key;
    EXPECT_EQ(doc[i]["hash2"], c.h2) << c.key;
    EXPECT_EQ(doc[i]["hash3"], c.h3) << c.key;
  }
}

TEST_F(CliTest, HashOfTextAndOfItsWindows1251HexAgree) {
  const std::string longKey(300, 'Z');
  const std::vector<std::string> keys{"привет", "Ёлка", "ж", "日本", longKey};
  std::vector<std::string> textArgs{"hash", "--json"}, hexArgs{"hash", "--json", "--hex"};
  for (const auto& k : keys) {
    textArgs.push_back(k);
    hexArgs.push_back(Hex(Utf8ToCp1251(k)));
  }
  const TRun text = Cli(textArgs), hex = Cli(hexArgs);
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(hex.status, 0) << hex.err;
  const json a = json::parse(text.out), b = json::parse(hex.out);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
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
  EXPECT_EQ(plain.out, "eff0e8e2e5f2\t" + a[0]["hash1"].dump() + "\t" + a[0]["hash2"].dump() +
                           "\t" + a[0]["hash3"].dump() + "\n");
}

// ---- new, add, find, delete, edit, dump

TEST_F(CliTest, NewWritesTheFileOfAnEmptyTable) {
  const std::string f = Path("t.dat");
  WriteFile(f, "something else entirely");
  const TRun run = Cli({"new", f});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadFile(f) == std::string(36423, '\0'));

  const TRun dump = Cli({"dump", f});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const auto lines = Lines(dump.out);
  ASSERT_EQ(lines.size(), 71u);
  for (int n = 0; n < 71; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n)], std::to_string(n) + "\tfree\t\t");
}

TEST_F(CliTest, RecordsMakeTheRoundTripThroughTheFile) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);

  TRun r = Cli({"add", "--json", f, "abc", "x"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":7})"));
  // Slot 7 of the file: key 'abc', info 'x', state full.
  std::string bytes = ReadFile(f);
  ASSERT_EQ(bytes.size(), 36423u);
  const std::size_t at = 7 * 513;
  EXPECT_EQ(bytes.substr(at, 4), "\x03" "abc");
  EXPECT_EQ(bytes.substr(at + 256, 2), "\x01x");
  EXPECT_EQ(bytes[at + 512], '\x01');

  // The same key again goes to the next slot; find gives the first one.
  r = Cli({"add", f, "abc", "второй"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = Cli({"find", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Найденная запись: x\n");

  r = Cli({"delete", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Удалено\n");
  r = Cli({"find", "--json", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(json::parse(r.out),
            json::parse(R"({"result":true,"slot":8,"info":"второй","info_hex":"e2f2eef0eee9"})"));
  r = Cli({"delete", "--json", f, "abc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":8})"));

  // Both gone now.
  r = Cli({"delete", f, "abc"});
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
  r = Cli({"edit", "--hex", f, "70", "00ff"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Cli({"dump", "--json", f});
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  ASSERT_EQ(dump["slots"].size(), 71u);
  EXPECT_EQ(dump["slots"][7], json::parse(R"({"index":7,"state":2,"key":"abc","key_hex":"616263",
                                              "info":"новое","info_hex":"edeee2eee5"})"));
  EXPECT_EQ(dump["slots"][8]["state"], 2);
  EXPECT_EQ(dump["slots"][8]["info"], "второй");
  EXPECT_EQ(dump["slots"][70]["state"], 0);
  EXPECT_EQ(dump["slots"][70]["info_hex"], "00ff");
  EXPECT_EQ(dump["slots"][0]["index"], 0);
  EXPECT_EQ(Lines(Cli({"dump", f}).out)[7], "7\tdeleted\tabc\tновое");
}

TEST_F(CliTest, CyrillicKeysAndTheirHexFindTheSameRecord) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);
  ASSERT_EQ(Cli({"add", f, "ключ", "значение"}).status, 0);
  const std::string keyHex = Hex(Utf8ToCp1251("ключ"));
  TRun r = Cli({"find", "--hex", f, keyHex});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Найденная запись: " + Hex(Utf8ToCp1251("значение")) + "\n");
  r = Cli({"add", "--hex", "--json", f, Hex(Utf8ToCp1251("дом")), "c0e1e2"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Cli({"find", f, "дом"});
  EXPECT_EQ(r.out, "Найденная запись: Абв\n");
  EXPECT_EQ(Cli({"find", f, "Ключ"}).status, 1);  // exact, case and all
}

TEST_F(CliTest, AStateByteThatIsNoStateIsShownAsItsNumber) {
  std::string bytes(36423, '\0');
  bytes[5 * 513] = 1;
  bytes[5 * 513 + 1] = 'q';
  bytes[5 * 513 + 512] = 7;
  const std::string f = Path("odd.dat");
  WriteFile(f, bytes);
  const TRun r = Cli({"dump", f});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out)[5], "5\t7\tq\t");
  EXPECT_EQ(json::parse(Cli({"dump", "--json", f}).out)["slots"][5]["state"], 7);
}

TEST_F(CliTest, AFullTableRefusesTheRecordAndKeepsTheFile) {
  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  const std::string f = TableWith("full.dat", keys);
  const std::string before = ReadFile(f);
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
  EXPECT_EQ(doc["probes"][0], 7);
  EXPECT_EQ(doc["probes"].get<std::set<int>>().size(), 71u);
  r = Cli({"add", "--trace", f, "abc", "x"});
  EXPECT_EQ(r.status, 1);
  std::string listed = "Пробы:";
  for (int k = 0; k < 71; ++k) listed += " " + std::to_string((7 + k) % 71);
  EXPECT_EQ(r.out, listed + "\n");
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_EQ(InodeOf(f), inode);  // not even rewritten
}

TEST_F(CliTest, OnlyAChangeRewritesTheFile) {
  const std::string f = TableWith("t.dat", {"abc", "one", "two"});
  // Left-overs behind the length bytes must survive untouched reads.
  std::string bytes = ReadFile(f);
  for (std::size_t s = 20; s < 30; ++s) bytes[s * 513 + 100] = '\x5a';
  WriteFile(f, bytes);
  const ino_t inode = InodeOf(f);

  const std::vector<std::vector<std::string>> untouched{
      {"find", f, "abc"},           {"find", f, "absent"},   {"find", "--trace", f, "one"},
      {"delete", f, "absent"},      {"dump", f},             {"dump", "--json", f},
      {"edit", f, "7", "i0"},  // 'abc' in slot 7 already holds it
      {"stats", f},                 {"stats", "--json", f},
  };
  for (const auto& args : untouched) {
    Cli(args);
    EXPECT_TRUE(ReadFile(f) == bytes) << args[0] << " " << args.back();
    EXPECT_EQ(InodeOf(f), inode) << args[0] << " " << args.back();
  }
  ASSERT_EQ(Cli({"delete", f, "abc"}).status, 0);
  EXPECT_NE(InodeOf(f), inode);
  EXPECT_FALSE(ReadFile(f) == bytes);
}

TEST_F(CliTest, TraceShowsTheProbedSlotsFromTheHomeSlot) {
  const std::string f = Path("t.dat");
  ASSERT_EQ(Cli({"new", f}).status, 0);
  const auto homed = KeysHomedAt(7, 3);  // all start at slot 7, like 'abc'
  ASSERT_EQ(Cli({"add", f, "abc", "a"}).status, 0);
  TRun r = Cli({"add", "--trace", f, homed[0], "b"});
  EXPECT_EQ(r.out, "Пробы: 7 8\n");
  r = Cli({"add", "--trace", "--json", f, homed[1], "c"});
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":9,"probes":[7,8,9]})"));

  r = Cli({"find", "--trace", f, homed[1]});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Пробы: 7 8 9\nНайденная запись: c\n");
  // A search walks past a deleted slot and stops at the first free one.
  ASSERT_EQ(Cli({"delete", "--trace", f, "abc"}).out, "Пробы: 7\nУдалено\n");
  r = Cli({"find", "--trace", "--json", f, homed[1]});
  EXPECT_EQ(json::parse(r.out)["probes"], json::parse("[7,8,9]"));
  r = Cli({"find", "--trace", f, homed[2]});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Пробы: 7 8 9 10\n");
  EXPECT_EQ(r.err, "Ничего не найдено!\n");
  r = Cli({"delete", "--trace", "--json", f, homed[2]});
  EXPECT_EQ(json::parse(r.out),
            json::parse(R"({"result":false,"slot":-1,"probes":[7,8,9,10]})"));
  // The deleted slot 7 is reused at once.
  r = Cli({"add", "--trace", "--json", f, homed[2], "d"});
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"result":true,"slot":7,"probes":[7]})"));
}

// ---- stats

TEST_F(CliTest, StatsOfAHandMadeTable) {
  // 'abc' at home in 7, a key homed at 7 one step on in 8 and then deleted,
  // and another two steps on in 9.
  const auto homed = KeysHomedAt(7, 2);
  const std::string f = TableWith("t.dat", {"abc", homed[0], homed[1]});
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
                                       "unsuccessful_estimate"};
  // The fields in the documented order.
  const auto ordered = nlohmann::ordered_json::parse(js.out);
  ASSERT_EQ(ordered.size(), names.size());
  std::size_t i = 0;
  for (auto it = ordered.begin(); it != ordered.end(); ++it, ++i) EXPECT_EQ(it.key(), names[i]);
  EXPECT_EQ(doc["full"], 2);
  EXPECT_EQ(doc["deleted"], 1);
  EXPECT_EQ(doc["free"], 68);
  EXPECT_DOUBLE_EQ(doc["load_factor"].get<double>(), 2.0 / 71);
  EXPECT_DOUBLE_EQ(doc["successful_mean_probes"].get<double>(), (1 + 3) / 2.0);
  // Searches from 7, 8 and 9 examine 4, 3 and 2 slots; from the other 68, one.
  EXPECT_DOUBLE_EQ(doc["unsuccessful_mean_probes"].get<double>(), (4 + 3 + 2 + 68) / 71.0);
  const double a = 3.0 / 71;  // the deleted slot is walked past too
  EXPECT_NEAR(doc["successful_estimate"].get<double>(), 0.5 * (1 + 1 / (1 - a)), 1e-12);
  EXPECT_NEAR(doc["unsuccessful_estimate"].get<double>(), 0.5 * (1 + 1 / ((1 - a) * (1 - a))),
              1e-12);

  const TRun text = Cli({"stats", f});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "Занято: 2, удалено: 1, свободно: 68\n"
            "Заполнение α = 0,028\n"
            "Проб при успешном поиске в среднем: 2,00 (оценка 1,02)\n"
            "Проб при неуспешном поиске в среднем: 1,08 (оценка 1,05)\n");
}

TEST_F(CliTest, StatsWithoutRecordsOrWithoutAFreeSlot) {
  const std::string empty = Path("empty.dat");
  ASSERT_EQ(Cli({"new", empty}).status, 0);
  json doc = json::parse(Cli({"stats", "--json", empty}).out);
  EXPECT_EQ(doc, json::parse(R"({"full":0,"deleted":0,"free":71,"load_factor":0,
                                 "successful_mean_probes":null,"successful_estimate":1.0,
                                 "unsuccessful_mean_probes":1.0,"unsuccessful_estimate":1.0})"));
  EXPECT_EQ(Lines(Cli({"stats", empty}).out)[2],
            "Проб при успешном поиске в среднем: записей нет (оценка 1,00)");

  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  const std::string full = TableWith("full.dat", keys);
  doc = json::parse(Cli({"stats", "--json", full}).out);
  EXPECT_EQ(doc["free"], 0);
  EXPECT_EQ(doc["load_factor"], 1.0);
  EXPECT_TRUE(doc["successful_estimate"].is_null());
  EXPECT_TRUE(doc["unsuccessful_estimate"].is_null());
  EXPECT_EQ(doc["unsuccessful_mean_probes"], 71.0);  // every search gives up after 71
  EXPECT_GE(doc["successful_mean_probes"].get<double>(), 1);
  const auto lines = Lines(Cli({"stats", full}).out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Заполнение α = 1");
  EXPECT_EQ(lines[3],
            "Проб при неуспешном поиске в среднем: 71,00 (оценки нет: свободных ячеек нет)");
}

// ---- failures

TEST_F(CliTest, AMissingFileIsReportedWithStatus3) {
  const std::string f = Path("absent.dat");
  const std::vector<std::vector<std::string>> commands{
      {"dump", f},          {"add", f, "k", "i"}, {"find", f, "k"},
      {"delete", f, "k"},   {"edit", f, "0", "i"}, {"quality", "--keys-file", f},
      {"stats", f},         {"stats", "--json", f},
      {"find", Path("no/such/folder/t.dat"), "k"},
  };
  for (const auto& args : commands) {
    const TRun r = Cli(args);
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err, "Такого файла нет!\n") << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_FALSE(fs::exists(f)) << args[0];
  }
}

TEST_F(CliTest, InputOutputErrorsCarryTheirTextAndAFullStop) {
  const std::string shortFile = Path("short.dat");
  WriteFile(shortFile, std::string(36422, '\0'));
  fs::create_directory(Path("folder"));
  struct TCase {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<TCase> cases{
      {{"dump", shortFile}, "Read beyond end of file.\n"},
      {{"find", shortFile, "k"}, "Read beyond end of file.\n"},
      {{"add", shortFile, "k", "i"}, "Read beyond end of file.\n"},
      {{"delete", shortFile, "k"}, "Read beyond end of file.\n"},
      {{"edit", shortFile, "1", "i"}, "Read beyond end of file.\n"},
      {{"stats", shortFile}, "Read beyond end of file.\n"},
      {{"find", Path("folder"), "k"}, "File access denied.\n"},
      {{"quality", "--keys-file", Path("folder")}, "File access denied.\n"},
      {{"new", Path("no/such/t.dat")}, "Invalid filename.\n"},
      {{"quality", "--seed", "1", "--png", Path("no/such/c.png")}, "Invalid filename.\n"},
      {{"quality", "--seed", "1", "--svg", Path("no/such/c.svg")}, "Invalid filename.\n"},
  };
  for (const TCase& c : cases) {
    const TRun r = Cli(c.args);
    EXPECT_EQ(r.status, 3) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[0] << " " << c.args[1];
  }
  EXPECT_TRUE(ReadFile(shortFile) == std::string(36422, '\0'));
}

TEST_F(CliTest, BadUsageIsStatus2AndTouchesNothing) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  const std::string keysFile = Path("keys.txt");
  WriteFile(keysFile, "abc\n");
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
  for (const char* flag : {"--help", "-h", "--help-all"}) {
    const TRun r = Cli({flag});
    EXPECT_EQ(r.status, 0) << flag;
    for (const auto& s : subcommands) EXPECT_NE(r.out.find(s), std::string::npos) << flag << " " << s;
  }
  for (const auto& s : subcommands) {
    const TRun r = Cli({s, "--help"});
    EXPECT_EQ(r.status, 0) << s;
    EXPECT_NE(r.out.find("hashlab-cli " + s), std::string::npos) << s;
  }
  const std::string quality = Cli({"quality", "--help"}).out;
  for (const char* option : {"--seed", "--keys-per-bucket", "--keys-file", "--json", "--png",
                             "--svg", "--size"})
    EXPECT_NE(quality.find(option), std::string::npos) << option;
  EXPECT_NE(Cli({"stats", "--help"}).out.find("--json"), std::string::npos);
}

// ---- keys and quality

TEST_F(CliTest, KeysAreTheSeededRandomKeys) {
  const TRun a = Cli({"keys", "--seed", "42", "--count", "300"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(Cli({"keys", "--count", "300", "--seed", "42"}).out, a.out);
  EXPECT_NE(Cli({"keys", "--seed", "43", "--count", "300"}).out, a.out);

  const auto lines = Lines(a.out);
  ASSERT_EQ(lines.size(), 300u);
  TRandom rng(42);
  for (const std::string& line : lines) {
    EXPECT_EQ(line, RandomKey(rng).Text());
    EXPECT_GE(line.size(), 5u);
    EXPECT_LE(line.size(), 14u);
    for (const char c : line) {
      EXPECT_GE(c, 65) << line;
      EXPECT_LE(c, 121) << line;
    }
  }
  EXPECT_EQ(Lines(Cli({"keys", "--seed", "1"}).out).size(), 10u);  // the default count
  EXPECT_EQ(Cli({"keys", "--count", "0"}).out, "");
}

TEST_F(CliTest, QualityWithASeedIsRepeatable) {
  const TRun js = Cli({"quality", "--seed", "42", "--json"});
  ASSERT_EQ(js.status, 0) << js.err;
  EXPECT_EQ(Cli({"quality", "--json", "--seed", "42"}).out, js.out);
  EXPECT_NE(Cli({"quality", "--json", "--seed", "41"}).out, js.out);

  const json doc = json::parse(js.out);
  EXPECT_EQ(doc["seed"], 42);
  EXPECT_EQ(doc["keys"], 710);
  EXPECT_EQ(doc["ideal"], 10);
  TRandom rng(42);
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
    for (const int c : want[k]) chi2 += (c - 10.0) * (c - 10.0) / 10.0;
    EXPECT_NEAR(fn["chi2"].get<double>(), chi2, 1e-9);
    EXPECT_DOUBLE_EQ(fn["p_value"].get<double>(), ChiSquarePValue(chi2));
    EXPECT_GT(fn["p_value"].get<double>(), 0);
    EXPECT_LE(fn["p_value"].get<double>(), 1);
    text += std::string(names[k]) + "\t" + std::to_string(Deviation(want[k])) +
            "\tслучайная функция: в среднем 176,4\n";
    for (std::size_t b = 0; b < 71; ++b) text += (b ? " " : "") + std::to_string(want[k][b]);
    text += "\n";
  }
  const TRun plain = Cli({"quality", "--seed", "42"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, text);
  EXPECT_EQ(Cli({"quality", "--seed", "42"}).out, plain.out);

  const json unseeded = json::parse(Cli({"quality", "--json"}).out);
  EXPECT_TRUE(unseeded["seed"].is_null());
  EXPECT_EQ(unseeded["keys"], 710);
}

TEST_F(CliTest, QualityTakesAnyNumberOfKeysPerBucket) {
  const TRun r = Cli({"quality", "--seed", "7", "--keys-per-bucket", "3", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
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
  const std::size_t comma = s.find(',');
  const auto digits = [](const std::string& d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string::npos;
  };
  return comma != std::string::npos && digits(s.substr(0, comma)) &&
         digits(s.substr(comma + 1)) && s.size() - comma - 1 == decimals;
}

TEST_F(CliTest, QualityOfAKeysFileCountsExactlyItsKeys) {
  const std::vector<std::string> keys{"abc", "cba",  "привет", "",     "Ёж",
                                      std::string(300, 'z'), "AAAA", "日本", "abc"};
  std::string file = "\xEF\xBB\xBF";
  for (const auto& k : keys) file += k + "\r\n";
  const std::string path = Path("keys.txt");
  WriteFile(path, file);

  const TRun r = Cli({"quality", "--keys-file", path, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_TRUE(doc["seed"].is_null());
  EXPECT_EQ(doc["keys"], keys.size());
  const double ideal = static_cast<double>(keys.size()) / 71;
  EXPECT_DOUBLE_EQ(doc["ideal"].get<double>(), ideal);
  for (std::size_t k = 0; k < 3; ++k) {
    TBucketCounts want{};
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
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& line = lines[2 * k];
    const std::string head = "Hash" + std::to_string(k + 1) + "\t";
    const std::string note = "\tслучайная функция: в среднем ";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    const std::size_t at = line.find(note);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_TRUE(IsDecimal(line.substr(head.size(), at - head.size()), 2)) << line;
    EXPECT_TRUE(IsDecimal(line.substr(at + note.size()), 1)) << line;
  }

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
  if (png.size() < 24) return {0, 0};
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto be = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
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
  const std::string tag = svg.substr(open, svg.find('>', open) - open);
  const auto number = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos
               ? std::stoi(text)
               : -1;
  };
  const auto attribute = [&](const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
  };
  std::istringstream box(attribute("viewBox"));
  std::string x, y, w, h;
  box >> x >> y >> w >> h;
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
    EXPECT_EQ(SvgSize(doc), (std::array<int, 4>{c.W, c.H, c.W, c.H}));
    // The captions, the random function's row among them, as text.
    EXPECT_NE(doc.find("1-я функция(черная) хуже идеальной на "), std::string::npos);
    EXPECT_NE(doc.find("Случайная функция в среднем хуже идеальной на 176,4"), std::string::npos);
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
  EXPECT_FALSE(ReadFile(Path("a.svg")) == ReadFile(Path("c.svg")));
}

}  // namespace
