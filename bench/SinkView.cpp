#include "bench/SinkView.h"

#include <benchmark/benchmark.h>

// The compiler must assume each write is used.
void TSinkView::SetCell(int col, int row, std::string_view text) {
  benchmark::DoNotOptimize(col);
  benchmark::DoNotOptimize(row);
  benchmark::DoNotOptimize(text.data());
  benchmark::DoNotOptimize(text.size());
}
