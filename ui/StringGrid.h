// The record grid: a table widget that the hash table writes its slots into.
#pragma once

#include <QColor>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "UHash.h"

// What a marked row was to the last operation's probe path. Current: the
// slot a path played step by step is looking at now.
enum class TProbeRole { Home, Passed, End, Current };

class TStringGrid : public QTableWidget, public TCellView {
  Q_OBJECT

 public:
  TStringGrid(int columns, int rows, QWidget* parent = nullptr);

  // Windows-1251 bytes in, shown as Unicode. A redraw means the table may
  // have changed, so the marks of an earlier operation go.
  void SetCell(int col, int row, std::string_view text) override;
  QString Cell(int col, int row) const;
  // The top row of the selection, or of the current cell when nothing is
  // selected.
  int SelectionTop() const;

  // Marks the rows of a probe path: the first slot is the home, the last the
  // end (which wins where they are one slot), the rest are passed. Replaces
  // any earlier marks and brings the end into view. `last` marks the end:
  // Current while the path is being played.
  void MarkProbes(const TProbeTrace& trace, TProbeRole last = TProbeRole::End);
  void ClearProbeMarks();
  std::optional<TProbeRole> ProbeRole(int row) const;

  // Light backgrounds under dark text, so that the marks read the same in a
  // light and a dark palette.
  static QColor ProbeBackground(TProbeRole role);
  static QColor ProbeText();

 signals:
  // The marks went, by a redraw or by new marks.
  void ProbeMarksCleared();

 private:
  void Paint(int row, std::optional<TProbeRole> role);

  std::vector<std::optional<TProbeRole>> roles_;
  bool marked_ = false;
};
