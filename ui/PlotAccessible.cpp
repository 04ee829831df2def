/*
 * Shows a TPlotView to screen readers as a read-only table built from the plot's CSV. Cells parses
 * that CSV, with semicolons between fields and double quotes, into rows whose first row is the
 * header. On every query TPlotTable renders the CSV again, and when the bytes differ from those it
 * last read it parses them again and drops its cell interfaces. TPlotCell objects are made on
 * demand in cellAt, registered with QAccessible and remembered by id. A factory that is installed
 * once gives each TPlotView widget its own TPlotTable.
 */
#include "ui/PlotAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <map>
#include <vector>

#include "render/Plot.h"
#include "ui/PlotView.h"

namespace {

// The plot's CSV as rows of fields: the first row is the header.
std::vector<QStringList> Cells(const TPlotView& view) {
  // A row is stored only when its newline is read, so text after the last newline is not returned.
  std::vector<QStringList> rows;
  const QString csv = QString::fromUtf8(view.CsvBytes());
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < csv.size(); ++i) {
    const QChar c = csv[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character, and the pair counts as one
      // step.
      if (c == QLatin1Char('"') && i + 1 < csv.size() && csv[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      // A quote outside a quoted part opens one wherever it stands in the field, and it is not
      // kept.
      quoted = true;
    } else if (c == QLatin1Char(';')) {
      row << field;
      field.clear();
    } else if (c == QLatin1Char('\n')) {
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  return rows;
}

class TPlotTable;

// One cell holds no data of its own, only its row and column, and it asks its table for text,
// window and geometry on every call.
class TPlotCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TPlotCell(TPlotTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  // It is not a QObject, so there is no object to name here.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // Only the table-cell interface is offered; any other type gives nullptr.
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  TPlotTable* table_;
  int row_, column_;
};

// Has the role Table. Its rows are the CSV rows after the header, and its columns are the header's
// fields.
class TPlotTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TPlotTable(TPlotView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  // Deletes the cells it registered, so that no cell keeps pointing at a table that is gone.
  ~TPlotTable() override { Forget(); }

  TPlotView* View() const { return static_cast<TPlotView*>(widget()); }
  // The numbers, read again when the plot changed.
  const std::vector<QStringList>& Rows() const {
    // The CSV is rendered and compared on each call, and only changed bytes are parsed again.
    // Example: after SetPlot changes a value, the next count or field query parses again and drops
    // every cell, because its row or column may no longer exist.
    const QByteArray now = View()->CsvBytes();
    if (now != read_) {
      read_ = now;
      rows_ = Cells(*View());
      // Forget is not const, though the cache it clears is mutable.
      const_cast<TPlotTable*>(this)->Forget();
    }
    return rows_;
  }
  QString Field(int row, int column) const {
    const auto& rows = Rows();
    // Rows here are data rows: row 0 is CSV row 1, just past the header. An index out of range
    // gives an empty string.
    if (row + 1 >= static_cast<int>(rows.size()) || row < 0) return {};
    // QStringList::value gives an empty string for a column the row lacks.
    return rows[static_cast<std::size_t>(row) + 1].value(column);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString title = View()->Plot().Title;
      // With an empty title the table is named with the general word for a chart.
      return title.isEmpty() ? QCoreApplication::translate("PlotAccessible", "График") : title;
    }
    // Names what one row stands for by the first header field, the x column.
    if (t == QAccessible::Description)
      return QCoreApplication::translate("PlotAccessible", "Числа графика таблицей: строка на каждое %1")
          .arg(columnDescription(0));
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  // Children are the cells in row-major order.
  int childCount() const override { return rowCount() * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // Example: index 7 with 3 columns is row 2, column 1.
    if (columns == 0 || index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / columns, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Looks only through cells already made; any other interface gives -1.
    for (const auto& [at, id] : cells_)
      if (QAccessible::accessibleInterface(id) == child) return at.first * columnCount() + at.second;
    return -1;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    const auto key = std::make_pair(row, column);
    // An existing cell is handed back, so one row and column keeps one id until Forget.
    if (const auto it = cells_.find(key); it != cells_.end()) return QAccessible::accessibleInterface(it->second);
    auto* cell = new TPlotCell(const_cast<TPlotTable*>(this), row, column);
    // QAccessible owns the cell once it is registered; its id is kept so that Forget can delete
    // it.
    cells_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int columnCount() const override {
    const auto& rows = Rows();
    // The header row alone sets the column count; a shorter data row shows its missing fields as
    // empty.
    return rows.empty() ? 0 : static_cast<int>(rows.front().size());
  }
  int rowCount() const override {
    const auto& rows = Rows();
    // The header is not counted, so a CSV that holds only the header has 0 rows.
    return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
  }
  QString columnDescription(int column) const override {
    const auto& rows = Rows();
    return rows.empty() ? QString() : rows.front().value(column);
  }
  QString rowDescription(int row) const override { return Field(row, 0); }
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Drops the cells, which are made again on demand.
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

 private:
  void Forget() {
    for (const auto& [at, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  mutable QByteArray read_;
  mutable std::vector<QStringList> rows_;
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// A cell stays valid while its table is valid.
bool TPlotCell::isValid() const { return table_ != nullptr && table_->isValid(); }
QWindow* TPlotCell::window() const { return table_->window(); }
QAccessibleInterface* TPlotCell::parent() const { return table_; }
QAccessibleInterface* TPlotCell::table() const { return table_; }
// A cell has no area of its own, so it reports the whole plot's rectangle.
QRect TPlotCell::rect() const { return table_->rect(); }

QString TPlotCell::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return {};
  // "Ячейка таблицы 7: Hash1 12": the row's x, the column's series, the value.
  const QString value = table_->Field(row_, column_);
  // The x column's cell reads as the x column's name followed by its value.
  if (column_ == 0) return table_->columnDescription(0) + QStringLiteral(" ") + value;
  // An empty series value is read as a dash.
  return table_->columnDescription(0) + QStringLiteral(" ") + table_->Field(row_, 0) + QStringLiteral(": ") +
         table_->columnDescription(column_) + QStringLiteral(" ") + (value.isEmpty() ? QStringLiteral("—") : value);
}

}  // namespace

QAccessibleInterface* PlotAccessibleFactory(const QString& className, QObject* object) {
  // Matches by class name; any other object gives nullptr, so other factories can answer it.
  if (className == QLatin1String("TPlotView") && object && object->isWidgetType())
    return new TPlotTable(static_cast<TPlotView*>(object));
  return nullptr;
}

void InstallPlotAccessibility() {
  // The static local runs the installation once per process.
  static const bool installed = [] {
    QAccessible::installFactory(PlotAccessibleFactory);
    return true;
  }();
  (void)installed;
}
