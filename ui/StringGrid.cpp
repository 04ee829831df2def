#include "ui/StringGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>
#include <utility>

#include "text/Cp1251.h"

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(parent), roles_(static_cast<std::size_t>(rows)), tinted_(static_cast<std::size_t>(rows)) {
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
  // The state word decides the tint; only a change of it repaints the row.
  if (col == 2 && row >= 0 && row < rowCount() && WantsTint(row) != tinted_[static_cast<std::size_t>(row)])
    ApplyLook(row);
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

QColor TStringGrid::PreviewBackground() { return QColor(0xdb, 0xe9, 0xfe); }  // pale blue

void TStringGrid::MarkPreviewRow(int row) {
  if (row < 0 || row >= rowCount()) row = -1;
  if (row == previewRow_) return;
  const int was = std::exchange(previewRow_, row);
  if (was >= 0) ApplyLook(was);
  if (row >= 0) {
    ApplyLook(row);
    scrollToItem(item(row, 0));
  }
}

void TStringGrid::Paint(int row, std::optional<TProbeRole> role) {
  roles_[static_cast<std::size_t>(row)] = role;
  ApplyLook(row);
}

bool TStringGrid::WantsTint(int row) const {
  return stateColours_ && !roles_[static_cast<std::size_t>(row)] && Cell(2, row) == QLatin1String("deleted");
}

void TStringGrid::ApplyLook(int row) {
  const std::optional<TProbeRole> role = roles_[static_cast<std::size_t>(row)];
  const bool tint = WantsTint(row);
  tinted_[static_cast<std::size_t>(row)] = tint;
  const bool preview = row == previewRow_;
  // An empty brush gives the row back to the palette.
  const QBrush back = preview ? QBrush(PreviewBackground())
                      : role  ? QBrush(ProbeBackground(*role))
                      : tint  ? QBrush(DeletedTint())
                              : QBrush();
  const QBrush fore = preview || role ? QBrush(ProbeText()) : QBrush();
  QFont struck = font();
  struck.setStrikeOut(true);
  const QVariant face = tint && !preview ? QVariant(struck) : QVariant();
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* it = item(row, c);
    if (!it) continue;
    it->setBackground(back);
    it->setForeground(fore);
    if (it->data(Qt::FontRole) != face) it->setData(Qt::FontRole, face);
  }
}

QColor TStringGrid::DeletedTint() const {
  // A fifth to a third of red over the base keeps the palette's text on it
  // readable, light or dark.
  const QColor base = palette().color(QPalette::Base);
  const QColor red(0xd0, 0x40, 0x30);
  const double share = base.lightnessF() < 0.5 ? 0.35 : 0.25;
  const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(mix(base.red(), red.red()), mix(base.green(), red.green()), mix(base.blue(), red.blue()));
}

void TStringGrid::ShowStateColours(bool on) {
  stateColours_ = on;
  for (int r = 0; r < rowCount(); ++r)
    if (WantsTint(r) != tinted_[static_cast<std::size_t>(r)]) ApplyLook(r);
}

bool TStringGrid::SlotNumbersShown() const { return !verticalHeader()->isHidden(); }

void TStringGrid::ShowSlotNumbers(bool on) {
  // The numbers are made the first time they are asked for: a grid that
  // never shows them does not pay for their header items.
  if (on && !numbered_) {
    for (int r = 0; r < rowCount(); ++r) {
      auto* number = new QTableWidgetItem(QString::number(r));
      number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      setVerticalHeaderItem(r, number);
    }
    numbered_ = true;
  }
  verticalHeader()->setVisible(on);
}

void TStringGrid::SetRowToolTip(int row, const QString& tip) {
  for (int c = 0; c < columnCount(); ++c)
    if (QTableWidgetItem* it = item(row, c); it && it->toolTip() != tip) it->setToolTip(tip);
}

void TStringGrid::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  // The tint follows the palette.
  if (event->type() == QEvent::PaletteChange)
    for (int r = 0; r < rowCount(); ++r)
      if (tinted_[static_cast<std::size_t>(r)]) ApplyLook(r);
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  // The legend under the grid comes with the marks and takes some of its
  // height: the path stays in view.
  if (marked_) ScrollToPath(markedPath_);
}

void TStringGrid::MarkProbes(const TProbeTrace& trace, TProbeRole last) {
  ClearProbeMarks();
  if (trace.empty()) return;
  const auto valid = [this](int s) { return s >= 0 && s < rowCount(); };
  for (std::size_t k = 1; k + 1 < trace.size(); ++k)
    if (valid(trace[k])) Paint(trace[k], TProbeRole::Passed);
  if (valid(trace.front())) Paint(trace.front(), TProbeRole::Home);
  if (valid(trace.back())) Paint(trace.back(), last);
  marked_ = true;
  markedPath_ = trace;
  ScrollToPath(trace);
  emit ProbeMarksMade();
}

void TStringGrid::MarkRows(const std::vector<int>& rows, TProbeRole role) {
  ClearProbeMarks();
  bool any = false;
  for (const int r : rows)
    if (r >= 0 && r < rowCount()) {
      Paint(r, role);
      any = true;
    }
  if (!any) return;
  marked_ = true;
  ScrollToPath(rows);
}

void TStringGrid::ScrollToPath(const TProbeTrace& trace) {
  int top = rowCount(), bottom = -1;
  for (const int s : trace)
    if (s >= 0 && s < rowCount()) {
      top = std::min(top, s);
      bottom = std::max(bottom, s);
    }
  if (bottom < 0) return;
  const int rowsInView = rowHeight(0) > 0 ? viewport()->height() / rowHeight(0) : 0;
  if (bottom - top + 1 <= rowsInView) {
    // The far end first, then the near one: both are in view after.
    scrollToItem(item(bottom, 0));
    scrollToItem(item(top, 0));
  } else if (const int end = trace.back(); end >= 0 && end < rowCount()) {
    scrollToItem(item(end, 0));
  }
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
