// The language of the texts for people, for the Qt-free core and the
// command-line tool. The texts are written in Russian in the code; Tr finds
// a text's English in a catalogue made at build time from
// translations/hashlab_en.ts, the file the windows' own translation is made
// from too. Plain C++; UTF-8 text.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

enum class TLanguage { Russian, English };

// For the whole process; Russian until set.
void SetLanguage(TLanguage language);
TLanguage Language();
bool InEnglish();

// Sets the language while it lives, then the one before: JSON and CSV are
// written in Russian whatever the language of the messages.
class TLanguageScope {
 public:
  explicit TLanguageScope(TLanguage language) : before_(Language()) { SetLanguage(language); }
  ~TLanguageScope() { SetLanguage(before_); }
  TLanguageScope(const TLanguageScope&) = delete;
  TLanguageScope& operator=(const TLanguageScope&) = delete;

 private:
  TLanguage before_;
};

// "ru" or "en", as --lang takes them.
std::optional<TLanguage> LanguageNamed(std::string_view name);

// English where the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty starts with "en"; Russian otherwise.
TLanguage LanguageOfEnvironment();

// The text in the current language: the source itself in Russian, its
// English from the catalogue otherwise (the source again where the
// catalogue has none). `comment` tells apart one source meant two ways.
const char* Tr(const char* context, const char* source, const char* comment = nullptr);

// The pattern with %1..%9 replaced by the arguments, in one pass: an
// argument's own "%1" stays as it is.
std::string Args(std::string_view pattern, std::initializer_list<std::string_view> args);

// The one entry of the catalogue, for the windows' tests: the English of a
// source, or nullptr.
const char* EnglishOf(const char* context, const char* source, const char* comment = nullptr);

// Marks a text for the translation tools where it is kept, to be passed
// through Tr with the same context where it is shown.
#define HL_NOOP(context, source) source
