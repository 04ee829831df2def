// The picture of one of the other tables (lab/Tables.h): a grid of slots for
// open addressing and Robin Hood (each full slot with its probe distance),
// the slots with their chains hanging under them for chaining, the two
// tables one under the other for cuckoo; past GridLimit slots a density
// strip with the slots around the step on show drawn whole beneath it.
//
// What is drawn at a step of a traced operation is the table as it stood
// before the operation with the trace's events up to that step applied: a
// store, a displacement, a kick, a shift, a removal, and during a rebuild
// the old table (the keys already moved greyed) beside the new one. The
// events say where each key went; nothing here decides where a key goes.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lab/Tables.h"
#include "ui/StringGrid.h"  // TProbeRole and its colours

class QPainter;

struct TShownCell {
  TCellState State = TCellState::Free;
  std::string Key;  // Windows-1251 bytes
  int Distance = 0;  // the probe number it sits at (Robin Hood's distance)
  bool Moved = false;  // the old table of a rebuild: this key has gone to the new one
  bool operator==(const TShownCell&) const = default;
};

struct TShownTable {
  TScheme Scheme = TScheme::Linear;
  int M = 0;  // each table's slots
  std::vector<TShownCell> Cells;                 // Tables() * M; empty for chaining
  std::vector<std::vector<TShownCell>> Chains;   // chaining: M chains, first to last
  int Tables() const { return Scheme == TScheme::Cuckoo ? 2 : 1; }
  bool operator==(const TShownTable&) const = default;
};

// What a table holds now.
TShownTable ShownOf(const TOtherTable& table);
// An empty table of m slots (each table's, for cuckoo).
TShownTable EmptyShown(TScheme scheme, int m);

// A marked place: a slot of table Table, or (chaining) node Position of its
// chain, counted from 1; Position 0 is the slot itself.
struct TMark {
  int Table = 0;
  int Slot = 0;
  int Position = 0;
  TProbeRole Role = TProbeRole::Passed;
  bool InOld = false;  // in the old table of a rebuild
  bool operator==(const TMark&) const = default;
};

struct TShownStep {
  TShownTable Now;
  std::optional<TShownTable> Old;  // while a rebuild moves the keys
  std::vector<TMark> Marks;
};

// The picture at event k of trace t, from the table as it stood before the
// operation. The walk of the current step is marked: its first place the
// home, the rest passed, the place of event k the current one (the end at
// the last event). A rebuild's walks start afresh for each key moved.
TShownStep ShownAt(const TShownTable& before, const TTableTrace& t, std::size_t k);

// Tables larger than this are drawn as a density strip.
constexpr int GridLimit = 256;

// The height the picture takes at `width` pixels, and its painting there
// (white ground, dark ink, whatever the palette: an export looks the same).
int PictureHeight(const TShownStep& step, int width);
void PaintPicture(QPainter& p, const TShownStep& step, QSize size);

// Where each slot and chain node is drawn, and what it holds in words, for
// the tooltips.
struct TPictureSpot {
  QRect Place;
  QString Text;
  // What is there: table, slot and chain positions First..Last (0 for the
  // slot itself; a long chain's last box holds all the positions past it).
  int Table = 0;
  int Slot = 0;
  int First = 0, Last = 0;
  bool Old = false;
  bool Holds(const TMark& m) const {
    return m.InOld == Old && m.Table == Table && m.Slot == Slot && m.Position >= First && m.Position <= Last;
  }
};
std::vector<TPictureSpot> PictureSpots(const TShownStep& step, int width);
