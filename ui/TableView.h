// What the window that shows the table offers the windows that teach on it:
// the grid brought into sight, the player that plays probe paths there, the
// rows a student picks in it, and the calculator opened on a key. The main
// window implements it; the exercises know the main window only through it.
#pragma once

#include <QString>
#include <functional>

class QObject;
class TProbePlayer;

class TTableView {
 public:
  virtual ~TTableView() = default;

  // The grid in sight, rather than the chart, and its window in front.
  virtual void ShowGrid() = 0;
  // Plays probe paths on the grid.
  virtual TProbePlayer* GridPlayer() const = 0;
  // While `listener` lives: `picked` hears of each row the student picks in
  // the grid, by a click or with the arrows, and `entered` of Enter pressed
  // there, which it takes (nothing else sees it) by returning true.
  virtual void WatchRows(QObject* listener, std::function<void(int row)> picked,
                         std::function<bool()> entered) = 0;
  // The hash calculator, open on the key.
  virtual void ShowInCalculator(const QString& key) = 0;
};
