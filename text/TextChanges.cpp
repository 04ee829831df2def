/*
 * Converts UTF-8 to the table's Windows-1251 bytes through Utf8ToCp1251, records what was lost,
 * and words the losses for people. ToTableText counts replacements by comparing '?' counts. Only
 * when there are some does it walk the input a character at a time, listing characters the code
 * page lacks and noting bytes that are not UTF-8. Cut trims to the limit last, so those counts
 * cover the cut-off part as well. ChangesText turns a TTableText into the message.
 */
#include "text/TextChanges.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "text/Cp1251.h"
#include "text/Lang.h"
#include "text/RussianWords.h"

namespace {

// The length of the UTF-8 sequence at text[i], or 0 for a byte that starts
// none (a lone continuation byte, an overlong or cut sequence, a surrogate).
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
  // Callers keep i < text.size(); b(k) for k >= 1 is read only after the length check below.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  // Leads C0 and C1 could only start overlong two-byte forms, and F5 and up only codes beyond
  // U+10FFFF, so all are refused here.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, cp = lead & 0x07;
  else return 0;
  // A sequence cut short by the end of text.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Two-byte overlongs were ruled out by the lead; longer ones show after decoding, e.g. E0 80 80
  // decodes to 0, below 0x800.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void Cut(TTableText& t, std::size_t limit) {
  // Example: 267 bytes with limit 255 keeps 255 and sets CutBytes to 12.
  if (t.Bytes.size() <= limit) return;
  t.CutBytes = t.Bytes.size() - limit;
  t.Bytes.resize(limit);
}

std::string CodePoint(char32_t cp) {
  char buf[16];
  // At least four hex digits: "U+00E9", "U+1F389".
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

TTableText ToTableText(std::string_view utf8, std::size_t limit) {
  TTableText t;
  t.Bytes = Utf8ToCp1251(utf8);
  // A '?' typed stays one, so every further '?' is a character replaced.
  const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
  t.Replaced = static_cast<int>(marks(t.Bytes) - marks(utf8));
  if (t.Replaced > 0) {
    // Which ones, asked of the crossing a character at a time.
    for (std::size_t i = 0; i < utf8.size();) {
      char32_t cp = 0;
      const std::size_t n = SequenceAt(utf8, i, cp);
      // A byte that starts no sequence is skipped alone; it is already counted in Replaced through
      // its '?'.
      if (n == 0) {
        t.BadUtf8 = true;
        ++i;
        continue;
      }
      const std::string_view one = utf8.substr(i, n);
      i += n;
      // Each character is converted alone; '?' is passed over, since it converts to itself.
      if (cp == '?' || Utf8ToCp1251(one) != "?") continue;
      // Duplicates are dropped, keeping the order of first appearance.
      if (std::find(t.Unheld.begin(), t.Unheld.end(), one) == t.Unheld.end())
        t.Unheld.emplace_back(one);
    }
  }
  Cut(t, limit);
  return t;
}

TTableText BytesToTableText(std::string_view bytes, std::size_t limit) {
  TTableText t;
  t.Bytes = std::string(bytes);
  Cut(t, limit);
  return t;
}

std::string ChangesText(const TTableText& t) {
  std::string s;
  if (t.Replaced > 0) {
    constexpr std::size_t kShown = 5;
    std::string which;
    for (std::size_t k = 0; k < t.Unheld.size() && k < kShown; ++k) {
      const std::string& u = t.Unheld[k];
      char32_t cp = 0;
      // Each stored entry is one well-formed sequence, so the length returned is not needed, only
      // cp.
      SequenceAt(u, 0, cp);
      which += (k ? ", «" : "«") + u + "» (" + CodePoint(cp) + ")";
    }
    if (t.Unheld.size() > kShown) which += Tr("TextChanges", " и другие");
    // "нет в Windows-1251" follows listed characters, or stands alone when none are listed and no
    // bad bytes explain the marks.
    if (!which.empty() || !t.BadUtf8) which += Tr("TextChanges", " нет в Windows-1251");
    if (t.BadUtf8) which += std::string(which.empty() ? "" : ", ") + Tr("TextChanges", "есть байты не в UTF-8");
    s += which + ": " +
         Counted(t.Replaced, "знак заменён", "знака заменены", "знаков заменены") + Tr("TextChanges", " на «?»");
  }
  if (t.CutBytes > 0) {
    // The replacement and cut parts are joined by "; ".
    if (!s.empty()) s += "; ";
    s += Tr("TextChanges", "длиннее ") + std::to_string(TableTextLimit) + Tr("TextChanges", " байт: ") +
         PluralWord(static_cast<long long>(t.CutBytes), "отброшен", "отброшено", "отброшено") + " " +
         ByteCountText(static_cast<long long>(t.CutBytes)) + Tr("TextChanges", " в конце");
  }
  return s;
}
