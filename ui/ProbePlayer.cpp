/*
 * Plays a probe walk back on the string grid one probe at a time, either by a timer at the chosen
 * pace or by Space and →, while Esc shows the end at once. Play takes one or more parts, each with
 * its steps, an optional title and an optional Before callback. Next moves on within a part, then
 * into the next part, then to Finish. All players share the file's pace and active pointer, and
 * starting one finishes any other. While playing, a filter on the whole application takes those
 * keys; a grid redraw the player did not make stops it, and callbacks queued by AfterAny run when
 * the playing ends.
 */
#include "ui/ProbePlayer.h"

#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "text/Cp1251.h"
#include "ui/StatusTexts.h"
#include "ui/StringGrid.h"

QString StepWords(const TProbeSteps& steps, std::size_t k) {
  // StepText is given Cp1251ToUtf8 to turn the key's bytes into text.
  return QString::fromStdString(StepText(steps, k, Cp1251ToUtf8));
}

QString StepList(const TProbeSteps& steps, std::size_t most) {
  const std::size_t n = steps.Steps.size();
  constexpr std::size_t kTail = 3;
  QStringList lines;
  // Lists every step when they fit, or when most leaves no room for a head, an ellipsis line and
  // three tail lines.
  if (n <= most || most <= kTail + 2) {
    for (std::size_t k = 0; k < n; ++k) lines << StepWords(steps, k);
    return lines.join(QLatin1Char('\n'));
  }
  // Example: 10 steps with most 7 give head 3, then the line saying 4 more (10−3−3), then the last
  // 3: 7 lines.
  const std::size_t head = most - kTail - 1;
  for (std::size_t k = 0; k < head; ++k) lines << StepWords(steps, k);
  lines << QCoreApplication::translate("ProbePlayer", "… и ещё %1 …").arg(ProbeCount(static_cast<int>(n - head - kTail)));
  for (std::size_t k = n - kTail; k < n; ++k) lines << StepWords(steps, k);
  return lines.join(QLatin1Char('\n'));
}

QString Unbroken(QString words) {
  // Turns spaces into no-break spaces from the last "(" before the last ") mod " to the end, so
  // that a formula such as "(a + b) mod m" is not split across lines.
  const qsizetype mod = words.lastIndexOf(QStringLiteral(") mod "));
  if (mod < 0) return words;
  const qsizetype open = words.lastIndexOf(QLatin1Char('('), mod);
  // With no "(" before it, the spaces are replaced from ") mod " itself.
  for (qsizetype i = open < 0 ? mod : open; i < words.size(); ++i)
    if (words[i] == QLatin1Char(' ')) words[i] = QChar(0x00A0);
  return words;
}

QString OutcomeSentence(const TProbeSteps& steps) {
  QString text = QString::fromStdString(OutcomeText(steps));
  // Capitalises the first letter and adds a full stop; an empty text yields just ".".
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + QLatin1Char('.');
}

namespace {

// Milliseconds per probe, shared by every player; 0 means the keys alone move on.
int pace = 0;
TProbePlayer* active = nullptr;

// Widgets where Space and → belong to the text being typed.
bool TypesText(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
    return true;
  const auto* combo = qobject_cast<const QComboBox*>(w);
  // Only an editable combo box types text; a plain combo box leaves the keys to the player.
  return combo && combo->isEditable();
}

}  // namespace

int TProbePlayer::Pace() { return pace; }

void TProbePlayer::SetPace(int ms) {
  // A negative value becomes 0. The active player is scheduled again, so a change takes effect
  // during the playing.
  pace = ms < 0 ? 0 : ms;
  if (active) active->Schedule();
}

const std::vector<TProbePlayer::TPaceChoice>& TProbePlayer::Paces() {
  // The names are only marked for translation here; NewPaceMenu translates them.
  static const std::vector<TPaceChoice> paces{
      {0, QT_TRANSLATE_NOOP("ProbePlayer", "&Клавишами: Пробел или →")},
      {1500, QT_TRANSLATE_NOOP("ProbePlayer", "&Медленно: 1,5 с на пробу")},
      {700, QT_TRANSLATE_NOOP("ProbePlayer", "&Средне: 0,7 с на пробу")},
      {250, QT_TRANSLATE_NOOP("ProbePlayer", "&Быстро: 0,25 с на пробу")},
  };
  return paces;
}

TProbePlayer* TProbePlayer::Active() { return active; }

void TProbePlayer::FinishAny() {
  if (active) active->Finish();
}

void TProbePlayer::AfterAny(std::function<void()> then) {
  // A null callback is dropped; with nothing playing, the callback runs at once.
  if (!then) return;
  if (active && active->playing_)
    active->after_.push_back(std::move(then));
  else
    then();
}

TProbePlayer::TProbePlayer(TStringGrid* grid, QObject* parent) : QObject(parent), grid_(grid) {
  // Single-shot: Schedule starts it again after each probe is shown.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TProbePlayer::Next);
  // Lets a grid redraw made by someone else stop the playing.
  connect(grid, &TStringGrid::ProbeMarksCleared, this, &TProbePlayer::GridRedrawn);
}

TProbePlayer::~TProbePlayer() {
  // No signals now: whoever listens may be going too.
  if (playing_ && qApp) qApp->removeEventFilter(this);
  if (active == this) active = nullptr;
}

void TProbePlayer::Play(const TProbeSteps& steps, std::function<void()> end) {
  std::vector<TPlayPart> parts;
  parts.push_back(TPlayPart{steps, QString(), {}});
  Play(std::move(parts), std::move(end));
}

void TProbePlayer::Play(std::vector<TPlayPart> parts, std::function<void()> end) {
  // Any playing, this one's too, ends first, so that its end and queued callbacks run before the
  // new one starts.
  FinishAny();
  // One empty part refuses the whole play: nothing starts and end is not called.
  const bool empty =
      std::any_of(parts.begin(), parts.end(), [](const TPlayPart& p) { return p.Steps.Steps.empty(); });
  if (!grid_ || parts.empty() || empty) return;
  parts_ = std::move(parts);
  end_ = std::move(end);
  part_ = 0;
  step_ = 0;
  playing_ = true;
  active = this;
  // A filter on the application sees every key before the widget it is meant for.
  qApp->installEventFilter(this);
  // A selected cell would hide the mark under it; the current cell, which
  // the edit command goes by when nothing is selected, stays.
  grid_->clearSelection();
  emit PlayingChanged(true);
  Begin();
  // Before may have ended the playing, for example through FinishAny.
  if (!playing_) return;
  Show();
  Schedule();
}

void TProbePlayer::Say(const QString& words, const QString& details) {
  // The details default to the words themselves.
  emit WordsShown(words, details.isEmpty() ? words : details);
}

void TProbePlayer::Next() {
  if (!playing_) return;
  // Example: a part of 3 steps shows steps 0, 1 and 2; after step 2 the next part begins, or the
  // playing finishes.
  if (step_ + 1 < parts_[part_].Steps.Steps.size()) {
    ++step_;
  } else if (part_ + 1 < parts_.size()) {
    ++part_;
    step_ = 0;
    Begin();
    if (!playing_) return;
  } else {
    Finish();
    return;
  }
  Show();
  Schedule();
}

void TProbePlayer::Finish() {
  if (!playing_) return;
  // Taken out before Stop and the call, so that a new Play started from inside end keeps its own
  // end_.
  const std::function<void()> end = std::move(end_);
  end_ = nullptr;
  Stop();
  if (end) {
    end();
  } else if (grid_) {
    const TProbeSteps& last = parts_.back().Steps;
    grid_->MarkProbes(last.Trace());
    Say(OutcomeSentence(last));
  }
  // Queued callbacks run after end.
  RunAfter();
}

void TProbePlayer::RunAfter() {
  // Taken first: what runs may start the next playing.
  std::vector<std::function<void()>> after = std::move(after_);
  // A moved-from vector is only valid, not known to be empty, so it is cleared.
  after_.clear();
  for (const auto& then : after) then();
}

void TProbePlayer::Begin() {
  const TPlayPart& part = parts_[part_];
  if (!part.Before) return;
  // painting_ marks the redraws as the player's own, so GridRedrawn ignores them.
  painting_ = true;
  part.Before();
  painting_ = false;
}

void TProbePlayer::Show() {
  const TPlayPart& part = parts_[part_];
  const TProbeSteps& steps = part.Steps;
  const std::size_t n = steps.Steps.size();
  const TProbeTrace trace = steps.Trace();
  const bool last = step_ + 1 == n;
  painting_ = true;
  // Marks probes 0 to step_, the newest as End on the last probe and as Current before it.
  // Example: step_ 1 of 4 gives two marks, the second Current.
  grid_->MarkProbes(TProbeTrace(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(step_ + 1)),
                    last ? TProbeRole::End : TProbeRole::Current);
  painting_ = false;
  // The slot of this probe is the grid row to keep in view.
  KeepInSight(trace[step_]);

  const QString step = StepWords(steps, step_);
  const QString words = part.Title.isEmpty() ? step : part.Title + QStringLiteral(": ") + step;
  QString details = part.Title.isEmpty() ? QString() : part.Title + QLatin1Char('\n');
  details += step + QLatin1Char('\n');
  details += QCoreApplication::translate("ProbePlayer", "Проба %1 из %2. ").arg(step_ + 1).arg(n);
  // The hint differs by pace: with a timer the keys skip the wait, and without one they are the
  // only way forward.
  details += Pace() > 0 ? QCoreApplication::translate("ProbePlayer", "Пробел или → — не дожидаясь, Esc — всё сразу")
                        : QCoreApplication::translate("ProbePlayer", "Пробел или → — следующая проба, Esc — всё сразу");
  emit WordsShown(words, details);
}

void TProbePlayer::KeepInSight(int slot) {
  // A row at the edge hides where the walk goes next: such a row comes to the
  // middle.
  QTableWidgetItem* item = grid_->item(slot, 0);
  if (!item) return;
  const QRect row = grid_->visualItemRect(item);
  // Two rows of margin at the top and the bottom.
  const int margin = 2 * row.height();
  const QRect view = grid_->viewport()->rect();
  if (row.top() < view.top() + margin || row.bottom() > view.bottom() - margin)
    grid_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void TProbePlayer::Schedule() {
  // At pace 0 the timer stays stopped and only the keys move on.
  if (playing_ && Pace() > 0)
    timer_.start(Pace());
  else
    timer_.stop();
}

void TProbePlayer::Stop() {
  // Neither end nor the queued callbacks run here; Finish and GridRedrawn decide what follows.
  if (!playing_) return;
  playing_ = false;
  timer_.stop();
  qApp->removeEventFilter(this);
  if (active == this) active = nullptr;
  emit PlayingChanged(false);
}

void TProbePlayer::GridRedrawn() {
  // Someone else redrew the grid: the table changed under the path, whose
  // marks went with the redraw.
  if (!playing_ || painting_) return;
  Stop();
  // The queued callbacks still run, but end does not.
  RunAfter();
}

bool TProbePlayer::TakesKey(QObject* watched, int key) const {
  // A key reaches the window first and then its focus widget: the widget's
  // turn decides. An open message box or menu keeps its keys.
  if (!watched->isWidgetType()) return false;
  // While a modal dialog or popup is open, the player takes no key.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  const auto* w = static_cast<const QWidget*>(watched);
  // Keys sent to the menu bar stay with the menu bar.
  if (qobject_cast<const QMenuBar*>(w)) return false;
  // Esc is taken even in a text field; Space and → are left to widgets that type text.
  return key == Qt::Key_Escape || !TypesText(w);
}

bool TProbePlayer::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!playing_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const int k = key->key();
  // The keypad modifier is ignored, so → on the keypad works too.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!plain || (k != Qt::Key_Space && k != Qt::Key_Right && k != Qt::Key_Escape) || !TakesKey(watched, k))
    return QObject::eventFilter(watched, event);
  // Taken before any shortcut of the same key, and then as a key press.
  key->accept();
  if (type == QEvent::KeyPress) {
    // Only the key press acts; ShortcutOverride only claims the key.
    if (k == Qt::Key_Escape)
      Finish();
    else
      Next();
  }
  return true;
}

QMenu* NewPaceMenu(QMenu* parent) {
  QMenu* menu = parent->addMenu(QCoreApplication::translate("ProbePlayer", "&Темп"));
  menu->setObjectName(QStringLiteral("MPace"));
  menu->menuAction()->setObjectName(QStringLiteral("MPaceItem"));
  auto* group = new QActionGroup(menu);
  const auto& paces = TProbePlayer::Paces();
  for (std::size_t i = 0; i < paces.size(); ++i) {
    QAction* a = menu->addAction(QCoreApplication::translate("ProbePlayer", paces[i].Name));
    a->setObjectName(QStringLiteral("MPace%1").arg(i));
    a->setCheckable(true);
    // The choice that matches the shared pace starts checked.
    a->setChecked(paces[i].Ms == TProbePlayer::Pace());
    group->addAction(a);
    // Every player shares the pace that is set here.
    QObject::connect(a, &QAction::triggered, menu, [ms = paces[i].Ms] { TProbePlayer::SetPace(ms); });
  }
  return menu;
}
