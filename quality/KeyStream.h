// Keys read from text as it streams by: lines framed by the rules of one
// format, converted to Windows-1251 a block of lines at a time, and handed on
// one key at a time. Memory stays at a few hundred kilobytes whatever the
// size of the text or of its longest line. Plain C++: the conversion comes
// from outside (text/ makes it), so that the stream needs no encodings of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quality/Quality.h"

// Appends to out the Windows-1251 form of text made of whole lines, each
// ended by '\n'. It must convert them as if one line at a time: each '\n'
// stays one '\n', and every character, and every byte that is not text,
// becomes one byte ('?' for what Windows-1251 cannot hold).
using TToCp1251 = std::function<void(std::string_view text, std::string& out)>;

// The converter for an encoding named as a hunspell .aff file's SET line or
// the system names it ("UTF-8", "KOI8-R", "ISO8859-5", "microsoft-cp1251"),
// or an empty function when there is none. LinesToCp1251 in text/Cp1251.h is
// the one the program and the command-line tool pass.
using TConverterFactory = std::function<TToCp1251(const std::string& encoding)>;

// Receives each key: Windows-1251 bytes, at most 255.
using TKeySink = std::function<void(std::string_view key)>;

// A key set that cannot be read: a missing dictionary, an encoding with no
// converter, more keys than counts can hold. what() is a Russian sentence
// for people.
class EKeySetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How lines become keys. In every format a line ends at '\n', one '\r'
// before it is dropped, and a newline at the very end closes the last line
// rather than opening an empty one; each key is cut to 255 bytes once
// converted.
enum class TLineFormat {
  // Every line is a key, an empty one too: a keys file.
  Lines,
  // Every line that is not empty is a word: /usr/share/dict/words.
  Words,
  // A hunspell .dic: the first line is the number of words; on every other
  // line the word ends at '/', where its affix flags start, or at a space or
  // tab, where its morphological fields start. Lines with no word are skipped.
  HunspellDic,
};

// What reading had to do to the keys of a text, key by key: the file
// format holds 255 Windows-1251 bytes, so characters it cannot hold became
// '?' and what was past 255 bytes was cut. An empty key is kept as it is,
// but counted: it is seldom meant, and all of them hash alike.
struct TKeyReadChanges {
  std::int64_t Replaced = 0;  // keys with characters made '?'
  std::int64_t Cut = 0;       // keys cut to 255 bytes
  std::int64_t Changed = 0;   // keys with either, each once
  std::int64_t Empty = 0;     // keys of no bytes
  friend bool operator==(const TKeyReadChanges&, const TKeyReadChanges&) = default;
};

// In words, as hashlab-cli and the analysis window say it: "при чтении
// изменено 3 ключа: у 2 знаки не из Windows-1251 заменены на «?», 1 длиннее
// 255 байт и обрезан; пустых ключей: 1"; empty when no key was changed or
// empty.
std::string KeyChangesText(const TKeyReadChanges& changes);

class TKeyReader {
 public:
  // utf8: the text is UTF-8, so its byte order mark is dropped at the very
  // start, and then once more at the start of every line, as a UTF-8 decoder
  // given that line alone drops it (a later one is a character like any).
  TKeyReader(TLineFormat format, bool utf8, TToCp1251 convert, TKeySink sink);

  // Any piece of the text, in order; pieces may split lines and characters
  // anywhere.
  void Feed(std::string_view bytes);
  // The end of the text: hands on the last line and what waits for
  // conversion. Feed no more afterwards.
  void Finish();
  // What was done to the keys handed on so far.
  const TKeyReadChanges& Changes() const { return changes_; }

 private:
  // Hands on a converted key, counting what its conversion and cut did:
  // `source` is the text it was converted from (a key with more '?' than
  // its source had got them in conversion).
  void Give(std::string_view converted, std::string_view source);
  void Start();
  void Split(std::string_view bytes);
  void ConvertWholeLines(std::string_view lines);
  void Hold(std::string_view part);
  void EndLine(std::string_view line, bool whole);
  bool Frame(std::string_view& line, bool whole) const;
  bool FrameConverted(std::string_view& line) const;
  void Flush();

  TLineFormat format_;
  bool utf8_;
  TToCp1251 convert_;
  TKeySink sink_;
  std::string head_;  // the first bytes, until the byte order mark is decided
  bool started_ = false;
  // A line that runs on into the next piece: its first bytes, as many as
  // can decide its key, and its length so far.
  std::string line_;
  std::size_t lineLength_ = 0;
  bool inLine_ = false;     // a line has begun since the last '\n'
  std::int64_t lines_ = 0;  // lines ended so far
  // Keys framed and waiting for conversion, each ended by '\n'.
  std::string pending_;
  std::size_t pendingLines_ = 0;
  std::string converted_;
  TKeyReadChanges changes_;
};

// Reads the regular file at path in pieces of `chunk` bytes, giving each to
// feed. Throws EInOutError: the system's error, or access denied for what is
// not a regular file (a FIFO is refused at once, never waited on).
void ReadInChunks(const std::string& path, const std::function<void(std::string_view)>& feed,
                  std::size_t chunk = std::size_t{1} << 16);

// Streams the file at path through a TKeyReader; gives what was done to its keys.
TKeyReadChanges ReadKeys(const std::string& path, TLineFormat format, bool utf8, TToCp1251 convert,
                     TKeySink sink);

// The encoding named by the SET line of a hunspell .aff file, or ISO8859-1,
// hunspell's own default, when it has none. EInOutError as ReadInChunks.
std::string HunspellEncoding(const std::string& affPath);

// The most keys a count takes: a slot's count must fit its 32 bits.
constexpr std::int64_t MaxCountedKeys = 2147483647;

// Counts each key given under every function, as the keys go by.
class TKeyCounter {
 public:
  // limit: the most keys taken; one more is an EKeySetError.
  explicit TKeyCounter(std::vector<THashFunc> funcs, std::int64_t limit = MaxCountedKeys);
  void Add(std::string_view key);
  std::int64_t Keys() const { return keys_; }
  const std::vector<TBucketCounts>& Counts() const { return counts_; }

 private:
  std::vector<THashFunc> funcs_;
  std::vector<TBucketCounts> counts_;
  std::vector<std::uint8_t> slots_;  // the last key's slot under each function
  std::int64_t limit_;
  std::int64_t keys_ = 0;
  Str255 key_{};  // the last key, reused: only a key's own bytes are hashed
};

// A uniform sample of `size` keys from however many go by, drawn with rng
// (reservoir sampling): it holds `size` keys at most, and the same seed and
// keys give the same sample. With fewer keys than `size`, all of them.
class TReservoir {
 public:
  TReservoir(std::size_t size, TRandom& rng);
  void Add(std::string_view key);
  const std::vector<std::string>& Keys() const { return keys_; }
  std::int64_t Seen() const { return seen_; }

 private:
  std::size_t size_;
  TRandom& rng_;
  std::vector<std::string> keys_;
  std::int64_t seen_ = 0;
};
