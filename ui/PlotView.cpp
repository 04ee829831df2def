/*
 * Shows a TPlot as a cached image, drawn in the palette's colours at the widget's size and device
 * pixel ratio, and draws it again only when stale_ is set or the size or ratio changed. Hit tests
 * use a TPlotLayout kept for the current size, which Invalidate and resizeEvent clear. SetHover is
 * the one place that changes the hovered point, its tooltip, the ring round it and the
 * HoverChanged signal. Exports are drawn afresh in exportColors_ and do not use the picture on the
 * screen.
 */
#include "ui/PlotView.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <new>

#include "ui/PlotAccessible.h"

TPlotView::TPlotView(QWidget* parent) : QWidget(parent) {
  // Its numbers as a table for a screen reader.
  InstallPlotAccessibility();
  // Move events arrive without a button held, for the hover text.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // The picture covers every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
  MakeActions();
}

void TPlotView::MakeActions() {
  copyAction_ = new QAction(QCoreApplication::translate("PlotView", "Копировать рисунок"), this);
  copyAction_->setObjectName(QStringLiteral("PlotCopy"));
  copyAction_->setShortcut(QKeySequence::Copy);
  // The plot's own Ctrl+C, while it has the focus: a table beside it keeps its own.
  copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copyAction_);
  // The clipboard gets the export picture in the export colours, not the one on the screen.
  connect(copyAction_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setImage(ExportImage()); });
  saveImageAction_ = new QAction(QCoreApplication::translate("PlotView", "Сохранить рисунок..."), this);
  saveImageAction_->setObjectName(QStringLiteral("PlotSaveImage"));
  connect(saveImageAction_, &QAction::triggered, this, &TPlotView::SaveImageRequested);
  saveCsvAction_ = new QAction(QCoreApplication::translate("PlotView", "Сохранить числа (CSV)..."), this);
  saveCsvAction_->setObjectName(QStringLiteral("PlotSaveCsv"));
  connect(saveCsvAction_, &QAction::triggered, this, &TPlotView::SaveCsvRequested);
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PlotMenu"));
  menu_->addAction(copyAction_);
  menu_->addAction(saveImageAction_);
  menu_->addAction(saveCsvAction_);
}

void TPlotView::SetPlot(TPlot plot) {
  plot_ = std::move(plot);
  Invalidate();
}

void TPlotView::SetSeriesVisible(int index, bool visible) {
  // An index out of range is ignored, and setting the same value causes no redraw.
  if (index < 0 || index >= static_cast<int>(plot_.Series.size())) return;
  TPlotSeries& s = plot_.Series[static_cast<std::size_t>(index)];
  if (s.Visible == visible) return;
  s.Visible = visible;
  Invalidate();
}

bool TPlotView::SeriesVisible(int index) const {
  return index >= 0 && index < static_cast<int>(plot_.Series.size()) &&
         plot_.Series[static_cast<std::size_t>(index)].Visible;
}

void TPlotView::SetHoverText(THoverText text) {
  hoverFormat_ = std::move(text);
  // Clears the hover, so the next hit is shown through the new format.
  SetHover(std::nullopt, {});
}

TPlotColors TPlotView::ScreenColors() const { return PlotColorsOf(palette()); }

const TPlotLayout& TPlotView::Layout() const {
  // Made again only when missing or built for another size; the widget's size is raised to at
  // least 1×1 before comparing.
  if (!layout_ || layout_->Size() != size().expandedTo(QSize(1, 1))) layout_.emplace(plot_, size());
  return *layout_;
}

QImage TPlotView::ExportImage() const { return RenderPlotImage(plot_, size(), exportColors_); }

QByteArray TPlotView::PngBytes() const { return RenderPlotPng(plot_, size(), exportColors_); }

QByteArray TPlotView::SvgBytes() const { return RenderPlotSvg(plot_, size(), exportColors_); }

QByteArray TPlotView::CsvBytes() const { return PlotCsv(plot_); }

// The data or the colours changed: a new layout and picture, and what was
// under the mouse may be gone.
void TPlotView::Invalidate() {
  layout_.reset();
  // Only the picture is marked here; paintEvent draws it again on the next paint.
  stale_ = true;
  SetHover(std::nullopt, {});
  update();
}

void TPlotView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // Also drawn again when the size or ratio changed, such as after a move to a screen with a
  // different scale.
  if (stale_ || picture_.deviceIndependentSize() != QSizeF(size()) ||
      picture_.devicePixelRatio() != ratio) {
    try {
      // Drawn at the ratio, so the image holds device pixels.
      picture_ = RenderPlotImage(plot_, size(), ScreenColors(), ratio);
    } catch (const std::bad_alloc&) {
      picture_ = QImage();  // too large to hold: the ground only
    }
    // Cleared even after a failure, so a failed drawing is not tried again until something
    // changes.
    stale_ = false;
  }
  QPainter p(this);
  if (picture_.isNull())
    p.fillRect(rect(), palette().color(QPalette::Base));
  else
    p.drawImage(QPoint(0, 0), picture_);
  if (!hover_) return;
  // A ring round the point the text is about.
  p.setRenderHint(QPainter::Antialiasing);
  // Every plot change clears hover_ through Invalidate, so its series index always refers to the
  // current plot_.
  p.setPen(QPen(plot_.Series[static_cast<std::size_t>(hover_->Series)].Color, 2));
  p.setBrush(Qt::NoBrush);
  // A ring of radius 6 pixels.
  p.drawEllipse(hover_->Pixel, 6, 6);
}

void TPlotView::resizeEvent(QResizeEvent* event) {
  // Only the layout is dropped here; paintEvent sees the new size and draws the picture again.
  layout_.reset();
  SetHover(std::nullopt, {});
  QWidget::resizeEvent(event);
}

void TPlotView::mouseMoveEvent(QMouseEvent* event) {
  // HitTest gives the point under the mouse, or nullopt over empty space.
  SetHover(Layout().HitTest(event->position()), event->globalPosition().toPoint());
  QWidget::mouseMoveEvent(event);
}

void TPlotView::leaveEvent(QEvent* event) {
  SetHover(std::nullopt, {});
  QWidget::leaveEvent(event);
}

void TPlotView::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

void TPlotView::changeEvent(QEvent* event) {
  // Colours come from the palette and style, so the picture is drawn again while the layout is
  // kept.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    stale_ = true;
    update();
  }
  QWidget::changeEvent(event);
}

void TPlotView::SetHover(std::optional<TPlotHit> hit, QPoint globalPos) {
  // Two hits are the same only when series, point and pixel all match.
  const bool same = hit.has_value() == hover_.has_value() &&
                    (!hit || (hit->Series == hover_->Series && hit->Point == hover_->Point &&
                              hit->Pixel == hover_->Pixel));
  if (same) return;
  // Repaints only when a ring appears, moves or goes.
  if (hit || hover_) update();
  hover_ = hit;
  QString text;
  // Uses the format set by SetHoverText, and DefaultHoverText when none is set.
  if (hit) text = hoverFormat_ ? hoverFormat_(plot_, *hit) : DefaultHoverText(plot_, *hit);
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(globalPos, text, this);
  // Two different hits with the same text emit HoverChanged once.
  if (text == hoverText_) return;
  hoverText_ = text;
  emit HoverChanged(text);
}
