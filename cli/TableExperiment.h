// hashlab-cli experiment on the other tables: --size, --scheme, --grow (and
// --keys, --kicks) choose a table of any size and kind instead of the
// program's 71 slots; the rest of the command's options mean what they mean
// there.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "lab/Tables.h"

namespace cli {

struct TTableExperimentOptions {
  int size = TableSize;
  std::string scheme;
  std::string grow;
  int keys = 0;
  int kicks = 0;
  std::string plot;
  CLI::Option* sizeOption = nullptr;
  CLI::Option* schemeOption = nullptr;
  CLI::Option* growOption = nullptr;
  CLI::Option* keysOption = nullptr;
  CLI::Option* kicksOption = nullptr;
};

// What the experiment command shares with the run on the program's table.
struct TTableExperimentCommon {
  int hash = 1;  // 1..3, or FnvHashNumber
  int step = 0;  // the --step index: 0 linear, 1 quadratic, 2 double
  bool stepGiven = false;
  std::int32_t c1 = 0, c2 = 1;
  bool cGiven = false;
  std::int64_t trials = 0;
  bool seedGiven = false;
  std::uint32_t seed = 0;
  bool json = false, csv = false;
  bool pngGiven = false, svgGiven = false;
  std::string png, svg;
  bool linearScale = false;
};

// --hash fnv: the 32-bit FNV-1a, for the other tables only.
constexpr int FnvHashNumber = 4;

void AddTableExperimentOptions(CLI::App* sub, TTableExperimentOptions& o);
// Whether any of the other tables' options was given.
bool TableExperimentAsked(const TTableExperimentOptions& o);
int RunTableExperimentCommand(const TTableExperimentOptions& o, const TTableExperimentCommon& c);

}  // namespace cli
