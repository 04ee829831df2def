
/*
 * Keeps the process-wide language in an atomic, and finds English texts by binary search in the
 * sorted build-time catalogue. Tr returns the source unless the language is English and the
 * catalogue holds the exact context, source and comment. Args fills %1..%9 in one left-to-right
 * pass.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "text/Lang.h"
#include "text/LangCatalogue.h"

namespace {

std::atomic<TLanguage> current{TLanguage::Russian};

// A null string compares as empty, so a key whose comment is nullptr matches an entry whose
// comment is "" too.
int Compare(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

// Must order entries exactly as the catalogue is sorted (context, source, comment, byte order), or
// lower_bound misses them.
bool Before(const TCatalogueEntry& e, const TCatalogueEntry& key) {
  if (const int c = Compare(e.Context, key.Context)) return c < 0;
  if (const int c = Compare(e.Source, key.Source)) return c < 0;
  return Compare(e.Comment, key.Comment) < 0;
}

}  // namespace

void SetLanguage(TLanguage language) { current.store(language); }

TLanguage Language() { return current.load(); }

bool InEnglish() { return Language() == TLanguage::English; }

std::optional<TLanguage> LanguageNamed(std::string_view name) {
  if (name == "ru") return TLanguage::Russian;
  if (name == "en") return TLanguage::English;
  return std::nullopt;
}

TLanguage LanguageOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // Only the first set, non-empty variable decides: LC_ALL="C" with LANG="en_US.UTF-8" gives
    // Russian.
    return std::strncmp(value, "en", 2) == 0 ? TLanguage::English : TLanguage::Russian;
  }
  return TLanguage::Russian;
}

const char* EnglishOf(const char* context, const char* source, const char* comment) {
  const TCatalogueEntry key{context, source, comment, nullptr};
  const TCatalogueEntry* end = CatalogueEn + CatalogueEnSize;
  const TCatalogueEntry* e = std::lower_bound(CatalogueEn, end, key, Before);
  // lower_bound yields the first entry not before the key; it is a match only if the key is not
  // before it either, that is all three fields equal.
  if (e == end || Before(key, *e)) return nullptr;
  return e->English;
}

const char* Tr(const char* context, const char* source, const char* comment) {
  if (!InEnglish()) return source;
  const char* english = EnglishOf(context, source, comment);
  return english ? english : source;
}

std::string Args(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // "%0", a trailing '%', and a digit beyond the arguments ("%3" with two) are copied as they
    // are.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        // Skips the digit; the argument is never rescanned.
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}
