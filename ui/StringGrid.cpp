#include "StringGrid.h"

#include <QHeaderView>

#include "Cp1251.h"

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(parent), roles_(static_cast<std::size_t>(rows)) {
  // The headers go before the rows and columns come: a visible header would
  // measure every section in its bold font.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Rows as low as the font allows, not as the style would like them.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setShowGrid(true);
  setWordWrap(false);
  // Tab leaves the grid rather than walking its cells.
  setTabKeyNavigation(false);
  setColumnCount(columns);
  setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      setItem(r, c, item);
    }
  setCurrentCell(0, 0);
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
  if (marked_) ClearProbeMarks();
  if (QTableWidgetItem* it = item(row, col)) it->setText(FromCp1251(text));
}

QString TStringGrid::Cell(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

int TStringGrid::SelectionTop() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (!ranges.isEmpty()) return ranges.first().topRow();
  return currentRow() < 0 ? 0 : currentRow();
}

QColor TStringGrid::ProbeBackground(TProbeRole role) {
  switch (role) {
    case TProbeRole::Home: return QColor(0x9e, 0xc5, 0xfe);    // blue
    case TProbeRole::Passed: return QColor(0xff, 0xe0, 0x8a);  // amber
    case TProbeRole::End: return QColor(0x9f, 0xe2, 0x9f);     // green
    case TProbeRole::Current: return QColor(0xff, 0xb3, 0xe6); // pink
  }
  return {};
}

QColor TStringGrid::ProbeText() { return QColor(0x10, 0x10, 0x10); }

void TStringGrid::Paint(int row, std::optional<TProbeRole> role) {
  roles_[static_cast<std::size_t>(row)] = role;
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* it = item(row, c);
    if (!it) continue;
    // An empty brush gives the row back to the palette.
    it->setBackground(role ? QBrush(ProbeBackground(*role)) : QBrush());
    it->setForeground(role ? QBrush(ProbeText()) : QBrush());
  }
}

void TStringGrid::MarkProbes(const TProbeTrace& trace, TProbeRole last) {
  ClearProbeMarks();
  if (trace.empty()) return;
  const auto valid = [this](int s) { return s >= 0 && s < rowCount(); };
  for (std::size_t k = 1; k + 1 < trace.size(); ++k)
    if (valid(trace[k])) Paint(trace[k], TProbeRole::Passed);
  if (valid(trace.front())) Paint(trace.front(), TProbeRole::Home);
  if (valid(trace.back())) {
    Paint(trace.back(), last);
    scrollToItem(item(trace.back(), 0));
  }
  marked_ = true;
}

void TStringGrid::ClearProbeMarks() {
  const bool was = marked_;
  marked_ = false;
  for (int r = 0; r < rowCount(); ++r)
    if (roles_[static_cast<std::size_t>(r)]) Paint(r, std::nullopt);
  if (was) emit ProbeMarksCleared();
}

std::optional<TProbeRole> TStringGrid::ProbeRole(int row) const {
  if (row < 0 || row >= rowCount()) return std::nullopt;
  return roles_[static_cast<std::size_t>(row)];
}
