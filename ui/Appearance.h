// The fonts and placement the windows share.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>

#include "ui/WindowPlace.h"

class QLabel;
class QToolBar;
class QWidget;

// The monospaced face of the add dialog's heading.
QFont HeadingFont();
// Shrinks a label's font, from pixelSize down, until its text fits the label.
void FitFontToLabel(QLabel* label, int pixelSize);

// Lays the tool bar's buttons edge to edge, with no frame or margin, so that
// all of them fit the window's width.
void MakeToolBarTight(QToolBar* toolBar);

// The application's style, with the pictures that Qt's styles read from
// image files (a tool bar's extension arrow) read only when first drawn:
// reading one loads every image-format plug-in there is, which a window
// that never shows those pictures need not wait for. Call once, after the
// application object is made and before the first window.
void DeferStyleImageFiles();

