// The crossing between Unicode and Windows-1251 that every grid cell and
// every typed key goes through. A conversion after a text with a character
// Windows-1251 cannot hold is set against one before any such text: nothing
// the first leaves behind may slow the next.
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "text/Cp1251.h"

namespace {

// Arg: 0 for an ASCII cell, 1 for a Russian one; both as long as a typical
// info text.
std::string Cell(bool russian) {
  return russian ? std::string("\xC8\xED\xF4\xEE\xF0\xEC\xE0\xF6\xE8\xFF \xEE \xE7\xE0\xEF\xE8\xF1\xE8 17")
                 : std::string("the info text of record 17");
}

void BM_FromCp1251(benchmark::State& state) {
  const std::string bytes = Cell(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(FromCp1251(bytes));
}
BENCHMARK(BM_FromCp1251)->ArgName("russian")->Arg(0)->Arg(1);

void BM_ToCp1251(benchmark::State& state) {
  const QString text = FromCp1251(Cell(true));
  if (state.range(0) != 0) ToCp1251(QString::fromUtf8("a\xE4\xBD\xA0" "b"));  // "a你b"
  for (auto _ : state) benchmark::DoNotOptimize(ToCp1251(text));
}
BENCHMARK(BM_ToCp1251)->ArgName("after_unheld")->Arg(0)->Arg(1);

}  // namespace
