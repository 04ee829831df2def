// Keys read from files, each beside the floor of reading the same file:
//   BM_CountDictionary            vs  BM_Floor_ReadConvertDictionary
//     the whole Russian dictionary (hunspell-ru's when installed, else one
//     made like it: 146,000 words with flags, 3.5 MB of UTF-8) framed,
//     converted and counted under the three functions, against reading it
//     and converting every byte, whole lines at a time;
//   BM_CountKeysFile/<kind>       vs  BM_Floor_ReadKeysFile/<kind>
//     a keys file's keys per second, against reading its bytes.
// Files go to a fresh folder under $HASHLAB_BENCH_DIR, or else the system's
// temporary folder.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "quality/Chart.h"
#include "quality/KeySets.h"
#include "quality/KeyStream.h"
#include "text/Cp1251.h"

namespace {

class TBenchFiles {
 public:
  TBenchFiles() {
    const char* base = std::getenv("HASHLAB_BENCH_DIR");
    std::string name =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "hashlab-bench-keys-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path_ = name;
  }
  ~TBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const TBenchFiles& Files() {
  static const TBenchFiles files;
  return files;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) std::abort();
}

// UTF-8 of a Windows-1251 Cyrillic letter 0xE0..0xFF (а..я).
std::string Letter(int code) { return Cp1251ToUtf8(std::string(1, static_cast<char>(code))); }

// A dictionary made like hunspell-ru's: the count, then 146,000 lower-case
// words of 5 to 15 letters, nine in ten with affix flags.
std::string MadeDictionary() {
  const std::string dic = Files().File("ru_made.dic");
  TRandom rng(1);
  std::uniform_int_distribution<int> length(5, 15), letter(0xE0, 0xFF), flags(0, 9);
  std::string text = "146000\n";
  for (int w = 0; w < 146000; ++w) {
    for (int n = length(rng); n > 0; --n) text += Letter(letter(rng));
    if (flags(rng) != 0) text += "/LM";
    text += '\n';
  }
  Write(dic, text);
  Write(Files().File("ru_made.aff"), "SET UTF-8\nTRY оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъё\n");
  return dic;
}

const std::string& Dictionary() {
  static const std::string path = [] {
    const std::string system = RussianDictionary.Path;
    return std::filesystem::exists(system) && std::filesystem::exists(AffixFileOf(system))
               ? system
               : MadeDictionary();
  }();
  return path;
}

const std::array<THashFunc, 3> kFuncs{ChartSeries[0].Func, ChartSeries[1].Func,
                                      ChartSeries[2].Func};

void BM_CountDictionary(benchmark::State& state) {
  const std::string& dic = Dictionary();
  TRandom rng(1);
  std::int64_t keys = 0;
  for (auto _ : state) {
    const TEvaluation ev = Evaluate({TKeySet::RussianWords, dic, 0}, kFuncs, rng, &LinesToCp1251);
    keys = ev.Keys;
    benchmark::DoNotOptimize(ev.Counts.data());
  }
  state.SetItemsProcessed(state.iterations() * keys);
  state.SetLabel(dic == RussianDictionary.Path ? "hunspell-ru" : "made alike");
}
BENCHMARK(BM_CountDictionary)->Unit(benchmark::kMillisecond);

void BM_Floor_ReadConvertDictionary(benchmark::State& state) {
  const std::string& dic = Dictionary();
  const TToCp1251 convert = LinesToCp1251("UTF-8");
  std::string text, out;
  for (auto _ : state) {
    // Whole lines at a time, as the converter takes them: a piece of the
    // file carries its cut last line over to the next.
    text.clear();
    ReadInChunks(dic, [&](std::string_view bytes) {
      text.append(bytes);
      const std::size_t end = text.rfind('\n') + 1;
      out.clear();
      convert(std::string_view(text).substr(0, end), out);
      benchmark::DoNotOptimize(out.data());
      text.erase(0, end);
    });
  }
}
BENCHMARK(BM_Floor_ReadConvertDictionary)->Unit(benchmark::kMillisecond);

// 1,000,000 keys as `hashlab-cli keys` writes them, or the same number of
// random Cyrillic keys in UTF-8.
const std::string& KeysFile(bool cyrillic) {
  const auto make = [](bool cyr) {
    const std::string path = Files().File(cyr ? "keys_cyrillic.txt" : "keys_ascii.txt");
    TRandom rng(1);
    std::string text;
    for (int k = 0; k < 1000000; ++k) {
      const Str255 key = cyr ? RandomCyrillicKey(rng) : RandomKey(rng);
      text += cyr ? Cp1251ToUtf8(key.View()) : key.Text();
      text += '\n';
    }
    Write(path, text);
    return path;
  };
  static const std::string ascii = make(false), russian = make(true);
  return cyrillic ? russian : ascii;
}

void BM_CountKeysFile(benchmark::State& state, bool cyrillic) {
  const std::string& path = KeysFile(cyrillic);
  TRandom rng(1);
  std::int64_t keys = 0;
  for (auto _ : state) {
    const TEvaluation ev = Evaluate({TKeySet::File, path, 0}, kFuncs, rng, &LinesToCp1251);
    keys = ev.Keys;
    benchmark::DoNotOptimize(ev.Counts.data());
  }
  state.SetItemsProcessed(state.iterations() * keys);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK_CAPTURE(BM_CountKeysFile, ascii, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountKeysFile, cyrillic, true)->Unit(benchmark::kMillisecond);

void BM_Floor_ReadKeysFile(benchmark::State& state, bool cyrillic) {
  const std::string& path = KeysFile(cyrillic);
  for (auto _ : state)
    ReadInChunks(path, [](std::string_view bytes) { benchmark::DoNotOptimize(bytes.data()); });
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK_CAPTURE(BM_Floor_ReadKeysFile, ascii, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Floor_ReadKeysFile, cyrillic, true)->Unit(benchmark::kMillisecond);

}  // namespace
