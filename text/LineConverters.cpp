// The key sets' converters: UTF-8 and Windows-1251 by the table, every other
// encoding through the system's iconv, into UTF-8 and then by the table.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>

#include "text/Cp1251.h"
#include "text/Utf8Reading.h"

namespace {

using TConvert = std::function<void(std::string_view text, std::string& out)>;

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The letters and digits of a name, in lower case: "UTF-8", "utf8" and
// "Utf_8" are one name.
std::string Bare(const std::string& name) {
  std::string bare;
  for (const char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)))
      bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return bare;
}

// hunspell names the Windows code pages its own way.
std::string SystemEncodingName(const std::string& encoding) {
  constexpr std::string_view kMicrosoft = "microsoft-cp";
  const bool microsoft =
      encoding.size() > kMicrosoft.size() &&
      std::equal(kMicrosoft.begin(), kMicrosoft.end(), encoding.begin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
      });
  return microsoft ? "CP" + encoding.substr(kMicrosoft.size()) : encoding;
}

class TIconv {
 public:
  explicit TIconv(const std::string& from) : cd_(::iconv_open("UTF-8", from.c_str())) {}
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  ~TIconv() {
    if (Valid()) ::iconv_close(cd_);
  }
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The byte alone begins a sequence of more bytes.
  bool Begins(char byte) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = &byte;
    std::size_t inLeft = 1;
    char buffer[16];
    char* o = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool begins =
        ::iconv(cd_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) && errno == EINVAL;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return begins;
  }

  // Appends text in UTF-8, a byte that is not text becoming U+FFFD, which
  // Windows-1251 does not hold either. Starts afresh.
  void ToUtf8(std::string_view text, std::string& utf8) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[4096];
    while (inLeft > 0) {
      char* o = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t r = ::iconv(cd_, &in, &inLeft, &o, &outLeft);
      const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
      utf8.append(buffer, static_cast<std::size_t>(o - buffer));
      if (error == EILSEQ || error == EINVAL) {
        // Not text, or a sequence cut short by the line's end: a byte at a time.
        utf8 += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      } else if (error != 0 && error != E2BIG) {
        utf8 += "\xEF\xBF\xBD";
        return;
      }
    }
    char* o = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(cd_, nullptr, nullptr, &o, &outLeft);  // what a stateful encoding still holds
    utf8.append(buffer, static_cast<std::size_t>(o - buffer));
  }

 private:
  iconv_t cd_;
};

// For an encoding of one byte a character: each byte's Windows-1251 byte;
// empty for one where some byte begins a longer sequence.
std::optional<std::array<char, 256>> SingleByteTable(TIconv& iconv) {
  std::array<char, 256> table{};
  std::string utf8, cp1251;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    if (iconv.Begins(byte)) return std::nullopt;
    utf8.clear();
    iconv.ToUtf8(std::string_view(&byte, 1), utf8);
    cp1251.clear();
    AppendUtf8AsCp1251(utf8, cp1251);
    if (cp1251.size() != 1) return std::nullopt;
    table[static_cast<std::size_t>(b)] = cp1251[0];
  }
  return table;
}

}  // namespace

std::function<void(std::string_view text, std::string& out)> LinesToCp1251(
    const std::string& encoding) {
  const std::string bare = Bare(encoding);
  if (bare == "utf8")
    return [](std::string_view text, std::string& out) { AppendUtf8AsCp1251(text, out); };
  // Keys are Windows-1251 already.
  if (bare == "cp1251" || bare == "windows1251" || bare == "microsoftcp1251")
    return [](std::string_view text, std::string& out) { out.append(text); };

  const auto iconv = std::make_shared<TIconv>(SystemEncodingName(encoding));
  if (encoding.empty() || !iconv->Valid()) return {};
  // Lines are framed by '\n' and their flags by ASCII: every ASCII byte must
  // stand for itself.
  char ascii[128];
  for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char>(c);
  std::string kept;
  iconv->ToUtf8(std::string_view(ascii, sizeof ascii), kept);
  if (kept != std::string_view(ascii, sizeof ascii)) return {};

  if (const auto table = SingleByteTable(*iconv)) {
    return [table = *table](std::string_view text, std::string& out) {
      const std::size_t start = out.size();
      out.resize(start + text.size());
      std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(start),
                     [&](char c) { return table[static_cast<unsigned char>(c)]; });
    };
  }
  // Several bytes a character: each line on its own, so that no state and no
  // sequence cut short runs on into the next.
  return [iconv, utf8 = std::string()](std::string_view text, std::string& out) mutable {
    if (IsAscii(text)) {
      out.append(text);
      return;
    }
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      utf8.clear();
      iconv->ToUtf8(line, utf8);
      AppendUtf8AsCp1251(utf8, out);
      if (end == std::string_view::npos) break;
      out += '\n';
      text.remove_prefix(end + 1);
    }
  };
}
