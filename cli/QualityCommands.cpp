// keys and quality: random keys, bucket counts, scores and the chart.
#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Chart.h"
#include "ChartImage.h"
#include "CliSupport.h"
#include "Commands.h"
#include "Cp1251.h"
#include "Judge.h"
#include "KeysFile.h"
#include "Output.h"
#include "Quality.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

constexpr std::int64_t kMaxKeysPerBucket = 10'000'000;  // counts stay well inside 32 bits
constexpr std::int64_t kMaxKeys = 1'000'000'000;
constexpr int kMaxImageSide = 8192;

struct TSeedOption {
  std::uint32_t value = 0;
  CLI::Option* option = nullptr;
  bool Given() const { return option->count() > 0; }
};

void AddSeedOption(CLI::App* sub, TSeedOption& seed) {
  seed.option = AddWhole(
      sub, "--seed", seed.value, 0, 4294967295,
      "зерно генератора (0..4294967295): одно зерно - одни и те же ключи; без него - от часов")
      ->type_name("S");
}

// ---- keys

struct TKeysOptions {
  std::int64_t count = 10;
  TSeedOption seed;
};

int RunKeys(const TKeysOptions& o) {
  TRandom rng(o.seed.Given() ? o.seed.value : ClockSeed());
  // Windows-1251 is one byte a character with no state, so a block of lines
  // converts in one go exactly as line by line would.
  std::string block;
  const auto flush = [&] {
    std::cout << Cp1251ToUtf8(block);
    block.clear();
    CheckOutput();  // nowhere to write: stop rather than make the rest
  };
  for (std::int64_t k = 0; k < o.count; ++k) {
    block += RandomKey(rng).View();
    block += '\n';
    if (block.size() >= (1 << 16)) flush();
  }
  flush();
  return ExitDone;
}

// ---- quality

struct TQualityOptions {
  TSeedOption seed;
  std::int64_t keysPerBucket = IdealKeysPerBucket;
  std::string keysFile;
  CLI::Option* keysFileOption = nullptr;
  bool json = false;
  std::string png;
  CLI::Option* pngOption = nullptr;
  std::string svg;
  CLI::Option* svgOption = nullptr;
  std::string size = "640x480";
  CLI::Option* sizeOption = nullptr;
};

// "WxH" with both sides 1..kMaxImageSide.
void ParseSize(const std::string& text, int& W, int& H) {
  const auto bad = [&] {
    return TUsageError("Неверный размер \"" + text + "\": нужно ШИРИНАxВЫСОТА, каждое от 1 до " +
                       std::to_string(kMaxImageSide) + ", например 640x480");
  };
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw bad();
  const auto side = [&](const std::string& digits) {
    try {
      return static_cast<int>(ParseWhole(digits, 1, kMaxImageSide, "--size"));
    } catch (const TUsageError&) {
      throw bad();  // the message quotes the whole size
    }
  };
  W = side(text.substr(0, x));
  H = side(text.substr(x + 1));
}

// Whole numbers as integers, so that a score of 0 reads 0 and not 0.0.
json Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<std::int64_t>(v);
  return v;
}

int RunQuality(const TQualityOptions& o) {
  const bool fromFile = o.keysFileOption->count() > 0;
  const bool drawPng = o.pngOption->count() > 0;
  const bool drawSvg = o.svgOption->count() > 0;
  if (o.sizeOption->count() > 0 && !drawPng && !drawSvg)
    throw TUsageError("--size задаёт размер картинки: нужен --png или --svg");
  int W = 0, H = 0;
  if (drawPng || drawSvg) ParseSize(o.size, W, H);

  std::array<TBucketCounts, 3> counts{};
  std::int64_t keyCount = 0;
  double ideal = 0;
  if (fromFile) {
    RequireExisting(o.keysFile);
    const std::vector<std::string> keys = ParseKeysFile(ReadWholeFile(o.keysFile));
    for (const std::string& k : keys) {
      const Str255 key = Str255::From(k);
      for (std::size_t f = 0; f < 3; ++f) ++counts[f][ChartSeries[f].Func(key)];
    }
    keyCount = static_cast<std::int64_t>(keys.size());
    ideal = static_cast<double>(keyCount) / TableSize;
  } else {
    TRandom rng(o.seed.Given() ? o.seed.value : ClockSeed());
    counts = EvaluateAll(static_cast<std::int32_t>(o.keysPerBucket), rng);
    keyCount = TableSize * o.keysPerBucket;
    ideal = static_cast<double>(o.keysPerBucket);
  }

  const TChartData chart = MakeChartData(counts, ideal);

  // The pictures first: when one cannot be written, nothing is reported.
  if (drawPng || drawSvg) {
    const TChartPictures pictures;
    if (drawPng) WriteWholeFile(o.png, pictures.Png(W, H, chart));
    if (drawSvg) WriteWholeFile(o.svg, pictures.Svg(W, H, chart));
  }

  if (o.json) {
    json functions = json::array();
    for (std::size_t f = 0; f < 3; ++f) {
      const double chi2 = ChiSquare(counts[f]);
      functions.push_back({{"name", ChartSeries[f].Name},
                           {"counts", counts[f]},
                           {"deviation", Number(DeviationFrom(counts[f], ideal))},
                           {"expected_random_deviation", chart.Expected[f]},
                           {"chi2", chi2},
                           {"p_value", ChiSquarePValue(chi2)}});
    }
    json doc;
    doc["seed"] = o.seed.Given() ? json(o.seed.value) : json(nullptr);
    doc["keys"] = keyCount;
    doc["ideal"] = Number(ideal);
    doc["functions"] = functions;
    std::cout << doc.dump() << '\n';
  } else {
    for (std::size_t f = 0; f < 3; ++f) {
      std::cout << ChartSeries[f].Name << '\t' << RussianNumber(DeviationFrom(counts[f], ideal), 2)
                << '\t' << RandomScoreText(chart.Expected[f]) << '\n';
      for (int b = 0; b < TableSize; ++b)
        std::cout << (b ? " " : "") << counts[f][static_cast<std::size_t>(b)];
      std::cout << '\n';
    }
  }
  return ExitDone;
}

}  // namespace

void AddQualityCommands(CLI::App& app, TCommand& run) {
  {
    auto o = std::make_shared<TKeysOptions>();
    CLI::App* sub = AddSubcommand(app, "keys",
                                  "случайные ключи оценки качества (5-14 символов с кодами 65-121), "
                                  "по одному в строке",
                                  "hashlab-cli keys [--count N] [--seed S]");
    AddWhole(sub, "--count", o->count, 0, kMaxKeys,
             "сколько ключей, 0.." + std::to_string(kMaxKeys) + " (по умолчанию 10)")
        ->type_name("N");
    AddSeedOption(sub, o->seed);
    sub->callback([o, &run] { run = [o] { return RunKeys(*o); }; });
  }
  {
    auto o = std::make_shared<TQualityOptions>();
    CLI::App* sub = AddSubcommand(
        app, "quality",
        "оценка качества трёх хеш-функций: число ключей в каждой из 71 ячейки и отклонение от "
        "идеала (сумма |число - идеал| по всем ячейкам) рядом со средним отклонением идеально "
        "случайной функции; для каждой функции свои случайные ключи",
        "hashlab-cli quality [--seed S] [--keys-per-bucket N | --keys-file FILE] [--json] "
        "[--png FILE] [--svg FILE] [--size WxH]");
    AddSeedOption(sub, o->seed);
    CLI::Option* perBucket = AddWhole(
        sub, "--keys-per-bucket", o->keysPerBucket, 1, kMaxKeysPerBucket,
        "ключей на ячейку при идеальном распределении, 1.." + std::to_string(kMaxKeysPerBucket) +
            " (по умолчанию 10: 710 ключей на функцию)")
      ->type_name("N");
    o->keysFileOption = sub->add_option(
        "--keys-file", o->keysFile,
        "ключи из файла UTF-8, по ключу в строке, одни и те же для всех трёх функций; "
        "идеал = ключей / 71. Пустые строки внутри файла - пустые ключи, перевод строки в "
        "конце файла пустого ключа не добавляет, метка BOM в начале пропускается")
      ->type_name("FILE");
    perBucket->excludes(o->keysFileOption);
    sub->add_flag("--json", o->json, "результат одним документом JSON");
    o->pngOption =
        sub->add_option("--png", o->png, "нарисовать график, как его рисует программа, в файл PNG")
            ->type_name("FILE");
    o->svgOption =
        sub->add_option("--svg", o->svg, "тот же график в файл SVG")->type_name("FILE");
    o->sizeOption =
        sub->add_option("--size", o->size,
                        "размер картинки --png и --svg ШИРИНАxВЫСОТА (по умолчанию 640x480)")
            ->type_name("WxH");
    sub->callback([o, &run] { run = [o] { return RunQuality(*o); }; });
  }
}

}  // namespace cli
