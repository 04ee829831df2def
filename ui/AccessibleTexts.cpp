/*
 * Builds the words assistive technology reads for grid slots and probe marks, each through
 * QCoreApplication::translate in the "AccessibleTexts" context, and gives nameless focusable
 * controls an accessible name. NameControlsOfEveryWindow puts a TNamer filter on the application
 * object. On every Show event of a top-level widget, the filter runs NameControls over that
 * window's child widgets. Names are only set where none is present, so a window shown again keeps
 * the names it already has.
 */
#include "ui/AccessibleTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {



// The grid's state column holds the file's words, which stay Latin; a
// listener hears them in the language of the windows.
QString StateSpeech(const QString& state) {
  // Only these three words are translated; any other state text is spoken as it stands.
  if (state == QLatin1String("full")) return QCoreApplication::translate("AccessibleTexts", "занята");
  if (state == QLatin1String("free")) return QCoreApplication::translate("AccessibleTexts", "свободна");
  if (state == QLatin1String("deleted")) return QCoreApplication::translate("AccessibleTexts", "удалена");
  return state;
}

}  // namespace

QString ProbeRoleWord(TProbeRole role) {
  switch (role) {
    case TProbeRole::Home: return QCoreApplication::translate("AccessibleTexts", "начальная ячейка пути");
    case TProbeRole::Passed: return QCoreApplication::translate("AccessibleTexts", "пройдена на пути");
    case TProbeRole::End: return QCoreApplication::translate("AccessibleTexts", "конец пути");
    case TProbeRole::Current: return QCoreApplication::translate("AccessibleTexts", "здесь сейчас проба");
  }
  // Reached only when role holds a value that none of the four cases names; nothing is spoken for
  // it then.
  return {};
}

QString SlotSpeech(int slot, const QString& key, const QString& info, const QString& state,
                   std::optional<TProbeRole> role) {
  QString text = QCoreApplication::translate("AccessibleTexts", "ячейка %1").arg(slot);
  // A free slot, or one with neither key nor info, speaks only its state: slot 7, state "free"
  // gives "ячейка 7: свободна".
  if (state == QLatin1String("free") || (key.isEmpty() && info.isEmpty()))
    text += QStringLiteral(": ") + StateSpeech(state);
  else
    text += QCoreApplication::translate("AccessibleTexts", ": ключ %1, инфо %2, %3").arg(key, info, StateSpeech(state));
  // The probe mark comes last, after a semicolon, and only when a role is given.
  if (role) text += QStringLiteral("; ") + ProbeRoleWord(*role);
  return text;
}

namespace {

// The words a control shows of its own, which Qt reads as its name.
QString OwnWords(const QWidget* w) {
  // Buttons and group boxes are the only controls whose own caption counts as their name here.
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// A label pointing at the control.
bool HasBuddy(const QWidget* w) {
  const QWidget* window = w->window();
  // Every label of the window is checked for each control, so the cost grows with controls times
  // labels.
  for (const QLabel* l : window->findChildren<QLabel*>())
    if (l->buddy() == w) return true;
  return false;
}

class TNamer : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The application's filter sees Show events of every widget; only windows start a naming pass.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow()) NameControls(w);
    }
    // Returning false lets every event go on to its target unchanged.
    return false;
  }
};

}  // namespace

void NameControls(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Controls that never take focus, or that already have a name, are left alone, so a name set
    // elsewhere is never overwritten.
    if (w->focusPolicy() == Qt::NoFocus || !w->accessibleName().isEmpty()) continue;
    // The '&' of a mnemonic is dropped first, so a caption of just "&" counts as no words.
    if (!OwnWords(w).remove(QLatin1Char('&')).trimmed().isEmpty() || HasBuddy(w)) continue;
    QString name = w->toolTip();
    if (name.isEmpty())
      if (const auto* e = qobject_cast<const QLineEdit*>(w)) name = e->placeholderText();
    // Only the first line of the tooltip or placeholder becomes the name: "Ключ\nподробно" gives
    // "Ключ".
    if (!name.isEmpty()) w->setAccessibleName(name.section(QLatin1Char('\n'), 0, 0));
  }
}

void NameControlsOfEveryWindow(QObject* application) {
  // The filter is parented to the application object, which deletes it.
  application->installEventFilter(new TNamer(application));
}
