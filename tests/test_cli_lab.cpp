// hashlab-cli fill and experiment, run as child processes, against the core.
#include <gtest/gtest.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "hash/Stats.h"
#include "lab/Experiment.h"
#include "lab/ExperimentText.h"
#include "lab/RandomFill.h"
#include "tests/CliRun.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// ---- fill

// What the core's fill does to the table in `path` with this seed.
struct TExpectedFill {
  // The core's report of the fill: its status, each inserted record with key, slot and probes, and
  // the probe totals that the text output prints after the records.
  TFillResult fill;
  // The whole table as bytes after the fill; the test compares it with the file the CLI wrote, so
  // any byte the CLI writes differently fails.
  std::array<std::uint8_t, TableFileSize> image;
  // Counts after the fill; only Deleted is read, because a fill may reuse deleted slots and so
  // change it.
  TTableStats after;
};

// Builds the answer the CLI must match: the same file loaded into a table with LinearC1 and
// LinearC2 and a TNullView, filled by RandomFill with a TRandom seeded alike. Nothing here saves
// the table back, so the file on disk is left for the CLI run.
TExpectedFill FillInCore(const std::string& path, int count, std::uint32_t seed) {
  TNullView view;
  THTable table(view, LinearC1, LinearC2);
  table.LoadFromFile(path);
  TRandom rng(seed);
  // RandomFill runs inside the brace initialiser; image and after start empty and are read only on
  // the next lines, after the fill has changed the table.
  TExpectedFill e{RandomFill(table, count, rng), {}, {}};
  e.image = table.Image();
  e.after = TableStats(table);
  return e;
}

// One table is copied three times so each CLI run starts from the same bytes: json1 for the JSON
// run, text1 for the text run, json2 for another seed.
TEST_F(CliTest, FillAddsTheSeededRecordsAsTheCoreDoes) {
  const std::string json1 = TableWith("a.dat", {"abc", "cba", "дом"});
  // Deleting cba leaves a deleted slot, so the fill meets one and the JSON "deleted" count is
  // checked against the core rather than against zero.
  ASSERT_EQ(Cli({"delete", json1, "cba"}).status, 0);
  const std::string text1 = Path("b.dat");
  fs::copy_file(json1, text1);
  const std::string json2 = Path("c.dat");
  fs::copy_file(json1, json2);
  // This must run before the CLI writes json1, since FillInCore reads the file as it stands.
  const TExpectedFill want = FillInCore(json1, 30, 77);
  ASSERT_EQ(want.fill.Status, TFillStatus::Done);

  const TRun js = Cli({"fill", json1, "--count", "30", "--seed", "77", "--json"});
  ASSERT_EQ(js.status, 0) << js.err;
  EXPECT_EQ(js.err, "");
  // ordered_json keeps keys in the order they appear in the output, so the name check below tests
  // field order; plain json sorts its keys and would hide a wrong order.
  const auto doc = nlohmann::ordered_json::parse(js.out);
  std::vector<std::string> names;
  for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
  EXPECT_EQ(names, (std::vector<std::string>{"inserted", "full", "deleted", "free"}));
  ASSERT_EQ(doc["inserted"].size(), 30u);
  std::string lines;
  for (std::size_t k = 0; k < 30; ++k) {
    // The k-th record of the core's fill; the CLI must list the records in the same order.
    const TFillInsert& w = want.fill.Inserted[k];
    const auto& got = doc["inserted"][k];
    // The fields in this order, the key as dump gives it.
    EXPECT_EQ(got, (nlohmann::ordered_json{{"key", Cp1251ToUtf8(w.Key.View())},
                                           {"key_hex", Hex(w.Key.View())},
                                           {"slot", w.Slot},
                                           {"probes", w.Probes()}}))
        << k;
    // Builds the expected text output alongside: escaped UTF-8 key, tab, slot, tab, probe count,
    // one line for each record.
    lines += cli::Escaped(Cp1251ToUtf8(w.Key.View())) + "\t" + std::to_string(w.Slot) + "\t" +
             std::to_string(w.Probes()) + "\n";
  }
  // Two keys survive the delete (abc, дом), plus 30 inserted, gives 32 full slots.
  EXPECT_EQ(doc["full"], 32);
  EXPECT_EQ(doc["deleted"], want.after.Deleted);
  // Free slots are the rest of the 71: with no deleted slot left, 71 - 32 - 0 = 39.
  EXPECT_EQ(doc["free"], 71 - 32 - want.after.Deleted);
  EXPECT_TRUE(ReadFile(json1) == std::string(want.image.begin(), want.image.end()));

  // As text: a line a record, then the totals.
  const TRun text = Cli({"fill", "--seed", "77", text1, "--count", "30"});
  ASSERT_EQ(text.status, 0) << text.err;
  // MeanProbes is dereferenced because this fill inserted 30 records; ProbeFigure formats it as
  // the CLI does.
  EXPECT_EQ(text.out, lines + "Добавлено записей: 30; проб всего " +
                          std::to_string(want.fill.TotalProbes) + ", в среднем " +
                          ProbeFigure(*want.fill.MeanProbes) + ", самое большее " +
                          std::to_string(want.fill.LongestProbes()) + "\n");
  // Both runs began from the same bytes with seed 77, so the output format must not change what is
  // written.
  EXPECT_TRUE(ReadFile(text1) == ReadFile(json1));
  // Another seed, other keys.
  const TRun other = Cli({"fill", json2, "--count", "30", "--seed", "78", "--json"});
  ASSERT_EQ(other.status, 0) << other.err;
  // Only the seed differs from the first run, so a different inserted list shows the seed reaches
  // the generator.
  EXPECT_NE(json::parse(other.out)["inserted"], json::parse(js.out)["inserted"]);
  // The records read back as the fill's infos.
  const TRun found = Cli({"find", json1, doc["inserted"][11]["key"].get<std::string>()});
  EXPECT_EQ(found.out, "Найденная запись: случайная запись 12\n");
}

// 71 keys take all 71 slots, leaving no free or deleted slot.
TEST_F(CliTest, FillIntoATableWithoutRoomAddsNothing) {
  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  const std::string f = TableWith("full.dat", keys);
  const std::string before = ReadFile(f);
  // The inode is kept to tell whether the file was replaced by a new one, which equal bytes alone
  // would not show.
  const ino_t inode = InodeOf(f);
  // Both the smallest count and the largest accepted one must give the same refusal.
  for (const char* count : {"1", "71"}) {
    TRun r = Cli({"fill", f, "--count", count});
    // Status 1 is a negative result, not bad usage, which is status 2.
    EXPECT_EQ(r.status, 1) << count;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "В таблице нет места: заняты все ячейки\n");
    r = Cli({"fill", f, "--count", count, "--json"});
    EXPECT_EQ(r.status, 1);
    // The JSON run still prints its object, with an empty inserted list and the unchanged counts.
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"inserted":[],"full":71,"deleted":0,"free":0})"));
  }
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_EQ(InodeOf(f), inode);  // not even rewritten
}

// Two deletes leave 69 full slots, 2 deleted and 0 free, so the only room is in deleted slots.
TEST_F(CliTest, FillTakesNoMoreThanTheRoomAndFillsDeletedSlots) {
  std::vector<std::string> keys;
  for (int n = 0; n < 71; ++n) keys.push_back("full" + std::to_string(n));
  const std::string f = TableWith("t.dat", keys);
  ASSERT_EQ(Cli({"delete", f, "full3"}).status, 0);
  ASSERT_EQ(Cli({"delete", f, "full40"}).status, 0);
  const std::string before = ReadFile(f);
  // A negative result, as no room at all is, not bad usage: nothing is added.
  TRun r = Cli({"fill", f, "--count", "3", "--seed", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // Asking for 3 with room for 2 is refused outright; the fill adds none rather than the 2 that
  // fit.
  EXPECT_EQ(r.err, "В таблице место только для 2 записей\n");
  EXPECT_TRUE(ReadFile(f) == before);
  // Even the largest count is refused without a change, and the JSON reports the counts as they
  // stand.
  r = Cli({"fill", f, "--count", "71", "--json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(json::parse(r.out), json::parse(R"({"inserted":[],"full":69,"deleted":2,"free":0})"));
  EXPECT_TRUE(ReadFile(f) == before);

  // A count equal to the room succeeds and uses both deleted slots, so deleted falls to 0 and full
  // reaches 71.
  r = Cli({"fill", f, "--count", "2", "--seed", "1", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["full"], 71);
  EXPECT_EQ(doc["deleted"], 0);
  EXPECT_EQ(doc["free"], 0);
  for (const json& k : doc["inserted"]) {
    // Each slot is 513 bytes at offset slot * 513; 71 * 513 = 36423, the table size named below.
    // The slot's first byte is the key's length and the key's bytes follow it.
    const std::string bytes = ReadFile(f).substr(k["slot"].get<std::size_t>() * 513, 513);
    EXPECT_EQ(bytes.substr(1, static_cast<unsigned char>(bytes[0])), k["key"].get<std::string>());
  }
}

// Each case is a usage error: no count, no path, count 0, count 72 (over 71 slots), a negative
// count, trailing text, a negative seed, a seed of 2^32 (past 32 bits), an extra argument, an
// option fill does not take.
TEST_F(CliTest, FillRefusesBadUsageAndKeepsTheFile) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  const std::vector<std::vector<std::string>> cases{
      {"fill", f},
      {"fill", "--count", "3"},
      {"fill", f, "--count", "0"},
      {"fill", f, "--count", "72"},
      {"fill", f, "--count", "-1"},
      {"fill", f, "--count", "3x"},
      {"fill", f, "--count", "3", "--seed", "-1"},
      {"fill", f, "--count", "3", "--seed", "4294967296"},
      {"fill", f, "--count", "3", "extra"},
      {"fill", f, "--count", "3", "--csv"},
  };
  for (const auto& args : cases) {
    const TRun r = Cli(args);
    // args.back() names the failing case in the message, since the last argument differs across
    // the cases.
    EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.err;
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_NE(r.err, "") << args.back();
  }
  // No usage error may touch the file, whatever stage the parsing reached.
  EXPECT_TRUE(ReadFile(f) == before);

  EXPECT_EQ(Cli({"fill", Path("absent.dat"), "--count", "1"}).err,
            "hashlab-cli: " + Path("absent.dat") + ": такого файла нет\n");
  // 100 zero bytes is far short of 36423, so the CLI must reject it by size.
  WriteFile(Path("short.dat"), std::string(100, '\0'));
  const TRun r = Cli({"fill", Path("short.dat"), "--count", "1"});
  // Status 3 marks file errors, apart from 1 for no room and 2 for bad usage.
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + Path("short.dat") +
                       ": файл короче таблицы: в нём 100 байт, а таблица - 36423 байта\n");
  // The short file stays as it was; the fill must not pad or rewrite it.
  EXPECT_TRUE(ReadFile(Path("short.dat")) == std::string(100, '\0'));
}

TEST_F(CliTest, FillRefusesAFifoAndWritesThroughALink) {
  const std::string fifo = Path("fifo");
  // A FIFO has no writer here, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  TRun r = Cli({"fill", fifo, "--count", "1"});  // no writer: must not hang
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + fifo + ": это именованный канал (FIFO), а не файл\n");
  EXPECT_TRUE(fs::is_fifo(fifo));

  ASSERT_EQ(Cli({"new", Path("real.dat")}).status, 0);
  // The relative target resolves against the link's own directory, so link.dat points at real.dat.
  fs::create_symlink("real.dat", Path("link.dat"));
  r = Cli({"fill", Path("link.dat"), "--count", "5", "--seed", "3", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The link must still be a link: the fill writes through it to real.dat rather than replacing
  // the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(Path("link.dat")));
  EXPECT_EQ(json::parse(Cli({"stats", "--json", Path("real.dat")}).out)["full"], 5);
}

// ---- experiment

const std::vector<std::string> kPointFields{"n",
                                            "alpha",
                                            "insert_probes",
                                            "successful_probes",
                                            "linear_estimate_successful",
                                            "linear_estimate_unsuccessful",
                                            "uniform_estimate_successful",
                                            "uniform_estimate_unsuccessful",
                                            "reached",
                                            "insert_probes_se",
                                            "successful_probes_se",
                                            "reached_share",
                                            "linear_exact_successful",
                                            "linear_exact_unsuccessful",
                                            "uniform_exact_successful",
                                            "uniform_exact_unsuccessful",
                                            "quadratic_estimate_successful",
                                            "quadratic_estimate_unsuccessful",
                                            "ideal_8bit_insert_probes",
                                            "ideal_8bit_successful_probes",
                                            "ideal_8bit_reached"};

// An empty optional becomes JSON null, the form the CLI uses for figures it cannot give, so the
// two sides compare directly.
json OrNull(const std::optional<double>& v) { return v ? json(*v) : json(nullptr); }

// The core runs the same setup (Hash2, quadratic step with C1 1 and C2 3, 600 trials, seed 9), and
// every JSON field must equal its result.
TEST_F(CliTest, ExperimentJsonIsTheCoresRun) {
  TExperimentSetup setup;
  setup.Home = THTable::Hash2;
  setup.Step = TStepRule::Quadratic;
  setup.C1 = 1;
  setup.C2 = 3;
  setup.Trials = 600;
  setup.Seed = 9;
  const TExperimentResult want = RunExperiment(setup);
  const TRun r = Cli({"experiment", "--hash", "2", "--step", "quadratic", "--c1", "1", "--c2", "3",
                      "--trials", "600", "--seed", "9", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto doc = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> top;
  for (auto it = doc.begin(); it != doc.end(); ++it) top.push_back(it.key());
  EXPECT_EQ(top, (std::vector<std::string>{
                     "hash", "step", "c1", "c2", "double_step", "trials", "trials_asked",
                     "stopped", "seed", "failed_trials",
                     "failed_share", "first_failure_mean_n", "longest_cluster_mean", "points",
                     "table_size", "ideal_8bit_trials", "well_reached_share", "longest_cluster"}));
  EXPECT_EQ(doc["hash"], "Hash2");
  EXPECT_EQ(doc["step"], "quadratic");
  EXPECT_EQ(doc["c1"], 1);
  EXPECT_EQ(doc["c2"], 3);
  // double_step is null whenever the step is not double.
  EXPECT_TRUE(doc["double_step"].is_null());
  EXPECT_EQ(doc["trials"], 600);
  EXPECT_EQ(doc["trials_asked"], 600);
  EXPECT_EQ(doc["stopped"], false);
  EXPECT_EQ(doc["seed"], 9);
  EXPECT_EQ(doc["failed_trials"], want.FailedTrials);
  // doc[...] is wrapped in json so both sides are the same type when compared with OrNull.
  EXPECT_EQ(json(doc["failed_share"]), OrNull(want.FailedShare));
  EXPECT_EQ(json(doc["first_failure_mean_n"]), OrNull(want.FirstFailureMeanN));
  EXPECT_EQ(json(doc["longest_cluster_mean"]), OrNull(want.LongestClusterMean));
  // One point for each fill n from 1 to 71.
  ASSERT_EQ(doc["points"].size(), 71u);
  for (int n = 1; n <= 71; ++n) {
    const auto& p = doc["points"][static_cast<std::size_t>(n - 1)];
    std::vector<std::string> fields;
    for (auto it = p.begin(); it != p.end(); ++it) fields.push_back(it.key());
    ASSERT_EQ(fields, kPointFields);
    const TFillPoint& w = want.Points[static_cast<std::size_t>(n - 1)];
    // EstimatesAtFill and TheoryAtFill take only n, so these figures do not depend on the trials
    // or the seed.
    const TFillEstimates e = EstimatesAtFill(n);
    EXPECT_EQ(p["n"], n);
    // alpha is n / 71; at n = 36 it is 36 / 71 ≈ 0.507.
    EXPECT_EQ(p["alpha"], n / 71.0);
    EXPECT_EQ(json(p["insert_probes"]), OrNull(w.InsertProbes)) << n;
    EXPECT_EQ(json(p["successful_probes"]), OrNull(w.SuccessfulProbes)) << n;
    EXPECT_EQ(json(p["linear_estimate_successful"]), OrNull(e.LinearSuccessful)) << n;
    EXPECT_EQ(json(p["linear_estimate_unsuccessful"]), OrNull(e.LinearUnsuccessful)) << n;
    EXPECT_EQ(json(p["uniform_estimate_successful"]), OrNull(e.UniformSuccessful)) << n;
    EXPECT_EQ(json(p["uniform_estimate_unsuccessful"]), OrNull(e.UniformUnsuccessful)) << n;
    EXPECT_EQ(p["reached"], w.Reached) << n;
    EXPECT_EQ(json(p["insert_probes_se"]), OrNull(w.InsertProbesSE)) << n;
    EXPECT_EQ(json(p["successful_probes_se"]), OrNull(w.SuccessfulProbesSE)) << n;
    // The share is reached over all 600 trials, not over the trials that got this far.
    EXPECT_EQ(p["reached_share"], static_cast<double>(w.Reached) / 600) << n;
    const TFillTheory t = TheoryAtFill(n);
    EXPECT_EQ(json(p["linear_exact_successful"]), OrNull(t.LinearSuccessful)) << n;
    EXPECT_EQ(json(p["linear_exact_unsuccessful"]), OrNull(t.LinearUnsuccessful)) << n;
    EXPECT_EQ(json(p["uniform_exact_successful"]), OrNull(t.UniformSuccessful)) << n;
    EXPECT_EQ(json(p["uniform_exact_unsuccessful"]), OrNull(t.UniformUnsuccessful)) << n;
    EXPECT_EQ(json(p["quadratic_estimate_successful"]), OrNull(t.QuadraticSuccessful)) << n;
    EXPECT_EQ(json(p["quadratic_estimate_unsuccessful"]), OrNull(t.QuadraticUnsuccessful)) << n;
    // EightBit is dereferenced, so the result carries an 8-bit reference run; its points line up
    // with the main points by n.
    const TFillPoint& ideal = want.EightBit->Points[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(json(p["ideal_8bit_insert_probes"]), OrNull(ideal.InsertProbes)) << n;
    EXPECT_EQ(json(p["ideal_8bit_successful_probes"]), OrNull(ideal.SuccessfulProbes)) << n;
    EXPECT_EQ(p["ideal_8bit_reached"], ideal.Reached) << n;
  }
  EXPECT_EQ(doc["table_size"], 71);
  EXPECT_EQ(doc["ideal_8bit_trials"], EightBitReferenceTrials);
  EXPECT_EQ(doc["well_reached_share"], 0.95);
  ASSERT_EQ(doc["longest_cluster"].size(), 3u);
  for (std::size_t f = 0; f < 3; ++f) {
    const auto& c = doc["longest_cluster"][f];
    // Three fills are reported; the text output below shows the first at α 0,51.
    EXPECT_EQ(c["n"], ClusterFills[f]);
    EXPECT_EQ(c["alpha"], ClusterFills[f] / 71.0);
    EXPECT_EQ(json(c["mean"]), OrNull(want.LongestClusterAt[f]));
    EXPECT_EQ(json(c["ideal_8bit"]), OrNull(want.EightBit->LongestClusterAt[f]));
  }
  // The exact figures of 71 slots, worked out by hand, stand beside the
  // limits: linear probing's 36th and 57th inserts.
  EXPECT_NEAR(doc["points"][35]["linear_exact_unsuccessful"].get<double>(), 2.31, 0.005);
  // points[35] is n = 36. The limit (1 + 1/(1-α)^2)/2 with α = 35/71, the keys present before the
  // 36th insert, gives 1/(36/71)^2 ≈ 3.89, so (1 + 3.89)/2 ≈ 2.44.
  EXPECT_NEAR(doc["points"][35]["linear_estimate_unsuccessful"].get<double>(), 2.44, 0.005);
  EXPECT_NEAR(doc["points"][56]["linear_exact_unsuccessful"].get<double>(), 7.78, 0.005);
  // At n = 57 with 56 keys, 1 - α = 15/71, 1/(15/71)^2 ≈ 22.40, and (1 + 22.40)/2 ≈ 11.70, well
  // above the exact 7.78.
  EXPECT_NEAR(doc["points"][56]["linear_estimate_unsuccessful"].get<double>(), 11.70, 0.005);
  // The uniform exact unsuccessful search with 56 keys in 71 slots is (71 + 1)/(71 - 56 + 1) =
  // 72/16 = 4.5.
  EXPECT_DOUBLE_EQ(doc["points"][56]["uniform_exact_unsuccessful"].get<double>(), 72.0 / 16);
  // Infinite estimates are null: the successful ones with the table full.
  EXPECT_TRUE(doc["points"][70]["linear_estimate_successful"].is_null());
  EXPECT_TRUE(doc["points"][70]["uniform_estimate_successful"].is_null());
  // With 70 keys, 1 - α = 1/71, so (1 + 71^2)/2 = (1 + 5041)/2 = 2521; the unsuccessful limit
  // stays finite at the last insert.
  EXPECT_NEAR(doc["points"][70]["linear_estimate_unsuccessful"].get<double>(), 2521, 1e-9);
}

// Each case holds the extra arguments and the step name and constants the JSON must report; json
// fields let a constant be null.
TEST_F(CliTest, ExperimentSaysWhichStepItTook) {
  struct TCase {
    std::vector<std::string> args;
    std::string step;
    json c1, c2, doubleStep;
  };
  const std::vector<TCase> cases{
      {{}, "linear", 1, 0, nullptr},
      {{"--step", "linear"}, "linear", 1, 0, nullptr},
      {{"--step", "quadratic"}, "quadratic", 0, 1, nullptr},
      {{"--step", "quadratic", "--c2", "-2"}, "quadratic", 0, -2, nullptr},
      {{"--step", "double", "--hash", "3"}, "double", nullptr, 0, DoubleHashStepRule},
  };
  for (const TCase& c : cases) {
    // Five trials suffice here, since only the reported settings are checked.
    std::vector<std::string> args{"experiment", "--trials", "5", "--seed", "1", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TRun r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["step"], c.step);
    EXPECT_EQ(doc["c1"], c.c1) << c.step;
    EXPECT_EQ(doc["c2"], c.c2) << c.step;
    EXPECT_EQ(doc["double_step"], c.doubleStep) << c.step;
  }
  const TRun text = Cli({"experiment", "--step", "double", "--trials", "5", "--seed", "1"});
  // The text output's first line names the double step's rule as well.
  EXPECT_EQ(Lines(text.out)[0], "Опыт: Hash1, двойное хеширование (" +
                                    std::string(DoubleHashStepRule) + "), испытаний 5, зерно 1");
}

TEST_F(CliTest, ExperimentWithTheSameSeedGivesTheSameNumbers) {
  // The same seed must repeat the output byte for byte in every format; the empty string stands
  // for text output.
  for (const char* format : {"--json", "--csv", ""}) {
    std::vector<std::string> args{"experiment", "--trials", "300", "--seed", "5"};
    // An empty format pushes no option, so the default text output is run.
    if (*format) args.push_back(format);
    const TRun a = Cli(args), b = Cli(args);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << format;
    // args[4] is the seed value "5"; changing it alone must change the output.
    args[4] = "6";
    EXPECT_NE(Cli(args).out, a.out) << format;
  }
  // Without a seed the clock picks one, and says which: it repeats the run.
  const TRun clock = Cli({"experiment", "--trials", "50", "--json"});
  ASSERT_EQ(clock.status, 0) << clock.err;
  const json doc = json::parse(clock.out);
  // The clock's seed is reported as an unsigned number, so it can be passed back as --seed.
  ASSERT_TRUE(doc["seed"].is_number_unsigned());
  // dump() writes the number as its decimal text, which the seed option takes as given.
  EXPECT_EQ(Cli({"experiment", "--trials", "50", "--json", "--seed", doc["seed"].dump()}).out,
            clock.out);
}

// Parses a CSV field as a double; the parse must consume the whole field, else the test fails and
// 0 is returned.
double FieldValue(const std::string& field) {
  double v = 0;
  const auto r = std::from_chars(field.data(), field.data() + field.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == field.data() + field.size()) << field;
  return v;
}

// Splits on every comma with no quoting; an empty line gives one empty field, and "a,,b" gives
// three with an empty middle, which is how a null shows in CSV.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

TEST_F(CliTest, ExperimentCsvHoldsTheJsonPoints) {
  const std::vector<std::string> args{"experiment", "--step", "quadratic", "--trials",
                                      "400",        "--seed", "2"};
  std::vector<std::string> csvArgs = args, jsonArgs = args;
  csvArgs.push_back("--csv");
  jsonArgs.push_back("--json");
  const TRun csv = Cli(csvArgs);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const json doc = json::parse(Cli(jsonArgs).out);
  // The settings first, as comment lines, then the table.
  auto lines = Lines(csv.out);
  // double_step is empty after the colon when the step is not double, and stopped reads "no"
  // rather than false.
  const std::vector<std::string> settings{
      "# hash: Hash1",    "# step: quadratic",  "# c1: 0",           "# c2: 1",
      "# double_step: ",  "# trials: 400",      "# trials_asked: 400", "# stopped: no",
      "# seed: 2",        "# table_size: 71",   "# ideal_8bit_trials: 4000",
      "# well_reached_share: 0.95"};
  ASSERT_GT(lines.size(), settings.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + settings.size()), settings);
  // After the settings, 72 lines remain: the header of field names, then one row for each of the
  // 71 fills.
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(settings.size()));
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(Fields(lines[0]), kPointFields);
  bool sawEmpty = false;
  for (std::size_t n = 1; n <= 71; ++n) {
    const auto fields = Fields(lines[n]);
    ASSERT_EQ(fields.size(), kPointFields.size()) << lines[n];
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const json& want = doc["points"][n - 1][kPointFields[k]];
      if (want.is_null()) {
        EXPECT_EQ(fields[k], "") << n << " " << kPointFields[k];
        sawEmpty = true;
      } else {
        // Exact equality means the CSV must print each double with enough digits to parse back to
        // the JSON value.
        EXPECT_EQ(FieldValue(fields[k]), want.get<double>()) << n << " " << kPointFields[k];
      }
    }
  }
  EXPECT_TRUE(sawEmpty);  // the successful estimates at n = 71
}

TEST_F(CliTest, ExperimentTextIsATableOfTheFills) {
  const TRun r = Cli({"experiment", "--trials", "200", "--seed", "3", "--step", "quadratic"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  TExperimentSetup setup;
  setup.Step = TStepRule::Quadratic;
  setup.Trials = 200;
  setup.Seed = 3;
  // The same setup the CLI got, run in the core to learn which points fall short of the trials.
  const TExperimentResult want = RunExperiment(setup);
  // Some trials failed late: their late means are starred, and a line says why.
  bool few = false;
  // 95 % of 200 trials is 190, so a point below 190 is one the text output stars.
  for (const TFillPoint& p : want.Points) few = few || p.Reached < 190;
  // At least one starred point is needed, else the star and its footnote line go untested.
  ASSERT_TRUE(few);
  // Four heading lines, 71 rows, then three lines: the star note, the failures, the longest
  // clusters.
  ASSERT_EQ(lines.size(), 4u + 71 + 3);
  EXPECT_EQ(lines[0], "Опыт: Hash1, квадратичный шаг (C1 = 0, C2 = 1), испытаний 200, зерно 3");
  EXPECT_NE(lines[2].find("квадр. - оценка вторичного скучивания"), std::string::npos);
  EXPECT_EQ(lines[3], "   n      α  вставка  линейн.  равном.   квадр.    8 бит    поиск  линейн.  "
                      "равном.   квадр.    8 бит");
  // The exact successful search among one key is 1; the limit was 1,01.
  EXPECT_EQ(lines[4], "   1  0,014    1,00      1,00     1,00     1,00    1,00     1,00      1,00  "
                      "   1,00     1,01    1,00 ");
  for (int n = 1; n <= 71; ++n) {
    const std::string& row = lines[static_cast<std::size_t>(3 + n)];
    const TFillPoint& p = want.Points[static_cast<std::size_t>(n - 1)];
    // A point no trial reached is not starred, only one some but fewer than 190 reached.
    const bool starred = p.Reached > 0 && p.Reached < 190;
    // Columns of ASCII figures: n (4), alpha (7), the insert (9).
    const std::string cell = ProbeFigure(*p.InsertProbes) + (starred ? "*" : " ");
    // The insert column starts at byte 11, after n (4) and alpha (7), and is 9 wide: the figure
    // and its star or space, padded on the left.
    EXPECT_EQ(row.substr(11, 9), std::string(9 - cell.size(), ' ') + cell) << row;
  }
  // The estimate at alpha = 1 is infinite; the exact figures are not.
  EXPECT_EQ(lines[74].substr(0, 47),
            "  71  1,000" + lines[74].substr(11, 9) + "    36,00    36,00    74,28");
  // The infinite estimate at α = 1 is printed as ∞ in a padded cell.
  EXPECT_NE(lines[74].find("        ∞ "), std::string::npos);
  // rfind with position 0 only tests that the line starts with the note.
  EXPECT_EQ(lines[75].rfind("* - до этой вставки дошли меньше 95 % испытаний", 0), 0u) << lines[75];
  // The last two lines must equal what FailuresText and LongestClusterText make of the core's
  // result.
  EXPECT_EQ(lines[76], FailuresText(want));
  EXPECT_EQ(lines[77], LongestClusterText(want));
  EXPECT_EQ(lines[77].rfind("Самый длинный ряд занятых ячеек в среднем (и у идеальной 8-битной): "
                            "при α 0,51 — " +
                                RussianFixed(*want.LongestClusterAt[0], 1) + " (" +
                                RussianFixed(*want.EightBit->LongestClusterAt[0], 1) + "), 0,75 — ",
                            0),
            0u)
      << lines[77];
}

TEST_F(CliTest, ExperimentRefusesBadUsage) {
  // Bad cases: hash out of 1 to 3 or not a number, an unknown or wrongly cased step, constants
  // given with the wrong step, C1 of 2^31 (past int), trials 0 or over ten million, trials in
  // exponent form, a negative seed, two formats, an extra word.
  const std::vector<std::vector<std::string>> cases{
      {"--hash", "0"},
      {"--hash", "4"},
      {"--hash", "x"},
      {"--step", "cubic"},
      {"--step", "Linear"},
      {"--c1", "1"},
      {"--c2", "1"},
      {"--step", "double", "--c1", "2"},
      {"--step", "linear", "--c2", "0"},
      {"--step", "quadratic", "--c1", "2147483648"},
      {"--trials", "0"},
      {"--trials", "10000001"},
      {"--trials", "1e3"},
      {"--seed", "-1"},
      {"--json", "--csv"},
      {"extra"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"experiment"};
    // Each case is appended after the subcommand, so every one goes through experiment's own
    // parser.
    args.insert(args.end(), c.begin(), c.end());
    const TRun r = Cli(args);
    EXPECT_EQ(r.status, 2) << c[0] << " " << c.back() << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c[0];
    // Each usage message names the subcommand, so the user sees which one rejected the arguments.
    EXPECT_NE(r.err.find("hashlab-cli experiment"), std::string::npos) << r.err;
  }
  EXPECT_NE(Cli({"experiment", "--step", "cubic"}).err.find("нужно linear, quadratic или double"),
            std::string::npos);
  EXPECT_NE(Cli({"experiment", "--c1", "1"}).err.find("только с --step quadratic"),
            std::string::npos);
}

TEST_F(CliTest, HelpDescribesFillAndExperiment) {
  // The general help must name both subcommands.
  const std::string all = Cli({"--help"}).out;
  EXPECT_NE(all.find("fill"), std::string::npos);
  EXPECT_NE(all.find("experiment"), std::string::npos);
  const TRun fill = Cli({"fill", "--help"});
  EXPECT_EQ(fill.status, 0);
  // Each option fill accepts must appear in its own help.
  for (const char* option : {"--count", "--seed", "--json"})
    EXPECT_NE(fill.out.find(option), std::string::npos) << option;
  const TRun experiment = Cli({"experiment", "--help"});
  EXPECT_EQ(experiment.status, 0);
  for (const char* option :
       {"--hash", "--step", "--c1", "--c2", "--trials", "--seed", "--json", "--csv"})
    EXPECT_NE(experiment.out.find(option), std::string::npos) << option;
  // The experiment help also shows the double step's rule text.
  EXPECT_NE(experiment.out.find(DoubleHashStepRule), std::string::npos);
}

}  // namespace
