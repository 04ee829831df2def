/*
 * Factory functions that create each widget with its parent as its Qt owner, set its object name
 * from a Latin-1 name, and apply its one or two usual settings.
 */
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

QLabel* NewLabel(QWidget* parent, const char* name, bool wrap) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(wrap);
  return label;
}

QLabel* NewCaption(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int min, int max, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  // The range is set first because setValue clamps to the current range: NewSpin(p, n, 0, 500,
  // 300) gives 300, whereas the default 0..99 range would clamp it to 99.
  spin->setRange(min, max);
  spin->setValue(value);
  return spin;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  box->setChecked(checked);
  return box;
}

QPushButton* NewPushButton(QWidget* parent, const char* name, const QString& caption, bool autoDefault) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(autoDefault);
  return b;
}

QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int bottom, int top) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  // Parented to the edit, the validator is deleted with it; input is held to whole numbers and
  // counts as acceptable only within [bottom, top].
  e->setValidator(new QIntValidator(bottom, top, e));
  e->setMaximumWidth(60);
  return e;
}

QToolButton* NewActionButton(QWidget* parent, const char* name, QAction* action) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setDefaultAction(action);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}
