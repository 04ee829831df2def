// keys and quality: random keys, bucket counts, scores and the chart.
#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/ChartImage.h"

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "quality/Analysis.h"
#include "quality/Chart.h"
#include "quality/CountsCsv.h"
#include "quality/KeySets.h"
#include "quality/Quality.h"
#include "quality/SizeLesson.h"
#include "text/Cp1251.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;

// The cap keeps the default key count within 32 bits: 71 slots × 10,000,000 = 710,000,000, below
// 2^31 ≈ 2,147,483,648.
constexpr std::int64_t kMaxKeysPerBucket = 10'000'000;  // counts stay well inside 32 bits
// Upper bound for `keys --count`; 0 is allowed and prints nothing.
constexpr std::int64_t kMaxKeys = 1'000'000'000;
// Largest width or height accepted for `--png` and `--svg`.
constexpr int kMaxImageSide = 8192;

// ---- keys

struct TKeysOptions {
  std::int64_t count = 10;
  TSeedOption seed;
};

int RunKeys(const TKeysOptions& o) {
  // The clock seed is used only when `--seed` was not typed.
  TRandom rng(o.seed.Given() ? o.seed.value : ClockSeed());
  // Windows-1251 is one byte a character with no state, so a block of lines
  // converts in one go exactly as line by line would.
  std::string block;
  // Converts the accumulated block to UTF-8, writes it, empties it, and then checks the stream. A
  // write failure therefore throws within one block (about 64 KiB) of where it happened.
  const auto flush = [&] {
    std::cout << Cp1251ToUtf8(block);
    block.clear();
    CheckOutput();  // nowhere to write: stop rather than make the rest
  };
  // With a count of 0 the loop does nothing, and the final `flush` writes an empty block.
  for (std::int64_t k = 0; k < o.count; ++k) {
    block += RandomKey(rng).View();
    block += '\n';
    // A block is sent once it reaches 65,536 bytes; the last, shorter block goes out after the
    // loop.
    if (block.size() >= (1 << 16)) flush();
  }
  flush();
  return ExitDone;
}

// ---- quality

constexpr std::int64_t kMaxSample = 1'000'000;  // keys a sample holds

// The `CLI::Option` pointers let the run tell a typed option from its default. `SourceOf` uses
// this: `--count` typed or not changes how many keys are taken, even when the typed value equals
// the default.
struct TQualityOptions {
  TSeedOption seed;
  // Defaults used when neither `--count` nor `--keys-per-bucket` is typed; the per-bucket value is
  // multiplied by `TableSize`.
  std::int64_t keysPerBucket = IdealKeysPerBucket;
  std::int64_t count = DefaultSampleSize;
  CLI::Option* countOption = nullptr;
  TKeySet keySet = TKeySet::Random;
  std::string keysFile;
  CLI::Option* keysFileOption = nullptr;
  std::string dict;
  CLI::Option* dictOption = nullptr;
  bool json = false;
  bool csv = false;
  std::string png;
  CLI::Option* pngOption = nullptr;
  std::string svg;
  CLI::Option* svgOption = nullptr;
  // --size: a table size M (the size lesson), a picture's WxH, or both.
  std::vector<std::string> sizes;
  // Each `--size` value is filed by `SizesOf` as either a table size or a picture size.
  CLI::Option* sizeOption = nullptr;
};

// The picture's size and the table's, from the --size given.
struct TQualitySizes {
  // Kept as text and parsed by `ParseSize` only when a picture is drawn.
  std::string picture = "640x480";
  bool pictureGiven = false;
  int table = TableSize;
};

// Each `--size` containing x or X is a picture size; any other is the table size M. Each kind may
// appear at most once. For example, `--size 97 --size 800x600` gives table 97 and picture 800x600,
// while two picture sizes are an error.
TQualitySizes SizesOf(const TQualityOptions& o) {
  TQualitySizes z;
  bool tableGiven = false;
  for (const std::string& typed : o.sizes) {
    if (typed.find_first_of("xX") != std::string::npos) {
      if (z.pictureGiven) throw TUsageError(Tr("QualityCommands", "--size ШИРИНАxВЫСОТА задан дважды"));
      z.picture = typed;
      z.pictureGiven = true;
      continue;
    }
    if (tableGiven) throw TUsageError(Tr("QualityCommands", "--size M (размер таблицы) задан дважды"));
    // The wide range 0..10^9 only keeps the number parsable. `LessonSizeProblem` then applies the
    // lesson's own limits, and any message it returns becomes a usage error.
    const std::int64_t m = ParseWhole(typed, 0, 1'000'000'000, "--size");
    if (const std::string problem = LessonSizeProblem(m); !problem.empty()) throw TUsageError(problem);
    z.table = static_cast<int>(m);
    tableGiven = true;
  }
  return z;
}

// "WxH" with both sides 1..kMaxImageSide.
void ParseSize(const std::string& text, int& W, int& H) {
  // Builds the error instead of throwing it, so both the missing-x case and a bad side throw the
  // same message quoting the whole size.
  const auto bad = [&] {
    return TUsageError(Tr("QualityCommands", "Неверный размер \"") + text + Tr("QualityCommands", "\": нужно ШИРИНАxВЫСОТА, каждое от 1 до ") +
                       std::to_string(kMaxImageSide) + Tr("QualityCommands", ", например 640x480"));
  };
  // Splits at the first x or X. "640x480" gives sides "640" and "480", and each must lie in
  // 1..`kMaxImageSide`.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw bad();
  const auto side = [&](const std::string& digits) {
    try {
      return static_cast<int>(ParseWhole(digits, 1, kMaxImageSide, "--size"));
    } catch (const TUsageError&) {
      // Replaces `ParseWhole`'s message, which would quote only one side.
      throw bad();  // the message quotes the whole size
    }
  };
  W = side(text.substr(0, x));
  H = side(text.substr(x + 1));
}

// Whole numbers as integers, so that a score of 0 reads 0 and not 0.0.
json Number(double v) {
  // 3.0 becomes the integer 3, while 2.5 stays a double. The 9e15 bound keeps the cast inside
  // `int64` and below 2^53 (about 9.007e15), where every double is an exact integer.
  if (v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<std::int64_t>(v);
  return v;
}

// The keys the options choose; TUsageError for choices that do not go together.
TKeySource SourceOf(const TQualityOptions& o) {
  // True only when `--count` was typed, even if its value equals the default.
  const bool countGiven = o.countOption->count() > 0;
  TKeySource source;
  // `--keys-file` wins and takes every key unless `--count` asks for a sample. `--keys` and
  // `--dict` cannot be combined with it, because the options exclude each other.
  if (o.keysFileOption->count() > 0) {
    source.Set = TKeySet::File;
    source.Path = o.keysFile;
    source.Count = countGiven ? o.count : 0;  // every key unless a sample is asked for
    return source;
  }
  source.Set = o.keySet;
  // With nothing typed: 71 × 10 = 710 keys. With `--keys-per-bucket 3`: 213.
  source.Count = countGiven ? o.count : TableSize * o.keysPerBucket;
  if (o.dictOption->count() > 0) {
    // `--dict` applies only to sets with a dictionary (`DictionaryOf` not null).
    if (DictionaryOf(o.keySet) == nullptr)
      throw TUsageError(Tr("QualityCommands", "--dict задаёт словарь: нужен --keys ru или --keys en"));
    // An empty name would quietly mean the system's dictionary.
    if (o.dict.empty()) throw TUsageError(Tr("QualityCommands", "--dict: нужно имя файла словаря"));
    source.Path = o.dict;
  }
  // Count 0 means "all keys", which only a dictionary or a file has. For example, `--keys random
  // --count 0` is refused.
  if (source.Count == 0 && DictionaryOf(o.keySet) == nullptr)
    throw TUsageError(Tr("QualityCommands", "--count 0 (все ключи) - только для --keys ru, --keys en и --keys-file"));
  return source;
}

// The three functions' analysis: the yardstick is the window's alone.
TAnalysis CountQuality(const TQualityOptions& o, const TKeySource& source) {
  // Existence is checked here, before analysis, so a missing keys file or `--dict` file is
  // reported by its own name.
  if (source.Set == TKeySet::File) RequireExisting(source.Path);
  // --dict names a file of the user's own: missing, it is named alone.
  if (o.dictOption->count() > 0) RequireDictionary(source.Set, source.Path, true);
  // A clock seed is drawn when `--seed` was not typed.
  const TAnalysisRequest request{source, o.seed.Given() ? o.seed.value : ClockSeed(), false};
  return AnalyseKeys(request, &LinesToCp1251);
}

void PrintJson(const TQualityOptions& o, const TAnalysis& a) {
  const TReferenceLines& ref = a.Reference;
  json functions = json::array();
  for (std::size_t f = 0; f < TableFunctionCount; ++f) {
    const TScore& score = a.Scores[f];
    // Each function's entry repeats the reference values (expected deviations), so each entry can
    // be read on its own.
    functions.push_back({{"name", ChartSeries[f].Name},
                         {"counts", a.Counts[f]},
                         {"deviation", Number(score.Deviation)},
                         {"expected_random_deviation", ref.ExpectedRandomDeviation},
                         {"chi2", score.Chi2},
                         {"p_value", score.PValue},
                         {"expected_8bit_deviation", ref.ExpectedEightBitDeviation},
                         {"chi2_8bit", score.Chi2EightBit},
                         {"p_value_8bit", score.PValueEightBit},
                         {"p_value_valid", score.PValueApplies},
                         {"p_value_8bit_valid", score.PValueEightBitApplies},
                         {"outside_band_8bit", score.OutsideBand}});
  }
  const TKeySet set = a.Request.Source.Set;
  json doc;
  // The seed is null when it came from the clock, so the document records only a seed the user
  // typed.
  doc["seed"] = o.seed.Given() ? json(o.seed.value) : json(nullptr);
  doc["keys"] = a.Keys;
  doc["keys_changed"] = {{"changed", a.KeyChanges.Changed},
                         {"replaced", a.KeyChanges.Replaced},
                         {"cut", a.KeyChanges.Cut},
                         {"empty", a.KeyChanges.Empty}};
  doc["ideal"] = Number(ref.Ideal);
  doc["functions"] = functions;
  // File keys report "file"; any other set reports its name.
  doc["key_set"] = set == TKeySet::File ? "file" : InfoOf(set).Name;
  doc["expected_counts_8bit"] = ref.EightBit;
  doc["band_8bit_coverage"] = ref.EightBitBandCoverage.Share;
  doc["band_8bit_slots_outside"] = ref.EightBitBandCoverage.SlotsOutside;
  // The document is written on one line, without indentation.
  std::cout << doc.dump() << '\n';
}

void PrintText(const TKeySource& source, const TAnalysis& a) {
  // A file or dictionary with fewer keys than asked gives all it has.
  if (source.Count > 0 && a.Keys < source.Count)
    std::cout << Tr("QualityCommands", "Посчитано ") << Counted(a.Keys, "ключ", "ключа", "ключей") << Tr("QualityCommands", " из ")
              << source.Count << Tr("QualityCommands", " запрошенных: больше ключей нет\n");
  const TReferenceLines& ref = a.Reference;
  // The average number of slots outside the 8-bit band for the ideal function, printed beside each
  // function's own count.
  const double outside = ref.EightBitBandCoverage.SlotsOutside;
  for (std::size_t f = 0; f < TableFunctionCount; ++f) {
    // One line of scores per function, followed by a line with that function's `TableSize` slot
    // counts separated by spaces.
    std::cout << ChartSeries[f].Name << '\t' << RussianNumber(a.Scores[f].Deviation, 2) << '\t'
              << RandomScoreText(ref.ExpectedRandomDeviation) << '\t'
              << EightBitScoreText(ref.ExpectedEightBitDeviation) << '\t'
              << Tr("QualityCommands", "вне полосы 8-битной: ")
              << Counted(SlotsOutsideBand(a.Counts[f], ref.EightBitBand), "ячейка", "ячейки", "ячеек")
              << Tr("QualityCommands", " (у идеальной в среднем ") << RussianFixed(outside, 1) << ")\n";
    for (int b = 0; b < TableSize; ++b)
      std::cout << (b ? " " : "") << a.Counts[f][static_cast<std::size_t>(b)];
    std::cout << '\n';
  }
  std::cout << Tr("QualityCommands", "Полоса 8-битной (в --csv) - 95-процентные пределы чисел идеальной 8-битной "
               "функции в каждой ячейке: ")
            << BandCoverageText(a.Reference.EightBitBandCoverage, "-") << ".\n";
}

// ---- the size lesson: the sums modulo another m

void PrintLessonText(const TKeySource& source, const TSizeLesson& l) {
  // The same shortfall notice as in `PrintText`, for the lesson's key count.
  if (source.Count > 0 && l.Keys < source.Count)
    std::cout << Tr("QualityCommands", "Посчитано ") << Counted(l.Keys, "ключ", "ключа", "ключей") << Tr("QualityCommands", " из ") << source.Count
              << Tr("QualityCommands", " запрошенных: больше ключей нет\n");
  // Header: M slots, the sums taken mod M, and the ideal keys per slot.
  std::cout << Tr("QualityCommands", "Таблица из ") << Counted(l.M, "ячейки", "ячеек", "ячеек") << Tr("QualityCommands", ": 8-битные суммы Hash1..Hash3 mod ")
            << l.M << Tr("QualityCommands", ", идеал ") << RussianNumber(l.Uniform, 2) << Tr("QualityCommands", " на ячейку\n");
  for (std::size_t f = 0; f < TableFunctionCount; ++f) {
    std::cout << ChartSeries[f].Name << '\t' << RussianNumber(l.Deviation[f], 2) << '\t'
              << RandomScoreText(l.ExpectedRandomDeviation) << '\t'
              << EightBitScoreText(l.ExpectedEightBitDeviation) << '\t' << Tr("QualityCommands", "вне полосы 8-битной: ")
              << Counted(l.OutsideBand[f], "ячейка", "ячейки", "ячеек") << '\t' << Tr("QualityCommands", "с ключами: ") << l.SlotsUsed[f]
              << Tr("QualityCommands", " из ") << l.M << '\n';
    // The lesson's count rows have as many entries as `l.Counts[f]` holds, not `TableSize`.
    for (std::size_t b = 0; b < l.Counts[f].size(); ++b) std::cout << (b ? " " : "") << l.Counts[f][b];
    std::cout << '\n';
  }
  std::cout << SizeLessonText(l) << '\n';
}

// The key set is worked out again from the options because only `l` is passed here. A typed
// `--keys-file` means "file".
void PrintLessonJson(const TQualityOptions& o, const TSizeLesson& l) {
  json functions = json::array();
  for (std::size_t f = 0; f < TableFunctionCount; ++f)
    functions.push_back({{"name", ChartSeries[f].Name},
                         {"counts", l.Counts[f]},
                         {"deviation", Number(l.Deviation[f])},
                         {"expected_random_deviation", l.ExpectedRandomDeviation},
                         {"expected_8bit_deviation", l.ExpectedEightBitDeviation},
                         {"outside_band_8bit", l.OutsideBand[f]},
                         {"slots_used", l.SlotsUsed[f]}});
  json doc;
  doc["seed"] = o.seed.Given() ? json(o.seed.value) : json(nullptr);
  doc["keys"] = l.Keys;
  doc["table_size"] = l.M;
  doc["ideal"] = Number(l.Uniform);
  doc["functions"] = functions;
  const TKeySet set = o.keysFileOption->count() > 0 ? TKeySet::File : o.keySet;
  doc["key_set"] = set == TKeySet::File ? "file" : InfoOf(set).Name;
  doc["expected_counts_8bit"] = l.EightBit;
  doc["band_8bit_low"] = l.BandLow;
  doc["band_8bit_high"] = l.BandHigh;
  doc["sums_8bit"] = l.SumsPerSlot;
  doc["slots_without_sum"] = l.SlotsWithoutSum;
  doc["lesson"] = SizeLessonText(l);
  std::cout << doc.dump() << '\n';
}

// Runs the same existence checks as `CountQuality`. The seed is chosen once and used for the
// random generator. The CSV settings report it only when `UsesSeed(source)` is true.
int RunSizeLesson(const TQualityOptions& o, const TKeySource& source, int m) {
  if (source.Set == TKeySet::File) RequireExisting(source.Path);
  if (o.dictOption->count() > 0) RequireDictionary(source.Set, source.Path, true);
  const std::uint32_t seed = o.seed.Given() ? o.seed.value : ClockSeed();
  TRandom rng(seed);
  const TSizeLesson l = SizeLessonOf(EvaluateSums(source, rng, &LinesToCp1251), m);
  if (o.json)
    PrintLessonJson(o, l);
  else if (o.csv)
    std::cout << SizeLessonCsv(l, KeySourceSettings(source, l.Keys,
                                                    UsesSeed(source) ? std::optional<std::uint32_t>(seed)
                                                                     : std::nullopt));
  else
    PrintLessonText(source, l);
  return ExitDone;
}

// Every usage check (sizes, picture options, key source) runs before any key is counted or drawn,
// so a wrong combination fails before any work or output.
int RunQuality(const TQualityOptions& o) {
  const bool drawPng = o.pngOption->count() > 0;
  const bool drawSvg = o.svgOption->count() > 0;
  const TQualitySizes sizes = SizesOf(o);
  // A picture size with nothing to draw is an error, not silently ignored.
  if (sizes.pictureGiven && !drawPng && !drawSvg)
    throw TUsageError(Tr("QualityCommands", "--size ШИРИНАxВЫСОТА задаёт размер картинки: нужен --png или --svg"));
  int W = 0, H = 0;
  if (drawPng || drawSvg) ParseSize(sizes.picture, W, H);
  const TKeySource source = SourceOf(o);
  // A table size other than `TableSize` takes the lesson path, where no chart exists, so `--png`
  // and `--svg` are refused there.
  if (sizes.table != TableSize) {
    if (drawPng || drawSvg)
      throw TUsageError(Tr("QualityCommands", "График рисуется для таблицы из 71 ячейки: при --size ") + std::to_string(sizes.table) +
                        Tr("QualityCommands", " - только текст, --csv или --json"));
    return RunSizeLesson(o, source, sizes.table);
  }

  // The analysis is done once; pictures and report below both read from it.
  const TAnalysis a = CountQuality(o, source);
  // Keys the table could not hold as they were, said as for a typed key;
  // the status stays.
  if (const std::string changes = KeyChangesText(a.KeyChanges); !changes.empty())
    std::cerr << Tr("QualityCommands", "hashlab-cli: предупреждение: ")
              << (source.Path.empty() ? std::string(InfoOf(source.Set).Name) : source.Path) << ": " << changes
              << '\n';

  // The pictures first: when one cannot be written, nothing is reported,
  // and neither picture is replaced.
  if (drawPng || drawSvg) {
    // The chart is built from the per-slot counts and the ideal level.
    const TChartData chart = MakeChartData(a.TableCounts(), a.Reference.Ideal);
    // Painting without descriptors to spare aborts inside Qt.
    RequireSpareDescriptors(kPictureDescriptors, drawPng ? o.png : o.svg);
    const TChartPictures pictures;
    // Both pictures are rendered into memory before anything is written, then written together by
    // `WriteWholeFiles`.
    const std::string png = drawPng ? pictures.Png(W, H, chart) : std::string();
    const std::string svg = drawSvg ? pictures.Svg(W, H, chart) : std::string();
    std::vector<std::pair<std::string, std::string_view>> files;
    if (drawPng) files.emplace_back(o.png, png);
    if (drawSvg) files.emplace_back(o.svg, svg);
    WriteWholeFiles(files);
  }
  // The report is printed only after the pictures were written.
  if (o.json)
    PrintJson(o, a);
  else if (o.csv)
    std::cout << AnalysisCsv(a);
  else
    PrintText(source, a);
  return ExitDone;
}

// --keys: one of the generated or dictionary sets, by its word.
CLI::Option* AddKeySetOption(CLI::App* sub, TKeySet& set) {
  // The names listed in the `--keys` error are collected from `KeySets()`, skipping entries with
  // an empty name.
  std::string names;
  for (const TKeySetInfo& i : KeySets())
    if (*i.Name != '\0') names += (names.empty() ? "" : ", ") + std::string(i.Name);
  return sub
      ->add_option_function<std::string>(
          "--keys",
          [&set, names](const std::string& typed) {
            // The lambda copies `names`, because the local string is gone by the time the option
            // is parsed. It stores into `set` through a reference.
            const TKeySetInfo* info = FindKeySet(typed);
            if (info == nullptr)
              throw CLI::ValidationError("--keys: \"" + typed + Tr("QualityCommands", "\" - нужно одно из: ") + names,
                                         CLI::ExitCodes::ValidationError);
            set = info->Set;
          },
          Tr("QualityCommands", "откуда ключи: random - случайные, как в программе (по умолчанию); random-ru - "
          "случайные из русских букв; seq - key001, key002, ...; seq-ru - ключ001, ключ002, ...; "
          "ru - слова словаря hunspell-ru; en - слова /usr/share/dict/words (wamerican). У random "
          "и random-ru каждая функция получает свои ключи, у остальных - одни и те же"))
      ->type_name(Tr("QualityCommands", "НАБОР"));
}

// The key set and its size: where the keys come from and how many.
void AddKeySourceOptions(CLI::App* sub, TQualityOptions& o) {
  // Registers the key-source options. These pairs exclude each other: `--keys-per-bucket` with
  // `--count`, `--keys-per-bucket` with `--keys-file`, `--keys` with `--keys-file`, and `--dict`
  // with `--keys-file`.
  AddSeedOption(sub, o.seed);
  CLI::Option* keySet = AddKeySetOption(sub, o.keySet);
  CLI::Option* perBucket = AddWhole(
      sub, "--keys-per-bucket", o.keysPerBucket, 1, kMaxKeysPerBucket,
      Tr("QualityCommands", "ключей на ячейку при идеальном распределении, 1..") + std::to_string(kMaxKeysPerBucket) +
          Tr("QualityCommands", " (по умолчанию 10: 710 ключей на функцию)"))
    ->type_name("N");
  o.countOption = AddWhole(
      sub, "--count", o.count, 0, kMaxSample,
      Tr("QualityCommands", "сколько ключей, 0..") + std::to_string(kMaxSample) +
          Tr("QualityCommands", " (по умолчанию 710; из словаря и файла - случайная выборка по --seed; 0 - все "
          "ключи словаря или файла; без --count файл берётся весь)"))
    ->type_name("N");
  // Both options set the number of keys (`--count` directly, `--keys-per-bucket` times
  // `TableSize`), so only one may be given.
  perBucket->excludes(o.countOption);
  o.keysFileOption = sub->add_option(
      "--keys-file", o.keysFile,
      Tr("QualityCommands", "ключи из файла UTF-8, по ключу в строке, одни и те же для всех трёх функций; "
      "идеал = ключей / 71. Пустые строки внутри файла - пустые ключи, перевод строки в "
      "конце файла пустого ключа не добавляет, метка BOM в начале пропускается"))
    ->type_name("FILE");
  perBucket->excludes(o.keysFileOption);
  keySet->excludes(o.keysFileOption);
  o.dictOption = sub->add_option(
      "--dict", o.dict,
      Tr("QualityCommands", "другой словарь вместо системного: для --keys ru - файл .dic hunspell (рядом с ним .aff "
      "с его кодировкой в строке SET), для --keys en - список слов UTF-8, по слову в строке"))
    ->type_name("FILE");
  o.dictOption->excludes(o.keysFileOption);
}

// What the evaluation prints or draws.
void AddQualityOutputOptions(CLI::App* sub, TQualityOptions& o) {
  // `--json` and `--csv` exclude each other. `--png` and `--svg` may accompany either, and
  // `--size` may be repeated to fill the vector.
  CLI::Option* jsonOption = sub->add_flag("--json", o.json, Tr("QualityCommands", "результат одним документом JSON"));
  sub->add_flag("--csv", o.csv,
                Tr("QualityCommands", "числа ключей по ячейкам таблицей CSV: ячейка, три функции, ожидаемые уровни "
                "(равномерный и 8-битный) и 95-процентная полоса 8-битной функции; в строках # "
                "в начале - откуда ключи и оценки функций"))
      ->excludes(jsonOption);
  o.pngOption =
      sub->add_option("--png", o.png, Tr("QualityCommands", "нарисовать график, как его рисует программа, в файл PNG"))
          ->type_name("FILE");
  o.svgOption =
      sub->add_option("--svg", o.svg, Tr("QualityCommands", "тот же график в файл SVG"))->type_name("FILE");
  o.sizeOption =
      sub->add_option("--size", o.sizes,
                      Tr("QualityCommands", "M - размер таблицы, ") + std::to_string(MinLessonSize) + ".." +
                          std::to_string(MaxLessonSize) +
                          Tr("QualityCommands", " (по умолчанию 71): 8-битные суммы mod M, ступени идеальной 8-битной "
                          "функции и её полоса для M; ШИРИНАxВЫСОТА - размер картинки --png и --svg "
                          "(по умолчанию 640x480); можно оба, двумя --size"))
          ->type_name("M|WxH");
}

}  // namespace

void AddQualityCommands(CLI::App& app, TCommand& run) {
  AddCommand(app, run, "keys",
             Tr("QualityCommands", "случайные ключи оценки качества (5-14 символов с кодами 65-121), по одному в строке"),
             "hashlab-cli keys [--count N] [--seed S]", RunKeys, [](CLI::App* sub, TKeysOptions& o) {
               // `keys` accepts 0..`kMaxKeys` keys.
               AddWhole(sub, "--count", o.count, 0, kMaxKeys,
                        Tr("QualityCommands", "сколько ключей, 0..") + std::to_string(kMaxKeys) + Tr("QualityCommands", " (по умолчанию 10)"))
                   ->type_name("N");
               AddSeedOption(sub, o.seed);
             });
  AddCommand(
      app, run, "quality",
      Tr("QualityCommands", "оценка качества трёх хеш-функций: число ключей в каждой из 71 ячейки и отклонение от "
      "идеала (сумма |число - идеал| по всем ячейкам) рядом со средним отклонением идеально "
      "случайной функции; ключи случайные (для каждой функции свои), по порядку, из словаря "
      "или из файла"),
      Tr("QualityCommands", "hashlab-cli quality [--seed S] [--keys НАБОР [--dict FILE] | --keys-file FILE] "
      "[--count N | --keys-per-bucket N] [--size M] [--json | --csv] [--png FILE] [--svg FILE] "
      "[--size WxH]"),
      RunQuality, [](CLI::App* sub, TQualityOptions& o) {
        // Source options are added before output options.
        AddKeySourceOptions(sub, o);
        AddQualityOutputOptions(sub, o);
      });
}

}  // namespace cli
