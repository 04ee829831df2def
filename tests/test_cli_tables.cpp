// hashlab-cli experiment on the other tables (--size, --scheme, --grow), run
// as a child process: its figures against the theory of the same table, and
// its answers to bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace {

using namespace cli_test;
using json = nlohmann::json;

// Extra arguments for one experiment run, plus the point numbers n to check, counted from 1.
struct TCombination {
  std::vector<std::string> args;
  // Points checked: n where every trial got so far.
  std::vector<int> at;
};

// Reading the number as a double lets integer and fractional fields compare alike.
double Num(const json& v) { return v.get<double>(); }

// A measured mean within four standard errors (and a hair) of its theory.
void ExpectNear(const json& p, const char* measured, const char* se, const char* theory,
                const std::string& what) {
  // ASSERT inside a void helper returns only from the helper; the calling test goes on.
  ASSERT_FALSE(p[measured].is_null()) << what << " " << measured;
  ASSERT_FALSE(p[theory].is_null()) << what << " " << theory;
  // A null standard error counts as 0. The figure must then equal its theory within 1e-9.
  const double tolerance = 4 * (p[se].is_null() ? 0 : Num(p[se])) + 1e-9;
  EXPECT_NEAR(Num(p[measured]), Num(p[theory]), tolerance) << what << " " << measured << " n = " << p["n"];
}

TEST_F(CliTest, OtherTablesAgreeWithTheirTheory) {
  // Each case's points sit on both sides of a growth. With size 32 and α 0.75, n = 24 is at α 0.75
  // and n = 25 is the first add past it; 49 likewise follows 48 = 0.75 · 64. Probing cases without
  // growth run up to the full table, e.g. 31 of 31.
  const std::vector<TCombination> cases = {
      {{"--size", "64", "--scheme", "chaining", "--grow", "1.0"}, {10, 64, 65, 100, 129, 300}},
      {{"--size", "31", "--scheme", "linear"}, {10, 20, 28, 31}},
      {{"--size", "32", "--step", "linear", "--grow", "0.75"}, {20, 24, 25, 40, 49, 100}},
      {{"--size", "31", "--scheme", "double"}, {10, 20, 28}},
      {{"--size", "32", "--scheme", "robinhood"}, {16, 28, 32}},
      {{"--size", "32", "--scheme", "cuckoo", "--keys", "20"}, {5, 15, 20}},
  };
  for (const TCombination& c : cases) {
    // All runs use 400 trials and seed 11 with the fnv hash. The tables check only points that all
    // 400 trials reached.
    std::vector<std::string> args{"experiment", "--hash", "fnv", "--trials", "400", "--seed", "11", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    const TRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << what << run.err;
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["trials"], 400) << what;
    for (const int n : c.at) {
      // Points are stored from n = 1 at index 0.
      const json& p = doc["points"][static_cast<std::size_t>(n - 1)];
      ASSERT_EQ(p["reached"], 400) << what << n;
      // A theory named "none" has no curve to compare against, so that figure is skipped.
      if (doc["search_theory"] != "none") ExpectNear(p, "search_probes", "search_probes_se", "search_theory", what);
      if (doc["successful_theory"] != "none")
        ExpectNear(p, "successful_probes", "successful_probes_se", "successful_theory", what);
      // Insert, rebuild and amortized figures appear only when --grow was given.
      if (!doc["grow"].is_null()) {
        ExpectNear(p, "insert_probes", "insert_probes_se", "insert_theory", what);
        // The rebuild's and the mean work come with no standard error: the
        // rebuild within a few percent; the mean of n adds varies no more
        // than one add does.
        EXPECT_NEAR(Num(p["rebuild_probes"]), Num(p["rebuild_theory"]), 0.05 * Num(p["rebuild_theory"]) + 1e-9)
            << what << n;
        // A mean over n adds varies no more than one add does. That gives four add standard errors
        // plus 2% of the theory.
        EXPECT_NEAR(Num(p["amortized"]), Num(p["amortized_theory"]),
                    4 * Num(p["insert_probes_se"]) + 0.02 * Num(p["amortized_theory"]))
            << what << n;
        // A growth moves every key the table held.
        if (Num(p["grew_share"]) > 0) {
          // At any point where some trial grew, every trial must have grown. The rebuild then
          // moved the n − 1 keys held before the nth add.
          EXPECT_EQ(Num(p["grew_share"]), 1.0) << what << n;
          EXPECT_EQ(Num(p["rebuild_moves"]), n - 1) << what << n;
        }
      }
    }
    if (doc["scheme"] == "robinhood") {
      // Its point: the same mean, a smaller spread of probe distances.
      const json& full = doc["points"][31];
      EXPECT_LT(Num(full["spread"]), 0.6 * Num(full["linear_spread"]));
    }
  }
}

TEST_F(CliTest, GrowthDoublesAPowerOfTwoAndGoesToTheNextPrimeAboveTwiceAPrime) {
  // The table has size 16 and α 0.5. points[7] is n = 8, and 8/16 = 0.5 is not over the threshold,
  // so the size is still 16. n = 9 grows it to 32, and n = 17 exceeds 0.5 · 32, giving 64.
  const TRun two = Cli({"experiment", "--size", "16", "--grow", "0.5", "--keys", "20", "--trials", "3", "--seed",
                        "1", "--json"});
  ASSERT_EQ(two.status, 0) << two.err;
  const json a = json::parse(two.out);
  EXPECT_EQ(a["points"][7]["size"], 16);
  EXPECT_EQ(a["points"][8]["size"], 32);
  EXPECT_EQ(a["points"][16]["size"], 64);
  // The table has size 11 and α 1. n = 12 exceeds 11 and grows to the next prime above 22, which
  // is 23.
  const TRun prime = Cli({"experiment", "--size", "11", "--scheme", "chaining", "--grow", "1", "--keys", "12",
                          "--trials", "3", "--seed", "1", "--json"});
  ASSERT_EQ(prime.status, 0) << prime.err;
  EXPECT_EQ(json::parse(prime.out)["points"][11]["size"], 23);
}

// A double step that shares a factor with m reaches only part of the
// table: allowed, and the failures counted and said.
TEST_F(CliTest, ADoubleStepSharingAFactorWithTheSizeCountsItsFailures) {
  // 64 is not prime, so a double step that shares a factor with it can miss slots. The run still
  // exits 0 but must report failed trials.
  const TRun js = Cli({"experiment", "--size", "64", "--scheme", "double", "--hash", "fnv", "--trials", "50",
                       "--seed", "3", "--json"});
  ASSERT_EQ(js.status, 0) << js.err;
  const json doc = json::parse(js.out);
  EXPECT_GT(doc["failed_trials"].get<int>(), 0);
  bool told = false;
  for (const auto& line : doc["notes"]) told = told || line.get<std::string>().find("не простое") != std::string::npos;
  EXPECT_TRUE(told) << doc["notes"];
  // The same run without --json must print its failure line in text.
  const TRun text = Cli({"experiment", "--size", "64", "--scheme", "double", "--trials", "50", "--seed", "3"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Вставка не удалась: в"), std::string::npos) << text.out;
}

// An 8-bit sum gives at most 256 homes in each of cuckoo's tables, whatever
// their size: past 512 keys no growth helps.
TEST_F(CliTest, CuckooThatFailsEvenAfterGrowthSaysSoWithStatusOne) {
  // Hash 1 yields only 256 distinct homes in each of the two tables, so 600 keys exceed 2 · 256 =
  // 512. Status 1 marks a failed run, apart from 2 for bad usage.
  const TRun run = Cli({"experiment", "--size", "256", "--scheme", "cuckoo", "--hash", "1", "--grow", "0.5",
                        "--keys", "600", "--trials", "1", "--seed", "2", "--csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Кукушка не разместила ключ и после роста"), std::string::npos) << run.err;
  // Even when the run fails, the CSV is still written with its failed_trials line.
  EXPECT_NE(run.out.find("# failed_trials: 1\n"), std::string::npos) << run.out.substr(0, 400);
}

TEST_F(CliTest, OtherTablesRefuseBadInputWithAClearMessage) {
  struct TCase {
    std::vector<std::string> args;
    std::string message;
  };
  // Each case must exit 2 with nothing on stdout. The α in the message is printed with a decimal
  // comma, so typed 1.5 appears as 1,5.
  const std::vector<TCase> cases = {
      {{"--size", "1"}, "Размер таблицы должен быть от 2 до 4099, а задан 1"},
      {{"--size", "4100", "--scheme", "chaining"}, "а задан 4100"},
      {{"--scheme", "linear", "--grow", "1.5"}, "Порог роста α должен быть больше 0 и не больше 1, а задан 1,5"},
      {{"--scheme", "chaining", "--grow", "4.5"}, "не больше 4"},
      {{"--scheme", "cuckoo", "--grow", "0"}, "Порог роста α должен быть больше 0"},
      {{"--grow", "много"}, "--grow: \"много\" - нужно число"},
      {{"--scheme", "quadratic", "--c1", "0", "--c2", "0"}, "При C1 = 0 и C2 = 0 шаг стоит на месте"},
      {{"--scheme", "chaining", "--c1", "3"}, "--c1 и --c2 задают квадратичный шаг"},
      {{"--scheme", "tree"}, "--scheme: \"tree\" - нужно linear, quadratic, double, chaining, robinhood или cuckoo"},
      {{"--scheme", "chaining", "--step", "double"}, "--step и --scheme"},
      {{"--scheme", "linear", "--kicks", "5"}, "--kicks"},
      {{"--scheme", "cuckoo", "--kicks", "0"}, "--kicks"},
      {{"--hash", "fnv"}, "--hash fnv - для других таблиц"},
      {{"--hash", "5", "--size", "11"}, "--hash: \"5\" - нужно 1, 2, 3 или fnv"},
      {{"--scheme", "chaining", "--plot", "spread", "--png", "/nonexistent/p.png"},
       "--plot: \"spread\" - у этой таблицы графики: probes"},
      {{"--scheme", "cuckoo", "--grow", "0.5", "--plot", "probes", "--svg", "/nonexistent/p.svg"},
       "у этой таблицы графики: growth, rehash"},
      {{"--scheme", "robinhood", "--plot", "spread"}, "--plot - о графике: нужен --png или --svg"},
  };
  for (const TCase& c : cases) {
    // Only one trial, since bad input must be refused before any run.
    std::vector<std::string> args{"experiment", "--trials", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
  }
}

// Each plot a table has, as PNG and SVG.
TEST_F(CliTest, OtherTablesDrawEachOfTheirPlots) {
  const std::vector<std::vector<std::string>> cases = {
      {"--scheme", "robinhood", "--size", "16", "--plot", "probes"},
      {"--scheme", "robinhood", "--size", "16"},
      {"--scheme", "cuckoo", "--size", "16", "--grow", "0.5", "--keys", "40"},
      {"--scheme", "cuckoo", "--size", "16", "--grow", "0.5", "--keys", "40", "--plot", "rehash", "--linear"},
  };
  int k = 0;
  for (const auto& c : cases) {
    // Each case gets its own numbered PNG and SVG pair.
    const std::string png = Path("p" + std::to_string(k) + ".png"), svg = Path("p" + std::to_string(k) + ".svg");
    ++k;
    std::vector<std::string> args{"experiment", "--trials", "5", "--seed", "1", "--png", png, "--svg", svg};
    args.insert(args.end(), c.begin(), c.end());
    const TRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first eight bytes must be the standard PNG signature.
    EXPECT_EQ(ReadFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n") << k;
    EXPECT_NE(ReadFile(svg).find("<svg"), std::string::npos) << k;
  }
}

// The CSV: the settings, one header, a row for each add of a trial.
TEST_F(CliTest, OtherTablesCsvHasARowForEveryAdd) {
  const TRun run = Cli({"experiment", "--size", "13", "--scheme", "robinhood", "--trials", "5", "--seed", "4",
                        "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find('\n', at);
    lines.push_back(run.out.substr(at, end - at));
    at = end + 1;
  }
  std::size_t head = 0;
  while (head < lines.size() && lines[head].rfind("# ", 0) == 0) ++head;
  EXPECT_EQ(lines[0], "# scheme: robinhood");
  // Header plus one row per add, n = 1..13. Size 13 with no growth fills exactly at n = 13.
  ASSERT_EQ(lines.size(), head + 1 + 13);
  EXPECT_EQ(lines[head].rfind("n,reached,size,alpha,search_probes,", 0), 0u) << lines[head];
  // Last row: n = 13, reached by all 5 trials, size 13, α 1.
  EXPECT_EQ(lines[head + 13].rfind("13,5,13,1,", 0), 0u) << lines[head + 13];
}

}  // namespace
