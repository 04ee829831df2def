/*
 * Turns a key source into counts in two ways. Evaluate gives each function's slot counts through
 * TKeyCounter. EvaluateSums gives the 256 eight-bit sums of HashSums's three functions through
 * TSumCounter. Random sets are drawn afresh for each function in turn, numbered sets are
 * generated, and dictionaries or files are streamed through ReadSet. A streamed set is either
 * counted as its keys arrive (Count 0) or first thinned by a TReservoir sample. A dictionary is
 * checked by RequireDictionary before it is read, and a hunspell dictionary's encoding comes from
 * its .aff file, which picks the converter.
 */
#include "quality/KeySets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "hash/HashSteps.h"
#include "quality/Analysis.h"
#include "text/Lang.h"

const TDictionary RussianDictionary{"/usr/share/hunspell/ru_RU.dic", "hunspell-ru",
                                    HL_NOOP("KeySets", "словаря русских слов")};
const TDictionary EnglishDictionary{"/usr/share/dict/words", "wamerican", HL_NOOP("KeySets", "списка английских слов")};

namespace {

// KeySets() hands this array out as the list order, and InfoOf assumes every TKeySet value has an
// entry here. File's empty Name can never be matched, because FindKeySet turns away empty names
// first.
const std::array<TKeySetInfo, 7> kKeySets{{
    {TKeySet::Random, "random", HL_NOOP("KeySets", "Случайные ключи, как в оценке качества (коды 65-121)"), false},
    {TKeySet::RandomCyrillic, "random-ru", HL_NOOP("KeySets", "Случайные ключи из русских букв"), false},
    {TKeySet::Sequential, "seq", HL_NOOP("KeySets", "Ключи по порядку: key001, key002, ..."), true},
    {TKeySet::SequentialCyrillic, "seq-ru", HL_NOOP("KeySets", "Ключи по порядку: ключ001, ключ002, ..."), true},
    {TKeySet::RussianWords, "ru", HL_NOOP("KeySets", "Русские слова (словарь hunspell-ru)"), true},
    {TKeySet::EnglishWords, "en", HL_NOOP("KeySets", "Английские слова (словарь wamerican)"), true},
    {TKeySet::File, "", HL_NOOP("KeySets", "Ключи из файла"), true},
}};

// "ключ" in Windows-1251.
constexpr std::string_view kCyrillicPrefix = "\xEA\xEB\xFE\xF7";

// False only when nothing is there; other failures are left to the reading
// that follows, which reports them with their own text.
bool Exists(const std::string& path) {
  struct stat st {};
  // ENOTDIR also counts as nothing there: a path whose directory part is a plain file. EACCES, for
  // example, gives true.
  return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool IsUtf8Name(const std::string& encoding) {
  // Only letters and digits are kept, lowercased, so "UTF-8", "utf8" and "Utf_8" all give "utf8",
  // while "UTF-16" gives "utf16" and does not match.
  std::string bare;
  for (const char c : encoding)
    if (std::isalnum(static_cast<unsigned char>(c))) bare += static_cast<char>(std::tolower(c));
  return bare == "utf8";
}

TToCp1251 ConverterFor(const TConverterFactory& converters, const std::string& encoding,
                       const std::string& path) {
  // An empty factory and a factory that returns an empty converter for this name both end in the
  // same EKeySetError, which names the encoding and the file.
  TToCp1251 convert = converters ? converters(encoding) : TToCp1251();
  if (!convert)
    throw EKeySetError(Tr("KeySets", "Кодировка \"") + encoding + Tr("KeySets", "\" файла ") + path +
                       Tr("KeySets", " не поддерживается: ключи из него не прочесть"));
  return convert;
}

// Streams every key of a read set to sink; gives what reading did to them.
TKeyReadChanges ReadSet(const TKeySource& source, const TConverterFactory& converters, const TKeySink& sink) {
  const TDictionary* dictionary = DictionaryOf(source.Set);
  // An empty Path on a dictionary set means the system's dictionary; a File source uses its Path
  // as given.
  const std::string path =
      dictionary != nullptr && source.Path.empty() ? dictionary->Path : source.Path;
  // Throws before any byte is read when the dictionary or its .aff is missing; it does nothing for
  // File.
  RequireDictionary(source.Set, path);
  if (source.Set == TKeySet::RussianWords) {
    // HunspellEncoding falls back to ISO8859-1 when the .aff has no SET line. The utf8 flag tells
    // the reader whether to strip byte order marks.
    const std::string encoding = HunspellEncoding(AffixFileOf(path));
    return ReadKeys(path, TLineFormat::HunspellDic, IsUtf8Name(encoding),
                    ConverterFor(converters, encoding, path), sink);
  }
  // Files and English words are both read as UTF-8. Words drops empty lines, while Lines keeps
  // them, and each one becomes an empty key that Changes counts.
  const TLineFormat format =
      source.Set == TKeySet::EnglishWords ? TLineFormat::Words : TLineFormat::Lines;
  return ReadKeys(path, format, true, ConverterFor(converters, "UTF-8", path), sink);
}

TEvaluation Counted(const TKeyCounter& counter, const TKeyReadChanges& changes = {}) {
  // SameKeys is true because one counter hashes each key under every function.
  return {counter.Counts(), counter.Keys(), true, changes};
}

TEvaluation EvaluateRead(const TKeySource& source, std::span<const THashFunc> funcs, TRandom& rng,
                         const TConverterFactory& converters) {
  TKeyCounter counter({funcs.begin(), funcs.end()});
  // Count 0 counts keys as they stream and holds none. Otherwise the reservoir keeps Count of them
  // chosen uniformly, and counting waits until the whole read is over. Changes still cover every
  // key read, not only the sampled ones.
  if (source.Count == 0) {
    const TKeyReadChanges changes = ReadSet(source, converters, [&](std::string_view key) { counter.Add(key); });
    return Counted(counter, changes);
  }
  TReservoir sample(static_cast<std::size_t>(source.Count), rng);
  const TKeyReadChanges changes = ReadSet(source, converters, [&](std::string_view key) { sample.Add(key); });
  for (const std::string& key : sample.Keys()) counter.Add(key);
  return Counted(counter, changes);
}

TEvaluation EvaluateSequential(const TKeySource& source, std::span<const THashFunc> funcs) {
  TKeyCounter counter({funcs.begin(), funcs.end()});
  // Count 710 gives width 3 (key001..key710), and Count 5000 gives width 4.
  const int width = SequentialWidth(source.Count);
  const bool cyrillic = source.Set == TKeySet::SequentialCyrillic;
  for (std::int64_t n = 1; n <= source.Count; ++n) counter.Add(SequentialKey(n, width, cyrillic));
  return Counted(counter);
}

TEvaluation EvaluateRandom(const TKeySource& source, std::span<const THashFunc> funcs,
                           TRandom& rng) {
  if (source.Count > MaxCountedKeys)
    throw EKeySetError(Tr("KeySets", "Слишком много ключей: сосчитать можно не больше ") +
                       std::to_string(MaxCountedKeys));
  // A negative Count draws no keys. SameKeys is false because each function gets its own fresh
  // draws from the shared rng, one function after another.
  TEvaluation ev{{}, std::max<std::int64_t>(0, source.Count), false, {}};
  for (const THashFunc f : funcs)
    ev.Counts.push_back(source.Set == TKeySet::RandomCyrillic
                            ? CountRandomCyrillicKeys(f, ev.Keys, rng)
                            : CountRandomKeys(f, ev.Keys, rng));
  return ev;
}

}  // namespace

const std::array<TKeySetInfo, 7>& KeySets() { return kKeySets; }

const TKeySetInfo& InfoOf(TKeySet set) {
  return *std::find_if(kKeySets.begin(), kKeySets.end(),
                       [set](const TKeySetInfo& i) { return i.Set == set; });
}

const TKeySetInfo* FindKeySet(std::string_view name) {
  // Keeps the File entry, whose Name is "", from matching an empty word.
  if (name.empty()) return nullptr;
  for (const TKeySetInfo& i : kKeySets)
    if (name == i.Name) return &i;
  return nullptr;
}

const TDictionary* DictionaryOf(TKeySet set) {
  if (set == TKeySet::RussianWords) return &RussianDictionary;
  if (set == TKeySet::EnglishWords) return &EnglishDictionary;
  return nullptr;
}

EMissingDictionary::EMissingDictionary(const std::string& what, const std::string& path,
                                       const std::string& package)
    : EKeySetError(Tr("KeySets", "Нет ") + what + " " + path +
                   (package.empty() ? std::string()
                                    : Tr("KeySets", ". Установите пакет ") + package + ": sudo apt install " + package)) {}

void RequireDictionary(TKeySet set, const std::string& path, bool usersOwn) {
  const TDictionary* dictionary = DictionaryOf(set);
  if (dictionary == nullptr) return;
  const std::string dic = path.empty() ? dictionary->Path : path;
  // No package brings back a file of the user's own: it is named alone.
  const std::string package = usersOwn ? "" : dictionary->Package;
  if (!Exists(dic)) throw EMissingDictionary(Tr("KeySets", dictionary->What), dic, package);
  // Only a hunspell dictionary needs its .aff beside it, at the path AffixFileOf derives.
  if (set == TKeySet::RussianWords && !Exists(AffixFileOf(dic)))
    throw EMissingDictionary(std::string(Tr("KeySets", "файла правил ")) + Tr("KeySets", dictionary->What), AffixFileOf(dic),
                             package);
}

std::string AffixFileOf(const std::string& dicPath) {
  constexpr std::string_view kDic = ".dic";
  // "ru_RU.dic" gives "ru_RU.aff"; "words" gives "words.aff".
  if (dicPath.size() >= kDic.size() && dicPath.ends_with(kDic))
    return dicPath.substr(0, dicPath.size() - kDic.size()) + ".aff";
  return dicPath + ".aff";
}

int SequentialWidth(std::int64_t count) {
  int digits = 1;
  // Counts count's decimal digits: 710 gives 3, 5000 gives 4, and 5, 0 or a negative count gives
  // 1, which is raised to the minimum of 3.
  for (std::int64_t n = count; n >= 10; n /= 10) ++digits;
  return std::max(3, digits);
}

std::string SequentialKey(std::int64_t number, int width, bool cyrillic) {
  std::string digits = std::to_string(number);
  // Pads only. A number wider than width, such as 1000 at width 3, keeps all its digits.
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return std::string(cyrillic ? kCyrillicPrefix : std::string_view("key")) + digits;
}

TEvaluation Evaluate(const TKeySource& source, std::span<const THashFunc> funcs, TRandom& rng,
                     const TConverterFactory& converters) {
  // There is no default case: the read sets break out of the switch and go to EvaluateRead.
  switch (source.Set) {
    case TKeySet::Random:
    case TKeySet::RandomCyrillic:
      return EvaluateRandom(source, funcs, rng);
    case TKeySet::Sequential:
    case TKeySet::SequentialCyrillic:
      return EvaluateSequential(source, funcs);
    case TKeySet::RussianWords:
    case TKeySet::EnglishWords:
    case TKeySet::File:
      break;
  }
  return EvaluateRead(source, funcs, rng, converters);
}

namespace {

// Counts the sums of each key under the three functions, as the keys go by.
struct TSumCounter {
  TSumEvaluation Ev;
  std::int64_t Limit = MaxCountedKeys;
  const std::atomic<bool>* Cancel = nullptr;
  void Add(std::string_view key) {
    // Checks only when Keys' low 12 bits are zero, that is every 4096 keys starting with the
    // first, so that cancelling costs little.
    if (Cancel != nullptr && (Ev.Keys & 0xFFF) == 0 && Cancel->load()) throw EAnalysisCancelled{};
    // The check comes before counting, so exactly Limit keys are counted and the next key throws.
    if (Ev.Keys >= Limit)
      throw EKeySetError(Tr("KeySets", "Слишком много ключей: сосчитать можно не больше ") + std::to_string(Limit));
    const std::array<std::uint8_t, 3> sums = HashSums(key);
    // Each of the three 8-bit sums indexes its own function's 256 counts.
    for (std::size_t f = 0; f < 3; ++f) ++Ev.Sums[f][sums[f]];
    ++Ev.Keys;
  }
};

}  // namespace

TSumEvaluation EvaluateSums(const TKeySource& source, TRandom& rng, const TConverterFactory& converters,
                            const std::atomic<bool>* cancel) {
  TSumCounter counter;
  counter.Cancel = cancel;
  switch (source.Set) {
    case TKeySet::Random:
    case TKeySet::RandomCyrillic: {
      // This branch does not use TSumCounter, so it makes no cancel checks and has no per-key
      // limit: this one check bounds it.
      if (source.Count > MaxCountedKeys)
        throw EKeySetError(Tr("KeySets", "Слишком много ключей: сосчитать можно не больше ") + std::to_string(MaxCountedKeys));
      // Fresh keys for each function in turn, as Evaluate draws them.
      TSumEvaluation ev;
      ev.Keys = std::max<std::int64_t>(0, source.Count);
      for (std::size_t f = 0; f < 3; ++f) {
        // One key buffer is reused, and each draw overwrites it.
        Str255 key{};
        for (std::int64_t k = 0; k < ev.Keys; ++k) {
          if (source.Set == TKeySet::RandomCyrillic) key = RandomCyrillicKey(rng);
          else DrawRandomKey(key, rng);
          // HashSums computes all three sums, but only function f's is counted, because each
          // function gets its own keys.
          ++ev.Sums[f][HashSums(key.View())[f]];
        }
      }
      return ev;
    }
    case TKeySet::Sequential:
    case TKeySet::SequentialCyrillic: {
      const int width = SequentialWidth(source.Count);
      const bool cyrillic = source.Set == TKeySet::SequentialCyrillic;
      for (std::int64_t n = 1; n <= source.Count; ++n) counter.Add(SequentialKey(n, width, cyrillic));
      break;
    }
    case TKeySet::RussianWords:
    case TKeySet::EnglishWords:
    case TKeySet::File:
      if (source.Count == 0) {
        ReadSet(source, converters, [&](std::string_view key) { counter.Add(key); });
      } else {
        TReservoir sample(static_cast<std::size_t>(source.Count), rng);
        ReadSet(source, converters, [&](std::string_view key) {
          // While sampling, counter sees no keys until the read ends, so cancellation is polled on
          // the reservoir's Seen count instead.
          if (cancel != nullptr && (sample.Seen() & 0xFFF) == 0 && cancel->load()) throw EAnalysisCancelled{};
          sample.Add(key);
        });
        for (const std::string& key : sample.Keys()) counter.Add(key);
      }
      break;
  }
  // Only the numbered and read sets reach this line; the random sets returned above with SameKeys
  // left false.
  counter.Ev.SameKeys = true;
  return counter.Ev;
}
