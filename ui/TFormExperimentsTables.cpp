// The experiments window's other tables: their choices, their run and what
// shows of it. The run goes on the window's worker as the program's table's
// does, with the same seed, trials, progress and stop.
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <exception>
#include <system_error>

#include "render/TablePlot.h"
#include "text/RussianWords.h"
#include "ui/BackgroundJob.h"
#include "ui/PlotView.h"
#include "ui/Prompts.h"
#include "ui/TFormExperiments.h"
#include "ui/Widgets.h"

namespace {

// SchemeBox's rows: open addressing takes the step chosen above.
constexpr TScheme kSchemes[] = {TScheme::Linear, TScheme::Chaining, TScheme::RobinHood, TScheme::Cuckoo};

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Builds the checkable "other table" group and returns it. It starts unchecked, so a run uses the
// program's own 71-slot table until the user ticks it. Its toggle, GrowBox and SchemeBox all lead
// to TableChoicesChanged, which sets which step controls apply.
QGroupBox* TFormExperiments::MakeTableChoices() {
  TableChoices = new QGroupBox(QCoreApplication::translate("TFormExperimentsTables", "Др&угая таблица"), Choices);
  TableChoices->setObjectName(QStringLiteral("TableChoices"));
  TableChoices->setCheckable(true);
  TableChoices->setChecked(false);
  TableChoices->setToolTip(
      QCoreApplication::translate("TFormExperimentsTables", "Опыт на таблицах другого размера и устройства, каждая мера — рядом с теорией "
                     "той же таблицы; без отметки — таблицы из 71 ячейки, как у программы"));
  auto* form = new QFormLayout(TableChoices);
  // The size spans MinTableSize..MaxTableSize and starts at the program's TableSize, so ticking
  // the group alone gives a table of the same size.
  SizeEdit = NewSpin(TableChoices, "SizeEdit", MinTableSize, MaxTableSize, TableSize);
  SizeEdit->setToolTip(QCoreApplication::translate("TFormExperimentsTables", "m — ячеек в таблице, %1..%2 (у кукушки — в каждой из двух)")
                           .arg(MinTableSize)
                           .arg(MaxTableSize));
  form->addRow(QStringLiteral("&m:"), SizeEdit);
  SchemeBox = new QComboBox(TableChoices);
  SchemeBox->setObjectName(QStringLiteral("SchemeBox"));
  SchemeBox->addItems({QCoreApplication::translate("TFormExperimentsTables", "открытая адресация"), QCoreApplication::translate("TFormExperimentsTables", "цепочки"),
                       QCoreApplication::translate("TFormExperimentsTables", "Робин Гуд"), QCoreApplication::translate("TFormExperimentsTables", "кукушка")});
  SchemeBox->setToolTip(QCoreApplication::translate("TFormExperimentsTables", "Открытая адресация — с шагом пробирования, выбранным выше"));
  // Narrow enough for the side panel with its scroll bar.
  SchemeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Eight characters is the width the combo asks for, whatever its longest row is.
  SchemeBox->setMinimumContentsLength(8);
  form->addRow(QCoreApplication::translate("TFormExperimentsTables", "&Устройство:"), SchemeBox);
  auto* growRow = new QHBoxLayout;
  GrowBox = NewCheck(TableChoices, "GrowBox", QCoreApplication::translate("TFormExperimentsTables", "&рост при α >"), false);
  GrowEdit = new QDoubleSpinBox(TableChoices);
  GrowEdit->setObjectName(QStringLiteral("GrowEdit"));
  // The decimal sign of the windows' language.
  GrowEdit->setLocale(QLocale());
  GrowEdit->setDecimals(2);
  GrowEdit->setSingleStep(0.05);
  // The limits start as open addressing's because SchemeBox starts on row 0. The SchemeBox handler
  // below resets both the maximum and the value whenever the scheme changes.
  GrowEdit->setRange(0.05, MaxGrowAt(TScheme::Linear));
  GrowEdit->setValue(DefaultGrowAt(TScheme::Linear));
  GrowEdit->setToolTip(QCoreApplication::translate("TFormExperimentsTables", "Когда α превысила бы порог, таблица перестраивается примерно "
                                      "вдвое больше; работа перестройки считается"));
  growRow->addWidget(GrowBox);
  growRow->addWidget(GrowEdit, 1);
  form->addRow(growRow);
  FnvBox = NewCheck(TableChoices, "FnvBox", QCoreApplication::translate("TFormExperimentsTables", "начальная ячейка от FN&V-1a"), false);
  FnvBox->setToolTip(QCoreApplication::translate("TFormExperimentsTables", "32-битная FNV-1a mod m вместо 8-битной суммы Hash1..3: без "
                                    "недостатков 8 бит опыт сходится с теорией"));
  form->addRow(FnvBox);
  connect(TableChoices, &QGroupBox::toggled, this, &TFormExperiments::TableChoicesChanged);
  connect(GrowBox, &QCheckBox::toggled, this, &TFormExperiments::TableChoicesChanged);
  connect(SchemeBox, &QComboBox::currentIndexChanged, this, [this] {
    // The index is clamped to 0..3, so an index of -1 (no row chosen) reads as row 0. The maximum
    // is set before the default value, so the value never falls outside the range. Each scheme
    // change replaces the user's threshold with that scheme's default.
    const TScheme s = kSchemes[std::clamp(SchemeBox->currentIndex(), 0, 3)];
    GrowEdit->setMaximum(MaxGrowAt(s));
    GrowEdit->setValue(DefaultGrowAt(s));
    TableChoicesChanged();
  });
  // The states follow once the window is whole (SetRunning).
  return TableChoices;
}

QWidget* TFormExperiments::MakePlotKindChoice() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  PlotKindBox = new QComboBox(box);
  PlotKindBox->setObjectName(QStringLiteral("PlotKindBox"));
  auto* label = new QLabel(QCoreApplication::translate("TFormExperimentsTables", "Г&рафик:"), box);
  label->setBuddy(PlotKindBox);
  row->addWidget(label);
  row->addWidget(PlotKindBox, 1);
  PlotKindBox->setToolTip(QCoreApplication::translate("TFormExperimentsTables", "Что показать из опыта на другой таблице"));
  // A new kind is drawn only while another table's result is the one shown. ShowPlotKinds blocks
  // this signal while it refills the box, so a refill does not redraw.
  connect(PlotKindBox, &QComboBox::currentIndexChanged, this, [this] {
    if (showTable_) ShowTablePlot();
  });
  return box;
}

void TFormExperiments::TableChoicesChanged() {
  // The step above is open addressing's; the other schemes have none.
  const bool other = TableChoices->isChecked();
  // The unchecked group means the program's table, which is open addressing, so the step choices
  // still apply. Row 0 of SchemeBox is open addressing too; every other row turns them off.
  const bool open = !other || SchemeBox->currentIndex() == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{LinearButton, QuadraticButton, DoubleButton})
    w->setEnabled(open && !Running());
  GrowEdit->setEnabled(GrowBox->isChecked());
  // The step's own controls are switched off after StepChanged, so for chaining, Robin Hood and
  // cuckoo these settings are the last ones made here.
  if (!Running()) StepChanged();
  if (!open) {
    C1Edit->setEnabled(false);
    C2Edit->setEnabled(false);
    DoubleRuleLabel->setEnabled(false);
  }
}

void TFormExperiments::SetTableChoicesEnabled(bool enabled) {
  TableChoices->setEnabled(enabled);
  // Enabling the group again re-derives the inner states from the current choices, as
  // TableChoicesChanged does on any change.
  if (enabled) TableChoicesChanged();
}

// Turns the form into a table trial setup. Row 0 becomes Linear, Quadratic or Double according to
// base.Step; for example, base.Step Quadratic gives TScheme::Quadratic with base's C1 and C2.
// GrowAt is set only when GrowBox is ticked, and is otherwise left at TTableSetup's own value.
// Trials and seed come from base, so both kinds of run share them. If CheckSetup reports an error,
// it is shown as a message and nullopt means no run.
std::optional<TTableTrialSetup> TFormExperiments::TableSetupOfChoices(const TExperimentSetup& base) {
  TTableTrialSetup s;
  TTableSetup& t = s.Table;
  t.Size = SizeEdit->value();
  t.Scheme = kSchemes[std::clamp(SchemeBox->currentIndex(), 0, 3)];
  if (t.Scheme == TScheme::Linear) {
    t.Scheme = base.Step == TStepRule::Quadratic ? TScheme::Quadratic
               : base.Step == TStepRule::Double  ? TScheme::Double
                                                 : TScheme::Linear;
  }
  if (t.Scheme == TScheme::Quadratic) {
    t.C1 = base.C1;
    t.C2 = base.C2;
  }
  const THomeFunc homes[] = {THomeFunc::Hash1, THomeFunc::Hash2, THomeFunc::Hash3};
  // FNV-1a overrides HomeBox; otherwise the HomeBox row, clamped to 0..2, picks Hash1..Hash3.
  t.Home = FnvBox->isChecked() ? THomeFunc::Fnv1a : homes[std::clamp(HomeBox->currentIndex(), 0, 2)];
  if (GrowBox->isChecked()) t.GrowAt = GrowEdit->value();
  s.Trials = base.Trials;
  s.Seed = base.Seed;
  if (const std::optional<TSetupError> e = CheckSetup(t)) {
    Prompts().ShowMessage(this, Text(e->Message) + QLatin1Char('.'));
    return std::nullopt;
  }
  return s;
}

// The worker computes from its own copy of the setup. The stop callback only raises control->Stop
// for the trials to notice. The finish callback hands the future to FinishTable. The control is
// shared by the worker, the stop callback and, through Started, the window.
void TFormExperiments::RunTable(const TExperimentSetup& base) {
  const std::optional<TTableTrialSetup> setup = TableSetupOfChoices(base);
  if (!setup) return;
  auto control = std::make_shared<TExperimentControl>();
  try {
    job_->Start<TTableExperiment>([s = *setup, control] { return RunTableExperiment(s, control.get()); },
                                  [control] { control->Stop = true; },
                                  [this](std::future<TTableExperiment> work) { FinishTable(std::move(work)); });
  } catch (const std::system_error& e) {
    // If the job cannot start, the error is shown and Started is skipped, so the window never
    // enters the running state.
    Prompts().ShowError(this, QCoreApplication::translate("TFormExperimentsTables", "Не удалось начать опыт: %1.").arg(e.what()));
    return;
  }
  Started(std::move(control), setup->Trials);
}

void TFormExperiments::FinishTable(std::future<TTableExperiment> work) {
  try {
    // get() rethrows whatever the worker threw. On failure table_ and showTable_ keep their
    // earlier values, so the previous result stays on show.
    table_ = work.get();
    showTable_ = true;
  } catch (const std::exception& e) {
    Prompts().ShowError(this, QCoreApplication::translate("TFormExperimentsTables", "Опыт не удался: %1.").arg(e.what()));
  }
  control_.reset();
  // The bar is set to the trials actually measured, so a stopped run shows where it stopped rather
  // than the count asked for.
  if (showTable_ && table_) Progress->setValue(static_cast<int>(table_->Result.Trials));
  SetRunning(false);
  ShowFigures();
  ShowPlot();
  // Emitted last, once the figures and plot already show the result.
  emit Finished();
}

// Needs table_ to hold a result, since it dereferences it. The notes go one per line into
// FailuresLabel, and ClusterLabel carries only the stop notice.
void TFormExperiments::ShowTableFigures() {
  const TTableTrialResult& r = table_->Result;
  RunLabel->setText(Text(TableRunTitle(r)) + QLatin1Char('.'));
  QStringList notes;
  for (const std::string& line : TableNotes(*table_)) notes << Text(line);
  FailuresLabel->setText(notes.join(QLatin1Char('\n')));
  ClusterLabel->setText(r.Interrupted ? QCoreApplication::translate("TFormExperimentsTables", "Опыт остановлен: на графике то, что успели измерить.")
                                      : QString());
}

void TFormExperiments::ShowPlotKinds() {
  // With signals blocked, clearing and refilling the box does not call ShowTablePlot on rows that
  // are in flux.
  const QSignalBlocker quiet(PlotKindBox);
  const QVariant before = PlotKindBox->currentData();
  PlotKindBox->clear();
  if (showTable_ && table_)
    for (const TTablePlotKind k : TablePlotKinds(table_->Result.Setup.Table))
      PlotKindBox->addItem(TablePlotKindText(k), static_cast<int>(k));
  const int at = PlotKindBox->findData(before);
  // The earlier kind is kept if the new setup still offers it. Otherwise the first row added stays
  // current.
  if (at >= 0) PlotKindBox->setCurrentIndex(at);
  // A single kind leaves nothing to choose, so the box is disabled then, as well as when it is
  // empty.
  PlotKindBox->setEnabled(PlotKindBox->count() > 1);
  // The 71-slot models' switches are of the program's table's plot.
  LinearEstimatesBox->setEnabled(!showTable_);
  UniformEstimatesBox->setEnabled(!showTable_);
}

void TFormExperiments::ShowTablePlot() {
  if (!table_) return;
  const QVariant kind = PlotKindBox->currentData();
  // An empty box has no current data, so the first kind of this setup's list is drawn.
  const TTablePlotKind k = kind.isValid() ? static_cast<TTablePlotKind>(kind.toInt())
                                          : TablePlotKinds(table_->Result.Setup.Table).front();
  PlotView->SetPlot(TableExperimentPlot(*table_, k, LogScaleBox->isChecked() ? TProbeScale::Log : TProbeScale::Clipped));
}
