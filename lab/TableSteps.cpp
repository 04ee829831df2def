#include "lab/TableSteps.h"

#include "text/RussianWords.h"

std::string HomeFuncName(THomeFunc f) {
  switch (f) {
    case THomeFunc::Hash1: return "Hash1";
    case THomeFunc::Hash2: return "Hash2";
    case THomeFunc::Hash3: return "Hash3";
    case THomeFunc::Fnv1a: return "FNV-1a";
  }
  return {};
}

std::string SchemeText(const TTableSetup& setup) {
  switch (setup.Scheme) {
    case TScheme::Linear: return "линейное пробирование";
    case TScheme::Quadratic:
      return "квадратичное пробирование (C1 = " + std::to_string(setup.C1) +
             ", C2 = " + std::to_string(setup.C2) + ")";
    case TScheme::Double: return "двойное хеширование (шаг = 1 + FNV-1a(ключ) mod (m − 1))";
    case TScheme::Chaining: return "цепочки";
    case TScheme::RobinHood: return "Robin Hood (линейное пробирование)";
    case TScheme::Cuckoo: return "кукушка (две таблицы)";
  }
  return {};
}

std::string GrowthText(const TTableSetup& setup) {
  if (!setup.GrowAt) return "без роста";
  return "рост при α > " + RussianNumber(*setup.GrowAt, 2) +
         ": степень двойки — до 2m, простое m — до простого больше 2m, иначе до 2m";
}

namespace {

// " + 3" or " − 3".
std::string Term(std::int64_t v) { return (v < 0 ? " − " : " + ") + std::to_string(v < 0 ? -v : v); }

std::string Cell(int slot) { return "ячейка " + std::to_string(slot); }

// "11 ячеек", "21 ячейки": after "до", "из", "больше".
std::string CellsOf(long long n) {
  return std::to_string(n) + (n % 10 == 1 && n % 100 != 11 ? " ячейки" : " ячеек");
}

// "таблица 2, ячейка 5" for cuckoo, "ячейка 5" for the rest.
std::string Where(const TTableTrace& t, int table, int slot) {
  if (t.Scheme != TScheme::Cuckoo) return Cell(slot);
  return "таблица " + std::to_string(table + 1) + ", ячейка " + std::to_string(slot);
}

// "в ячейку 5" / "в ячейку 5 таблицы 2".
std::string IntoSlot(const TTableTrace& t, int table, int slot) {
  std::string s = "в ячейку " + std::to_string(slot);
  if (t.Scheme == TScheme::Cuckoo) s += " таблицы " + std::to_string(table + 1);
  return s;
}

// "Hash1: 201 mod 11 = 3"; cuckoo's salted sets: "Hash1 байтов ⊕ 157: 45 mod 11 = 1".
std::string HomeWords(const TTableTrace& t, const TTableEvent& e) {
  std::string f = HomeFuncName(t.Home);
  if (t.Scheme == TScheme::Cuckoo) {
    const int salt = CuckooSalt(e.Count, e.Table);
    if (salt != 0) f += " байтов ⊕ " + std::to_string(salt);
  }
  return f + ": " + std::to_string(e.Value) + " mod " + std::to_string(e.Size) + " = " + std::to_string(e.Home);
}

struct TWordsState {
  int Looks = 0;           // looks of the current walk
  bool SeenDeleted = false;
  bool Carrying = false;   // Robin Hood: a key displaced in this walk
  bool Placing = false;    // past the add's search: a walk after growth, or a rebuild's
};

std::string SlotHeld(const TTableEvent& e, const TKeyText& keyText) {
  switch (e.Held) {
    case TCellState::Free: return " свободна";
    case TCellState::Full: return " занята ключом " + QuotedKey(keyText(e.Key));
    case TCellState::Deleted: return " помечена удалённой (ключ " + QuotedKey(keyText(e.Key)) + ")";
  }
  return {};
}

std::string Distance(int d) { return "расстояние " + std::to_string(d); }

std::string OpenLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  std::string text = "проба " + std::to_string(++st.Looks);
  if (st.Looks == 1) {
    text += " (" + HomeWords(t, e);
    if (t.Scheme == TScheme::Double)
      text += "; шаг = 1 + FNV-1a mod " + std::to_string(e.Size - 1) + " = " + std::to_string(e.Step);
    text += ")";
  }
  text += ": " + Cell(e.Slot) + SlotHeld(e, keyText);
  const auto next = [&] {
    return TableArithText(t, e.Home, e.Step, e.Probe + 1, e.Size, e.Next);
  };
  switch (e.Act) {
    case TLookAct::Pass:
      return e.Next >= 0 ? text + ", дальше: " + next() : text;
    case TLookAct::PassDeleted: {
      const bool first = t.Op == TTableOp::Add && !st.SeenDeleted;
      st.SeenDeleted = true;
      if (first)
        text += ": первая удалённая на пути, ключ встанет сюда, если его нет дальше";
      return e.Next >= 0 ? text + (first ? "; поиск идёт дальше: " : ", поиск идёт дальше: ") + next() : text;
    }
    case TLookAct::Absent: return text + ": ключа нет";
    case TLookAct::Found: return text + ": ключ найден";
    case TLookAct::Duplicate: return text + ": ключ уже есть, ничего не добавлено";
    case TLookAct::Removed: return text + ": ключ помечен удалённым";
    case TLookAct::Store:
      return text + (st.Placing ? ": ключ помещён сюда" : ": ключа нет, ключ помещён сюда");
    default: return text;
  }
}

std::string RobinLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  std::string text = "проба " + std::to_string(++st.Looks);
  if (st.Looks == 1) text += " (" + HomeWords(t, e) + ")";
  text += ": " + Cell(e.Slot) + SlotHeld(e, keyText);
  if (e.Held == TCellState::Full) text += " (" + Distance(e.Distance) + ")";
  const std::string next = e.Next >= 0 ? ": дальше " + Cell(e.Next) : "";
  switch (e.Act) {
    case TLookAct::Pass:
      if (st.Carrying || st.Placing)
        return text + ", у несомого ключа " + QuotedKey(keyText(e.Carried)) + " " + Distance(e.CarriedDistance) +
               " — не больше" + next;
      return text + ", у искомого " + Distance(e.CarriedDistance) + " — не больше" + next;
    case TLookAct::Poorer:
      return text + ", у искомого было бы " + std::to_string(e.CarriedDistance) +
             ": этот ключ ближе к своей ячейке, значит, искомого дальше нет: ключа нет";
    case TLookAct::Absent: return text + ": ключа нет";
    case TLookAct::Found: return text + ": ключ найден";
    case TLookAct::Duplicate: return text + ": ключ уже есть, ничего не добавлено";
    case TLookAct::Removed: return text + ": ключ удалён, ячейка освобождена";
    case TLookAct::Displace: {
      const std::string who = QuotedKey(keyText(e.Carried));
      text += (st.Carrying || st.Placing ? "," : ": ключа нет;") + std::string(" у ключа ") + who + " " +
              Distance(e.CarriedDistance) + " больше: " + who + " занимает ячейку, " + QuotedKey(keyText(e.Key)) +
              " несём дальше: " + Cell(e.Next) + " (" + Distance(e.Distance + 1) + ")";
      st.Carrying = true;
      return text;
    }
    case TLookAct::Store: {
      const std::string head = st.Carrying || st.Placing ? ": " : ": ключа нет, ";
      return text + head + "ключ " + QuotedKey(keyText(e.Carried)) + " помещён сюда (" +
             Distance(e.CarriedDistance) + ")";
    }
    default: return text;
  }
}

std::string CuckooLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  const std::string place = Where(t, e.Table, e.Slot);
  const std::string held = SlotHeld(e, keyText);
  const std::string next = e.Next >= 0 ? ": дальше " + Where(t, e.NextTable, e.Next) : "";
  // Where the placed key's function sends it, unless the search just said so.
  const bool fresh = st.Placing || (e.Act == TLookAct::Kick ? e.Probe > 1 : e.Probe > 0);
  const std::string home = fresh ? " (" + HomeWords(t, e) + ")" : "";
  switch (e.Act) {
    case TLookAct::Pass:
      if (!st.Placing && e.Carried.empty()) return place + " (" + HomeWords(t, e) + ")" + held + next;
      if (e.Probe > 0 && e.Next < 0)
        return place + held + ": вытеснений уже " + std::to_string(e.Probe) + ", больше нельзя";
      return place + " (" + HomeWords(t, e) + ") для ключа " + QuotedKey(keyText(e.Carried)) +
             held + next;
    case TLookAct::PassFree:
      return place + " (" + HomeWords(t, e) + ")" + held +
             ", но ключ мог быть вытеснен во вторую таблицу" + next;
    case TLookAct::Absent: return place + " (" + HomeWords(t, e) + ")" + held + ": ключа нет";
    case TLookAct::Found: return place + " (" + HomeWords(t, e) + ")" + held + ": ключ найден";
    case TLookAct::Duplicate:
      return place + " (" + HomeWords(t, e) + ")" + held + ": ключ уже есть, ничего не добавлено";
    case TLookAct::Removed:
      return place + " (" + HomeWords(t, e) + ")" + held + ": ключ удалён, ячейка освобождена";
    case TLookAct::Store:
      return place + home + held + ": ключ " + QuotedKey(keyText(e.Carried)) + " помещён сюда";
    case TLookAct::Kick:
      return place + home + held + ": " + QuotedKey(keyText(e.Carried)) + " занимает её, " + QuotedKey(keyText(e.Key)) +
             " вытеснен (вытеснение " + std::to_string(e.Probe) + ") и идёт " +
             IntoSlot(t, e.NextTable, e.Next);
    default: return place + held;
  }
}

std::string Words(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  const auto quoted = [&](const std::string& key) { return QuotedKey(keyText(key)); };
  switch (e.Kind) {
    case TEventKind::Look:
      if (t.Scheme == TScheme::RobinHood) return RobinLook(t, e, st, keyText);
      if (t.Scheme == TScheme::Cuckoo) return CuckooLook(t, e, st, keyText);
      return OpenLook(t, e, st, keyText);
    case TEventKind::StoreDeleted:
      return "ключ помещён в ячейку " + std::to_string(e.Slot) + ", первую удалённую на пути (проба " +
             std::to_string(e.Probe + 1) + "; прежний ключ " + quoted(e.Key) + " там больше не числится)";
    case TEventKind::PathEnd: {
      const std::string probes = Counted(st.Looks, "проба", "пробы", "проб");
      if (e.Count >= e.Size)
        return probes + ": путь прошёл все " + Counted(e.Size, "ячейку", "ячейки", "ячеек") + ", свободной нет";
      std::string why;
      if (t.Scheme == TScheme::Double)
        why = " (шаг " + std::to_string(e.Step) + " и m = " + std::to_string(e.Size) +
              " имеют общий делитель " + std::to_string(e.Size / e.Count) + ")";
      return probes + ": путь обошёл все доступные ему ячейки, " + std::to_string(e.Count) + " из " +
             std::to_string(e.Size) + why + ", свободной среди них нет; недостижимых с этого пути ячеек: " +
             std::to_string(e.Size - e.Count);
    }
    case TEventKind::ChainSlot: {
      std::string text = Cell(e.Slot) + " (" + HomeWords(t, e) + "): ";
      if (e.Count == 0) return text + "цепочка пуста";
      return text + "в цепочке " + Counted(e.Count, "ключ", "ключа", "ключей");
    }
    case TEventKind::Node: {
      std::string text = "звено " + std::to_string(e.Probe) + ": ключ " + quoted(e.Key);
      switch (e.Act) {
        case TLookAct::Found: return text + ": ключ найден";
        case TLookAct::Duplicate: return text + ": ключ уже есть, ничего не добавлено";
        case TLookAct::Removed: return text + ": ключ найден, звено исключено из цепочки";
        default: return text + " не тот, дальше по цепочке";
      }
    }
    case TEventKind::ChainEnd:
      if (e.Act == TLookAct::Store) {
        const std::string tail = "ключ добавлен в конец цепочки ячейки " + std::to_string(e.Slot) + " звеном " +
                                 std::to_string(e.Probe);
        return st.Placing ? tail : "конец цепочки: ключа нет, " + tail;
      }
      return "конец цепочки: ключа нет";
    case TEventKind::Shift:
      return "ключ " + quoted(e.Key) + " сдвигается из ячейки " + std::to_string(e.Slot) + " в ячейку " +
             std::to_string(e.Next) + " (" + Distance(e.Distance) + " → " + std::to_string(e.Distance - 1) + ")";
    case TEventKind::ShiftStop:
      if (e.Held == TCellState::Full)
        return Cell(e.Slot) + ": ключ " + quoted(e.Key) + " на своём месте (расстояние 0): сдвиг окончен";
      return Cell(e.Slot) + " свободна: сдвиг окончен";
    case TEventKind::KicksOut:
      return "предел вытеснений (" + std::to_string(e.Count) + ") исчерпан: ключ " + quoted(e.Carried) +
             " остался без места";
    case TEventKind::NewFunctions: {
      std::string text = "таблицы перестраиваются с новыми функциями (набор " + std::to_string(e.Count) + "): " +
                         "h1 = " + HomeFuncName(t.Home) + "(байты ⊕ " + std::to_string(CuckooSalt(e.Count, 0)) +
                         ") mod " + std::to_string(e.Size) + ", h2 = " + HomeFuncName(t.Home) + "(байты ⊕ " +
                         std::to_string(CuckooSalt(e.Count, 1)) + ") mod " + std::to_string(e.Size);
      return text + (e.Carried.empty() ? "" : "; ключ " + quoted(e.Carried) + " ставится последним");
    }
    case TEventKind::Grow: {
      const int slots = t.Scheme == TScheme::Cuckoo ? 2 * e.Size : e.Size;
      const std::string to = "с " + std::to_string(e.Size) + " до " + CellsOf(e.NewSize);
      if (!e.Carried.empty())
        return "новые функции не помогли: таблицы растут " + to + (t.Scheme == TScheme::Cuckoo ? " каждая" : "");
      return "α станет " + std::to_string(e.Count) + "/" + std::to_string(slots) + " = " +
             RussianFixed(e.Load, 2) + " > " + RussianNumber(t.GrowAt, 2) + ": " +
             (t.Scheme == TScheme::Cuckoo ? "таблицы растут " + to + " каждая"
                                          : "таблица растёт " + to) +
             ", ключи переносятся по одному";
    }
    case TEventKind::GrowRefused:
      return "α станет " + RussianFixed(e.Load, 2) + " > " + RussianNumber(t.GrowAt, 2) +
             ", но больше " + CellsOf(MaxGrownSize) + " таблица не растёт: ключ ставится в неё";
    case TEventKind::Move: {
      if (t.Scheme == TScheme::Cuckoo) {
        if (e.Slot < 0) return "ключ " + quoted(e.Key) + ", оставшийся без места, ставится последним";
        return "ключ " + quoted(e.Key) + " из ячейки " + std::to_string(e.Slot) + " таблицы " +
               std::to_string(e.Table + 1) + " переносится";
      }
      std::string text = "ключ " + quoted(e.Key) + " из ячейки " + std::to_string(e.Slot);
      // Chaining has no probes to tell the new home: the move does.
      if (t.Scheme == TScheme::Chaining)
        return text + " (звено " + std::to_string(e.Probe) + ") переносится: " + HomeWords(t, e);
      return text + " переносится в новую таблицу";
    }
    case TEventKind::Place:
      return "все ключи перенесены; теперь ключ " + quoted(e.Carried) + " ставится в новую таблицу из " +
             CellsOf(e.Size) + (t.Scheme == TScheme::Cuckoo ? " каждая" : "");
    case TEventKind::GiveUp:
      return "ключ " + quoted(e.Carried) + " не удалось разместить: перестроек с новыми функциями " +
             std::to_string(e.Count) + (t.GrowAt > 0 ? ", рост до " + CellsOf(e.NewSize) : "") +
             "; таблица осталась как была";
    case TEventKind::RebuildFailed:
      return "в таблице из " + CellsOf(e.NewSize) +
             " ключу не нашлось места: перестройка отменена, таблица осталась прежней";
    case TEventKind::TableFull:
      return "таблица полна (" + Counted(e.Size, "ключ", "ключа", "ключей") + "): места нет";
  }
  return {};
}

// What event e changes in the state for the words after it.
void Advance(const TTableEvent& e, TWordsState& st) {
  switch (e.Kind) {
    case TEventKind::Grow:
    case TEventKind::NewFunctions:
    case TEventKind::Move:
    case TEventKind::Place:
      st.Looks = 0;
      st.SeenDeleted = false;
      st.Carrying = false;
      st.Placing = true;
      break;
    case TEventKind::GiveUp:
    case TEventKind::RebuildFailed:
      st.Placing = false;
      break;
    default: break;
  }
}

}  // namespace

std::string TableArithText(const TTableTrace& t, int home, int step, int i, int size, int slot) {
  const std::string ii = std::to_string(i);
  const std::string mod = ") mod " + std::to_string(size) + " = " + std::to_string(slot);
  if (t.Scheme == TScheme::Double) return "(" + std::to_string(home) + " + " + std::to_string(step) + "·" + ii + mod;
  const std::int32_t c1 = t.Scheme == TScheme::Quadratic ? t.C1 : 1;
  const std::int32_t c2 = t.Scheme == TScheme::Quadratic ? t.C2 : 0;
  return "(" + std::to_string(home) + Term(c1) + "·" + ii + Term(c2) + "·" + ii + "²" + mod;
}

std::string EventText(const TTableTrace& t, std::size_t k, const TKeyText& keyText) {
  TWordsState st;
  for (std::size_t j = 0; j < k; ++j) {
    const TTableEvent& e = t.Events.at(j);
    Words(t, e, st, keyText);
    Advance(e, st);
  }
  return Words(t, t.Events.at(k), st, keyText);
}

std::vector<std::string> EventTexts(const TTableTrace& t, const TKeyText& keyText) {
  std::vector<std::string> texts;
  texts.reserve(t.Events.size());
  TWordsState st;
  for (const TTableEvent& e : t.Events) {
    texts.push_back(Words(t, e, st, keyText));
    Advance(e, st);
  }
  return texts;
}

std::string TableOutcomeText(const TTableTrace& t, const TKeyText& keyText) {
  const std::string at = t.Scheme == TScheme::Chaining
                             ? "в цепочке ячейки " + std::to_string(t.Slot) + ", звено " + std::to_string(t.Position)
                             : "в ячейке " + std::to_string(t.Slot) +
                                   (t.Scheme == TScheme::Cuckoo ? " таблицы " + std::to_string(t.Table + 1) : "");
  switch (t.Outcome) {
    case TTableOutcome::Found: return "ключ найден " + at;
    case TTableOutcome::Absent: return "ключа " + QuotedKey(keyText(t.Key)) + " в таблице нет";
    case TTableOutcome::Removed:
      return IsOpenAddressing(t.Scheme) ? "ключ " + at + " помечен удалённым" : "ключ удалён: был " + at;
    case TTableOutcome::Stored: {
      std::string text = t.Scheme == TScheme::Chaining
                             ? "ключ добавлен в цепочку ячейки " + std::to_string(t.Slot) + " звеном " +
                                   std::to_string(t.Position)
                             : "ключ помещён " + IntoSlot(t, t.Table, t.Slot);
      if (t.Cost.Growths > 0) {
        int size = t.Size;
        for (const TTableEvent& e : t.Events)
          if (e.Kind == TEventKind::Grow) size = e.NewSize;
        text += "; таблица выросла до " + CellsOf(size);
      }
      if (t.Cost.Rebuilds > 0)
        text += "; перестроек с новыми функциями: " + std::to_string(t.Cost.Rebuilds);
      return text;
    }
    case TTableOutcome::Duplicate: return "ключ уже есть " + at + ": ничего не добавлено";
    case TTableOutcome::NoRoom: return "на пути ключа нет ни свободной, ни удалённой ячейки: ключ не добавлен";
    case TTableOutcome::Failed: return "ключ не размещён: таблица осталась как была";
  }
  return {};
}
