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
