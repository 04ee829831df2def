#include "DialogForm.h"

#include <QLineEdit>
#include <QPushButton>

#include "Appearance.h"
#include "ChartRender.h"

TDialogForm::TDialogForm(QWidget* owner, const char* name, const QString& caption)
    : QWidget(owner, Qt::Window) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  setFont(SmallFont());
  setBackgroundRole(QPalette::Button);
}

QLineEdit* TDialogForm::NewEdit(const char* name, const QRect& place) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(place);
  return e;
}

QPushButton* TDialogForm::NewButton(const QString& caption, const QRect& place) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QStringLiteral("Button1"));
  b->setGeometry(place);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}
