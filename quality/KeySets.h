// Where the evaluation's keys come from: random keys as the program draws
// them, random Cyrillic ones, numbered keys, the words of the system's
// dictionaries, or a keys file; and a sample of them counted under any
// hash functions. Plain C++; dictionaries and files are converted through a
// TConverterFactory (text/ makes them: LinesToCp1251).
//
// A window or a command uses it in three steps:
//   const TKeySource source{TKeySet::RussianWords, "", 710};  // set, path, N
//   const std::array<THashFunc, 4> funcs{ChartSeries[0].Func, ChartSeries[1].Func,
//                                        ChartSeries[2].Func, YardstickFunc};
//   const TEvaluation ev = Evaluate(source, funcs, rng, &LinesToCp1251);
//   const TReferenceLines ref = ReferenceLines(ev.Keys);  // Judge.h
// then ScoreCounts(ev.Counts[f], ref) for each function's row of scores, and
// ref.Ideal, ref.EightBit and ref.EightBitBand for the chart's lines. Both
// Evaluate and ReferenceLines take time (a large file, the binomial sums):
// run them once a choice, not once a paint.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quality/KeyStream.h"
#include "quality/Quality.h"

enum class TKeySet {
  Random,              // RandomKey: fresh keys for each function, as the program draws them
  RandomCyrillic,      // RandomCyrillicKey: fresh keys for each function
  Sequential,          // key001, key002 ...: the same keys for every function
  SequentialCyrillic,  // ключ001, ключ002 ...
  RussianWords,        // a sample of the hunspell-ru dictionary's words
  EnglishWords,        // a sample of /usr/share/dict/words
  File,                // a keys file: every key, or a sample
};

struct TKeySetInfo {
  TKeySet Set;
  const char* Name;   // the command line's word for it: "random", "ru" ...; "" for File
  const char* Title;  // what a person reads in a list: "Русские слова (hunspell-ru)"
  bool SameKeys;      // every function hashes the same keys
};

// Every set, in the order a list shows them: Random first, File last.
const std::array<TKeySetInfo, 7>& KeySets();
const TKeySetInfo& InfoOf(TKeySet set);
// The set of a command-line word, or nullptr.
const TKeySetInfo* FindKeySet(std::string_view name);

// The sample size when none is chosen: 710 keys, 10 a slot.
constexpr std::int64_t DefaultSampleSize = TableSize * IdealKeysPerBucket;

// A system dictionary and the Debian package that installs it.
struct TDictionary {
  const char* Path;
  const char* Package;
  const char* What;  // "словарь русских слов"
};
extern const TDictionary RussianDictionary;  // /usr/share/hunspell/ru_RU.dic, hunspell-ru
extern const TDictionary EnglishDictionary;  // /usr/share/dict/words, wamerican
// The dictionary a set reads, or nullptr for a set that reads none.
const TDictionary* DictionaryOf(TKeySet set);

// A dictionary that is not there. what(): "Нет словаря русских слов
// /usr/share/hunspell/ru_RU.dic. Установите пакет: sudo apt install
// hunspell-ru", naming the path looked at; with no package (a file of the
// user's own), the path alone.
class EMissingDictionary : public EKeySetError {
 public:
  EMissingDictionary(const std::string& what, const std::string& path, const std::string& package);
};

// Throws EMissingDictionary unless the set's dictionary (at path, or the
// system's when path is empty) and, for hunspell, its .aff exist. A window
// can ask before it offers the set. Nothing for sets with no dictionary.
// usersOwn: path is a file of the user's own, which no package installs, so
// the message names the missing file alone.
void RequireDictionary(TKeySet set, const std::string& path = {}, bool usersOwn = false);

// The .aff file beside a hunspell .dic: the name with ".dic" replaced, or
// with ".aff" added when it does not end in ".dic".
std::string AffixFileOf(const std::string& dicPath);

// The numbered keys: prefix and number, the number with at least 3 digits
// and as many as `count` has, so that 710 keys run key001..key710 and 5000
// run key0001..key5000. Windows-1251 bytes.
int SequentialWidth(std::int64_t count);
std::string SequentialKey(std::int64_t number, int width, bool cyrillic);

struct TKeySource {
  TKeySet Set = TKeySet::Random;
  // File: the keys file. RussianWords, EnglishWords: another dictionary in
  // the same format, or empty for the system's. Unused by the others.
  std::string Path;
  // Keys for each function; sets smaller than this give all their keys.
  // 0 takes every key of a file or dictionary, streamed, never held; the
  // generated sets have no "every", and 0 gives them none.
  std::int64_t Count = DefaultSampleSize;
};

struct TEvaluation {
  std::vector<TBucketCounts> Counts;  // one a function, in the order given
  std::int64_t Keys = 0;              // keys each function hashed
  bool SameKeys = false;              // all functions hashed the same keys
  // What reading did to the keys of a file or dictionary, every key read
  // (a sample's too, not only those sampled); nothing for generated sets.
  TKeyReadChanges Changes;
};

// Counts the source's keys under each function. Random sets draw fresh keys
// for each function in turn from rng (the first three functions get the
// same keys whether or not a fourth follows); the other sets give every
// function the same keys, a sample drawn with rng where the set is larger
// than Count. Random with Count 710 draws exactly the program's evaluation.
// Throws EInOutError for a file that cannot be read, EMissingDictionary,
// and EKeySetError for a dictionary's encoding with no converter or more
// keys than MaxCountedKeys. Makes its own converters, so it may run on a
// worker thread.
TEvaluation Evaluate(const TKeySource& source, std::span<const THashFunc> funcs, TRandom& rng,
                     const TConverterFactory& converters);

// The 8-bit sums of Hash1..Hash3, before their reduction modulo 71, of the
// keys Evaluate gives those three functions (the same draws from rng): 256
// counts a function, from which the slots of a table of any size follow
// (quality/SizeLesson.h). Throws as Evaluate.
using TSumCounts = std::array<std::int64_t, 256>;
struct TSumEvaluation {
  std::array<TSumCounts, 3> Sums{};
  std::int64_t Keys = 0;
  bool SameKeys = false;
};
// A read stops soon after *cancel is set, throwing EAnalysisCancelled
// (Analysis.h).
TSumEvaluation EvaluateSums(const TKeySource& source, TRandom& rng, const TConverterFactory& converters,
                            const std::atomic<bool>* cancel = nullptr);
