/*
 * Turns the trace of one table operation into Russian sentences, one for each event, and a closing
 * line for its outcome, with every phrase passed through Tr under the "TableSteps" context. Words
 * sends each event by kind, and sends looks by scheme to OpenLook, RobinLook or CuckooLook. A
 * TWordsState is carried from event to event. The look functions update its counters, and Advance,
 * run after each event, resets it when a rebuild begins or ends. EventTexts renders a whole trace
 * in one pass. EventText replays the events before k so that event k reads the same as it does in
 * the full list.
 */
#include "lab/TableSteps.h"

#include "text/Lang.h"
#include "text/RussianWords.h"

// A value outside the four cases falls through to an empty string.
std::string HomeFuncName(THomeFunc f) {
  switch (f) {
    case THomeFunc::Hash1: return "Hash1";
    case THomeFunc::Hash2: return "Hash2";
    case THomeFunc::Hash3: return "Hash3";
    case THomeFunc::Fnv1a: return "FNV-1a";
  }
  return {};
}

// The quadratic text carries the setup's own C1 and C2, and the double text spells out its step
// formula, so both are built per setup rather than being fixed names.
std::string SchemeText(const TTableSetup& setup) {
  switch (setup.Scheme) {
    case TScheme::Linear: return Tr("TableSteps", "линейное пробирование");
    case TScheme::Quadratic:
      return Tr("TableSteps", "квадратичное пробирование (C1 = ") + std::to_string(setup.C1) +
             ", C2 = " + std::to_string(setup.C2) + ")";
    case TScheme::Double: return Tr("TableSteps", "двойное хеширование (шаг = 1 + FNV-1a(ключ) mod (m − 1))");
    case TScheme::Chaining: return Tr("TableSteps", "цепочки");
    case TScheme::RobinHood: return Tr("TableSteps", "Robin Hood (линейное пробирование)");
    case TScheme::Cuckoo: return Tr("TableSteps", "кукушка (две таблицы)");
  }
  return {};
}

// An unset GrowAt means the table never grows. Otherwise the threshold is shown with two decimals,
// followed by the growth rule for each kind of size.
std::string GrowthText(const TTableSetup& setup) {
  if (!setup.GrowAt) return Tr("TableSteps", "без роста");
  return Tr("TableSteps", "рост при α > ") + RussianNumber(*setup.GrowAt, 2) +
         Tr("TableSteps", ": степень двойки — до 2m, простое m — до простого больше 2m, иначе до 2m");
}

namespace {

// " + 3" or " − 3".
std::string Term(std::int64_t v) { return (v < 0 ? " − " : " + ") + std::to_string(v < 0 ? -v : v); }

std::string Cell(int slot) { return Tr("TableSteps", "ячейка ") + std::to_string(slot); }

// "11 ячеек", "21 ячейки": after "до", "из", "больше".
std::string CellsOf(long long n) {
  // All three forms are genitive, because every caller puts the count after "до", "из" or
  // "больше". That is why 1 and 21 take "ячейки" here and not "ячейка".
  return Counted(n, "ячейки", "ячеек", "ячеек");
}

// "таблица 2, ячейка 5" for cuckoo, "ячейка 5" for the rest.
std::string Where(const TTableTrace& t, int table, int slot) {
  // Table indices are 0-based in events but shown from 1.
  if (t.Scheme != TScheme::Cuckoo) return Cell(slot);
  return Tr("TableSteps", "таблица ") + std::to_string(table + 1) + Tr("TableSteps", ", ячейка ") + std::to_string(slot);
}

// "в ячейку 5" / "в ячейку 5 таблицы 2".
std::string IntoSlot(const TTableTrace& t, int table, int slot) {
  // Same 1-based table number as Where, added after the slot in the phrase that says where a key
  // goes.
  std::string s = Tr("TableSteps", "в ячейку ") + std::to_string(slot);
  if (t.Scheme == TScheme::Cuckoo) s += Tr("TableSteps", " таблицы ") + std::to_string(table + 1);
  return s;
}

// "Hash1: 201 mod 11 = 3"; cuckoo's salted sets: "Hash1 байтов ⊕ 157: 45 mod 11 = 1".
std::string HomeWords(const TTableTrace& t, const TTableEvent& e) {
  // For cuckoo, e.Count and e.Table are passed to CuckooSalt to get the salt of that function set
  // and table. A salt of 0 adds nothing, so the plain function name is shown.
  std::string f = HomeFuncName(t.Home);
  if (t.Scheme == TScheme::Cuckoo) {
    const int salt = CuckooSalt(e.Count, e.Table);
    if (salt != 0) f += Tr("TableSteps", " байтов ⊕ ") + std::to_string(salt);
  }
  return f + ": " + std::to_string(e.Value) + " mod " + std::to_string(e.Size) + " = " + std::to_string(e.Home);
}

// Context that the sentence for an event depends on. It is mutated inside the look functions
// (Looks, SeenDeleted, Carrying) and by Advance (all four fields).
struct TWordsState {
  int Looks = 0;           // looks of the current walk
  // Set on the first deleted slot passed. Only the first one on an add gets the note that the key
  // may land there.
  bool SeenDeleted = false;
  bool Carrying = false;   // Robin Hood: a key displaced in this walk
  bool Placing = false;    // past the add's search: a walk after growth, or a rebuild's
};

// Each phrase starts with a space so it can follow Cell directly. A Full or Deleted cell names the
// key it held.
std::string SlotHeld(const TTableEvent& e, const TKeyText& keyText) {
  switch (e.Held) {
    case TCellState::Free: return Tr("TableSteps", " свободна");
    case TCellState::Full: return Tr("TableSteps", " занята ключом ") + QuotedKey(keyText(e.Key));
    case TCellState::Deleted: return Tr("TableSteps", " помечена удалённой (ключ ") + QuotedKey(keyText(e.Key)) + ")";
  }
  return {};
}

std::string Distance(int d) { return Tr("TableSteps", "расстояние ") + std::to_string(d); }

// Looks is incremented before use, so the first look is numbered 1. Only that look repeats the
// home arithmetic, plus the step for double hashing, since later looks show their slot through the
// next-slot formula.
std::string OpenLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  std::string text = Tr("TableSteps", "проба ") + std::to_string(++st.Looks);
  if (st.Looks == 1) {
    text += " (" + HomeWords(t, e);
    if (t.Scheme == TScheme::Double)
      text += Tr("TableSteps", "; шаг = 1 + FNV-1a mod ") + std::to_string(e.Size - 1) + " = " + std::to_string(e.Step);
    text += ")";
  }
  text += ": " + Cell(e.Slot) + SlotHeld(e, keyText);
  // The formula shown is for the following probe, index e.Probe + 1. Its result is the slot e.Next
  // the table chose, not one computed here.
  const auto next = [&] {
    return TableArithText(t, e.Home, e.Step, e.Probe + 1, e.Size, e.Next);
  };
  switch (e.Act) {
    case TLookAct::Pass:
      // A negative Next means the walk has no further slot, so nothing is added after the cell.
      return e.Next >= 0 ? text + Tr("TableSteps", ", дальше: ") + next() : text;
    case TLookAct::PassDeleted: {
      // Only an add can reuse a deleted slot, so searches and removals pass it without the note.
      // The first deleted slot also switches the separator to a semicolon, since a clause has
      // already been appended.
      const bool first = t.Op == TTableOp::Add && !st.SeenDeleted;
      st.SeenDeleted = true;
      if (first)
        text += Tr("TableSteps", ": первая удалённая на пути, ключ встанет сюда, если его нет дальше");
      return e.Next >= 0 ? text + (first ? Tr("TableSteps", "; поиск идёт дальше: ") : Tr("TableSteps", ", поиск идёт дальше: ")) + next() : text;
    }
    case TLookAct::Absent: return text + Tr("TableSteps", ": ключа нет");
    case TLookAct::Found: return text + Tr("TableSteps", ": ключ найден");
    case TLookAct::Duplicate: return text + Tr("TableSteps", ": ключ уже есть, ничего не добавлено");
    case TLookAct::Removed: return text + Tr("TableSteps", ": ключ помечен удалённым");
    case TLookAct::Store:
      // While Placing, the search has already been described before the rebuild, so "ключа нет" is
      // left out.
      return text + (st.Placing ? Tr("TableSteps", ": ключ помещён сюда") : Tr("TableSteps", ": ключа нет, ключ помещён сюда"));
    default: return text;
  }
}

// A full slot shows its key's distance from home. The decision compares it with the distance of
// the key being walked, which is the searched key or a displaced one being carried.
std::string RobinLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  std::string text = Tr("TableSteps", "проба ") + std::to_string(++st.Looks);
  if (st.Looks == 1) text += " (" + HomeWords(t, e) + ")";
  text += ": " + Cell(e.Slot) + SlotHeld(e, keyText);
  if (e.Held == TCellState::Full) text += " (" + Distance(e.Distance) + ")";
  const std::string next = e.Next >= 0 ? Tr("TableSteps", ": дальше ") + Cell(e.Next) : "";
  switch (e.Act) {
    case TLookAct::Pass:
      // Once a key has been displaced, or during a rebuild's placing, the distance compared
      // belongs to the carried key, so that key is named.
      if (st.Carrying || st.Placing)
        return text + Tr("TableSteps", ", у несомого ключа ") + QuotedKey(keyText(e.Carried)) + " " + Distance(e.CarriedDistance) +
               Tr("TableSteps", " — не больше") + next;
      return text + Tr("TableSteps", ", у искомого ") + Distance(e.CarriedDistance) + Tr("TableSteps", " — не больше") + next;
    // The occupant sits closer to its home than the searched key would, and Robin Hood order keeps
    // richer keys before poorer ones on a run. So the key cannot lie further on, and the search
    // ends.
    case TLookAct::Poorer:
      return text + Tr("TableSteps", ", у искомого было бы ") + std::to_string(e.CarriedDistance) +
             Tr("TableSteps", ": этот ключ ближе к своей ячейке, значит, искомого дальше нет: ключа нет");
    case TLookAct::Absent: return text + Tr("TableSteps", ": ключа нет");
    case TLookAct::Found: return text + Tr("TableSteps", ": ключ найден");
    case TLookAct::Duplicate: return text + Tr("TableSteps", ": ключ уже есть, ничего не добавлено");
    case TLookAct::Removed: return text + Tr("TableSteps", ": ключ удалён, ячейка освобождена");
    // The carried key takes the slot, and the previous occupant e.Key continues at e.Next one step
    // further from home. For example, an occupant at distance 1 goes on at distance 2. Carrying is
    // set so that later looks name the carried key.
    case TLookAct::Displace: {
      const std::string who = QuotedKey(keyText(e.Carried));
      text += (st.Carrying || st.Placing ? "," : Tr("TableSteps", ": ключа нет;")) + std::string(Tr("TableSteps", " у ключа ")) + who + " " +
              Distance(e.CarriedDistance) + Tr("TableSteps", " больше: ") + who + Tr("TableSteps", " занимает ячейку, ") + QuotedKey(keyText(e.Key)) +
              Tr("TableSteps", " несём дальше: ") + Cell(e.Next) + " (" + Distance(e.Distance + 1) + ")";
      st.Carrying = true;
      return text;
    }
    case TLookAct::Store: {
      // The "ключа нет" opening is used only when this store ends a plain search, not after a
      // displacement or during a rebuild.
      const std::string head = st.Carrying || st.Placing ? ": " : Tr("TableSteps", ": ключа нет, ");
      return text + head + Tr("TableSteps", "ключ ") + QuotedKey(keyText(e.Carried)) + Tr("TableSteps", " помещён сюда (") +
             Distance(e.CarriedDistance) + ")";
    }
    default: return text;
  }
}

// Cuckoo looks are not counted in Looks. Each look names its table and slot instead.
std::string CuckooLook(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  const std::string place = Where(t, e.Table, e.Slot);
  const std::string held = SlotHeld(e, keyText);
  const std::string next = e.Next >= 0 ? Tr("TableSteps", ": дальше ") + Where(t, e.NextTable, e.Next) : "";
  // Where the placed key's function sends it, unless the search just said so.
  const bool fresh = st.Placing || (e.Act == TLookAct::Kick ? e.Probe > 1 : e.Probe > 0);
  const std::string home = fresh ? " (" + HomeWords(t, e) + ")" : "";
  switch (e.Act) {
    case TLookAct::Pass:
      // A plain search with nothing carried always shows the home arithmetic.
      if (!st.Placing && e.Carried.empty()) return place + " (" + HomeWords(t, e) + ")" + held + next;
      // During kicks, a look with Probe > 0 and no next slot means the kick limit stopped the
      // chain here.
      if (e.Probe > 0 && e.Next < 0)
        return place + held + Tr("TableSteps", ": вытеснений уже ") + std::to_string(e.Probe) + Tr("TableSteps", ", больше нельзя");
      return place + " (" + HomeWords(t, e) + Tr("TableSteps", ") для ключа ") + QuotedKey(keyText(e.Carried)) +
             held + next;
    // A free slot in the first table does not end the search, because the key may have been kicked
    // into the second.
    case TLookAct::PassFree:
      return place + " (" + HomeWords(t, e) + ")" + held +
             Tr("TableSteps", ", но ключ мог быть вытеснен во вторую таблицу") + next;
    case TLookAct::Absent: return place + " (" + HomeWords(t, e) + ")" + held + Tr("TableSteps", ": ключа нет");
    case TLookAct::Found: return place + " (" + HomeWords(t, e) + ")" + held + Tr("TableSteps", ": ключ найден");
    case TLookAct::Duplicate:
      return place + " (" + HomeWords(t, e) + ")" + held + Tr("TableSteps", ": ключ уже есть, ничего не добавлено");
    case TLookAct::Removed:
      return place + " (" + HomeWords(t, e) + ")" + held + Tr("TableSteps", ": ключ удалён, ячейка освобождена");
    case TLookAct::Store:
      return place + home + held + Tr("TableSteps", ": ключ ") + QuotedKey(keyText(e.Carried)) + Tr("TableSteps", " помещён сюда");
    case TLookAct::Kick:
      return place + home + held + ": " + QuotedKey(keyText(e.Carried)) + Tr("TableSteps", " занимает её, ") + QuotedKey(keyText(e.Key)) +
             Tr("TableSteps", " вытеснен (вытеснение ") + std::to_string(e.Probe) + Tr("TableSteps", ") и идёт ") +
             IntoSlot(t, e.NextTable, e.Next);
    default: return place + held;
  }
}

// Words only reads st except through the look functions. The caller must run Advance afterwards,
// so the rebuild events themselves are worded with the state from before them.
std::string Words(const TTableTrace& t, const TTableEvent& e, TWordsState& st, const TKeyText& keyText) {
  const auto quoted = [&](const std::string& key) { return QuotedKey(keyText(key)); };
  switch (e.Kind) {
    case TEventKind::Look:
      if (t.Scheme == TScheme::RobinHood) return RobinLook(t, e, st, keyText);
      if (t.Scheme == TScheme::Cuckoo) return CuckooLook(t, e, st, keyText);
      return OpenLook(t, e, st, keyText);
    case TEventKind::StoreDeleted:
      // Probe is 0-based while looks are numbered from 1, hence the + 1.
      return Tr("TableSteps", "ключ помещён в ячейку ") + std::to_string(e.Slot) + Tr("TableSteps", ", первую удалённую на пути (проба ") +
             std::to_string(e.Probe + 1) + Tr("TableSteps", "; прежний ключ ") + quoted(e.Key) + Tr("TableSteps", " там больше не числится)");
    // Count is the number of cells the walk reached. When it reaches Size, every cell was visited
    // and none was free.
    case TEventKind::PathEnd: {
      const std::string probes = Counted(st.Looks, "проба", "пробы", "проб");
      if (e.Count >= e.Size)
        return probes + Tr("TableSteps", ": путь прошёл все ") + Counted(e.Size, "ячейку", "ячейки", "ячеек") + Tr("TableSteps", ", свободной нет");
      std::string why;
      // A double-hashing step cycles through m / gcd(step, m) cells, so Size / Count is the common
      // divisor. For example, m = 12 and step 9 reach 4 cells, giving a divisor of 3.
      if (t.Scheme == TScheme::Double)
        why = Tr("TableSteps", " (шаг ") + std::to_string(e.Step) + Tr("TableSteps", " и m = ") + std::to_string(e.Size) +
              Tr("TableSteps", " имеют общий делитель ") + std::to_string(e.Size / e.Count) + ")";
      return probes + Tr("TableSteps", ": путь обошёл все доступные ему ячейки, ") + std::to_string(e.Count) + Tr("TableSteps", " из ") +
             std::to_string(e.Size) + why + Tr("TableSteps", ", свободной среди них нет; недостижимых с этого пути ячеек: ") +
             std::to_string(e.Size - e.Count);
    }
    // Count is the chain length at that slot, and 0 gives the empty-chain wording.
    case TEventKind::ChainSlot: {
      std::string text = Cell(e.Slot) + " (" + HomeWords(t, e) + "): ";
      if (e.Count == 0) return text + Tr("TableSteps", "цепочка пуста");
      return text + Tr("TableSteps", "в цепочке ") + Counted(e.Count, "ключ", "ключа", "ключей");
    }
    // Probe is the node's position in the chain. Any act other than the three named means the node
    // held a different key.
    case TEventKind::Node: {
      std::string text = Tr("TableSteps", "звено ") + std::to_string(e.Probe) + Tr("TableSteps", ": ключ ") + quoted(e.Key);
      switch (e.Act) {
        case TLookAct::Found: return text + Tr("TableSteps", ": ключ найден");
        case TLookAct::Duplicate: return text + Tr("TableSteps", ": ключ уже есть, ничего не добавлено");
        case TLookAct::Removed: return text + Tr("TableSteps", ": ключ найден, звено исключено из цепочки");
        default: return text + Tr("TableSteps", " не тот, дальше по цепочке");
      }
    }
    case TEventKind::ChainEnd:
      // Storing appends at the chain's end. As in OpenLook, the "not found" lead-in is dropped
      // while Placing.
      if (e.Act == TLookAct::Store) {
        const std::string tail = Tr("TableSteps", "ключ добавлен в конец цепочки ячейки ") + std::to_string(e.Slot) + Tr("TableSteps", " звеном ") +
                                 std::to_string(e.Probe);
        return st.Placing ? tail : Tr("TableSteps", "конец цепочки: ключа нет, ") + tail;
      }
      return Tr("TableSteps", "конец цепочки: ключа нет");
    // A key moves back from Slot to Next, so its distance from home drops by one.
    case TEventKind::Shift:
      return Tr("TableSteps", "ключ ") + quoted(e.Key) + Tr("TableSteps", " сдвигается из ячейки ") + std::to_string(e.Slot) + Tr("TableSteps", " в ячейку ") +
             std::to_string(e.Next) + " (" + Distance(e.Distance) + " → " + std::to_string(e.Distance - 1) + ")";
    // Shifting stops at a free slot or at a key already at distance 0, which could not move
    // closer.
    case TEventKind::ShiftStop:
      if (e.Held == TCellState::Full)
        return Cell(e.Slot) + Tr("TableSteps", ": ключ ") + quoted(e.Key) + Tr("TableSteps", " на своём месте (расстояние 0): сдвиг окончен");
      return Cell(e.Slot) + Tr("TableSteps", " свободна: сдвиг окончен");
    // Count is the kick limit that was reached. The carried key is the one left without a slot.
    case TEventKind::KicksOut:
      return Tr("TableSteps", "предел вытеснений (") + std::to_string(e.Count) + Tr("TableSteps", ") исчерпан: ключ ") + quoted(e.Carried) +
             Tr("TableSteps", " остался без места");
    // Both functions of set Count use the same home function with different salts, one for table 0
    // and one for table 1, each reduced mod Size.
    case TEventKind::NewFunctions: {
      std::string text = Tr("TableSteps", "таблицы перестраиваются с новыми функциями (набор ") + std::to_string(e.Count) + "): " +
                         "h1 = " + HomeFuncName(t.Home) + Tr("TableSteps", "(байты ⊕ ") + std::to_string(CuckooSalt(e.Count, 0)) +
                         ") mod " + std::to_string(e.Size) + ", h2 = " + HomeFuncName(t.Home) + Tr("TableSteps", "(байты ⊕ ") +
                         std::to_string(CuckooSalt(e.Count, 1)) + ") mod " + std::to_string(e.Size);
      return text + (e.Carried.empty() ? "" : Tr("TableSteps", "; ключ ") + quoted(e.Carried) + Tr("TableSteps", " ставится последним"));
    }
    case TEventKind::Grow: {
      // Cuckoo's two tables each hold Size slots, so α is taken over 2·Size. For example, 25 keys
      // over 2·16 = 32 gives 0.78.
      const int slots = t.Scheme == TScheme::Cuckoo ? 2 * e.Size : e.Size;
      const std::string to = Tr("TableSteps", "с ") + std::to_string(e.Size) + Tr("TableSteps", " до ") + CellsOf(e.NewSize);
      // A carried key marks growth forced by failed new function sets rather than by load, so no α
      // is shown.
      if (!e.Carried.empty())
        return Tr("TableSteps", "новые функции не помогли: таблицы растут ") + to + (t.Scheme == TScheme::Cuckoo ? Tr("TableSteps", " каждая") : "");
      return Tr("TableSteps", "α станет ") + std::to_string(e.Count) + "/" + std::to_string(slots) + " = " +
             RussianFixed(e.Load, 2) + " > " + RussianNumber(t.GrowAt, 2) + ": " +
             (t.Scheme == TScheme::Cuckoo ? Tr("TableSteps", "таблицы растут ") + to + Tr("TableSteps", " каждая")
                                          : Tr("TableSteps", "таблица растёт ") + to) +
             Tr("TableSteps", ", ключи переносятся по одному");
    }
    // The table is capped at MaxGrownSize. Past it the key goes into the table as it is.
    case TEventKind::GrowRefused:
      return Tr("TableSteps", "α станет ") + RussianFixed(e.Load, 2) + " > " + RussianNumber(t.GrowAt, 2) +
             Tr("TableSteps", ", но больше ") + CellsOf(MaxGrownSize) + Tr("TableSteps", " таблица не растёт: ключ ставится в неё");
    case TEventKind::Move: {
      // A negative Slot marks the key that triggered the rebuild, which is placed after all moved
      // keys.
      if (t.Scheme == TScheme::Cuckoo) {
        if (e.Slot < 0) return Tr("TableSteps", "ключ ") + quoted(e.Key) + Tr("TableSteps", ", оставшийся без места, ставится последним");
        return Tr("TableSteps", "ключ ") + quoted(e.Key) + Tr("TableSteps", " из ячейки ") + std::to_string(e.Slot) + Tr("TableSteps", " таблицы ") +
               std::to_string(e.Table + 1) + Tr("TableSteps", " переносится");
      }
      std::string text = Tr("TableSteps", "ключ ") + quoted(e.Key) + Tr("TableSteps", " из ячейки ") + std::to_string(e.Slot);
      // Chaining has no probes to tell the new home: the move does.
      if (t.Scheme == TScheme::Chaining)
        return text + Tr("TableSteps", " (звено ") + std::to_string(e.Probe) + Tr("TableSteps", ") переносится: ") + HomeWords(t, e);
      return text + Tr("TableSteps", " переносится в новую таблицу");
    }
    // Cuckoo's size is per table, hence "каждая".
    case TEventKind::Place:
      return Tr("TableSteps", "все ключи перенесены; теперь ключ ") + quoted(e.Carried) + Tr("TableSteps", " ставится в новую таблицу из ") +
             CellsOf(e.Size) + (t.Scheme == TScheme::Cuckoo ? Tr("TableSteps", " каждая") : "");
    case TEventKind::GiveUp:
      // The growth clause appears only when growth is allowed.
      return Tr("TableSteps", "ключ ") + quoted(e.Carried) + Tr("TableSteps", " не удалось разместить: перестроек с новыми функциями ") +
             std::to_string(e.Count) + (t.GrowAt > 0 ? Tr("TableSteps", ", рост до ") + CellsOf(e.NewSize) : "") +
             Tr("TableSteps", "; таблица осталась как была");
    case TEventKind::RebuildFailed:
      return Tr("TableSteps", "в таблице из ") + CellsOf(e.NewSize) +
             Tr("TableSteps", " ключу не нашлось места: перестройка отменена, таблица осталась прежней");
    case TEventKind::TableFull:
      return Tr("TableSteps", "таблица полна (") + Counted(e.Size, "ключ", "ключа", "ключей") + Tr("TableSteps", "): места нет");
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

// Only text: slot is passed in as the table computed it. Double hashing shows (home + step·i) mod
// size. The other schemes show home + c1·i + c2·i², with c1 = 1 and c2 = 0 outside quadratic. For
// example, home 3, C1 = 1, C2 = −1, i = 2 and size 11 give "(3 + 1·2 − 1·2²) mod 11 = 1".
std::string TableArithText(const TTableTrace& t, int home, int step, int i, int size, int slot) {
  const std::string ii = std::to_string(i);
  const std::string mod = ") mod " + std::to_string(size) + " = " + std::to_string(slot);
  if (t.Scheme == TScheme::Double) return "(" + std::to_string(home) + " + " + std::to_string(step) + "·" + ii + mod;
  const std::int32_t c1 = t.Scheme == TScheme::Quadratic ? t.C1 : 1;
  const std::int32_t c2 = t.Scheme == TScheme::Quadratic ? t.C2 : 0;
  return "(" + std::to_string(home) + Term(c1) + "·" + ii + Term(c2) + "·" + ii + "²" + mod;
}

// The state depends on every earlier event, so events 0..k−1 are worded and advanced just to
// rebuild it, which takes O(k). An out-of-range k throws std::out_of_range from at().
std::string EventText(const TTableTrace& t, std::size_t k, const TKeyText& keyText) {
  TWordsState st;
  for (std::size_t j = 0; j < k; ++j) {
    const TTableEvent& e = t.Events.at(j);
    Words(t, e, st, keyText);
    Advance(e, st);
  }
  return Words(t, t.Events.at(k), st, keyText);
}

// One pass that keeps a single state, so the whole trace costs O(n) instead of the O(n²) of
// repeated EventText calls.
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
  // Chaining reports slot and chain position, while the open-addressing schemes report the slot,
  // plus the 1-based table for cuckoo.
  const std::string at = t.Scheme == TScheme::Chaining
                             ? Tr("TableSteps", "в цепочке ячейки ") + std::to_string(t.Slot) + Tr("TableSteps", ", звено ") + std::to_string(t.Position)
                             : Tr("TableSteps", "в ячейке ") + std::to_string(t.Slot) +
                                   (t.Scheme == TScheme::Cuckoo ? Tr("TableSteps", " таблицы ") + std::to_string(t.Table + 1) : "");
  switch (t.Outcome) {
    case TTableOutcome::Found: return Tr("TableSteps", "ключ найден ") + at;
    case TTableOutcome::Absent: return Tr("TableSteps", "ключа ") + QuotedKey(keyText(t.Key)) + Tr("TableSteps", " в таблице нет");
    case TTableOutcome::Removed:
      // Open addressing only marks the slot deleted, while the other schemes take the key out, so
      // the wording differs.
      return IsOpenAddressing(t.Scheme) ? Tr("TableSteps", "ключ ") + at + Tr("TableSteps", " помечен удалённым") : Tr("TableSteps", "ключ удалён: был ") + at;
    case TTableOutcome::Stored: {
      std::string text = t.Scheme == TScheme::Chaining
                             ? Tr("TableSteps", "ключ добавлен в цепочку ячейки ") + std::to_string(t.Slot) + Tr("TableSteps", " звеном ") +
                                   std::to_string(t.Position)
                             : Tr("TableSteps", "ключ помещён ") + IntoSlot(t, t.Table, t.Slot);
      // An add may grow more than once, so the last Grow event's NewSize is the final size.
      if (t.Cost.Growths > 0) {
        int size = t.Size;
        for (const TTableEvent& e : t.Events)
          if (e.Kind == TEventKind::Grow) size = e.NewSize;
        text += Tr("TableSteps", "; таблица выросла до ") + CellsOf(size);
      }
      if (t.Cost.Rebuilds > 0)
        text += Tr("TableSteps", "; перестроек с новыми функциями: ") + std::to_string(t.Cost.Rebuilds);
      return text;
    }
    case TTableOutcome::Duplicate: return Tr("TableSteps", "ключ уже есть ") + at + Tr("TableSteps", ": ничего не добавлено");
    case TTableOutcome::NoRoom: return Tr("TableSteps", "на пути ключа нет ни свободной, ни удалённой ячейки: ключ не добавлен");
    case TTableOutcome::Failed: return Tr("TableSteps", "ключ не размещён: таблица осталась как была");
  }
  return {};
}
