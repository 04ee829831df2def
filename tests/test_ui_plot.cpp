// The plot view: the plot at the widget's size in the palette's colours, the
// owner's text for the value under the mouse, series switched off and on,
// and the copy and save commands of its menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "tests/PlotExamples.h"
#include "ui/PlotView.h"

namespace {

// Returns a new value on each call, so a test can change its own copy (as the switched-off test
// does) while the view keeps the plot it was given.
TPlot PlotViewSample() { return TwoLinesAndALevel(8); }

// What the widget shows now, painted as the screen paints it.
QImage Shown(TPlotView& view) {
  // grab paints the widget at its device pixel ratio, and the conversion to RGB32 puts every
  // screen image into one pixel format before it is compared.
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Expected(const TPlot& plot, QSize size, const TPlotView& view) {
  // The expected image uses the same renderer with the view's screen colours and pixel ratio, so
  // on a high-density screen both images have the same pixel count.
  return RenderPlotImage(plot, size, view.ScreenColors(), view.devicePixelRatioF());
}

class TPlotViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.SetPlot(PlotViewSample());
    // Every test relies on this 400×300 size, which its expected images and exports repeat.
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  void MoveTo(QPointF at) { QTest::mouseMove(&view, at.toPoint()); }

  // A member, so each test gets a new widget that is destroyed when the test ends.
  TPlotView view;
};

TEST_F(TPlotViewTest, ResizingRepaintsAtTheNewSizeWithTheSameData) {
  EXPECT_EQ(Shown(view), Expected(PlotViewSample(), {400, 300}, view));
  EXPECT_EQ(view.Picture().deviceIndependentSize(), QSizeF(400, 300));
  view.resize(520, 240);
  QApplication::processEvents();
  EXPECT_EQ(Shown(view), Expected(PlotViewSample(), {520, 240}, view));
  EXPECT_EQ(view.Picture().deviceIndependentSize(), QSizeF(520, 240));
  // The layout follows the resize. ToPixel(5, 6) is then worked out from the new layout, so a
  // hover on series 1 there shows that the data were mapped again, not stretched.
  EXPECT_EQ(view.Layout().Size(), QSize(520, 240));
  // The data mapped to the new size: the mouse finds a point where it now is.
  MoveTo(view.Layout().ToPixel(5, 6));
  ASSERT_TRUE(view.Hover());
  EXPECT_EQ(view.Hover()->Series, 1);
}

TEST_F(TPlotViewTest, ASeriesSwitchedOffLeavesThePictureTheLegendAndTheMouse) {
  // Taken before the switch, and still good after it because the widget's size does not change.
  const QPointF second = view.Layout().ToPixel(5, 6);
  view.SetSeriesVisible(1, false);
  EXPECT_FALSE(view.SeriesVisible(1));
  TPlot without = PlotViewSample();
  without.Series[1].Visible = false;
  EXPECT_EQ(Shown(view), Expected(without, {400, 300}, view));
  // The legend lists the indexes of the visible series only, so 1 drops out of 0, 1, 2.
  EXPECT_EQ(view.Layout().LegendSeries(), (std::vector<int>{0, 2}));
  MoveTo(second);
  // The hover may be empty or fall on another series. It must only not be the hidden one.
  EXPECT_FALSE(view.Hover() && view.Hover()->Series == 1);

  view.SetSeriesVisible(1, true);
  EXPECT_EQ(Shown(view), Expected(PlotViewSample(), {400, 300}, view));
  // Out of range, nothing happens.
  view.SetSeriesVisible(7, false);
  // Both indexes lie outside the three series. The calls must change nothing and add no series.
  view.SetSeriesVisible(-1, false);
  EXPECT_FALSE(view.SeriesVisible(7));
  EXPECT_EQ(view.Plot().Series.size(), 3u);
}

TEST_F(TPlotViewTest, TheTextUnderTheMouseIsTheOwnersOrTheDefault) {
  QSignalSpy changes(&view, &TPlotView::HoverChanged);
  view.SetHoverText([](const TPlot& plot, const TPlotHit& hit) {
    return QStringLiteral("%1, точка %2")
        .arg(plot.Series[static_cast<std::size_t>(hit.Series)].Name)
        .arg(hit.Point);
  });
  // The point sits 2 right and 1 down of series 1's point (5, 6) and still counts as a hit. The
  // owner's text names series 1 and the point's index, 1.
  MoveTo(view.Layout().ToPixel(5, 6) + QPointF(2, 1));
  EXPECT_EQ(view.HoverText(), QStringLiteral("Вторая, точка 1"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Вторая, точка 1"));
  // One HoverChanged for entering the point, carrying the new text as its first argument.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toString(), QStringLiteral("Вторая, точка 1"));
  // A ring marks the point the text is about.
  EXPECT_NE(Shown(view), view.Picture().convertToFormat(QImage::Format_RGB32));

  // Away from every point the text goes.
  MoveTo(view.Layout().ToPixel(2.5, 5));
  // (2.5, 5) lies away from every point. The text empties, and a second signal carries the empty
  // string.
  EXPECT_EQ(view.HoverText(), QString());
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[1][0].toString(), QString());

  view.SetHoverText(nullptr);
  MoveTo(view.Layout().ToPixel(10, 2));
  // With no owner's function, the default text is the series name followed by the point's x and y.
  EXPECT_EQ(view.HoverText(), QStringLiteral("Первая: 10; 2"));
  // New data take the old point's text away.
  view.SetPlot(PlotViewSample());
  // SetPlot drops the hover even when the new data equal the old.
  EXPECT_FALSE(view.Hover());
  EXPECT_EQ(view.HoverText(), QString());
}

TEST_F(TPlotViewTest, TheMenuCopiesAndAsksTheOwnerToSave) {
  QMenu* menu = view.ContextMenu();
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0], view.CopyAction());
  EXPECT_EQ(actions[1], view.SaveImageAction());
  EXPECT_EQ(actions[2], view.SaveCsvAction());
  EXPECT_EQ(view.CopyAction()->text(), QStringLiteral("Копировать рисунок"));
  EXPECT_EQ(view.SaveImageAction()->text(), QStringLiteral("Сохранить рисунок..."));
  EXPECT_EQ(view.SaveCsvAction()->text(), QStringLiteral("Сохранить числа (CSV)..."));
  EXPECT_EQ(view.CopyAction()->shortcut(), QKeySequence(QKeySequence::Copy));

  const QPoint at(50, 50);
  // A mouse context-menu event at (50, 50), with its global position, must open the view's own
  // menu.
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
  QApplication::sendEvent(&view, &event);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  QSignalSpy images(&view, &TPlotView::SaveImageRequested);
  QSignalSpy numbers(&view, &TPlotView::SaveCsvRequested);
  // The save actions only emit signals. The owner writes the files, so only the emission counts
  // are checked.
  view.SaveImageAction()->trigger();
  view.SaveCsvAction()->trigger();
  EXPECT_EQ(images.size(), 1);
  EXPECT_EQ(numbers.size(), 1);

  // Putting text on the clipboard first means an equal image afterwards can only have come from
  // the copy.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  view.CopyAction()->trigger();
  // The copy is rendered at the widget's logical 400×300 with the renderer's default colours and
  // ratio, not the screen's.
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            RenderPlotImage(view.Plot(), {400, 300}));

  // The bytes for the owner to write: the plot at the view's size, and its numbers.
  EXPECT_EQ(QImage::fromData(view.PngBytes(), "PNG").convertToFormat(QImage::Format_RGB32),
            RenderPlotImage(view.Plot(), {400, 300}));
  EXPECT_EQ(view.SvgBytes(), RenderPlotSvg(view.Plot(), {400, 300}));
  view.SetSeriesVisible(0, false);
  // With series 0 hidden, the CSV still equals the full sample's CSV, so hiding a series does not
  // remove its numbers.
  EXPECT_EQ(view.CsvBytes(), PlotCsv(PlotViewSample()));
}

TEST_F(TPlotViewTest, TheScreenFollowsThePaletteAndExportsStayLight) {
  // Pixel (1, 298) is near the bottom-left corner, taken as plot background.
  const QRgb lightGround = Shown(view).pixel(1, 298);
  QPalette dark = view.palette();
  dark.setColor(QPalette::Base, QColor(0x20, 0x22, 0x24));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  view.setPalette(dark);
  const QImage shown = Shown(view);
  // After the palette change, the screen background is the palette's Base colour.
  EXPECT_EQ(QColor(shown.pixel(1, 298)), QColor(0x20, 0x22, 0x24));
  EXPECT_NE(shown.pixel(1, 298), lightGround);
  EXPECT_EQ(shown,
            RenderPlotImage(view.Plot(), {400, 300}, PlotColorsOf(dark), view.devicePixelRatioF()));
  // Exports keep the light colours whatever the palette, until SetExportColors picks others.
  EXPECT_EQ(view.ExportImage(), RenderPlotImage(view.Plot(), {400, 300}, LightPlotColors()));

  view.SetExportColors(DarkPlotColors());
  EXPECT_EQ(view.ExportImage(), RenderPlotImage(view.Plot(), {400, 300}, DarkPlotColors()));
}

}  // namespace
