#include "quality/KeyStream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/Fd.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A key is 255 converted bytes, and one character or byte that is not text
// takes at most 4 bytes of any encoding in use, so the first 1020 bytes of a
// line decide its key; the rest of a longer line is never held. Two byte
// order marks may come first.
constexpr std::size_t kKeep = 2 * kBom.size() + 4 * 255 + 4;
// Lines are converted in blocks of about this many bytes.
constexpr std::size_t kBlock = std::size_t{1} << 16;
// Whole lines given together, at least this many bytes of them, are
// converted where they are, never copied.
constexpr std::size_t kWholeLines = 1024;

std::string_view Cut(std::string_view key) { return key.substr(0, 255); }

// Where the next '\n' is, or npos. Eight bytes at a time: most lines are
// short, and for them this beats setting memchr up.
std::size_t FindNewline(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  constexpr std::uint64_t kNewlines = kOnes * '\n';
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // A byte of x is zero where word holds '\n'; the lowest flag marks the
    // first such byte (bytes are loaded least significant first).
    const std::uint64_t x = word ^ kNewlines;
    const std::uint64_t flags = (x - kOnes) & ~x & kHighs;
    if (flags != 0) return i + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
  }
  for (; i < bytes.size(); ++i)
    if (bytes[i] == '\n') return i;
  return std::string_view::npos;
}

// Where a hunspell word ends: at its flags or its fields. Eight bytes at a
// time past the letters: every byte that ends a word is below '0', and the
// first such byte of the eight is looked at directly.
std::size_t WordEnd(std::string_view line) {
  static constexpr auto kEnds = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'/', ' ', '\t', '\r'}) ends[c] = true;
    return ends;
  }();
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  std::size_t i = 0;
  while (i + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    // The lowest flag marks the first byte below '0' exactly.
    const std::uint64_t flags = (word - kOnes * '0') & ~word & kHighs;
    if (flags == 0) {
      i += 8;
      continue;
    }
    i += static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    if (kEnds[static_cast<unsigned char>(line[i])]) return i;
    ++i;
  }
  for (; i < line.size(); ++i)
    if (kEnds[static_cast<unsigned char>(line[i])]) return i;
  return i;
}

// How many '\n' text holds; in runs short enough for byte-sized sums, which
// the compiler does sixteen or more at a time.
std::size_t CountNewlines(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    std::uint8_t run = 0;
    for (std::size_t i = 0; i < n; ++i) run = static_cast<std::uint8_t>(run + (text[i] == '\n'));
    count += run;
    text.remove_prefix(n);
  }
  return count;
}

// Whether converting `source` into `converted` made any '?': the one byte a
// character Windows-1251 lacks becomes. '?' is ASCII in every encoding read,
// never a part of another character's bytes.
bool Replacements(std::string_view source, std::string_view converted) {
  return std::count(converted.begin(), converted.end(), '?') > std::count(source.begin(), source.end(), '?');
}

}  // namespace

std::string KeyChangesText(const TKeyReadChanges& c) {
  std::string text;
  if (c.Changed > 0) {
    const bool one = c.Changed % 10 == 1 && c.Changed % 100 != 11;
    text = std::string(one ? Tr("KeyStream", "при чтении изменён ") : Tr("KeyStream", "при чтении изменено ")) +
           Counted(c.Changed, "ключ", "ключа", "ключей") + ":";
    if (c.Replaced > 0)
      text += Tr("KeyStream", " у ") + std::to_string(c.Replaced) + Tr("KeyStream", " знаки не из Windows-1251 заменены на «?»");
    if (c.Cut > 0)
      text += std::string(c.Replaced > 0 ? "," : "") + " " + std::to_string(c.Cut) + " " +
              (c.Cut % 10 == 1 && c.Cut % 100 != 11 ? Tr("KeyStream", "длиннее 255 байт и обрезан") : Tr("KeyStream", "длиннее 255 байт и обрезаны"));
  }
  if (c.Empty > 0) text += std::string(text.empty() ? "" : "; ") + Tr("KeyStream", "пустых ключей: ") + std::to_string(c.Empty);
  return text;
}

TKeyReader::TKeyReader(TLineFormat format, bool utf8, TToCp1251 convert, TKeySink sink)
    : format_(format), utf8_(utf8), convert_(std::move(convert)), sink_(std::move(sink)) {
  pending_.reserve(kBlock + kKeep + 1);
}

void TKeyReader::Feed(std::string_view bytes) {
  if (!started_) {
    const std::size_t take = std::min(bytes.size(), kBom.size() - head_.size());
    head_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (head_.size() < kBom.size()) return;
    Start();
  }
  Split(bytes);
}

void TKeyReader::Finish() {
  if (!started_) Start();
  if (inLine_) EndLine(line_, lineLength_ <= kKeep);
  Flush();
}

void TKeyReader::Start() {
  started_ = true;
  const std::string head = std::move(head_);
  Split(utf8_ && head == kBom ? std::string_view() : std::string_view(head));
}

void TKeyReader::Split(std::string_view bytes) {
  bool tried = false;
  while (!bytes.empty()) {
    // Mostly, once the line the piece began in is over: many whole lines,
    // converted in one go where they lie. A byte order mark within UTF-8 is
    // dropped before conversion, so a piece that may hold one (0xEF) takes
    // the way of one line at a time.
    if (!inLine_ && !tried) {
      tried = true;
      const std::size_t last = bytes.rfind('\n');
      if (last != std::string_view::npos && last >= kWholeLines) {
        const std::string_view lines = bytes.substr(0, last + 1);
        if (!utf8_ || std::memchr(lines.data(), '\xEF', lines.size()) == nullptr) {
          ConvertWholeLines(lines);
          bytes.remove_prefix(last + 1);
          continue;
        }
      }
    }
    const std::size_t nl = FindNewline(bytes);
    if (nl == std::string_view::npos) {
      Hold(bytes);
      return;
    }
    if (inLine_) {
      // The end of a line begun in an earlier piece.
      Hold(bytes.substr(0, nl));
      EndLine(line_, lineLength_ <= kKeep);
    } else {
      // Mostly: the whole line lies in this piece and is framed where it is.
      EndLine(bytes.substr(0, std::min(nl, kKeep)), nl <= kKeep);
    }
    bytes.remove_prefix(nl + 1);
  }
}

void TKeyReader::Hold(std::string_view part) {
  if (part.empty()) return;
  inLine_ = true;
  line_.append(part.substr(0, kKeep - std::min(kKeep, line_.size())));
  lineLength_ += part.size();
}

void TKeyReader::EndLine(std::string_view line, bool whole) {
  if (Frame(line, whole)) {
    pending_.append(line);
    pending_ += '\n';
    ++pendingLines_;
  }
  ++lines_;
  line_.clear();
  lineLength_ = 0;
  inLine_ = false;
  if (pending_.size() >= kBlock) Flush();
}

// Narrows line, or its kept start when not whole, to its key's bytes; false
// when it holds no key.
bool TKeyReader::Frame(std::string_view& line, bool whole) const {
  if (utf8_ && line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
  // Only the line's own last byte; a line cut short ends elsewhere.
  if (whole && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  switch (format_) {
    case TLineFormat::Lines:
      return true;
    case TLineFormat::Words:
      return !line.empty();
    case TLineFormat::HunspellDic:
      if (lines_ == 0) return false;  // the number of words
      line = line.substr(0, WordEnd(line));
      return !line.empty();
  }
  return true;
}

// The same framing on a line already converted. Its key is its first 255
// bytes, so that a line longer than kKeep, cut short before conversion on
// the way of one line at a time, gives the same key whole: 255 characters
// take at most 1020 bytes, and every character or byte that is not text at
// least one byte converted.
bool TKeyReader::FrameConverted(std::string_view& line) const {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  switch (format_) {
    case TLineFormat::Lines:
      return true;
    case TLineFormat::Words:
      return !line.empty();
    case TLineFormat::HunspellDic:
      if (lines_ == 0) return false;  // the number of words
      line = line.substr(0, WordEnd(line));
      return !line.empty();
  }
  return true;
}

void TKeyReader::Give(std::string_view converted, std::string_view source) {
  const bool cut = converted.size() > 255;
  const std::string_view key = Cut(converted);
  // '?' is one ASCII byte in every encoding read, and no part of another
  // character's bytes.
  const bool replaced = std::memchr(key.data(), '?', key.size()) != nullptr &&
                        std::count(key.begin(), key.end(), '?') > std::count(source.begin(), source.end(), '?');
  changes_.Cut += cut;
  changes_.Replaced += replaced;
  changes_.Changed += cut || replaced;
  changes_.Empty += key.empty();
  sink_(key);
}

void TKeyReader::ConvertWholeLines(std::string_view lines) {
  Flush();  // the keys before these go first
  converted_.clear();
  convert_(lines, converted_);
  std::size_t converted = 0;
  std::string_view rest = converted_;
  // The lines' sources are followed only in a block where conversion made
  // some '?': mostly there is none.
  const bool follow = Replacements(lines, converted_);
  std::string_view sources = lines;
  for (std::size_t nl; (nl = FindNewline(rest)) != std::string_view::npos; ++converted) {
    std::string_view line = rest.substr(0, nl);
    const std::size_t end = follow ? std::min(FindNewline(sources), sources.size()) : 0;
    if (FrameConverted(line)) Give(line, follow ? sources.substr(0, end) : line);
    ++lines_;
    rest.remove_prefix(nl + 1);
    if (follow) sources.remove_prefix(std::min(end + 1, sources.size()));
  }
  // A converter that merged or split lines would shift every later key.
  if (!rest.empty() || converted != CountNewlines(lines))
    throw std::logic_error("a line converter changed the number of lines");
}

void TKeyReader::Flush() {
  if (pendingLines_ == 0) return;
  converted_.clear();
  convert_(pending_, converted_);
  std::size_t keys = 0;
  std::string_view rest = converted_;
  const bool follow = Replacements(pending_, converted_);
  std::string_view sources = pending_;
  for (std::size_t nl; (nl = FindNewline(rest)) != std::string_view::npos; ++keys) {
    if (keys == pendingLines_) break;
    const std::string_view line = rest.substr(0, nl);
    const std::size_t end = follow ? std::min(FindNewline(sources), sources.size()) : 0;
    Give(line, follow ? sources.substr(0, end) : line);
    rest.remove_prefix(nl + 1);
    if (follow) sources.remove_prefix(std::min(end + 1, sources.size()));
  }
  // A converter that merged or split lines would shift every later key.
  if (keys != pendingLines_ || !rest.empty())
    throw std::logic_error("a line converter changed the number of lines");
  pending_.clear();
  pendingLines_ = 0;
}

void ReadInChunks(const std::string& path, const std::function<void(std::string_view)>& feed,
                  std::size_t chunk) {
  // Non-blocking, so that a FIFO cannot hang the reading before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError::NotAFile(st, path);
  const auto buffer = std::make_unique<char[]>(chunk);
  for (;;) {
    const std::size_t n = ReadAll(fd.Get(), buffer.get(), chunk, path);
    if (n > 0) feed(std::string_view(buffer.get(), n));
    if (n < chunk) break;
  }
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
}

TKeyReadChanges ReadKeys(const std::string& path, TLineFormat format, bool utf8, TToCp1251 convert,
                     TKeySink sink) {
  TKeyReader reader(format, utf8, std::move(convert), std::move(sink));
  ReadInChunks(path, [&](std::string_view bytes) { reader.Feed(bytes); });
  reader.Finish();
  return reader.Changes();
}

namespace {

// The value of a "SET name" line, or empty for any other line.
std::string SetValue(std::string_view line) {
  if (line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
  if (line.size() < 4 || line.substr(0, 3) != "SET" || (line[3] != ' ' && line[3] != '\t'))
    return {};
  line.remove_prefix(4);
  const std::size_t from = line.find_first_not_of(" \t");
  if (from == std::string_view::npos) return {};
  line.remove_prefix(from);
  return std::string(line.substr(0, line.find_first_of(" \t\r")));
}

}  // namespace

std::string HunspellEncoding(const std::string& affPath) {
  // Lines as they are, without conversion: the name is ASCII in every
  // encoding hunspell takes. Only their starts are kept.
  std::string encoding;
  TKeyReader reader(
      TLineFormat::Lines, false, [](std::string_view text, std::string& out) { out.append(text); },
      [&](std::string_view line) {
        if (encoding.empty()) encoding = SetValue(line);
      });
  ReadInChunks(affPath, [&](std::string_view bytes) { reader.Feed(bytes); });
  reader.Finish();
  return encoding.empty() ? "ISO8859-1" : encoding;
}

TKeyCounter::TKeyCounter(std::vector<THashFunc> funcs, std::int64_t limit)
    : funcs_(std::move(funcs)),
      counts_(funcs_.size(), TBucketCounts{}),
      slots_(funcs_.size(), 0),
      limit_(limit) {}

void TKeyCounter::Add(std::string_view key) {
  if (keys_ >= limit_)
    throw EKeySetError(Tr("KeyStream", "Слишком много ключей: сосчитать можно не больше ") + std::to_string(limit_));
  // Files often repeat a key line after line (empty lines most of all): the
  // slots of the one before serve again.
  if (keys_ == 0 || key.size() != key_.Length || key != key_.View()) {
    key_.Assign(key);
    for (std::size_t f = 0; f < funcs_.size(); ++f) slots_[f] = funcs_[f](key_);
  }
  for (std::size_t f = 0; f < funcs_.size(); ++f) ++counts_[f][slots_[f]];
  ++keys_;
}

TReservoir::TReservoir(std::size_t size, TRandom& rng) : size_(size), rng_(rng) {
  keys_.reserve(std::min<std::size_t>(size, 1 << 16));
}

void TReservoir::Add(std::string_view key) {
  const std::int64_t seen = seen_++;
  if (keys_.size() < size_) {
    keys_.emplace_back(key);
    return;
  }
  // Key number `seen` replaces a kept one with chance size / (seen + 1).
  std::uniform_int_distribution<std::int64_t> pick(0, seen);
  const std::int64_t at = pick(rng_);
  if (at < static_cast<std::int64_t>(size_)) keys_[static_cast<std::size_t>(at)].assign(key);
}
