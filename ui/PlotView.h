// A plot shown at the widget's size in the application's colours, the value
// under the mouse, series switched on and off, and a context menu that copies
// the picture and asks the owner to save it or its numbers. The owner writes
// the files (through the prompts); the view gives the bytes.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "render/Plot.h"

class QAction;
class QMenu;

class TPlotView : public QWidget {
  Q_OBJECT

 public:
  // The text for a hit under the mouse; DefaultHoverText unless set.
  using THoverText = std::function<QString(const TPlot&, const TPlotHit&)>;

  explicit TPlotView(QWidget* parent = nullptr);

  void SetPlot(TPlot plot);
  const TPlot& Plot() const { return plot_; }

  void SetSeriesVisible(int index, bool visible);
  bool SeriesVisible(int index) const;

  void SetHoverText(THoverText text);
  // What the mouse is over now, and its text (empty over nothing).
  const std::optional<TPlotHit>& Hover() const { return hover_; }
  QString HoverText() const { return hoverText_; }

  // The colours on the screen follow the palette; exports are light unless
  // set otherwise, for a report on paper.
  TPlotColors ScreenColors() const;
  void SetExportColors(const TPlotColors& colors) { exportColors_ = colors; }
  const TPlotColors& ExportColors() const { return exportColors_; }

  // The layout at the widget's size, and the picture last painted.
  const TPlotLayout& Layout() const;
  const QImage& Picture() const { return picture_; }

  // At one pixel a point, as large as the plot is on the screen.
  QImage ExportImage() const;
  QByteArray PngBytes() const;
  QByteArray SvgBytes() const;
  // Every series' numbers, the hidden ones too.
  QByteArray CsvBytes() const;

  // The menu's commands: "Копировать рисунок" (Ctrl+C while the view has the
  // focus; it copies itself), "Сохранить рисунок..." and "Сохранить числа
  // (CSV)..." (they ask the owner by a signal).
  QAction* CopyAction() const { return copyAction_; }
  QAction* SaveImageAction() const { return saveImageAction_; }
  QAction* SaveCsvAction() const { return saveCsvAction_; }
  QMenu* ContextMenu() const { return menu_; }

 signals:
  void SaveImageRequested();
  void SaveCsvRequested();
  // The mouse came over a point, moved to another or left them all.
  void HoverChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void MakeActions();
  void Invalidate();
  void SetHover(std::optional<TPlotHit> hit, QPoint globalPos);

  TPlot plot_;
  THoverText hoverFormat_;
  TPlotColors exportColors_ = LightPlotColors();
  mutable std::optional<TPlotLayout> layout_;
  QImage picture_;
  bool stale_ = true;
  std::optional<TPlotHit> hover_;
  QString hoverText_;
  QAction* copyAction_ = nullptr;
  QAction* saveImageAction_ = nullptr;
  QAction* saveCsvAction_ = nullptr;
  QMenu* menu_ = nullptr;
};
