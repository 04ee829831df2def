#include "KeyStream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "Fd.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A key is 255 converted bytes, and one character or byte that is not text
// takes at most 4 bytes of any encoding in use, so the first 1020 bytes of a
// line decide its key; the rest of a longer line is never held. Two byte
// order marks may come first.
constexpr std::size_t kKeep = 2 * kBom.size() + 4 * 255 + 4;
// Lines are converted in blocks of about this many bytes.
constexpr std::size_t kBlock = std::size_t{1} << 16;

std::string_view Cut(std::string_view key) { return key.substr(0, 255); }

// Where the next '\n' is, or npos. Most lines are short, and for them a
// plain look at the first bytes beats setting memchr up.
std::size_t FindNewline(std::string_view bytes) {
  constexpr std::size_t kNear = 16;
  const std::size_t near = std::min(bytes.size(), kNear);
  for (std::size_t i = 0; i < near; ++i)
    if (bytes[i] == '\n') return i;
  if (bytes.size() <= kNear) return std::string_view::npos;
  const void* nl = std::memchr(bytes.data() + kNear, '\n', bytes.size() - kNear);
  return nl == nullptr ? std::string_view::npos
                       : static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
}

}  // namespace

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
  if (inLine_) EndLine();
  Flush();
}

void TKeyReader::Start() {
  started_ = true;
  const std::string head = std::move(head_);
  Split(utf8_ && head == kBom ? std::string_view() : std::string_view(head));
}

void TKeyReader::Split(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t nl = FindNewline(bytes);
    const std::size_t n = std::min(nl, bytes.size());
    if (n != 0) {
      inLine_ = true;
      const std::size_t room = kKeep - std::min(kKeep, lineLength_);
      pending_.append(bytes.data(), std::min(n, room));
      lineLength_ += n;
    }
    if (nl == std::string_view::npos) return;
    EndLine();
    bytes.remove_prefix(n + 1);
  }
}

void TKeyReader::EndLine() {
  if (KeepLine()) {
    pending_ += '\n';
    ++pendingLines_;
  } else {
    pending_.resize(lineStart_);
  }
  ++lines_;
  lineStart_ = pending_.size();
  lineLength_ = 0;
  inLine_ = false;
  if (pending_.size() >= kBlock) Flush();
}

// Frames the current line in place; false when it holds no key.
bool TKeyReader::KeepLine() {
  std::string_view line(pending_.data() + lineStart_, pending_.size() - lineStart_);
  std::size_t drop = 0;  // bytes at the front that are no part of the key
  if (utf8_ && line.substr(0, kBom.size()) == kBom) drop = kBom.size();
  // Only the line's own last byte; a line cut short ends elsewhere.
  if (lineLength_ <= kKeep && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  line.remove_prefix(drop);
  switch (format_) {
    case TLineFormat::Lines:
      break;
    case TLineFormat::Words:
      if (line.empty()) return false;
      break;
    case TLineFormat::HunspellDic:
      if (lines_ == 0) return false;  // the number of words
      line = line.substr(0, line.find_first_of("/ \t\r"));
      if (line.empty()) return false;
      break;
  }
  pending_.erase(lineStart_, drop);
  pending_.resize(lineStart_ + line.size());
  return true;
}

void TKeyReader::Flush() {
  if (pendingLines_ == 0) return;
  converted_.clear();
  convert_(pending_, converted_);
  std::size_t keys = 0;
  std::string_view rest = converted_;
  for (std::size_t nl; (nl = FindNewline(rest)) != std::string_view::npos; ++keys) {
    if (keys == pendingLines_) break;
    sink_(Cut(rest.substr(0, nl)));
    rest.remove_prefix(nl + 1);
  }
  // A converter that merged or split lines would shift every later key.
  if (keys != pendingLines_ || !rest.empty())
    throw std::logic_error("a line converter changed the number of lines");
  pending_.clear();
  pendingLines_ = 0;
  lineStart_ = 0;
}

void ReadInChunks(const std::string& path, const std::function<void(std::string_view)>& feed,
                  std::size_t chunk) {
  // Non-blocking, so that a FIFO cannot hang the reading before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError(EInOutError::AccessDenied, EACCES);
  const auto buffer = std::make_unique<char[]>(chunk);
  for (;;) {
    const std::size_t n = ReadAll(fd.Get(), buffer.get(), chunk, path);
    if (n > 0) feed(std::string_view(buffer.get(), n));
    if (n < chunk) break;
  }
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
}

void ReadKeys(const std::string& path, TLineFormat format, bool utf8, TToCp1251 convert,
              TKeySink sink) {
  TKeyReader reader(format, utf8, std::move(convert), std::move(sink));
  ReadInChunks(path, [&](std::string_view bytes) { reader.Feed(bytes); });
  reader.Finish();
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
    throw EKeySetError("Слишком много ключей: сосчитать можно не больше " + std::to_string(limit_));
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
