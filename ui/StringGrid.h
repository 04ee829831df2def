// The record grid: a table widget that the hash table writes its slots into.
#pragma once

#include <QTableWidget>

#include "UHash.h"

class TStringGrid : public QTableWidget, public TCellView {
  Q_OBJECT

 public:
  TStringGrid(int columns, int rows, QWidget* parent = nullptr);

  // Windows-1251 bytes in, shown as Unicode.
  void SetCell(int col, int row, std::string_view text) override;
  QString Cell(int col, int row) const;
  // The top row of the selection, or of the current cell when nothing is
  // selected.
  int SelectionTop() const;
};
