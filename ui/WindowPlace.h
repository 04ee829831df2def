// Where each top-level window opens, and that it opens wholly on the screen.
//
// A window is given its first place once: a fixed place (the main window and
// the record dialogs have theirs) or a place beside the window of its owner,
// where there is room, else centred on it. It is sized to fit the screen's
// available area. Where the user left it, by its object name, is kept in the
// settings and taken at the next run; a remembered place that no longer lies
// on the screen (a smaller screen, another monitor) is brought back onto it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// A window with its frame at pos and its frame's outer size at outer the
// first time it is shown. The frame is known only once the window manager
// has framed the window, so the client size is set again then.
void PlaceWindow(QWidget* window, QPoint pos, QSize outer);
// A window of fixed size with its frame at pos the first time it is shown.
void PlaceWindow(QWidget* window, QPoint pos);
// A window of outer size `outer` (or as near as the screen allows) beside
// the window of its owner, the first time it is shown.
void PlaceBesideOwner(QWidget* window, QSize outer);
// The same for a window its layout sizes.
void PlaceBesideOwner(QWidget* window);

// The rules, apart from any window, for the tests and the placing alike.
// `frame` moved and shrunk as little as needed to lie within `area`; never
// smaller than `least` where the area allows.
QRect FitInto(const QRect& frame, const QRect& area, QSize least = {});
// A frame of `size` beside `anchor`: to its right where it fits in `area`,
// else to its left, else centred on it; within `area` either way.
QRect BesidePlace(QSize size, const QRect& anchor, const QRect& area);

// The settings key under which a window's place is kept.
QString PlaceKey(const QWidget* window);
