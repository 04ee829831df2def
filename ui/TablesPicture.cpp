/*
 * Turns a hash table into a picture and paints it. The table can be open-addressing, chaining,
 * Robin Hood or cuckoo, and it comes either as it stands (ShownOf) or as a trace replayed up to a
 * chosen step (ShownAt). The replay starts from a copy of the table before the operation and
 * applies each event to it. During a rebuild it keeps the previous table in Old, so both tables
 * are drawn. One pass, Paint, serves three callers: with no painter it only measures the height,
 * with a spot list it records each slot's rectangle and description, and with a painter it draws.
 * Tables larger than GridLimit are drawn as a strip of fill bars, followed by the slots around the
 * latest mark.
 */
#include "ui/TablesPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "text/Cp1251.h"

// ---- what is drawn

TShownTable EmptyShown(TScheme scheme, int m) {
  // Chaining gets M empty chains. The other schemes get Tables()*M free cells laid out table by
  // table: with M = 11, table 1 slot 3 sits at index 1*11+3 = 14.
  TShownTable s;
  s.Scheme = scheme;
  s.M = m;
  if (scheme == TScheme::Chaining)
    s.Chains.assign(static_cast<std::size_t>(m), {});
  else
    s.Cells.assign(static_cast<std::size_t>(s.Tables() * m), TShownCell{});
  return s;
}

// Chain keys become Full cells with distance 0, kept in chain order. Cells copy their state, and
// they copy the key and Probe (shown as the distance) only when they are not free.
TShownTable ShownOf(const TOtherTable& table) {
  TShownTable s = EmptyShown(table.Scheme(), table.Size());
  if (s.Scheme == TScheme::Chaining) {
    for (int slot = 0; slot < s.M; ++slot)
      for (std::string& key : table.Chain(slot))
        s.Chains[static_cast<std::size_t>(slot)].push_back(TShownCell{TCellState::Full, std::move(key), 0, false});
    return s;
  }
  for (int t = 0; t < s.Tables(); ++t)
    for (int slot = 0; slot < s.M; ++slot) {
      const TCell& c = table.Cell(t, slot);
      TShownCell& shown = s.Cells[static_cast<std::size_t>(t * s.M + slot)];
      shown.State = c.State;
      if (c.State != TCellState::Free) {
        shown.Key = c.Key;
        shown.Distance = c.Probe;
      }
    }
  return s;
}

namespace {

// Returns nullptr for a chaining table or for an index outside the table, so an event that points
// elsewhere is skipped instead of written out of bounds.
TShownCell* CellOf(TShownTable& s, int table, int slot) {
  if (s.Scheme == TScheme::Chaining || slot < 0 || slot >= s.M || table < 0 || table >= s.Tables()) return nullptr;
  return &s.Cells[static_cast<std::size_t>(table * s.M + slot)];
}

// The chaining counterpart of CellOf: nullptr for any other scheme or for a slot out of range.
std::vector<TShownCell>* ChainOf(TShownTable& s, int slot) {
  if (s.Scheme != TScheme::Chaining || slot < 0 || slot >= s.M) return nullptr;
  return &s.Chains[static_cast<std::size_t>(slot)];
}

// Moved greys out keys already carried out of an old table; clearing it lets an old table be shown
// or restored as it was before the rebuild began.
void ClearMoved(TShownTable& s) {
  for (TShownCell& c : s.Cells) c.Moved = false;
  for (auto& chain : s.Chains)
    for (TShownCell& c : chain) c.Moved = false;
}

// What a look did to its slot.
void ApplyLook(TShownTable& now, const TTableTrace& t, const TTableEvent& e, const std::string& placing) {
  TShownCell* c = CellOf(now, e.Table, e.Slot);
  if (c == nullptr) return;
  switch (e.Act) {
    case TLookAct::Store:
      if (t.Scheme == TScheme::RobinHood)
        *c = TShownCell{TCellState::Full, e.Carried, e.CarriedDistance, false};
      else if (t.Scheme == TScheme::Cuckoo)
        *c = TShownCell{TCellState::Full, e.Carried, e.Table, false};
      else
        *c = TShownCell{TCellState::Full, placing, e.Probe, false};
      break;
    case TLookAct::Displace: *c = TShownCell{TCellState::Full, e.Carried, e.CarriedDistance, false}; break;
    case TLookAct::Kick: *c = TShownCell{TCellState::Full, e.Carried, e.Table, false}; break;
    case TLookAct::Removed:
      if (IsOpenAddressing(t.Scheme))
        c->State = TCellState::Deleted;
      else
        *c = TShownCell{};
      break;
    default: break;
  }
}

}  // namespace

// Replays events 0..k onto a copy of `before`, with k clamped to the last event: with 5 events, k
// = 9 replays all five. It returns the table at that point, any old table still being rebuilt, and
// the marks of the current probe walk.
TShownStep ShownAt(const TShownTable& before, const TTableTrace& t, std::size_t k) {
  TShownStep st;
  st.Now = before;
  // With no events, the step is just the earlier table, with no marks and no old table.
  if (t.Events.empty()) return st;
  const std::size_t last = std::min(k, t.Events.size() - 1);
  std::vector<TMark> walk;
  // The key a store without a carried key puts: the operation's own, or
  // during a rebuild the key being moved.
  std::string placing = t.Key;
  // The first rebuild event moves Now into Old. A later Grow within the same rebuild keeps that
  // first old table and only replaces the new one with an empty table of the new size. The walk
  // restarts, because marks in the discarded table no longer apply.
  const auto rebuildInto = [&](int size) {
    if (!st.Old) st.Old = st.Now;
    ClearMoved(*st.Old);
    st.Now = EmptyShown(t.Scheme, size);
    walk.clear();
  };
  // Every mark starts as Passed; the roles are given once the replay ends.
  const auto mark = [&](int table, int slot, int position = 0) {
    walk.push_back(TMark{table, slot, position, TProbeRole::Passed, false});
  };
  for (std::size_t j = 0; j <= last; ++j) {
    const TTableEvent& e = t.Events[j];
    switch (e.Kind) {
      case TEventKind::Look:
        mark(e.Table, e.Slot);
        ApplyLook(st.Now, t, e, placing);
        break;
      // A key stored over a deleted cell is always the operation's own key, placed in table 0.
      case TEventKind::StoreDeleted:
        mark(0, e.Slot);
        if (TShownCell* c = CellOf(st.Now, 0, e.Slot)) *c = TShownCell{TCellState::Full, t.Key, e.Probe, false};
        break;
      case TEventKind::ChainSlot: mark(0, e.Slot); break;
      // Probe is the node's 1-based place in the chain. A removal erases that node only when the
      // place lies within the chain.
      case TEventKind::Node:
        mark(0, e.Slot, e.Probe);
        if (e.Act == TLookAct::Removed)
          if (auto* chain = ChainOf(st.Now, e.Slot); chain && e.Probe >= 1 && e.Probe <= static_cast<int>(chain->size()))
            chain->erase(chain->begin() + (e.Probe - 1));
        break;
      // Only a store at the chain's end adds anything. The mark's position is the new length,
      // which is the new node's place.
      case TEventKind::ChainEnd:
        if (e.Act != TLookAct::Store) break;
        if (auto* chain = ChainOf(st.Now, e.Slot)) {
          chain->push_back(TShownCell{TCellState::Full, placing, 0, false});
          mark(0, e.Slot, static_cast<int>(chain->size()));
        }
        break;
      // The key moves from Slot to Next with its distance one less (a key with Distance 2 shows
      // d=1), and Slot is freed. Next is marked before Slot, so the freed slot is the later mark.
      case TEventKind::Shift:
        if (TShownCell* from = CellOf(st.Now, 0, e.Slot)) {
          if (TShownCell* to = CellOf(st.Now, 0, e.Next)) *to = TShownCell{TCellState::Full, e.Key, e.Distance - 1, false};
          *from = TShownCell{};
        }
        mark(0, e.Next);
        mark(0, e.Slot);
        break;
      case TEventKind::ShiftStop: mark(0, e.Slot); break;
      case TEventKind::Grow: rebuildInto(e.NewSize); break;
      case TEventKind::NewFunctions: rebuildInto(e.Size); break;
      // One key taken from the old table during a rebuild. It becomes `placing` so that the stores
      // that follow show it. Its old cell is greyed, and the new walk starts there with InOld set,
      // so the mark is drawn on the old table.
      case TEventKind::Move:
        walk.clear();
        placing = e.Key;
        if (st.Old && e.Slot >= 0) {
          TShownCell* c = nullptr;
          if (t.Scheme == TScheme::Chaining) {
            auto* chain = ChainOf(*st.Old, e.Slot);
            if (chain && e.Probe >= 1 && e.Probe <= static_cast<int>(chain->size()))
              c = &(*chain)[static_cast<std::size_t>(e.Probe - 1)];
          } else {
            c = CellOf(*st.Old, e.Table, e.Slot);
          }
          if (c) c->Moved = true;
          walk.push_back(TMark{e.Table, e.Slot, t.Scheme == TScheme::Chaining ? e.Probe : 0, TProbeRole::Passed, true});
        }
        break;
      // The rebuild is over: the old table goes, and stores once more place the operation's own
      // key.
      case TEventKind::Place:
        st.Old.reset();
        walk.clear();
        placing = t.Key;
        break;
      // The new table is dropped and the old one comes back as the current table, with its Moved
      // flags cleared.
      case TEventKind::RebuildFailed:
        if (st.Old) {
          st.Now = *st.Old;
          ClearMoved(st.Now);
        }
        st.Old.reset();
        walk.clear();
        placing = t.Key;
        break;
      // Everything the trace did is undone, and the table is shown exactly as it was before.
      case TEventKind::GiveUp:
        st.Now = before;
        st.Old.reset();
        walk.clear();
        break;
      default: break;
    }
  }
  // The first mark of the walk is Home and the last is Current, or End when the replay reached the
  // trace's final event. The last-mark test comes first, so a walk of one mark is never Home. A
  // walk of three marks at the final event reads Home, Passed, End.
  for (std::size_t i = 0; i < walk.size(); ++i) {
    TMark m = walk[i];
    if (i + 1 == walk.size())
      m.Role = last + 1 == t.Events.size() ? TProbeRole::End : TProbeRole::Current;
    else if (i == 0)
      m.Role = TProbeRole::Home;
    st.Marks.push_back(m);
  }
  return st;
}

// ---- painting

namespace {

// Layout sizes in pixels, except kMostNodes, which is the most boxes drawn under a chain's slot.
constexpr int kMargin = 8;
constexpr int kTitle = 20;
constexpr int kCellW = 58, kCellH = 34;
constexpr int kSlotH = 20, kNodeH = 18, kMostNodes = 8;
constexpr int kStripH = 40;

// Ground colours for full and deleted cells, and bar colours for the fill strip of large tables.
const QColor kInk(0x10, 0x10, 0x10);
const QColor kFaint(0x80, 0x80, 0x80);
const QColor kLine(0xb0, 0xb0, 0xb0);
const QColor kFull(0xe8, 0xee, 0xf6);
const QColor kDeleted(0xf6, 0xc8, 0xc8);
const QColor kFullBar(0x4a, 0x6a, 0x9a);
const QColor kDeletedBar(0xd0, 0x50, 0x50);

QString KeyText(const std::string& key) { return QString::fromStdString(Cp1251ToUtf8(key)); }

// Where one table of the picture is drawn: the marks that are its own.
struct TBlock {
  const TShownTable* Table;
  int Index;  // cuckoo's table 0 or 1
  bool Old;
  const std::vector<TMark>* Marks;
  std::vector<TPictureSpot>* Spots = nullptr;  // where each slot and node is, when wanted

  // "Ячейка 5", "Таблица 2, ячейка 5", "Прежняя таблица, ячейка 5".
  QString Where(int slot) const {
    QString w = Table->Scheme == TScheme::Cuckoo ? QStringLiteral("таблица %1, ячейка %2").arg(Index + 1).arg(slot)
                                                 : QStringLiteral("ячейка %1").arg(slot);
    if (Old) w = QStringLiteral("прежняя таблица, ") + w;
    w[0] = w[0].toUpper();
    return w;
  }
  void Spot(const QRect& r, const QString& text, int slot, int first = 0, int last = 0) const {
    if (Spots) Spots->push_back(TPictureSpot{r, text, Index, slot, first, last, Old});
  }

  // The last matching mark wins, so a slot the walk passes twice shows its later role.
  std::optional<TProbeRole> RoleAt(int slot, int position) const {
    std::optional<TProbeRole> role;
    for (const TMark& m : *Marks)
      if (m.InOld == Old && m.Table == Index && m.Slot == slot && m.Position == position) role = m.Role;
    return role;
  }
  // The slot of the last mark of this block: where the eye should be.
  std::optional<int> Focus() const {
    std::optional<int> f;
    for (const TMark& m : *Marks)
      if (m.InOld == Old && m.Table == Index) f = m.Slot;
    return f;
  }
};

// Never fewer than one column: at width 600 this gives (600-16)/58 = 10.
int Columns(int width, int each) { return std::max(1, (width - 2 * kMargin) / each); }
// Few slots get wider cells, up to twice the least, so that more of each key shows.
int CellWidth(int width, int cols) { return std::clamp((width - 2 * kMargin) / cols, kCellW, 2 * kCellW); }

// Does nothing without a painter, so measuring passes only add kTitle to the height.
void Title(QPainter* p, int y, int width, const QString& text) {
  if (!p) return;
  QFont f = p->font();
  f.setBold(true);
  p->setFont(f);
  p->setPen(kInk);
  p->drawText(QRect(kMargin, y, width - 2 * kMargin, kTitle), Qt::AlignLeft | Qt::AlignVCenter, text);
  f.setBold(false);
  p->setFont(f);
}

// Draws at three quarters of the point size, never below 5, and restores the font afterwards.
void SmallText(QPainter* p, const QRect& r, int flags, const QString& text, const QColor& colour) {
  QFont f = p->font();
  const QFont keep = f;
  f.setPointSizeF(std::max(5.0, f.pointSizeF() * 0.75));
  p->setFont(f);
  p->setPen(colour);
  p->drawText(r, flags, text);
  p->setFont(keep);
}

// A probe role's colour overrides the state's ground colour. A deleted key is struck through and
// faint, and a moved key is grey. The distance is shown only for full cells, and only when the
// caller asks (Robin Hood).
void PaintCell(QPainter* p, const QRect& r, int slot, const TShownCell& c, std::optional<TProbeRole> role,
               bool distances) {
  QColor ground = Qt::white;
  if (c.State == TCellState::Full) ground = kFull;
  if (c.State == TCellState::Deleted) ground = kDeleted;
  if (role) ground = TStringGrid::ProbeBackground(*role);
  p->fillRect(r, ground);
  p->setPen(role ? kInk : kLine);
  p->drawRect(r.adjusted(0, 0, -1, -1));
  SmallText(p, r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, QString::number(slot), kFaint);
  if (c.State == TCellState::Free) return;
  QFont f = p->font();
  const QFont keep = f;
  f.setStrikeOut(c.State == TCellState::Deleted);
  p->setFont(f);
  p->setPen(c.Moved ? kLine : c.State == TCellState::Deleted ? kFaint : kInk);
  const QRect text = r.adjusted(3, 10, -3, -2);
  p->drawText(text, Qt::AlignHCenter | Qt::AlignVCenter,
              p->fontMetrics().elidedText(KeyText(c.Key), Qt::ElideRight, text.width()));
  p->setFont(keep);
  if (distances && c.State == TCellState::Full)
    SmallText(p, r.adjusted(3, 1, -3, -1), Qt::AlignRight | Qt::AlignTop, QStringLiteral("d=%1").arg(c.Distance),
              c.Moved ? kLine : kInk);
}

// Slots [from, to) of an open-addressing table as a grid; its height.
int PaintGrid(QPainter* p, const TBlock& b, int from, int to, int y, int width) {
  // The number of rows is rounded up: 13 slots in 10 columns take 2 rows, which is 68 px. The
  // height is returned even when nothing is drawn or recorded.
  const int cols = std::min(std::max(1, to - from), Columns(width, kCellW));
  const int cw = CellWidth(width, cols);
  const int n = to - from;
  const int rows = (n + cols - 1) / cols;
  if (p || b.Spots) {
    const TShownTable& t = *b.Table;
    for (int k = 0; k < n; ++k) {
      const int slot = from + k;
      const QRect r(kMargin + (k % cols) * cw, y + (k / cols) * kCellH, cw, kCellH);
      const TShownCell& c = t.Cells[static_cast<std::size_t>(b.Index * t.M + slot)];
      if (p) PaintCell(p, r, slot, c, b.RoleAt(slot, 0), t.Scheme == TScheme::RobinHood);
      QString text = b.Where(slot) + QStringLiteral(": ");
      if (c.State == TCellState::Free) {
        text += QStringLiteral("свободна");
      } else {
        text += QStringLiteral("«%1»").arg(KeyText(c.Key));
        if (c.State == TCellState::Deleted) text += QStringLiteral(", помечена удалённой");
        if (t.Scheme == TScheme::RobinHood) text += QStringLiteral(", расстояние %1").arg(c.Distance);
        if (c.Moved) text += QStringLiteral(", уже перенесён");
      }
      b.Spot(r, text, slot);
    }
  }
  return rows * kCellH;
}

// Slots [from, to) of a chaining table, each chain hanging under its slot;
// a chain longer than the boxes shown ends in a box that says how many more.
int PaintChains(QPainter* p, const TBlock& b, int from, int to, int y, int width) {
  // Slots are laid out in bands of one row of columns. Each band is as tall as its deepest chain,
  // capped at kMostNodes boxes: a deepest chain of 3 gives 20+3*18+6 = 80 px.
  const TShownTable& t = *b.Table;
  const int cols = std::min(std::max(1, to - from), Columns(width, kCellW));
  const int cw = CellWidth(width, cols);
  int height = 0;
  for (int band = from; band < to; band += cols) {
    const int end = std::min(to, band + cols);
    int deepest = 0;
    for (int s = band; s < end; ++s)
      deepest = std::max(deepest, std::min(kMostNodes, static_cast<int>(t.Chains[static_cast<std::size_t>(s)].size())));
    const int bandHeight = kSlotH + deepest * kNodeH + 6;
    if (p || b.Spots) {
      for (int s = band; s < end; ++s) {
        const int x = kMargin + (s - band) * cw;
        const QRect slot(x, y + height, cw, kSlotH);
        const auto& chain = t.Chains[static_cast<std::size_t>(s)];
        const int shown = std::min(kMostNodes, static_cast<int>(chain.size()));
        b.Spot(slot, b.Where(s) + QStringLiteral(": в цепочке %1").arg(chain.size()), s);
        for (int k = 0; k < shown; ++k) {
          const QRect node(x + 4, y + height + kSlotH + k * kNodeH + 2, cw - 8, kNodeH - 4);
          QStringList rest;
          // The last box of a longer chain stands for itself and every node after it. Its spot
          // lists all those nodes and spans positions k+1 to the chain's length.
          const bool more = k + 1 == kMostNodes && static_cast<int>(chain.size()) > kMostNodes;
          for (std::size_t j = static_cast<std::size_t>(k); j < (more ? chain.size() : static_cast<std::size_t>(k) + 1); ++j)
            rest << b.Where(s) + QStringLiteral(", звено %1: «%2»").arg(j + 1).arg(KeyText(chain[j].Key));
          b.Spot(node, rest.join(QLatin1Char('\n')), s, k + 1, more ? static_cast<int>(chain.size()) : k + 1);
        }
        if (!p) continue;
        const std::optional<TProbeRole> role = b.RoleAt(s, 0);
        p->fillRect(slot, role ? TStringGrid::ProbeBackground(*role) : QColor(0xf0, 0xf0, 0xf0));
        p->setPen(role ? kInk : kLine);
        p->drawRect(slot.adjusted(0, 0, -1, -1));
        p->setPen(kInk);
        p->drawText(slot, Qt::AlignCenter, QString::number(s));
        for (int k = 0; k < shown; ++k) {
          const QRect node(x + 4, y + height + kSlotH + k * kNodeH + 2, cw - 8, kNodeH - 4);
          const bool more = k + 1 == kMostNodes && static_cast<int>(chain.size()) > kMostNodes;
          std::optional<TProbeRole> nodeRole;
          // The summary box takes the role of the last marked node it stands for.
          if (more) {
            for (int pos = k + 1; pos <= static_cast<int>(chain.size()); ++pos)
              if (auto r = b.RoleAt(s, pos)) nodeRole = r;
          } else {
            nodeRole = b.RoleAt(s, k + 1);
          }
          // The link from the box above.
          p->setPen(kLine);
          p->drawLine(x + cw / 2, node.top() - 2, x + cw / 2, node.top());
          p->fillRect(node, nodeRole ? TStringGrid::ProbeBackground(*nodeRole) : kFull);
          p->setPen(nodeRole ? kInk : kLine);
          p->drawRect(node.adjusted(0, 0, -1, -1));
          const TShownCell& c = chain[static_cast<std::size_t>(k)];
          p->setPen(c.Moved ? kLine : kInk);
          // With 11 nodes, the eighth box (k = 7) reads "+4", for nodes 8 to 11.
          const QString text = more ? QStringLiteral("+%1").arg(chain.size() - static_cast<std::size_t>(k))
                                    : KeyText(c.Key);
          p->drawText(node.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                      p->fontMetrics().elidedText(text, Qt::ElideRight, node.width() - 4));
        }
      }
    }
    height += bandHeight;
  }
  return height;
}

// The whole table as bars: how full each stretch of slots is (chaining: how
// many keys its chains hold, against the longest stretch), and where the
// marks are. Then the slots about the focus drawn whole.
int PaintStrip(QPainter* p, const TBlock& b, int y, int width) {
  const TShownTable& t = *b.Table;
  const int w = width - 2 * kMargin;
  // There are at most half as many bins as pixels, and never more than M, so each bar is at least
  // about 2 px wide. binOf scales in long long, so slot*bins cannot overflow: with M = 1000 and
  // 292 bins, slot 500 falls in bin 146.
  const int bins = std::max(1, std::min(t.M, w / 2));
  const auto binOf = [&](int slot) { return static_cast<int>(static_cast<long long>(slot) * bins / t.M); };
  std::vector<int> full(static_cast<std::size_t>(bins)), deleted(static_cast<std::size_t>(bins)),
      span(static_cast<std::size_t>(bins));
  for (int s = 0; s < t.M; ++s) {
    const auto k = static_cast<std::size_t>(binOf(s));
    ++span[k];
    if (t.Scheme == TScheme::Chaining) {
      full[k] += static_cast<int>(t.Chains[static_cast<std::size_t>(s)].size());
    } else {
      const TShownCell& c = t.Cells[static_cast<std::size_t>(b.Index * t.M + s)];
      full[k] += c.State == TCellState::Full;
      deleted[k] += c.State == TCellState::Deleted;
    }
  }
  // For chaining, bars are scaled to the fullest bin's keys per slot, never less than 1, because
  // chains can hold more than one key per slot. For the other schemes, a bar is the plain share of
  // full cells.
  double top = 1;
  if (t.Scheme == TScheme::Chaining)
    for (int k = 0; k < bins; ++k)
      top = std::max(top, static_cast<double>(full[static_cast<std::size_t>(k)]) / span[static_cast<std::size_t>(k)]);
  // The strip plus 16 px for the scale line under it.
  int height = kStripH + 16;
  if (p) {
    const QRect strip(kMargin, y, w, kStripH);
    p->fillRect(strip, Qt::white);
    for (int k = 0; k < bins; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (span[i] == 0) continue;
      const int x0 = kMargin + k * w / bins, x1 = kMargin + (k + 1) * w / bins;
      const double f = static_cast<double>(full[i]) / span[i] / top;
      const double d = static_cast<double>(deleted[i]) / span[i];
      const int hf = static_cast<int>(f * kStripH + 0.5), hd = static_cast<int>(d * kStripH + 0.5);
      p->fillRect(QRect(x0, y + kStripH - hf, std::max(1, x1 - x0), hf), kFullBar);
      // Deleted cells are stacked on top of the full bar.
      p->fillRect(QRect(x0, y + kStripH - hf - hd, std::max(1, x1 - x0), hd), kDeletedBar);
    }
    // Each mark is a 3 px tick in its role's colour, darkened, so it stands out on the bars.
    for (const TMark& m : *b.Marks) {
      if (m.InOld != b.Old || m.Table != b.Index || m.Slot < 0 || m.Slot >= t.M) continue;
      const int x = kMargin + binOf(m.Slot) * w / bins;
      p->fillRect(QRect(x - 1, y - 3, 3, kStripH + 6), TStringGrid::ProbeBackground(m.Role).darker(130));
    }
    p->setPen(kLine);
    p->drawRect(strip.adjusted(0, 0, -1, -1));
    const QString scale = t.Scheme == TScheme::Chaining
                              ? QStringLiteral("высота — ключей на ячейку, наибольшая %1").arg(top, 0, 'f', 1)
                              : IsOpenAddressing(t.Scheme) ? QStringLiteral("высота — доля занятых ячеек (красным — удалённых)")
                                                           : QStringLiteral("высота — доля занятых ячеек");
    SmallText(p, QRect(kMargin, y + kStripH + 1, w, 14), Qt::AlignLeft, QStringLiteral("0"), kFaint);
    SmallText(p, QRect(kMargin, y + kStripH + 1, w, 14), Qt::AlignHCenter, scale, kFaint);
    SmallText(p, QRect(kMargin, y + kStripH + 1, w, 14), Qt::AlignRight, QString::number(t.M - 1), kFaint);
  }
  // The view around the focus is clamped to the table: with M = 1000, 10 columns and focus 998, it
  // shows slots 990–999.
  if (const std::optional<int> focus = b.Focus()) {
    const int cols = Columns(width, kCellW);
    const int from = std::clamp(*focus - cols / 2, 0, std::max(0, t.M - cols));
    const int to = std::min(t.M, from + cols);
    Title(p, y + height, width, QStringLiteral("Ячейки %1–%2").arg(from).arg(to - 1));
    height += kTitle;
    height += t.Scheme == TScheme::Chaining ? PaintChains(p, b, from, to, y + height, width)
                                            : PaintGrid(p, b, from, to, y + height, width);
  }
  return height;
}

int PaintTable(QPainter* p, const TBlock& b, int y, int width) {
  const TShownTable& t = *b.Table;
  // Above GridLimit slots, the whole table would be too big to draw cell by cell.
  if (t.M > GridLimit) return PaintStrip(p, b, y, width);
  if (t.Scheme == TScheme::Chaining) return PaintChains(p, b, 0, t.M, y, width);
  return PaintGrid(p, b, 0, t.M, y, width);
}

// The picture, from the top; its height.
int Paint(QPainter* p, const TShownStep& step, int width, std::vector<TPictureSpot>* spots = nullptr) {
  int y = kMargin;
  const auto table = [&](const TShownTable& t, bool old) {
    const QString size = QStringLiteral("m = %1").arg(t.M);
    if (step.Old) {
      Title(p, y, width, (old ? QStringLiteral("Прежняя таблица, ") : QStringLiteral("Новая таблица, ")) + size +
                             (t.Scheme == TScheme::Cuckoo ? QStringLiteral(" в каждой из двух") : QString()));
      y += kTitle;
    }
    for (int k = 0; k < t.Tables(); ++k) {
      if (t.Scheme == TScheme::Cuckoo) {
        Title(p, y, width, QStringLiteral("Таблица %1").arg(k + 1));
        y += kTitle;
      }
      y += PaintTable(p, TBlock{&t, k, old, &step.Marks, spots}, y, width) + 6;
    }
  };
  if (step.Old) table(*step.Old, true);
  table(step.Now, false);
  return y + kMargin;
}

}  // namespace

// The same pass as painting, with no painter, so the height matches what PaintPicture draws at
// that width.
int PictureHeight(const TShownStep& step, int width) { return Paint(nullptr, step, width); }

// Takes the spots from the same layout pass, so each spot lines up with what is painted at the
// same width.
std::vector<TPictureSpot> PictureSpots(const TShownStep& step, int width) {
  std::vector<TPictureSpot> spots;
  Paint(nullptr, step, width, &spots);
  return spots;
}

// The whole area is whitened first, because Paint fills only the cells and bars it draws.
void PaintPicture(QPainter& p, const TShownStep& step, QSize size) {
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  Paint(&p, step, size.width());
}
