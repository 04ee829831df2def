// The experiments window: many small tables of its own, never the
// program's, filled with random keys trial after trial on a worker thread,
// and their mean probes plotted against the load factor beside the classic
// estimates. Made the first time it is opened and kept afterwards.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "lab/Experiment.h"
#include "lab/TableExperiment.h"
#include "ui/ExportFile.h"
#include "ui/FileDialog.h"
#include "ui/SeedEdit.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class TBackgroundJob;
class TElidedLabel;
class TPlotView;

class TFormExperiments : public QWidget {
  Q_OBJECT

 public:
  explicit TFormExperiments(QWidget* owner);
  ~TFormExperiments() override;

  // The choices of a run.
  QGroupBox* Choices;
  QComboBox* HomeBox;  // Hash1, Hash2, Hash3
  QRadioButton* LinearButton;
  QRadioButton* QuadraticButton;
  QRadioButton* DoubleButton;
  QSpinBox* C1Edit;  // the quadratic step's
  QSpinBox* C2Edit;
  QLabel* DoubleRuleLabel;  // how double hashing takes its step
  QSpinBox* TrialsEdit;
  QCheckBox* ClockSeedBox;  // a new seed from the clock for each run
  TSeedEdit* SeedEdit;      // the seed to use, or the clock's last one
  // Another table instead of the program's 71 slots (lab/TableExperiment.h):
  // checked, a run is on tables of SizeEdit slots of the scheme chosen (open
  // addressing with the step above, chaining, Robin Hood, cuckoo), growing
  // at GrowEdit's load if GrowBox, homes from HomeBox or, with FnvBox, FNV-1a.
  QGroupBox* TableChoices;
  QSpinBox* SizeEdit;
  QComboBox* SchemeBox;
  QCheckBox* GrowBox;
  QDoubleSpinBox* GrowEdit;
  QCheckBox* FnvBox;
  QPushButton* RunButton;
  QPushButton* StopButton;
  QProgressBar* Progress;

  // What was measured.
  QLabel* RunLabel;  // how many trials, the seed, a stop
  QLabel* FailuresLabel;
  QLabel* ClusterLabel;

  // The plot, how it shows, and its exports.
  TPlotView* PlotView;
  QLabel* HoverLabel;  // the point under the mouse
  QCheckBox* LogScaleBox;
  QCheckBox* LinearEstimatesBox;
  QCheckBox* UniformEstimatesBox;
  QComboBox* PlotKindBox;  // the plots of another table's run (TablePlotKinds)
  QToolButton* CopyButton;
  QToolButton* SaveImageButton;
  QToolButton* SaveCsvButton;
  TFileDialog PictureDialog;
  TFileDialog NumbersDialog;

  bool Running() const;
  // The trials the run in hand has finished so far; 0 with none.
  std::int64_t TrialsDone() const { return control_ ? control_->TrialsDone.load() : 0; }
  // The last run's result; none before the first.
  const std::optional<TExperimentResult>& Result() const { return result_; }
  // The last run on another table; shown instead of Result() while it is
  // the latest.
  const std::optional<TTableExperiment>& TableResult() const { return table_; }
  bool ShowsTable() const { return showTable_; }

 signals:
  // A run ended, finished or stopped, and its result shows.
  void Finished();

 public slots:
  void Run();
  // The trials in hand finish; the result is those measured so far.
  void Stop();
  void SaveImage();
  void SaveNumbers();

 private:
  QGroupBox* MakeChoices();
  QWidget* MakeStepChoices();
  QLayout* MakeRunControls();
  QWidget* MakeSeedChoice();
  QGroupBox* MakeFigures();
  QGroupBox* MakePlotChoices();
  QWidget* MakePlotArea();

  std::optional<TExperimentSetup> SetupOfChoices();
  void StepChanged();
  void SetRunning(bool running);
  void ShowProgress();
  void Finish(std::future<TExperimentResult> work);
  void ShowFigures();
  void ShowPlot();
  void ShowEstimates();

  // Another table's run (TFormExperimentsTables.cpp).
  QGroupBox* MakeTableChoices();
  QWidget* MakePlotKindChoice();
  std::optional<TTableTrialSetup> TableSetupOfChoices(const TExperimentSetup& base);
  void RunTable(const TExperimentSetup& base);
  // A run of either kind just started: its progress shown from nought.
  void Started(std::shared_ptr<TExperimentControl> control, std::int64_t trials);
  void FinishTable(std::future<TTableExperiment> work);
  void TableChoicesChanged();
  void SetTableChoicesEnabled(bool enabled);
  void ShowTableFigures();
  void ShowTablePlot();
  void ShowPlotKinds();

  TBackgroundJob* job_;
  std::shared_ptr<TExperimentControl> control_;
  std::int64_t trials_ = 0;  // asked of the run in hand
  QElapsedTimer started_;    // since the run in hand began
  std::optional<TExperimentResult> result_;
  std::optional<TTableExperiment> table_;
  bool showTable_ = false;
};

extern TFormExperiments* FormExperiments;
