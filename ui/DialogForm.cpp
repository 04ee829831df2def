#include "ui/DialogForm.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "render/ChartRender.h"
#include "ui/Appearance.h"
#include "ui/ProbePlayer.h"
#include "ui/Prompts.h"

TDialogForm::TDialogForm(QWidget* owner, const char* name, const QString& caption)
    : QWidget(owner, Kind) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  setFont(SmallFont());
  setBackgroundRole(QPalette::Button);
}

QLineEdit* TDialogForm::NewEdit(const char* name, const QRect& place) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(place);
  if (!first_) first_ = e;
  return e;
}

QPushButton* TDialogForm::NewButton(const QString& caption, const QRect& place) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QStringLiteral("Button1"));
  b->setGeometry(place);
  b->setAutoDefault(false);
  b->setDefault(false);
  // Tab still reaches it.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

void TDialogForm::Present() {
  show();
  FocusFirstField();
  raise();
  activateWindow();
}

void TDialogForm::FocusFirstField() {
  if (first_) first_->setFocus(Qt::OtherFocusReason);
}

void TDialogForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window manager keeps a window above the one it is transient for; the
  // toolkit names the owner's window only when it exists as the dialog's is
  // made, so it is named here, before the dialog is mapped.
  QWindow* own = windowHandle();
  QWidget* owner = parentWidget();
  if (own && owner && !own->transientParent()) own->setTransientParent(owner->window()->windowHandle());
  FocusFirstField();
  // A key kept from the last showing is where the preview starts.
  if (typed_ && !typedEdit_->text().isEmpty()) typed_(typedEdit_->text());
}

void TDialogForm::ReportTyping(QLineEdit* edit, std::function<void(const QString&)> typed) {
  typedEdit_ = edit;
  typed_ = std::move(typed);
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (isVisible()) typed_(text);
  });
}

void TDialogForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (typed_) typed_(QString());
}

void TDialogForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TDialogForm::TellWhenPlayed(const QString& text) {
  TProbePlayer::AfterAny([self = QPointer<TDialogForm>(this), text] {
    QWidget* owner = !self ? nullptr : self->isVisible() ? self.data() : self->parentWidget();
    Prompts().ShowMessage(owner, text);
  });
}
