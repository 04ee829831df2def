// hashlab-cli's pictures come from its painting plug-in: byte for byte what
// the painter in this process makes of the same counts or the same
// experiment, and a clear refusal, status 3 and nothing written, where the
// plug-in is missing or no plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ChartImage.h"
#include "lab/Experiment.h"
#include "render/ChartRender.h"
#include "render/ExperimentPlot.h"
#include "tests/CliProcess.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The counts of the three functions from the text `quality` prints: a line
// of words, then a line of 71 counts, for each.
std::array<TBucketCounts, 3> CountsOf(const std::string& text) {
  std::istringstream in(text);
  std::array<TBucketCounts, 3> counts{};
  std::string words;
  for (TBucketCounts& c : counts) {
    std::getline(in, words);
    for (std::int32_t& n : c) in >> n;
    in.ignore(1);
  }
  EXPECT_TRUE(in) << text;
  return counts;
}

TEST(ChartPlugin, TheToolsPicturesAreThePaintersBytes) {
  const struct {
    std::vector<std::string> args;
    int W, H;
    double ideal;
  } cases[] = {
      {{"--seed", "1"}, 640, 480, 10},
      {{"--seed", "7", "--keys-per-bucket", "3", "--size", "300x200"}, 300, 200, 3},
      {{"--keys", "seq", "--count", "500", "--size", "1000x90"}, 1000, 90, 500.0 / 71},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    std::vector<std::string> args{"quality", "--png", dir / "c.png", "--svg", dir / "c.svg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TCliRun run = RunCli(HASHLAB_CLI, args, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const TChartData chart = MakeChartData(CountsOf(run.out), c.ideal);
    const QByteArray png = RenderChartPng(c.W, c.H, chart), svg = RenderChartSvg(c.W, c.H, chart);
    EXPECT_TRUE(ReadBytes(dir / "c.png") == png.toStdString()) << testing::PrintToString(c.args);
    EXPECT_TRUE(ReadBytes(dir / "c.svg") == svg.toStdString()) << testing::PrintToString(c.args);
  }
}

// The plug-in loaded into this process, beside the painter it carries a copy
// of: the same bytes, and the experiment's own hash function named in the
// plot's title, though the plug-in's functions are not this process's.
TEST(ChartPlugin, ItsPicturesAreThePaintersBytesInProcess) {
  const cli::TChartPictures pictures;
  std::array<TBucketCounts, 3> counts{};
  counts[1].fill(3);
  counts[2][40] = 200;
  const TChartData chart = MakeChartData(counts);
  EXPECT_TRUE(pictures.Png(500, 300, chart) == RenderChartPng(500, 300, chart).toStdString());
  EXPECT_TRUE(pictures.Svg(500, 300, chart) == RenderChartSvg(500, 300, chart).toStdString());

  TExperimentSetup setup;
  setup.Home = THTable::Hash2;
  setup.Trials = 20;
  setup.Seed = 5;
  const TExperimentResult r = RunExperiment(setup);
  for (const bool clipped : {false, true}) {
    const TPlot plot = ExperimentPlot(&r, clipped ? TProbeScale::Clipped : TProbeScale::Log);
    ASSERT_TRUE(plot.Title.contains(QStringLiteral("Hash2"))) << plot.Title.toStdString();
    const QSize size(900, 640);
    EXPECT_TRUE(pictures.ExperimentPng(r, clipped, 900, 640) ==
                RenderPlotPng(plot, size).toStdString());
    const std::string svg = pictures.ExperimentSvg(r, clipped, 900, 640);
    EXPECT_TRUE(svg == RenderPlotSvg(plot, size).toStdString());
    EXPECT_NE(svg.find("Hash2"), std::string::npos);
  }
}

// A copy of the tool in a tree of its own, where the plug-in is missing, is
// no shared object, or is one without the plug-in's entry.
TEST(ChartPlugin, WithoutItsPluginTheToolSaysSoAndDrawsNothing) {
  const struct {
    const char* name;
    const char* plugin;  // copied to where the tool looks; nullptr for none
  } cases[] = {
      {"missing", nullptr},
      {"not a shared object", HASHLAB_TEST_FIXTURES "/hunspell/ru_test.dic"},
      {"another library", HASHLAB_OTHER_LIBRARY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const fs::path tool = dir.Path() / "bin" / "hashlab-cli";
    fs::create_directories(tool.parent_path());
    fs::copy_file(HASHLAB_CLI, tool);
    const fs::path plugin = (tool.parent_path() / HASHLAB_CHART_PLUGIN).lexically_normal();
    if (c.plugin != nullptr) {
      fs::create_directories(plugin.parent_path());
      fs::copy_file(c.plugin, plugin);
    }
    const TCliRun run = RunCli(tool, {"quality", "--seed", "1", "--png", dir / "c.png"}, dir.Path());
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.rfind("Не удалось загрузить модуль рисования графиков (нужен для --png и --svg): ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find(plugin.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(dir / "c.png"));

    // What draws nothing needs no plug-in.
    const TCliRun text = RunCli(tool, {"quality", "--seed", "1"}, dir.Path());
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, RunCli(HASHLAB_CLI, {"quality", "--seed", "1"}, dir.Path()).out);
  }
}

}  // namespace
