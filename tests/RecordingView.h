// A cell view for tests: keeps the text of every cell and logs each write.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hash/UHash.h"

// A record from plain texts.
inline THRecord Rec(std::string_view key, std::string_view info) {
  return THRecord{Str255::From(key), Str255::From(info)};
}

class TRecordingView : public TCellView {
 public:
  static constexpr int Columns = 3;

  std::array<std::array<std::string, Columns>, TableSize> Cells;  // [row][col]
  std::vector<std::pair<int, int>> Log;                           // (col, row) per write

  void SetCell(int col, int row, std::string_view text) override {
    // at() throws on a cell outside the grid, which fails the test.
    Cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = text;
    Log.emplace_back(col, row);
  }

  // The writes of one full redraw: rows 0..70, columns 0, 1, 2 in each.
  static std::vector<std::pair<int, int>> FullRedraw() {
    std::vector<std::pair<int, int>> order;
    for (int row = 0; row < TableSize; ++row)
      for (int col = 0; col < Columns; ++col) order.emplace_back(col, row);
    return order;
  }
};
