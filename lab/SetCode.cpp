#include "lab/SetCode.h"

#include <algorithm>
#include <charconv>

namespace {

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

constexpr const char* kForm =
    "правила-номер-уровень-виды-задания, например 1-23-2-1258-5";

// A part of the code: digits only, no leading zero, from min to max.
std::uint64_t Number(std::string_view code, std::string_view part, const char* what, std::uint64_t min,
                     std::uint64_t max) {
  const std::string where = "Код набора " + Quoted(code) + ": " + what + " " + Quoted(part);
  if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw ESetCode(where + " - не число; нужно " + kForm);
  if (part.size() > 1 && part.front() == '0') throw ESetCode(where + " - без нулей впереди");
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
  if (ec != std::errc() || end != part.data() + part.size() || v < min || v > max)
    throw ESetCode(where + " - вне допустимого, от " + std::to_string(min) + " до " + std::to_string(max));
  return v;
}

std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t dash = s.find('-');
    parts.push_back(s.substr(0, dash));
    if (dash == std::string_view::npos) return parts;
    s.remove_prefix(dash + 1);
  }
}

bool IsPlainDefault(const TSetCode& c) {
  return c.Rules == PlainRules && c.Level == TLevel::Basic && c.PerKind == PlainPerKind &&
         c.Kinds == std::vector<TPracticeKind>{TPracticeKind::HomeSlot, TPracticeKind::WhereInsert,
                                               TPracticeKind::ProbeCount, TPracticeKind::GridAfter};
}

}  // namespace

std::string TSetCode::Text() const {
  if (IsPlainDefault(*this)) return std::to_string(Seed);
  std::string kinds;
  for (const TPracticeKind k : Kinds) kinds += static_cast<char>('0' + static_cast<int>(k));
  return std::to_string(Rules) + "-" + std::to_string(Seed) + "-" + std::to_string(static_cast<int>(Level)) +
         "-" + kinds + "-" + std::to_string(PerKind);
}

TSetCode TSetCode::Parse(std::string_view text) {
  if (text.empty()) throw ESetCode("Код набора пуст; нужно " + std::string(kForm) + " или номер набора");
  if (text.size() > 40) throw ESetCode("Код набора слишком длинный; нужно " + std::string(kForm));
  const std::vector<std::string_view> parts = Split(text);
  TSetCode c;
  if (parts.size() == 1) {
    c.Rules = PlainRules;
    c.Seed = static_cast<std::uint32_t>(Number(text, parts[0], "номер набора", 0, 4294967295u));
    c.Level = TLevel::Basic;
    c.Kinds = {TPracticeKind::HomeSlot, TPracticeKind::WhereInsert, TPracticeKind::ProbeCount,
               TPracticeKind::GridAfter};
    c.PerKind = PlainPerKind;
    return c;
  }
  if (parts.size() != 5)
    throw ESetCode("Код набора " + Quoted(text) + ": нужно пять чисел через дефис: " + kForm);
  c.Rules = static_cast<int>(Number(text, parts[0], "правила", 0, 999));
  if (c.Rules != PlainRules && c.Rules != PracticeRules)
    throw ESetCodeRules("Код набора " + Quoted(text) + ": правила заданий " + std::to_string(c.Rules) +
                        " этой версии программы не известны (она знает правила " +
                        std::to_string(PracticeRules) + "); откройте его той версией, что его дала");
  c.Seed = static_cast<std::uint32_t>(Number(text, parts[1], "номер набора", 0, 4294967295u));
  c.Level = static_cast<TLevel>(Number(text, parts[2], "уровень", 1, 2));
  const int kinds = c.Rules == PlainRules ? PlainKinds : PracticeKinds;
  const std::string_view k = parts[3];
  const std::string where = "Код набора " + Quoted(text) + ": виды " + Quoted(k);
  if (k.empty()) throw ESetCode(where + " - пусто; нужны цифры видов заданий");
  for (std::size_t n = 0; n < k.size(); ++n) {
    if (k[n] < '1' || k[n] > '0' + kinds)
      throw ESetCode(where + ": вид " + Quoted(k.substr(n, 1)) + " - нужны цифры от 1 до " +
                     std::to_string(kinds));
    if (n > 0 && k[n] <= k[n - 1]) throw ESetCode(where + " - каждый вид один раз, по возрастанию");
    c.Kinds.push_back(static_cast<TPracticeKind>(k[n] - '0'));
  }
  c.PerKind = static_cast<int>(Number(text, parts[4], "заданий каждого вида", MinPerKind, MaxPerKind));
  return c;
}

TPracticeKind TSetCode::KindOf(int index) const {
  return Kinds.at(static_cast<std::size_t>(index) % Kinds.size());
}

int TSetCode::NumberOf(int index) const { return index / static_cast<int>(Kinds.size()); }

std::string KindName(TPracticeKind kind) {
  switch (kind) {
    case TPracticeKind::HomeSlot: return "начальная ячейка";
    case TPracticeKind::WhereInsert: return "куда встанет запись";
    case TPracticeKind::ProbeCount: return "сколько проб";
    case TPracticeKind::GridAfter: return "что в ячейке после операций";
    case TPracticeKind::PathLinear: return "путь: линейный шаг";
    case TPracticeKind::PathQuadratic: return "путь: квадратичный шаг";
    case TPracticeKind::PathDouble: return "путь: двойное хеширование";
    case TPracticeKind::Reach: return "ячейки h + i²";
    case TPracticeKind::CheckedWhere: return "куда встанет запись с проверкой повтора";
  }
  return "вид " + std::to_string(static_cast<int>(kind));
}

std::string LevelText(TLevel level, int rules) {
  if (rules == PlainRules)
    return level == TLevel::Harder ? "уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, половина "
                                     "с кластером через переход от 70 к 0; шесть операций"
                                   : "уровень 1: Hash1; таблицы примерно из дюжины записей; четыре операции";
  if (level == TLevel::Harder)
    return "уровень 2: Hash2 и Hash3 для начальной ячейки; таблицы полнее, с кластером через "
           "переход от 70 к 0 и удалёнными ячейками; квадратичный шаг со своими C1 и C2; пути "
           "длиннее, все задания «куда встанет» - с коллизиями";
  return "уровень 1: Hash1; таблицы примерно из дюжины записей; квадратичный шаг h + i²; пути "
         "покороче";
}
