/*
 * Builds and drives the experiments window. The side panel's choices of home function, probing
 * step, trial count, seed and table become a TExperimentSetup, which Run hands to a background
 * job; a shared control object lets Stop ask the trials to end. The job reports progress every
 * kProgressMs to ShowProgress, and at the end Finish takes the result from the future, unlocks the
 * choices and redraws the figures and plot. showTable_ decides whether the figures, plot, hover
 * text and CSV export speak of result_ or of table_. The constructor restores the saved choices
 * before it syncs the step fields, the run state and the displays, and only then publishes itself
 * through FormExperiments.
 */
#include "ui/TFormExperiments.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <exception>
#include <system_error>

#include "lab/ExperimentText.h"
#include "quality/Quality.h"
#include "render/ChartRender.h"
#include "render/ExperimentPlot.h"
#include "text/Lang.h"
#include "text/RussianWords.h"
#include "ui/Appearance.h"
#include "ui/BackgroundJob.h"
#include "ui/ElidedLabel.h"
#include "ui/PlotView.h"
#include "ui/Prompts.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

// The open window, set at the end of construction and cleared by the destructor only while it
// still points here.
TFormExperiments* FormExperiments = nullptr;

namespace {

// Turns the lab's std::string texts, read as UTF-8, into label text.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// Indexed by HomeBox's row: item 0 is Hash1, 1 is Hash2, 2 is Hash3, so this order must match the
// items added in MakeChoices.
constexpr THashFunc kHomes[] = {THTable::Hash1, THTable::Hash2, THTable::Hash3};

// Often enough for the bar to move smoothly, seldom enough to cost nothing.
constexpr int kProgressMs = 50;

// Shown in HoverLabel whenever the plot reports an empty hover text.
QString HoverHint() {
  return QCoreApplication::translate("TFormExperiments", "Наведите указатель на точку графика: здесь появятся её числа.");
}

}  // namespace

TFormExperiments::TFormExperiments(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("FormExperiments"));
  setWindowTitle(QCoreApplication::translate("TFormExperiments", "Опыты"));
  setFont(SmallFont());
  PlaceBesideOwner(this, QSize(1000, 640));

  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  side->addWidget(MakeChoices());
  side->addWidget(MakeFigures());
  side->addWidget(MakePlotChoices());
  side->addStretch(1);
  auto* panel = new QWidget;
  panel->setLayout(side);
  side->setContentsMargins(0, 0, 0, 0);
  // On a low screen the choices scroll rather than squeeze into each other.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("SidePanel"));
  scroll->setAccessibleName(QCoreApplication::translate("TFormExperiments", "Настройки опыта"));
  scroll->setWidget(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The fixed width leaves the plot as the only part that grows with the window; with the
  // horizontal bar off, the panel's contents must fit in 310 pixels.
  scroll->setFixedWidth(310);
  layout->addWidget(scroll);
  // Stretch factor 1 gives the plot all the spare width.
  layout->addWidget(MakePlotArea(), 1);

  // The window is its parent, but the destructor deletes it first so that a run still going ends
  // before the widgets it updates.
  job_ = new TBackgroundJob(this);
  job_->SetProgressInterval(kProgressMs);
  // Each tick redraws the bar and the running label; ShowProgress ignores ticks when no run is in
  // hand or a stop was asked.
  connect(job_, &TBackgroundJob::Progress, this, &TFormExperiments::ShowProgress);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape anywhere in the window closes it.
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  PictureDialog.Title = QCoreApplication::translate("TFormExperiments", "Сохранение рисунка");
  NumbersDialog.Title = QCoreApplication::translate("TFormExperiments", "Сохранение чисел опыта");
  // The choices left last time, before the window shows them.
  KeepChoices(*this);
  // The restored step choice decides which coefficient fields are live, so this must follow
  // KeepChoices; SetRunning(false) then calls StepChanged again and unlocks the rest.
  StepChanged();
  SetRunning(false);
  ShowFigures();
  ShowPlot();
  // Published last, so nothing reaches the window through FormExperiments before it is whole.
  FormExperiments = this;
}

TFormExperiments::~TFormExperiments() {
  // A run in hand is stopped and waited for before the window's parts go.
  delete job_;
  // Another window may have taken the global since; it is cleared only while it still names this
  // one.
  if (FormExperiments == this) FormExperiments = nullptr;
}

// The job's own state, not control_, which Finish clears before the choices come back.
bool TFormExperiments::Running() const { return job_->Running(); }

// ---- the parts of the window

QGroupBox* TFormExperiments::MakeChoices() {
  Choices = new QGroupBox(QCoreApplication::translate("TFormExperiments", "Опыт"), this);
  Choices->setObjectName(QStringLiteral("Choices"));
  auto* column = new QVBoxLayout(Choices);
  auto* top = new QFormLayout;
  HomeBox = new QComboBox(Choices);
  HomeBox->setObjectName(QStringLiteral("HomeBox"));
  HomeBox->addItems({QStringLiteral("Hash1"), QStringLiteral("Hash2"), QStringLiteral("Hash3")});
  HomeBox->setToolTip(QCoreApplication::translate("TFormExperiments", "Функция, дающая ключу начальную ячейку"));
  top->addRow(QCoreApplication::translate("TFormExperiments", "&Функция:"), HomeBox);
  column->addLayout(top);
  column->addWidget(new QLabel(QCoreApplication::translate("TFormExperiments", "Шаг пробирования:"), Choices));
  column->addWidget(MakeStepChoices());

  auto* bottom = new QFormLayout;
  // Range and default come from the lab's MinTrials, MaxTrials and DefaultTrials, cast to int for
  // the spin box.
  TrialsEdit = NewSpin(Choices, "TrialsEdit", static_cast<int>(MinTrials),
                       static_cast<int>(MaxTrials), static_cast<int>(DefaultTrials));
  // Thousands apart as the windows' language writes them: "100 000", "100,000".
  TrialsEdit->setLocale(QLocale());
  TrialsEdit->setGroupSeparatorShown(true);
  // Holding an arrow steps faster the longer it is held.
  TrialsEdit->setAccelerated(true);
  TrialsEdit->setToolTip(
      QCoreApplication::translate("TFormExperiments", "Испытание: пустая таблица из 71 ячейки заполняется случайными ключами, "
                     "пока не заполнится или вставка не удастся"));
  // Given a caption, QFormLayout makes the label the spin box's buddy, so the ampersand's
  // Alt+letter moves focus to the field.
  bottom->addRow(QCoreApplication::translate("TFormExperiments", "&Испытаний:"), TrialsEdit);
  bottom->addRow(QCoreApplication::translate("TFormExperiments", "З&ерно:"), MakeSeedChoice());
  column->addLayout(bottom);
  column->addWidget(MakeTableChoices());
  column->addLayout(MakeRunControls());
  return Choices;
}

QLayout* TFormExperiments::MakeRunControls() {
  auto* rows = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  // SetRunning keeps at most one of Run and Stop enabled; during a stop both are off.
  RunButton = new QPushButton(QCoreApplication::translate("TFormExperiments", "&Запустить"), Choices);
  RunButton->setObjectName(QStringLiteral("RunButton"));
  StopButton = new QPushButton(QCoreApplication::translate("TFormExperiments", "О&становить"), Choices);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  buttons->addWidget(RunButton);
  buttons->addWidget(StopButton);
  rows->addLayout(buttons);
  Progress = new QProgressBar(Choices);
  Progress->setObjectName(QStringLiteral("Progress"));
  // No count until there is a run to count.
  Progress->setFormat(QString());
  Progress->setValue(0);
  rows->addWidget(Progress);
  connect(RunButton, &QPushButton::clicked, this, &TFormExperiments::Run);
  connect(StopButton, &QPushButton::clicked, this, &TFormExperiments::Stop);
  return rows;
}

QWidget* TFormExperiments::MakeStepChoices() {
  auto* box = new QWidget(Choices);
  auto* steps = new QVBoxLayout(box);
  steps->setContentsMargins(0, 0, 0, 0);
  LinearButton = new QRadioButton(QCoreApplication::translate("TFormExperiments", "&линейный: C1 = 1, C2 = 0, как в таблице"), box);
  LinearButton->setObjectName(QStringLiteral("LinearButton"));
  // Linear is the starting choice; KeepChoices may then put back the one saved.
  LinearButton->setChecked(true);
  QuadraticButton = new QRadioButton(QCoreApplication::translate("TFormExperiments", "&квадратичный: ячейка h + C1·i + C2·i²"), box);
  QuadraticButton->setObjectName(QStringLiteral("QuadraticButton"));
  auto* coefficients = new QHBoxLayout;
  coefficients->setContentsMargins(20, 0, 0, 0);
  // Any int is accepted, and the values go into the setup unchanged.
  C1Edit = NewSpin(box, "C1Edit", INT_MIN, INT_MAX, DefaultQuadraticC1);
  C2Edit = NewSpin(box, "C2Edit", INT_MIN, INT_MAX, DefaultQuadraticC2);
  // Each label is its spin box's buddy, so C&1 and C&2 give Alt+1 and Alt+2 to the fields.
  for (auto [spin, caption] : {std::pair{C1Edit, "C&1"}, std::pair{C2Edit, "C&2"}}) {
    auto* label = new QLabel(QString::fromUtf8(caption), box);
    label->setBuddy(spin);
    spin->setMaximumWidth(90);
    coefficients->addWidget(label);
    coefficients->addWidget(spin, 1);
  }
  DoubleButton = new QRadioButton(QCoreApplication::translate("TFormExperiments", "&двойное хеширование:"), box);
  DoubleButton->setObjectName(QStringLiteral("DoubleButton"));
  DoubleRuleLabel = NewLabel(box, "DoubleRuleLabel");
  // The range on a line of its own rather than cut wherever the width ends.
  DoubleRuleLabel->setText(QString::fromUtf8(Tr("Experiment", DoubleHashStepRule)).replace(QStringLiteral(", "),
                                                                          QStringLiteral(",\n")));
  // Indented 20 pixels like the coefficient row, so it sits under its radio button.
  DoubleRuleLabel->setContentsMargins(20, 0, 0, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{LinearButton, QuadraticButton}) steps->addWidget(w);
  steps->addLayout(coefficients);
  steps->addWidget(DoubleButton);
  steps->addWidget(DoubleRuleLabel);
  // A change of choice fires toggled twice, once for the button left and once for the one chosen;
  // StepChanged only reads the current checks, so both calls leave the same state.
  for (QRadioButton* b : {LinearButton, QuadraticButton, DoubleButton})
    connect(b, &QRadioButton::toggled, this, &TFormExperiments::StepChanged);
  return box;
}

QWidget* TFormExperiments::MakeSeedChoice() {
  auto* box = new QWidget(Choices);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  SeedEdit = new TSeedEdit(box);
  SeedEdit->setObjectName(QStringLiteral("SeedEdit"));
  SeedEdit->setPlaceholderText(QCoreApplication::translate("TFormExperiments", "от часов"));
  SeedEdit->setToolTip(QCoreApplication::translate("TFormExperiments", "С тем же зерном опыт даёт те же числа: 0..4294967295"));
  ClockSeedBox = NewCheck(box, "ClockSeedBox", QCoreApplication::translate("TFormExperiments", "от &часов"), true);
  ClockSeedBox->setToolTip(
      QCoreApplication::translate("TFormExperiments", "Новое зерно от часов для каждого запуска; оно показывается, чтобы опыт "
                     "можно было повторить"));
  row->addWidget(SeedEdit, 1);
  row->addWidget(ClockSeedBox);
  // While the clock chooses, the field shows its last choice, to read or copy.
  connect(ClockSeedBox, &QCheckBox::toggled, SeedEdit, &QLineEdit::setReadOnly);
  // Read-only from the start, matching the box ticked at creation; toggled fires only on later
  // changes, so this first state has to be set by hand.
  SeedEdit->setReadOnly(true);
  return box;
}

QGroupBox* TFormExperiments::MakeFigures() {
  auto* group = new QGroupBox(QCoreApplication::translate("TFormExperiments", "Итоги"), this);
  auto* lines = new QVBoxLayout(group);
  RunLabel = NewLabel(group, "RunLabel");
  FailuresLabel = NewLabel(group, "FailuresLabel");
  ClusterLabel = NewLabel(group, "ClusterLabel");
  // Selectable, so that a seed or a figure can be copied out.
  for (QLabel* l : {RunLabel, FailuresLabel, ClusterLabel}) {
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->addWidget(l);
  }
  return group;
}

QGroupBox* TFormExperiments::MakePlotChoices() {
  auto* group = new QGroupBox(QCoreApplication::translate("TFormExperiments", "График"), this);
  auto* lines = new QVBoxLayout(group);
  LogScaleBox = NewCheck(group, "LogScaleBox", QCoreApplication::translate("TFormExperiments", "логарифмическая шкала &проб"), true);
  // ExperimentClipAbove is where the linear scale stops.
  LogScaleBox->setToolTip(
      QCoreApplication::translate("TFormExperiments", "Без неё шкала линейная до %1 проб, а что выше — срезано")
          .arg(ExperimentClipAbove));
  LinearEstimatesBox =
      NewCheck(group, "LinearEstimatesBox", QCoreApplication::translate("TFormExperiments", "оценки линейного пр&обирования"), true);
  UniformEstimatesBox = NewCheck(group, "UniformEstimatesBox",
                                 QCoreApplication::translate("TFormExperiments", "оценки &равномерного хеширования"), true);
  for (QCheckBox* b : {LogScaleBox, LinearEstimatesBox, UniformEstimatesBox}) lines->addWidget(b);
  lines->addWidget(MakePlotKindChoice());
  // The scale changes the plot itself, so the plot is redrawn; the estimate boxes only show or
  // hide series already drawn.
  connect(LogScaleBox, &QCheckBox::toggled, this, &TFormExperiments::ShowPlot);
  connect(LinearEstimatesBox, &QCheckBox::toggled, this, &TFormExperiments::ShowEstimates);
  connect(UniformEstimatesBox, &QCheckBox::toggled, this, &TFormExperiments::ShowEstimates);
  return group;
}

QWidget* TFormExperiments::MakePlotArea() {
  auto* area = new QWidget(this);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  PlotView = new TPlotView(area);
  PlotView->setObjectName(QStringLiteral("PlotView"));
  PlotView->setMinimumSize(320, 240);
  // A hovered point's text follows the same showTable_ switch as the plot; with no result yet,
  // ExperimentHoverText gets null.
  PlotView->SetHoverText([this](const TPlot& plot, const TPlotHit& hit) {
    if (showTable_) return DefaultHoverText(plot, hit);
    return ExperimentHoverText(result_ ? &*result_ : nullptr, hit);
  });
  column->addWidget(PlotView, 1);
  // Wrapped, not cut, in three lines' room whatever it shows, so that the
  // plot above neither jumps nor moves from under the pointer.
  HoverLabel = new QLabel(area);
  HoverLabel->setObjectName(QStringLiteral("HoverLabel"));
  HoverLabel->setWordWrap(true);
  HoverLabel->setTextFormat(Qt::PlainText);
  HoverLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Three line spacings of the label's font, so a longer text wraps within the same height.
  HoverLabel->setFixedHeight(3 * HoverLabel->fontMetrics().lineSpacing());
  // With its width ignored, a long line wraps instead of widening the plot area.
  HoverLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  column->addWidget(HoverLabel);
  // The label gets one line, with each newline turned into "; ", so "x\ny" shows as "x; y"; the
  // tooltip keeps the text as it came, and an empty text brings back the hint.
  const auto showHover = [this](const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    HoverLabel->setText(text.isEmpty() ? HoverHint() : line);
    HoverLabel->setToolTip(text);
  };
  connect(PlotView, &TPlotView::HoverChanged, this, showHover);
  // Called once by hand, so the hint is there before any hover.
  showHover(QString());

  auto* exports = new QHBoxLayout;
  // The buttons wrap the plot view's own actions, so when an action is disabled, as SetRunning
  // does for CSV, its button greys too.
  CopyButton = NewActionButton(area, "CopyButton", PlotView->CopyAction());
  SaveImageButton = NewActionButton(area, "SaveImageButton", PlotView->SaveImageAction());
  SaveCsvButton = NewActionButton(area, "SaveCsvButton", PlotView->SaveCsvAction());
  for (QToolButton* b : {CopyButton, SaveImageButton, SaveCsvButton}) exports->addWidget(b);
  exports->addStretch(1);
  column->addLayout(exports);
  // The view only asks for a save; the window decides what the files hold, since the CSV depends
  // on showTable_.
  connect(PlotView, &TPlotView::SaveImageRequested, this, &TFormExperiments::SaveImage);
  connect(PlotView, &TPlotView::SaveCsvRequested, this, &TFormExperiments::SaveNumbers);
  return area;
}

// ---- a run

std::optional<TExperimentSetup> TFormExperiments::SetupOfChoices() {
  TExperimentSetup setup;
  // Clamped, so an index of -1 from a box with nothing chosen still picks Hash1.
  setup.Home = kHomes[std::clamp(HomeBox->currentIndex(), 0, 2)];
  // Quadratic is tested first; with neither quadratic nor double checked, the step is linear.
  setup.Step = QuadraticButton->isChecked() ? TStepRule::Quadratic
               : DoubleButton->isChecked()  ? TStepRule::Double
                                            : TStepRule::Linear;
  // C1 and C2 go into the setup even when the step is not quadratic.
  setup.C1 = C1Edit->value();
  setup.C2 = C2Edit->value();
  setup.Trials = TrialsEdit->value();
  // With the clock box on, whatever SeedEdit holds is ignored and overwritten.
  if (ClockSeedBox->isChecked()) {
    setup.Seed = ClockSeed();
    // Shown, so that the run can be repeated.
    SeedEdit->SetSeed(setup.Seed);
    return setup;
  }
  const std::optional<std::uint32_t> seed = SeedEdit->Seed();
  if (!seed) {
    // The message ends with TSeedEdit's own wording of the allowed range.
    Prompts().ShowMessage(this, QCoreApplication::translate("TFormExperiments", "Зерно — ") + TSeedEdit::RangeWords());
    SeedEdit->setFocus();
    return std::nullopt;
  }
  setup.Seed = *seed;
  return setup;
}

void TFormExperiments::Run() {
  // A second click while a run is in hand does nothing.
  if (Running()) return;
  const std::optional<TExperimentSetup> setup = SetupOfChoices();
  if (!setup) return;
  // A checked table group sends the same setup to RunTable; the rest of this method is the
  // ordinary experiment.
  if (TableChoices->isChecked()) return RunTable(*setup);
  // Shared by the work lambda, the stop callback and, through Started, control_, so it outlives
  // whichever of them lets go first.
  auto control = std::make_shared<TExperimentControl>();
  try {
    // Three parts: the work, with its own copy of the setup; the stop request, which only sets
    // control->Stop; and the completion, which passes the future to Finish.
    job_->Start<TExperimentResult>([s = *setup, control] { return RunExperiment(s, control.get()); },
                                   [control] { control->Stop = true; },
                                   [this](std::future<TExperimentResult> work) { Finish(std::move(work)); });
  } catch (const std::system_error& e) {
    // A start that throws leaves the window idle: Started is skipped and the choices stay enabled.
    Prompts().ShowError(this, QCoreApplication::translate("TFormExperiments", "Не удалось начать опыт: %1.").arg(e.what()));
    return;
  }
  Started(std::move(control), setup->Trials);
}

void TFormExperiments::Started(std::shared_ptr<TExperimentControl> control, std::int64_t trials) {
  control_ = std::move(control);
  trials_ = trials;
  started_.start();
  // The bar counts trials: with 5000 trials, 1250 done shows 25 %.
  Progress->setRange(0, static_cast<int>(trials_));
  Progress->setValue(0);
  // %p is Qt's percent placeholder; the empty format set in MakeRunControls hid any count until
  // now.
  Progress->setFormat(QStringLiteral("%p %"));
  SetRunning(true);
  // Drawn at once, so the label does not wait for the first tick.
  ShowProgress();
}

void TFormExperiments::Stop() {
  // With no control there is no run to stop.
  if (!control_) return;
  // The job holds the stop callback given at Start.
  job_->Stop();
  // A disabled Stop is also the sign ShowProgress reads to leave the stopping text in place.
  StopButton->setEnabled(false);
  RunLabel->setText(QCoreApplication::translate("TFormExperiments", "Опыт останавливается: доканчиваются начатые испытания…"));
}

void TFormExperiments::ShowProgress() {
  // Once stopping, the label says so until the result comes.
  if (!control_ || !StopButton->isEnabled()) return;
  // Clamped to trials_, so the bar and the text never pass the full count.
  const std::int64_t done = std::min(TrialsDone(), trials_);
  Progress->setValue(static_cast<int>(done));
  RunLabel->setText(QCoreApplication::translate("TFormExperiments", "Опыт идёт: ") +
                    Text(ProgressText(done, trials_, static_cast<double>(started_.elapsed()) / 1000)) +
                    QCoreApplication::translate("TFormExperiments", ". «Остановить» сохранит то, что уже измерено."));
}

void TFormExperiments::Finish(std::future<TExperimentResult> work) {
  // A finished ordinary run takes the display back from any table result.
  showTable_ = false;
  try {
    // get rethrows what the work threw; result_ then keeps the previous run's result, if there was
    // one, and that is what stays on show.
    result_ = work.get();
  } catch (const std::exception& e) {
    Prompts().ShowError(this, QCoreApplication::translate("TFormExperiments", "Опыт не удался: %1.").arg(e.what()));
  }
  // Cleared either way, which stops progress updates and turns Stop into a no-op.
  control_.reset();
  // For a stopped run Trials is the number done, so the bar ends short of full.
  if (result_) Progress->setValue(static_cast<int>(result_->Trials));
  SetRunning(false);
  ShowFigures();
  ShowPlot();
  // Emitted after the redraw, whether or not the run succeeded.
  emit Finished();
}

void TFormExperiments::SetRunning(bool running) {
  for (QWidget* w : std::initializer_list<QWidget*>{HomeBox, LinearButton, QuadraticButton,
                                                    DoubleButton, TrialsEdit, ClockSeedBox})
    w->setEnabled(!running);
  SeedEdit->setEnabled(!running);
  RunButton->setEnabled(!running);
  StopButton->setEnabled(running);
  // The coefficients and the double-hash rule grey out while running; afterwards StepChanged
  // relights only those that the chosen step uses.
  if (running) {
    C1Edit->setEnabled(false);
    C2Edit->setEnabled(false);
    DoubleRuleLabel->setEnabled(false);
  } else {
    StepChanged();
  }
  // CSV export needs a finished result of the kind on show: table_ when showTable_ is set,
  // otherwise result_.
  PlotView->SaveCsvAction()->setEnabled(!running && (showTable_ ? table_.has_value() : result_.has_value()));
  SetTableChoicesEnabled(!running);
}

void TFormExperiments::StepChanged() {
  // C1 and C2 belong to the quadratic rule only, the rule text to double hashing only.
  C1Edit->setEnabled(QuadraticButton->isChecked());
  C2Edit->setEnabled(QuadraticButton->isChecked());
  DoubleRuleLabel->setEnabled(DoubleButton->isChecked());
}

// ---- what shows

void TFormExperiments::ShowFigures() {
  // A table result has figures of its own.
  if (showTable_) return ShowTableFigures();
  if (!result_) {
    RunLabel->setText(QCoreApplication::translate("TFormExperiments", "Опыта ещё не было: выберите шаг и нажмите «Запустить». "
                                     "На графике пока только оценки теории."));
    FailuresLabel->clear();
    ClusterLabel->clear();
    return;
  }
  const TExperimentResult& r = *result_;
  // Counted picks the Russian form of the word that fits the count.
  const QString trials = Text(Counted(r.Trials, "испытание", "испытания", "испытаний"));
  RunLabel->setText(
      r.Interrupted
          ? QCoreApplication::translate("TFormExperiments", "Опыт остановлен: проведено %1 из %2 — ниже и на графике то, что "
                           "успели измерить. Зерно %3.")
                .arg(trials)
                .arg(r.Setup.Trials)
                .arg(r.Setup.Seed)
          : QCoreApplication::translate("TFormExperiments", "Проведено %1, зерно %2.").arg(trials).arg(r.Setup.Seed));
  // A run stopped before any trial ended has no failures or clusters to report.
  if (r.Trials == 0) {
    FailuresLabel->setText(QCoreApplication::translate("TFormExperiments", "Ни одно испытание не успело закончиться."));
    ClusterLabel->clear();
    return;
  }
  FailuresLabel->setText(Text(FailuresText(r)) + QLatin1Char('.'));
  ClusterLabel->setText(Text(LongestClusterText(r)) + QLatin1Char('.'));
}

void TFormExperiments::ShowPlot() {
  // ShowPlotKinds runs first, for both kinds of result.
  ShowPlotKinds();
  if (showTable_) return ShowTablePlot();
  // With no result, ExperimentPlot gets null; an unticked log box gives the clipped linear scale.
  PlotView->SetPlot(ExperimentPlot(result_ ? &*result_ : nullptr,
                                   LogScaleBox->isChecked() ? TProbeScale::Log
                                                            : TProbeScale::Clipped));
  // A fresh plot's theory series are then shown or hidden as the two estimate boxes say.
  ShowEstimates();
}

void TFormExperiments::ShowEstimates() {
  if (showTable_) return;  // another table's plot has series of its own
  // A model's exact curves and its limits come and go together: a limit
  // left alone would be read as the theory of this table.
  for (const int s : LinearTheorySeries) PlotView->SetSeriesVisible(s, LinearEstimatesBox->isChecked());
  for (const int s : UniformTheorySeries) PlotView->SetSeriesVisible(s, UniformEstimatesBox->isChecked());
}

// ---- exports

void TFormExperiments::SaveImage() {
  // Passed as callbacks, so the bytes are made only when ExportFile asks for them.
  ExportFile(this, PictureDialog,
             PictureFormats([this] { return PlotView->PngBytes(); }, [this] { return PlotView->SvgBytes(); }));
}

void TFormExperiments::SaveNumbers() {
  // Refused while running, matching the CSV action that SetRunning disables.
  if (Running()) return;
  if (showTable_) {
    // With no table result yet, nothing is saved and no dialog opens.
    if (table_)
      ExportFile(this, NumbersDialog,
                 CsvFormats([this] { return QByteArray::fromStdString(TableExperimentCsv(*table_)); }));
    return;
  }
  if (!result_) return;
  ExportFile(this, NumbersDialog,
             CsvFormats([this] { return QByteArray::fromStdString(ExperimentCsv(*result_)); }));
}
