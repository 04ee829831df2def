// Named widgets made alike in every window. The name is the object name the
// tests and the memory check find a widget by.
#pragma once

#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

QLabel* NewLabel(QWidget* parent, const char* name, bool wrap = true);
// A label whose mnemonic takes the focus to `buddy`.
QLabel* NewCaption(QWidget* parent, const QString& text, QWidget* buddy);
QSpinBox* NewSpin(QWidget* parent, const char* name, int min, int max, int value);
QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, bool checked);
// With autoDefault, Enter presses the button while it has the focus.
QPushButton* NewPushButton(QWidget* parent, const char* name, const QString& caption, bool autoDefault);
// A narrow field for a whole number within [bottom, top].
QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int bottom, int top);
// The action's words on a flat button, as the rows of exports show them.
QToolButton* NewActionButton(QWidget* parent, const char* name, QAction* action);
