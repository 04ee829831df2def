/*
 * Runs a window where the user builds a hash table of one of six schemes, adds, finds and deletes
 * keys, fills it with random keys, and watches each operation step by step or all at once.
 * TFormTables reads its setup fields into a TTableSetup and keeps the table in table_. For each
 * operation it stores the trace, the table as it was before, and one text per event. ShowStep
 * draws one step through TTablesView, and Next or Finish moves on or ends the play. While a play
 * runs, an application-wide event filter catches Space, → and Esc. Every command calls Finish
 * first, so a play in progress ends before the table changes, and UpdateStats then sets measured
 * search costs beside the theory's figures.
 */
#include "ui/TFormTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QHelpEvent>
#include <QToolTip>
#include <QApplication>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "hash/Theory.h"
#include "lab/TableSteps.h"
#include "quality/Quality.h"
#include "render/PictureBytes.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"
#include "text/TextChanges.h"
#include "ui/Appearance.h"
#include "ui/ExportFile.h"
#include "ui/ProbePlayer.h"
#include "ui/TableSession.h"
#include "ui/Widgets.h"

// Points at the live window; set in the constructor, and cleared by the destructor only if it
// still points at that window.
TFormTables* FormTables = nullptr;

// ---- the picture

TTablesView::TTablesView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TablesView"));
  // Declares that the paint event covers the whole widget, so Qt erases no background before
  // PaintPicture draws over size().
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Stores the step, then refits the minimum height to the new picture before the repaint, so the
// scroll area knows the new extent.
void TTablesView::Show(TShownStep step) {
  step_ = std::move(step);
  Fit();
  update();
}

// Width is the widget's own and height follows from it, so both exports give the picture as laid
// out at the current width.
QSize TTablesView::PictureSize() const { return QSize(width(), PictureHeight(step_, width())); }

// With the scroll area resizing its widget and no horizontal bar, this minimum height is what
// makes the vertical scrollbar appear for a tall picture; the check avoids a relayout when nothing
// changed.
void TTablesView::Fit() {
  const int h = PictureHeight(step_, width());
  if (h != minimumHeight()) setMinimumHeight(h);
}

// A tooltip shows the text of the first spot under the pointer, with spot.Place as its area so it
// hides once the pointer leaves. With no spot, any tip is hidden and the event is still reported
// as handled, so QWidget adds no tooltip of its own.
bool TTablesView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    for (const TPictureSpot& spot : PictureSpots(step_, width()))
      if (spot.Place.contains(at)) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), spot.Text, this, spot.Place);
        return true;
      }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void TTablesView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPicture(p, step_, size());
}

// A new width changes the picture's height, so the fit is redone after the base class has taken
// the new size.
void TTablesView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fit();
}

// Paints off screen into an RGB32 image of PictureSize; the painter is ended before encoding so
// every drawing is complete in the image.
QByteArray TTablesView::PngBytes() const {
  const QSize size = PictureSize();
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  PaintPicture(p, step_, size);
  p.end();
  return ::PngBytes(image);
}

// Reuses the same PaintPicture through PaintSvg, with two captions for the file, so the SVG and
// the PNG hold the same drawing.
QByteArray TTablesView::SvgBytes() const {
  const QSize size = PictureSize();
  return PaintSvg(size, QStringLiteral("Хеш-таблица"), QStringLiteral("Другие таблицы"),
                  [&](QPainter& p) { PaintPicture(p, step_, size); });
}

// ---- the window

namespace {

QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// Capitalises the first letter and adds a full stop; an empty text gives just ".".
QString Sentence(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + QLatin1Char('.');
}

QString Figure(double v) { return Words(ProbeFigure(v)); }

// A dash stands where there is no figure, for example a successful mean for an empty table.
QString FigureOr(const std::optional<double>& v) { return v ? Figure(*v) : QStringLiteral("—"); }

// A typed number: "0,75" or "0.75".
std::optional<double> ParseFraction(QString text) {
  // A comma is turned into a point first, so " 0,75 " becomes "0.75" and reads as 0.75; anything
  // unreadable gives nullopt.
  text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = text.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// Only checks for an integer: "12a" gives nullopt, while range checks are left to CheckSetup.
std::optional<int> ParseWhole(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

// The order must match TScheme, since the combo box index is cast straight to TScheme in
// SchemeChanged and SetupFromFields.
const char* const kSchemeNames[] = {"линейное пробирование", "квадратичное пробирование", "двойное хеширование",
                                    "цепочки", "Robin Hood", "кукушка"};

// Random keys no table holds, the same ones each time, for the figure of
// an unsuccessful search in the table as it is.
constexpr int kAbsentSample = 1000;

}  // namespace

// Builds the setup row, the operation row, the scrolled picture, the step list with its buttons,
// and the two labels. NewTable is called last, because it reaches StepList, View and the labels,
// and those must already exist.
TFormTables::TFormTables(QWidget* owner)
    : TDialogForm(owner, "FormTables", QStringLiteral("Другие таблицы")) {
  PlaceBesideOwner(this, QSize(980, 720));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  MakeSetupRow(layout);
  MakeOperationRow(layout);

  Scroll = new QScrollArea(this);
  Scroll->setObjectName(QStringLiteral("TablesScroll"));
  Scroll->setWidgetResizable(true);
  // The view takes the viewport's width and grows only in height, through the minimum height Fit
  // sets.
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  View = new TTablesView;
  Scroll->setWidget(View);
  layout->addWidget(Scroll, 1);

  auto* steps = new QHBoxLayout;
  StepList = new QListWidget(this);
  StepList->setObjectName(QStringLiteral("StepList"));
  StepList->setWordWrap(true);
  StepList->setFixedHeight(84);
  steps->addWidget(StepList, 1);
  auto* buttons = new QVBoxLayout;
  NextButton = NewPushButton(this, "NextButton", QStringLiteral("Дальше →"), false);
  NextButton->setToolTip(QStringLiteral("Следующий шаг (Пробел или →)"));
  FinishButton = NewPushButton(this, "FinishButton", QStringLiteral("Всё сразу"), false);
  FinishButton->setToolTip(QStringLiteral("Остальные шаги сразу (Esc)"));
  buttons->addWidget(NextButton);
  buttons->addWidget(FinishButton);
  buttons->addStretch(1);
  steps->addLayout(buttons);
  layout->addLayout(steps);

  MessageLabel = NewLabel(this, "MessageLabel");
  layout->addWidget(MessageLabel);
  StatsLabel = NewLabel(this, "StatsLabel");
  StatsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(StatsLabel);

  // Neither player button takes focus, so clicking one leaves the keyboard focus where it was, for
  // example in KeyEdit.
  for (QPushButton* b : {NextButton, FinishButton}) b->setFocusPolicy(Qt::NoFocus);
  connect(NextButton, &QPushButton::clicked, this, &TFormTables::Next);
  connect(FinishButton, &QPushButton::clicked, this, &TFormTables::Finish);
  // Keys of the player: Space and → wherever no text is typed.
  timer_.setSingleShot(true);
  // Single shot: Schedule restarts it after each step, so automatic play goes on until Next
  // reaches the last step and calls Finish.
  connect(&timer_, &QTimer::timeout, this, &TFormTables::Next);

  PictureDialog.Kind = TFileDialog::Save;
  PictureDialog.Title = QStringLiteral("Сохранение рисунка");

  FormTables = this;
  SetFirstField(KeyEdit);
  NewTable();
}

TFormTables::~TFormTables() {
  // The filter is still installed only if the window is destroyed mid-play; qApp is checked
  // because the application object may already be gone.
  if (listening_ && qApp) qApp->removeEventFilter(this);
  if (FormTables == this) FormTables = nullptr;
}

void TFormTables::MakeSetupRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  SizeEdit = new QLineEdit(QStringLiteral("11"), this);
  SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
  SizeEdit->setMaximumWidth(60);
  // The range given here is the one CheckSetup enforces; ParseWhole checks only that the text is
  // an integer.
  SizeEdit->setToolTip(QStringLiteral("Число ячеек m: от %1 до %2 (у кукушки — в каждой из двух таблиц)")
                           .arg(MinTableSize)
                           .arg(MaxTableSize));
  SchemeBox = new QComboBox(this);
  SchemeBox->setObjectName(QStringLiteral("SchemeBox"));
  for (const char* name : kSchemeNames) SchemeBox->addItem(QString::fromUtf8(name));
  FuncBox = new QComboBox(this);
  FuncBox->setObjectName(QStringLiteral("FuncBox"));
  // Same rule as the schemes: this order must match THomeFunc, since the index is cast to it in
  // SetupFromFields.
  for (THomeFunc f : {THomeFunc::Hash1, THomeFunc::Hash2, THomeFunc::Hash3, THomeFunc::Fnv1a})
    FuncBox->addItem(Words(HomeFuncName(f)));
  C1Edit = new QLineEdit(QString::number(TableQuadraticC1), this);
  C1Edit->setObjectName(QStringLiteral("C1Edit"));
  C1Edit->setMaximumWidth(44);
  C2Edit = new QLineEdit(QString::number(TableQuadraticC2), this);
  C2Edit->setObjectName(QStringLiteral("C2Edit"));
  C2Edit->setMaximumWidth(44);
  GrowBox = new QComboBox(this);
  GrowBox->setObjectName(QStringLiteral("GrowBox"));
  // Index 1 turns growth on at the threshold typed in GrowEdit; index 0 turns it off.
  GrowBox->addItems({QStringLiteral("нет"), QStringLiteral("при α >")});
  GrowEdit = new QLineEdit(this);
  GrowEdit->setObjectName(QStringLiteral("GrowEdit"));
  GrowEdit->setMaximumWidth(50);
  NewButton = NewPushButton(this, "NewButton", QStringLiteral("&Новая таблица"), true);

  row->addWidget(NewCaption(this, QStringLiteral("&m:"), SizeEdit));
  row->addWidget(SizeEdit);
  row->addWidget(NewCaption(this, QStringLiteral("С&хема:"), SchemeBox));
  row->addWidget(SchemeBox);
  row->addWidget(NewCaption(this, QStringLiteral("&Функция:"), FuncBox));
  row->addWidget(FuncBox);
  row->addWidget(NewCaption(this, QStringLiteral("C&1:"), C1Edit));
  row->addWidget(C1Edit);
  row->addWidget(NewCaption(this, QStringLiteral("C&2:"), C2Edit));
  row->addWidget(C2Edit);
  row->addWidget(NewCaption(this, QStringLiteral("&Рост:"), GrowBox));
  row->addWidget(GrowBox);
  row->addWidget(GrowEdit);
  row->addWidget(NewButton);
  row->addStretch(1);
  layout->addLayout(row);

  SetupLabel = NewLabel(this, "SetupLabel");
  // Two lines kept for it, so that a longer note moves nothing below.
  SetupLabel->setMinimumHeight(2 * SetupLabel->fontMetrics().lineSpacing());
  SetupLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(SetupLabel);

  // Called once before the signals are connected, to set the enabled states and the default
  // threshold without starting NewTable, which would run before the operation row exists.
  SchemeChanged();
  // SchemeChanged runs first, so NewTable reads the new scheme's default threshold rather than the
  // old one.
  connect(SchemeBox, &QComboBox::currentIndexChanged, this, [this] {
    SchemeChanged();
    NewTable();
  });
  connect(FuncBox, &QComboBox::currentIndexChanged, this, &TFormTables::NewTable);
  connect(GrowBox, &QComboBox::currentIndexChanged, this, [this] {
    GrowEdit->setEnabled(GrowBox->currentIndex() == 1);
    NewTable();
  });
  // Return in any setup field rebuilds the table, just as the button does.
  for (QLineEdit* e : {SizeEdit, C1Edit, C2Edit, GrowEdit}) connect(e, &QLineEdit::returnPressed, this, &TFormTables::NewTable);
  connect(NewButton, &QPushButton::clicked, this, &TFormTables::NewTable);
}

void TFormTables::MakeOperationRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  KeyEdit = new QLineEdit(this);
  KeyEdit->setObjectName(QStringLiteral("KeyEdit"));
  KeyEdit->setMinimumWidth(240);
  AddButton = NewPushButton(this, "AddButton", QStringLiteral("&Добавить"), false);
  FindButton = NewPushButton(this, "FindButton", QStringLiteral("Н&айти"), false);
  DeleteButton = NewPushButton(this, "DeleteButton", QStringLiteral("&Удалить"), false);
  // The fill count may run up to four times the largest table; 8 is the starting value.
  FillCount = NewSpin(this, "FillCount", 1, 4 * MaxTableSize, 8);
  FillButton = NewPushButton(this, "FillButton", QStringLiteral("&Заполнить"), false);
  FillButton->setToolTip(QStringLiteral("Добавить столько случайных ключей"));
  ClearButton = NewPushButton(this, "ClearButton", QStringLiteral("&Очистить"), false);
  StepCheck = NewCheck(this, "StepCheck", QStringLiteral("&Пошагово"), true);
  PaceBox = new QComboBox(this);
  PaceBox->setObjectName(QStringLiteral("PaceBox"));
  // Any '&' is stripped from the pace names, so the box shows no mnemonic markers.
  for (const auto& pace : TProbePlayer::Paces()) PaceBox->addItem(QString::fromUtf8(pace.Name).remove(QLatin1Char('&')));
  PaceBox->setToolTip(QStringLiteral("Темп"));
  PaceBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  SaveButton = NewPushButton(this, "SaveButton", QStringLiteral("&Сохранить рисунок…"), false);
  SaveButton->setToolTip(QStringLiteral("Сохранить нарисованное как PNG или SVG"));

  row->addWidget(NewCaption(this, QStringLiteral("&Ключ:"), KeyEdit));
  row->addWidget(KeyEdit);
  row->addWidget(AddButton);
  row->addWidget(FindButton);
  row->addWidget(DeleteButton);
  row->addStretch(1);
  layout->addLayout(row);
  row = new QHBoxLayout;
  row->addWidget(NewCaption(this, QStringLiteral("Случайных ключей:"), FillCount));
  row->addWidget(FillCount);
  row->addWidget(FillButton);
  row->addWidget(ClearButton);
  row->addSpacing(8);
  row->addWidget(StepCheck);
  row->addWidget(PaceBox);
  row->addWidget(SaveButton);
  row->addStretch(1);
  layout->addLayout(row);

  connect(AddButton, &QPushButton::clicked, this, &TFormTables::AddClick);
  connect(FindButton, &QPushButton::clicked, this, &TFormTables::FindClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TFormTables::DeleteClick);
  connect(FillButton, &QPushButton::clicked, this, &TFormTables::FillClick);
  connect(ClearButton, &QPushButton::clicked, this, &TFormTables::ClearClick);
  connect(SaveButton, &QPushButton::clicked, this, &TFormTables::SaveClick);
  // Return in the key field adds the key.
  connect(KeyEdit, &QLineEdit::returnPressed, this, &TFormTables::AddClick);
  // Changing the pace takes effect at once during a play, since Schedule restarts or stops the
  // timer.
  connect(PaceBox, &QComboBox::currentIndexChanged, this, &TFormTables::Schedule);
}

// C1 and C2 apply only to quadratic probing. The threshold is reset to the scheme's default,
// written with two decimals, and stays editable only while growth is on.
void TFormTables::SchemeChanged() {
  const auto scheme = static_cast<TScheme>(SchemeBox->currentIndex());
  const bool quadratic = scheme == TScheme::Quadratic;
  C1Edit->setEnabled(quadratic);
  C2Edit->setEnabled(quadratic);
  GrowEdit->setText(Words(RussianNumber(DefaultGrowAt(scheme), 2)));
  GrowEdit->setEnabled(GrowBox->currentIndex() == 1);
}

// Fields are read in order: size, scheme, function, C1 and C2 (quadratic only), then the
// threshold. CheckSetup judges the whole setup last. On failure the result is nullopt, and the
// reason goes to message when one is given.
std::optional<TTableSetup> TFormTables::SetupFromFields(QString* message) const {
  TTableSetup setup;
  // Its nullopt converts to an empty optional<TTableSetup> at each return fail(...).
  const auto fail = [&](const QString& text) {
    if (message) *message = text;
    return std::nullopt;
  };
  const std::optional<int> m = ParseWhole(SizeEdit->text());
  if (!m)
    return fail(QStringLiteral("Размер таблицы должен быть целым числом от %1 до %2, а задано «%3»")
                    .arg(MinTableSize)
                    .arg(MaxTableSize)
                    .arg(SizeEdit->text().trimmed()));
  setup.Size = *m;
  setup.Scheme = static_cast<TScheme>(SchemeBox->currentIndex());
  setup.Home = static_cast<THomeFunc>(FuncBox->currentIndex());
  if (setup.Scheme == TScheme::Quadratic) {
    const std::optional<int> c1 = ParseWhole(C1Edit->text()), c2 = ParseWhole(C2Edit->text());
    if (!c1 || !c2)
      return fail(QStringLiteral("C1 и C2 должны быть целыми числами, а заданы «%1» и «%2»")
                      .arg(C1Edit->text().trimmed(), C2Edit->text().trimmed()));
    setup.C1 = *c1;
    setup.C2 = *c2;
  }
  // An unreadable threshold is passed on as NaN for CheckSetup to judge, rather than quietly
  // turning growth off.
  if (GrowBox->currentIndex() == 1) setup.GrowAt = ParseFraction(GrowEdit->text()).value_or(std::nan(""));
  if (const auto e = CheckSetup(setup)) return fail(Words(e->Message));
  return setup;
}

// Invalid fields leave the existing table and return false, with the reason shown in red. Only
// when there is no table yet, as in the constructor, is one still made. The counters belong to the
// table, so they are reset with it. The result tells whether the fields were valid.
bool TFormTables::NewTable() {
  Finish();
  QString message;
  const std::optional<TTableSetup> setup = SetupFromFields(&message);
  if (!setup) {
    Tell(Sentence(message) + (table_ ? QStringLiteral(" Таблица осталась прежней.") : QString()), true);
    if (table_) return false;
  }
  // The first table, even from wrong fields, is the default one.
  TTableSetup fallback;
  fallback.Size = 11;
  table_ = std::make_unique<TOtherTable>(setup.value_or(fallback));
  growths_ = rebuilds_ = moves_ = failures_ = 0;
  rebuildProbes_ = 0;
  StepList->clear();
  if (setup) Tell(QStringLiteral("Новая пустая таблица из %1.").arg(Words(Counted(table_->SlotCount(), "ячейки", "ячеек", "ячеек"))));
  ShowTable();
  return setup.has_value();
}

void TFormTables::AddClick() { Run(TTableOp::Add); }
void TFormTables::FindClick() { Run(TTableOp::Find); }
void TFormTables::DeleteClick() { Run(TTableOp::Delete); }

// Finish comes first, so a play in progress ends before trace_ and before_ are overwritten.
// before_ is the table's picture before the operation, the base ShownAt replays the trace from.
// keyChanges_ is put in front of the outcome when Finish reports.
void TFormTables::Run(TTableOp op) {
  Finish();
  const TTableText typed = ToTableText(KeyEdit->text().toStdString());
  keyChanges_ = Words(ChangesText(typed));
  before_ = ShownOf(*table_);
  if (op == TTableOp::Add)
    trace_ = table_->Add(typed.Bytes);
  else if (op == TTableOp::Find)
    trace_ = table_->Find(typed.Bytes);
  else
    trace_ = table_->Delete(typed.Bytes);
  // Running totals for this table, shown by UpdateStats until NewTable or ClearClick resets them.
  growths_ += trace_.Cost.Growths;
  rebuilds_ += trace_.Cost.Rebuilds;
  moves_ += trace_.Cost.RebuildMoves;
  rebuildProbes_ += trace_.Cost.RebuildProbes;
  // A key left with no room, or one that could not be placed, counts as not added.
  if (trace_.Outcome == TTableOutcome::NoRoom || trace_.Outcome == TTableOutcome::Failed) ++failures_;
  words_.clear();
  // One text per step; words_.size() is the number of steps Next and ShowStep move through.
  for (const std::string& w : EventTexts(trace_, Cp1251ToUtf8)) words_.push_back(Words(w));
  outcome_ = Sentence(Words(TableOutcomeText(trace_, Cp1251ToUtf8)));
  StepList->clear();
  step_ = 0;
  if (StepCheck->isChecked() && !words_.empty()) {
    // The main grid's player must not take the keys meanwhile.
    TProbePlayer::FinishAny();
    playing_ = true;
    ShowStep();
    return;
  }
  // Without stepping, the play is started and ended at once, so the final list, marks and message
  // come from the same path in Finish.
  playing_ = true;
  Finish();
}

// Draws the state after step_, then fills the list up to the current step: with step_ = 2 and one
// item, items 2 and 3 are added. The filter is installed once per play; Finish removes it.
void TFormTables::ShowStep() {
  View->Show(ShownAt(before_, trace_, step_));
  while (StepList->count() <= static_cast<int>(step_))
    StepList->addItem(QStringLiteral("%1. %2").arg(StepList->count() + 1).arg(words_[static_cast<std::size_t>(StepList->count())]));
  StepList->setCurrentRow(static_cast<int>(step_));
  StepList->scrollToItem(StepList->currentItem());
  Tell(QStringLiteral("Шаг %1 из %2. Пробел или → — дальше, Esc — всё сразу.").arg(step_ + 1).arg(words_.size()));
  KeepInSight();
  Schedule();
  NextButton->setEnabled(true);
  FinishButton->setEnabled(true);
  if (!listening_) {
    listening_ = true;
    qApp->installEventFilter(this);
  }
}

// Only plain key presses and shortcut overrides reach the player while a play runs. Accepting
// ShortcutOverride keeps a shortcut on the same key from taking it, so only the KeyPress that
// follows acts.
bool TFormTables::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!playing_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
    return TDialogForm::eventFilter(watched, event);
  // Space, → and Esc of this window, wherever no text is typed (Esc even
  // there); an open menu or message box keeps its keys.
  auto* key = static_cast<QKeyEvent*>(event);
  const int k = key->key();
  const auto* w = static_cast<QWidget*>(watched);
  // The keypad flag is ignored, so the keypad's → counts as plain.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Widgets that take typed text: line edits, spin boxes and editable combo boxes.
  const bool typing = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                      (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
  // Keys for other windows, or while a modal widget or popup is active, go on as usual; so do any
  // key but the three, and Space or → while typing.
  if (!plain || w->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
      (k != Qt::Key_Space && k != Qt::Key_Right && k != Qt::Key_Escape) || (typing && k != Qt::Key_Escape))
    return TDialogForm::eventFilter(watched, event);
  key->accept();
  if (type == QEvent::KeyPress) {
    if (k == Qt::Key_Escape)
      Finish();
    else
      Next();
  }
  return true;
}

void TFormTables::KeepInSight() {
  // The place of the step on show, with some of what is around it.
  const TShownStep& shown = View->Shown();
  // Before the first mark there is nothing to follow, and the view keeps its scroll position.
  if (shown.Marks.empty()) return;
  for (const TPictureSpot& spot : PictureSpots(shown, View->width()))
    if (spot.Holds(shown.Marks.back())) {
      // Scrolls so the spot's centre shows, with a vertical margin of twice its height for the
      // cells around it.
      Scroll->ensureVisible(spot.Place.center().x(), spot.Place.center().y(), 0, 2 * spot.Place.height());
      return;
    }
}

void TFormTables::Schedule() {
  // Index −1 from an empty box is clamped to 0. A pace of 0 ms means stepping by hand, so the
  // timer is stopped.
  const int pace = TProbePlayer::Paces()[static_cast<std::size_t>(std::max(0, PaceBox->currentIndex()))].Ms;
  if (playing_ && pace > 0)
    timer_.start(pace);
  else
    timer_.stop();
}

void TFormTables::Next() {
  if (!playing_) return;
  // At the last step, Next ends the play: with 3 texts and step_ = 2, Finish runs instead of a
  // fourth step.
  if (step_ + 1 >= words_.size()) {
    Finish();
    return;
  }
  ++step_;
  ShowStep();
}

// Does nothing unless a play runs, which lets every command call it first without checking.
void TFormTables::Finish() {
  if (!playing_) return;
  playing_ = false;
  timer_.stop();
  if (listening_) {
    listening_ = false;
    qApp->removeEventFilter(this);
  }
  // Items not yet shown are added, so the list always ends with every step of the operation.
  while (StepList->count() < static_cast<int>(words_.size()))
    StepList->addItem(QStringLiteral("%1. %2").arg(StepList->count() + 1).arg(words_[static_cast<std::size_t>(StepList->count())]));
  if (StepList->count() > 0) StepList->scrollToBottom();
  std::vector<TMark> marks;
  if (!trace_.Events.empty()) {
    const TShownStep last = ShownAt(before_, trace_, trace_.Events.size() - 1);
    // The rebuild over, its old table's marks go with it.
    for (const TMark& m : last.Marks)
      if (!m.InOld) marks.push_back(m);
  }
  ShowTable(marks);
  KeepInSight();
  // The message is red when the key found no room or could not be placed.
  Tell(keyChanges_.isEmpty() ? outcome_ : keyChanges_ + QStringLiteral(". ") + outcome_,
       trace_.Outcome == TTableOutcome::NoRoom || trace_.Outcome == TTableOutcome::Failed);
}

// Adds random keys until the wanted count is stored, the attempt bound runs out, or the first key
// that fails. Growths and rebuilds are counted locally for this message, then added to the totals;
// moves and rebuild probes go straight to the totals.
void TFormTables::FillClick() {
  Finish();
  const int want = FillCount->value();
  int stored = 0, attempts = 0, growths = 0, rebuilds = 0;
  TTableOutcome stop = TTableOutcome::Stored;
  Str255 key{};
  // A key drawn again stores nothing and is drawn anew; the bound keeps a
  // table that takes no more from turning it into a long loop.
  const int most = 4 * want + 100;
  while (stored < want && attempts < most) {
    ++attempts;
    DrawRandomKey(key, RandomGen);
    TOpCost cost;
    // A repeated key returns an outcome other than Stored, so it is drawn again without counting.
    const TTableOutcome o = table_->Add(key.View(), cost);
    growths += cost.Growths;
    rebuilds += cost.Rebuilds;
    moves_ += cost.RebuildMoves;
    rebuildProbes_ += cost.RebuildProbes;
    if (o == TTableOutcome::Stored) ++stored;
    if (o == TTableOutcome::NoRoom || o == TTableOutcome::Failed) {
      ++failures_;
      stop = o;
      break;
    }
  }
  growths_ += growths;
  rebuilds_ += rebuilds;
  StepList->clear();
  QString text = QStringLiteral("Добавлено случайных ключей: %1 из %2").arg(stored).arg(want);
  if (growths > 0) text += QStringLiteral("; таблица росла %1 раз(а), теперь m = %2").arg(growths).arg(table_->Size());
  if (rebuilds > 0) text += QStringLiteral("; перестроек с новыми функциями: %1").arg(rebuilds);
  if (stop == TTableOutcome::NoRoom)
    text += QStringLiteral(". Очередному ключу не нашлось места на его пути: заполнение остановлено");
  else if (stop == TTableOutcome::Failed)
    text += QStringLiteral(". Очередной ключ не удалось разместить даже с новыми функциями: заполнение остановлено");
  else if (stored < want)
    text += QStringLiteral(". Случайные ключи повторялись: заполнение остановлено");
  // Red whenever fewer keys were stored than asked for.
  Tell(text + QLatin1Char('.'), stored < want);
  ShowTable();
}

// Keeps the setup and empties the table, resetting the same counters NewTable does.
void TFormTables::ClearClick() {
  Finish();
  table_->Clear();
  growths_ = rebuilds_ = moves_ = failures_ = 0;
  rebuildProbes_ = 0;
  StepList->clear();
  Tell(QStringLiteral("Таблица очищена: m = %1.").arg(table_->Size()));
  ShowTable();
}

void TFormTables::SaveClick() {
  // Ending the play first means the saved picture is the final state, not a step half-way.
  Finish();
  ExportFile(this, PictureDialog, PictureFormats([this] { return View->PngBytes(); }, [this] { return View->SvgBytes(); }),
             QStringLiteral("рисунок"));
}

void TFormTables::hideEvent(QHideEvent* event) {
  // Closed while playing: the rest at once, as any other command does.
  Finish();
  TDialogForm::hideEvent(event);
}

// Esc during a play ends it here, instead of going on to TDialogForm's handler.
void TFormTables::keyPressEvent(QKeyEvent* event) {
  if (playing_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Finish();
    return;
  }
  TDialogForm::keyPressEvent(event);
}

// Draws the current table with the given marks, which are none by default, and disables the player
// buttons until the next play. The setup note warns of known limits. Quadratic steps may reach
// fewer than m cells. Double hashing with a composite m can skip cells. A function other than
// FNV-1a with m = 300 leaves cells 256…299 home to no key.
void TFormTables::ShowTable(std::vector<TMark> marks) {
  TShownStep step;
  step.Now = ShownOf(*table_);
  step.Marks = std::move(marks);
  View->Show(std::move(step));
  NextButton->setEnabled(false);
  FinishButton->setEnabled(false);
  const TTableSetup& s = table_->Setup();
  QString setup = QStringLiteral("%1, %2; %3").arg(Words(SchemeText(s)), Words(HomeFuncName(s.Home)) + QStringLiteral(" mod m"),
                                                  Words(GrowthText(s)));
  const int m = table_->Size();
  if (s.Scheme == TScheme::Quadratic) {
    const int reach = QuadraticReach(s.C1, s.C2, m);
    if (reach < m) setup += QStringLiteral("; путь достигает лишь %1 из %2 ячеек").arg(reach).arg(m);
  }
  if (s.Scheme == TScheme::Double && !IsPrime(m))
    setup += QStringLiteral("; m = %1 не простое: шаг с общим делителем с m обходит не все ячейки").arg(m);
  if (s.Home != THomeFunc::Fnv1a && m > 256)
    setup += QStringLiteral("; %1 даёт лишь 256 значений: ячейки 256…%2 не домашние ни для одного ключа")
                 .arg(Words(HomeFuncName(s.Home)))
                 .arg(m - 1);
  SetupLabel->setText(setup);
  UpdateStats();
}

// α divides by the cell count, 2m for cuckoo: n = 11 in two tables of 11 gives 11/22 = 0.50. The
// successful mean is SuccessfulTotal/n. The unsuccessful one averages the probes over sampled keys
// found absent.
void TFormTables::UpdateStats() {
  const TOtherTable& t = *table_;
  const TScheme scheme = t.Scheme();
  const int n = t.Count(), m = t.Size(), cells = t.SlotCount();
  const double alpha = t.Load();
  QStringList lines;
  QString head = QStringLiteral("n = %1, m = %2, α = n/%3 = %4/%5 = %6")
                     .arg(n)
                     .arg(m)
                     .arg(scheme == TScheme::Cuckoo ? QStringLiteral("2m") : QStringLiteral("m"))
                     .arg(n)
                     .arg(cells)
                     .arg(Words(RussianFixed(alpha, 2)));
  if (t.DeletedCount() > 0) head += QStringLiteral("; помечено удалёнными: %1").arg(t.DeletedCount());
  lines << head;

  // This table's own figures.
  const std::optional<double> successful =
      n > 0 ? std::optional<double>(static_cast<double>(t.SuccessfulTotal()) / n) : std::nullopt;
  long long absentCost = 0;
  int absent = 0;
  // A fixed seed, kept apart from RandomGen, gives the same sample on each update, so the figure
  // for an unchanged table does not drift, and the fill's key sequence is left alone.
  TRandom rng(20240601u);
  Str255 key{};
  for (int k = 0; k < kAbsentSample; ++k) {
    DrawRandomKey(key, rng);
    TOpCost cost;
    if (t.Find(key.View(), cost) != TTableOutcome::Absent) continue;
    // Chaining counts its keys compared; the look at the slot itself is
    // one more, as its theory counts it.
    absentCost += cost.Probes + (scheme == TScheme::Chaining ? 1 : 0);
    ++absent;
  }
  const std::optional<double> unsuccessful =
      absent > 0 ? std::optional<double>(static_cast<double>(absentCost) / absent) : std::nullopt;

  // The theory for this m and n.
  std::optional<double> thS, thU, limS, limU;
  QString theory, unsuccessfulTheory;
  switch (scheme) {
    case TScheme::Linear:
      thS = LinearProbingSuccessful(m, n);
      thU = LinearProbingUnsuccessful(m, n);
      limS = LinearSuccessfulEstimate(alpha);
      limU = LinearUnsuccessfulEstimate(alpha);
      theory = QStringLiteral("линейное пробирование, точно для m = %1, n = %2").arg(m).arg(n);
      break;
    case TScheme::Double:
      thS = UniformHashingSuccessful(m, n);
      thU = UniformHashingUnsuccessful(m, n);
      limS = UniformSuccessfulEstimate(alpha);
      limU = UniformUnsuccessfulEstimate(alpha);
      theory = QStringLiteral("равномерное хеширование, к которому близко двойное, точно для m = %1, n = %2").arg(m).arg(n);
      break;
    case TScheme::Quadratic:
      thS = SecondaryClusteringSuccessful(alpha);
      thU = SecondaryClusteringUnsuccessful(alpha);
      theory = QStringLiteral("оценка Кнута для вторичного скучивания, не точная ни при каком m");
      break;
    case TScheme::RobinHood:
      // Robin Hood moves keys within the same clusters: the mean of a
      // successful search is linear probing's.
      thS = LinearProbingSuccessful(m, n);
      thU = LinearProbingUnsuccessful(m, n);
      theory = QStringLiteral("успешный — как у линейного пробирования, точно для m = %1, n = %2").arg(m).arg(n);
      unsuccessfulTheory = QStringLiteral("у линейного пробирования %1; Robin Hood обрывает поиск раньше")
                               .arg(FigureOr(thU));
      break;
    case TScheme::Chaining:
      thS = ChainingSuccessful(m, n);
      thU = ChainingUnsuccessful(m, n);
      theory = QStringLiteral("цепочки, точно для m = %1, n = %2: 1 + (n − 1)/(2m) и 1 + n/m").arg(m).arg(n);
      break;
    case TScheme::Cuckoo:
      theory = QStringLiteral("точной формулы нет: ключ всегда в одной из двух своих ячеек");
      break;
  }
  QString s = QStringLiteral("Успешный поиск (%1): %2")
                  .arg(scheme == TScheme::Chaining ? QStringLiteral("ключей сравнено") : QStringLiteral("проб"),
                       FigureOr(successful));
  if (scheme != TScheme::Cuckoo) s += QStringLiteral("; теория: %1").arg(FigureOr(thS));
  if (limS) s += QStringLiteral("; предел при m → ∞: %1").arg(Figure(*limS));
  lines << s;
  QString u = QStringLiteral("Неуспешный поиск (%1, по %2 случайным ключам): %3")
                  .arg(scheme == TScheme::Chaining ? QStringLiteral("ячейка и все ключи цепочки") : QStringLiteral("проб"))
                  .arg(absent)
                  .arg(FigureOr(unsuccessful));
  if (!unsuccessfulTheory.isEmpty())
    u += QStringLiteral("; ") + unsuccessfulTheory;
  else if (scheme != TScheme::Cuckoo)
    u += QStringLiteral("; теория: %1").arg(FigureOr(thU));
  if (limU) u += QStringLiteral("; предел при m → ∞: %1").arg(Figure(*limU));
  lines << u;
  QString note = QStringLiteral("Теория: %1; для равномерно случайных ключей").arg(theory);
  if (t.DeletedCount() > 0) note += QStringLiteral(" и без удалений");
  lines << note + QLatin1Char('.');

  const int longest = t.LongestSearch();
  QString l;
  if (scheme == TScheme::Chaining)
    l = QStringLiteral("Самая длинная цепочка: %1").arg(longest);
  else if (scheme == TScheme::RobinHood)
    l = QStringLiteral("Наибольшее расстояние от своей ячейки: %1").arg(std::max(0, longest - 1));
  else if (scheme == TScheme::Cuckoo)
    l = QStringLiteral("Самый долгий поиск: %1").arg(Words(Counted(longest, "проба", "пробы", "проб")));
  else
    l = QStringLiteral("Самый долгий успешный поиск: %1").arg(Words(Counted(longest, "проба", "пробы", "проб")));
  l += QStringLiteral(". Ростов таблицы: %1").arg(growths_);
  if (scheme == TScheme::Cuckoo) l += QStringLiteral(", перестроек с новыми функциями: %1").arg(rebuilds_);
  if (growths_ > 0 || rebuilds_ > 0)
    l += QStringLiteral("; при перестройках перенесено ключей: %1, проб: %2").arg(moves_).arg(rebuildProbes_);
  l += QStringLiteral(". Не добавлено: %1.").arg(failures_);
  lines << l;
  StatsLabel->setText(lines.join(QLatin1Char('\n')));
}

// Errors are shown in dark red; otherwise the style sheet is cleared so the label takes its usual
// colour back.
void TFormTables::Tell(const QString& text, bool bad) {
  MessageLabel->setText(text);
  MessageLabel->setStyleSheet(bad ? QStringLiteral("color: #b00000") : QString());
}
