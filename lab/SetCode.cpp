/*
 * Reads and writes the set code text and answers questions about a parsed code. Parse splits the
 * text at dashes, takes a bare number as a plain set and five numbers as a full code, and checks
 * each part through Number. Text writes a code back in a form that Parse turns into the same code.
 * KindOf and NumberOf place a task index in the kinds' rotation, while KindName and LevelText give
 * texts for the window.
 */
#include "lab/SetCode.h"

#include <algorithm>
#include <charconv>

#include "text/Lang.h"

namespace {

// Wraps the text in «» guillemets for messages.
std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

const char* Form() { return Tr("SetCode", "правила-номер-уровень-виды-задания, например 1-23-2-1258-5"); }

// A part of the code: digits only, no leading zero, from min to max.
std::uint64_t Number(std::string_view code, std::string_view part, const char* what, std::uint64_t min,
                     std::uint64_t max) {
  // where names the whole code and the part, so every error message says which part failed.
  const std::string where = Tr("SetCode", "Код набора ") + Quoted(code) + ": " + what + " " + Quoted(part);
  if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw ESetCode(where + Tr("SetCode", " - не число; нужно ") + Form());
  // "007" fails here, while "0" on its own passes.
  if (part.size() > 1 && part.front() == '0') throw ESetCode(where + Tr("SetCode", " - без нулей впереди"));
  std::uint64_t v = 0;
  // from_chars fails on a value too big for uint64_t; together with min and max, this keeps the
  // caller's narrowing cast in range.
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
  if (ec != std::errc() || end != part.data() + part.size() || v < min || v > max)
    throw ESetCode(where + Tr("SetCode", " - вне допустимого, от ") + std::to_string(min) + Tr("SetCode", " до ") + std::to_string(max));
  return v;
}

// Empty parts are kept: "1--2" gives "1", "" and "2", and a trailing dash gives an empty last
// part, which Number then refuses.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t dash = s.find('-');
    parts.push_back(s.substr(0, dash));
    if (dash == std::string_view::npos) return parts;
    s.remove_prefix(dash + 1);
  }
}

// True when the code equals what a bare number parses to, so Text may shorten it back to that
// number.
bool IsPlainDefault(const TSetCode& c) {
  return c.Rules == PlainRules && c.Level == TLevel::Basic && c.PerKind == PlainPerKind &&
         c.Kinds == std::vector<TPracticeKind>{TPracticeKind::HomeSlot, TPracticeKind::WhereInsert,
                                               TPracticeKind::ProbeCount, TPracticeKind::GridAfter};
}

}  // namespace

std::string TSetCode::Text() const {
  // For example, Seed 23 with the plain defaults gives "23"; any other code gives five parts, with
  // kinds written as digits, so kinds 1, 2, 5 and 8 give "1258".
  if (IsPlainDefault(*this)) return std::to_string(Seed);
  std::string kinds;
  for (const TPracticeKind k : Kinds) kinds += static_cast<char>('0' + static_cast<int>(k));
  return std::to_string(Rules) + "-" + std::to_string(Seed) + "-" + std::to_string(static_cast<int>(Level)) +
         "-" + kinds + "-" + std::to_string(PerKind);
}

TSetCode TSetCode::Parse(std::string_view text) {
  if (text.empty()) throw ESetCode(Tr("SetCode", "Код набора пуст; нужно ") + std::string(Form()) + Tr("SetCode", " или номер набора"));
  // 40 bytes, the same limit that ParseResults sets on "set".
  if (text.size() > 40) throw ESetCode(Tr("SetCode", "Код набора слишком длинный; нужно ") + std::string(Form()));
  const std::vector<std::string_view> parts = Split(text);
  TSetCode c;
  if (parts.size() == 1) {
    c.Rules = PlainRules;
    // Any uint32 value is a valid seed.
    c.Seed = static_cast<std::uint32_t>(Number(text, parts[0], Tr("SetCode", "номер набора"), 0, 4294967295u));
    c.Level = TLevel::Basic;
    c.Kinds = {TPracticeKind::HomeSlot, TPracticeKind::WhereInsert, TPracticeKind::ProbeCount,
               TPracticeKind::GridAfter};
    c.PerKind = PlainPerKind;
    return c;
  }
  // Anything other than one or five parts fails here, for example "1-23".
  if (parts.size() != 5)
    throw ESetCode(Tr("SetCode", "Код набора ") + Quoted(text) + Tr("SetCode", ": нужно пять чисел через дефис: ") + Form());
  c.Rules = static_cast<int>(Number(text, parts[0], Tr("SetCode", "правила"), 0, 999));
  // Rules are checked before the other parts, so an unknown rules number raises ESetCodeRules even
  // when the rest would not parse.
  if (c.Rules != PlainRules && c.Rules != PracticeRules)
    throw ESetCodeRules(Tr("SetCode", "Код набора ") + Quoted(text) + Tr("SetCode", ": правила заданий ") + std::to_string(c.Rules) +
                        Tr("SetCode", " этой версии программы не известны (она знает правила ") +
                        std::to_string(PracticeRules) + Tr("SetCode", "); откройте его той версией, что его дала"));
  c.Seed = static_cast<std::uint32_t>(Number(text, parts[1], Tr("SetCode", "номер набора"), 0, 4294967295u));
  c.Level = static_cast<TLevel>(Number(text, parts[2], Tr("SetCode", "уровень"), 1, 2));
  // A five-part code with rules 0 may name only the plain kinds 1 to 4.
  const int kinds = c.Rules == PlainRules ? PlainKinds : PracticeKinds;
  const std::string_view k = parts[3];
  const std::string where = Tr("SetCode", "Код набора ") + Quoted(text) + Tr("SetCode", ": виды ") + Quoted(k);
  if (k.empty()) throw ESetCode(where + Tr("SetCode", " - пусто; нужны цифры видов заданий"));
  for (std::size_t n = 0; n < k.size(); ++n) {
    // With 9 kinds the highest digit allowed is '9', and with 4 kinds it is '4'.
    if (k[n] < '1' || k[n] > '0' + kinds)
      throw ESetCode(where + Tr("SetCode", ": вид ") + Quoted(k.substr(n, 1)) + Tr("SetCode", " - нужны цифры от 1 до ") +
                     std::to_string(kinds));
    // Digits must rise strictly, which keeps each kind once: "1258" passes, while "1225" and "21"
    // fail.
    if (n > 0 && k[n] <= k[n - 1]) throw ESetCode(where + Tr("SetCode", " - каждый вид один раз, по возрастанию"));
    c.Kinds.push_back(static_cast<TPracticeKind>(k[n] - '0'));
  }
  c.PerKind = static_cast<int>(Number(text, parts[4], Tr("SetCode", "заданий каждого вида"), MinPerKind, MaxPerKind));
  return c;
}

// Kinds take turns: with kinds 1, 2, 5 and 8, index 6 gives 6 % 4 = 2, which is kind 5, and
// NumberOf gives 6 / 4 = 1, its second task.
TPracticeKind TSetCode::KindOf(int index) const {
  return Kinds.at(static_cast<std::size_t>(index) % Kinds.size());
}

int TSetCode::NumberOf(int index) const { return index / static_cast<int>(Kinds.size()); }

std::string KindName(TPracticeKind kind) {
  switch (kind) {
    case TPracticeKind::HomeSlot: return Tr("SetCode", "начальная ячейка");
    case TPracticeKind::WhereInsert: return Tr("SetCode", "куда встанет запись");
    case TPracticeKind::ProbeCount: return Tr("SetCode", "сколько проб");
    case TPracticeKind::GridAfter: return Tr("SetCode", "что в ячейке после операций");
    case TPracticeKind::PathLinear: return Tr("SetCode", "путь: линейный шаг");
    case TPracticeKind::PathQuadratic: return Tr("SetCode", "путь: квадратичный шаг");
    case TPracticeKind::PathDouble: return Tr("SetCode", "путь: двойное хеширование");
    case TPracticeKind::Reach: return Tr("SetCode", "ячейки h + i²");
    case TPracticeKind::CheckedWhere: return Tr("SetCode", "куда встанет запись с проверкой повтора");
  }
  // Fallback text carrying the kind's number, for a value that no case names.
  return Tr("SetCode", "вид ") + std::to_string(static_cast<int>(kind));
}

// Plain rules have their own texts for both levels, with no paths or quadratic step.
std::string LevelText(TLevel level, int rules) {
  if (rules == PlainRules)
    return level == TLevel::Harder ? Tr("SetCode", "уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, половина "
                                     "с кластером через переход от 70 к 0; шесть операций")
                                   : Tr("SetCode", "уровень 1: Hash1; таблицы примерно из дюжины записей; четыре операции");
  if (level == TLevel::Harder)
    return Tr("SetCode", "уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, с кластером через "
           "переход от 70 к 0 и удалёнными ячейками; квадратичный шаг со своими C1 и C2; пути "
           "длиннее, все задания «куда встанет» - с коллизиями");
  return Tr("SetCode", "уровень 1: Hash1; таблицы примерно из дюжины записей; квадратичный шаг h + i²; пути "
         "покороче");
}
