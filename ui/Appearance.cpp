#include "ui/Appearance.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProxyStyle>
#include <QToolBar>
#include <QWidget>

QFont HeadingFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  return f;
}

void FitFontToLabel(QLabel* label, int pixelSize) {
  QFont f = label->font();
  for (int px = pixelSize; px > 6; --px) {
    f.setPixelSize(px);
    const QFontMetrics fm(f);
    if (fm.horizontalAdvance(label->text()) <= label->width() && fm.height() <= label->height())
      break;
  }
  label->setFont(f);
}

namespace {

class TTightToolBarStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarFrameWidth:
      case PM_ToolBarItemMargin:
      case PM_ToolBarItemSpacing:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

void MakeToolBarTight(QToolBar* toolBar) {
  // The style is the tool bar's alone: its buttons keep the application's.
  auto* style = new TTightToolBarStyle;
  style->setParent(toolBar);
  toolBar->setStyle(style);
}
