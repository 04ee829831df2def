// The record grid: a table widget that the hash table writes its slots into.
#pragma once

#include <QColor>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "hash/UHash.h"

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
  // any earlier marks and scrolls the path into view: all of it where it
  // fits, else its end. `last` marks the end: Current while the path is
  // being played.
  void MarkProbes(const TProbeTrace& trace, TProbeRole last = TProbeRole::End);
  // Marks each row in the one role, as an undo marks the slots it changed;
  // replaces any earlier marks and scrolls them into view as a path's.
  void MarkRows(const std::vector<int>& rows, TProbeRole role);
  void ClearProbeMarks();
  bool ProbeMarksShown() const { return marked_; }
  // The home row of a key being typed, marked lightly over anything else
  // on that row; -1: none.
  void MarkPreviewRow(int row);
  int PreviewRow() const { return previewRow_; }
  static QColor PreviewBackground();
  std::optional<TProbeRole> ProbeRole(int row) const;

  // Light backgrounds under dark text, so that the marks read the same in a
  // light and a dark palette.
  static QColor ProbeBackground(TProbeRole role);
  static QColor ProbeText();

  // The row's tooltip, on each of its cells.
  void SetRowToolTip(int row, const QString& tip);

  bool SlotNumbersShown() const;
  bool StateColoursShown() const { return stateColours_; }
  // The background of a row whose state word is "deleted" while the state
  // colours show: the palette's base tinted red, under the palette's text,
  // struck through, so that it is told from a probe mark by more than hue.
  QColor DeletedTint() const;

 public slots:
  // The slot number before each row, 0 to 70.
  void ShowSlotNumbers(bool on);
  // Deleted rows tinted, full and free ones as the palette draws them; the
  // state word stays in every row. Probe marks go over the tint.
  void ShowStateColours(bool on);

 signals:
  // The marks went, by a redraw or by new marks.
  void ProbeMarksCleared();
  // A path's marks are in the grid now.
  void ProbeMarksMade();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Paint(int row, std::optional<TProbeRole> role);
  // The row's colours from its mark, else its state.
  void ApplyLook(int row);
  bool WantsTint(int row) const;
  void ScrollToPath(const TProbeTrace& trace);

  std::vector<std::optional<TProbeRole>> roles_;
  std::vector<bool> tinted_;
  bool marked_ = false;
  TProbeTrace markedPath_;
  int previewRow_ = -1;
  bool stateColours_ = false;
  bool numbered_ = false;
};
