// The main window: the record grid or the quality chart below a menu and a
// tool bar, the file commands, and the commands that open the dialogs.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <optional>

#include "files/FileLock.h"
#include "hash/UHash.h"
#include "quality/Quality.h"
#include "render/ChartRender.h"
#include "ui/FileDialog.h"
#include "ui/StatusTexts.h"

class QAction;
class QGridLayout;
class QKeySequence;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class TElidedLabel;
class TImageView;
class TProbePlayer;
class TStringGrid;
struct TFillResult;

// The one table, owned by the main window from FormCreate to FormClose.
extern THTable* HTable;
// The table has changed since the last New, Open or completed save.
extern bool Modified;
// The random generator of the quality chart; seeded once at start-up.
extern TRandom RandomGen;

// ImageList1's pictures by name; the index is the picture's number.
enum TPicture : std::size_t {
  picOpen, picNew, picSave, picClear, picSaveAs, picAdd, picEdit, picFind, picQuality, picDelete,
  picAbout, picCalc, PictureCount
};

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  static const QString ChartOffCaption;  // N8 while the grid shows
  static const QString ChartOnCaption;   // N8 while the chart shows

  TImageView* Image1;
  TStringGrid* SGMain;
  QToolBar* ToolBar1;
  QMenuBar* MainMenu;
  // Two lines under the grid: what the last command did (an add, find or
  // delete with its probes, a save, a copy) and the current file; how full
  // the table is.
  QStatusBar* StatusBar1;
  TElidedLabel* ProbeLabel;
  TElidedLabel* FileLabel;
  TElidedLabel* StatsLabel;
  // The words of the step on show while a path plays, wrapped over the
  // probe and statistics lines.
  QLabel* StepLabel;
  // OpenDialog's file name is the current file name; nothing else holds it.
  TFileDialog OpenDialog;
  TFileDialog SaveDialog;
  std::array<QIcon, PictureCount> ImageList1;
  // Where the chart's picture was saved last.
  TFileDialog PictureDialog;

  QMenu* MFile;
  QAction* MNew;
  QAction* MOpen;
  QAction* MSave;
  QAction* MSaveAs;
  QAction* N2;
  QMenu* MProccess;
  QAction* N3;
  QAction* N4;
  QAction* N5;
  QAction* N6;
  QAction* N7;
  QAction* N8;
  // The menu of what the program has beyond the table's own commands: its
  // commands, then below a line its options.
  QMenu* MResearch;
  QAction* MCalc;
  QAction* MFill;         // random records into the table
  QAction* MExperiments;  // the experiments window
  // While checked, a record command's probe path plays slot by slot, at the
  // pace chosen in MPace.
  QAction* MStep;
  QMenu* MPace;
  QAction* MExercises;
  QAction* MSlotNumbers;   // the grid's slot numbers; off at start
  QAction* MStateColours;  // the grid's state colours; off at start
  QAction* MAnalysis;
  QMenu* MHelp;
  QAction* MAbout;

  QToolButton* ToolButton1;
  QToolButton* ToolButton2;
  QToolButton* ToolButton3;
  QToolButton* ToolButton4;
  QToolButton* ToolButton5;
  QToolButton* ToolButton6;
  QToolButton* ToolButton7;
  QToolButton* ToolButton8;
  QToolButton* ToolButton9;
  QToolButton* ToolButton10;
  QToolButton* ToolButton11;
  // The calculator's button, at the end of the menu bar: the tool bar's
  // eleven buttons fill the window's width.
  QToolButton* ToolButton12;

  // Plays probe paths on SGMain, their words in ProbeLabel and StepLabel.
  TProbePlayer* Player;

  // The chart's picture for a report, while the chart shows.
  QAction* MChartCopy;
  QAction* MChartSave;
  QMenu* ChartMenu;

  const QString& CurrentFileName() const { return OpenDialog.FileName; }

  // Whether the chart shows in place of the grid, and the counts it is drawn
  // from (null before the first evaluation).
  bool ChartShown() const;
  const TChartData* ChartCounts() const { return chart_ ? &*chart_ : nullptr; }

  // After anything that may change the table, the current file or
  // Modified: the status bar catches up, and StateChanged tells the rest.
  void UpdateStatus();

  // What follows every record command's table call, in one place: Modified
  // is set when the table changed (an add or a delete that succeeded), the
  // status bar catches up, and the grid marks the slots the operation probed
  // while the status bar says what it did. `ok` is the table call's result.
  void RecordOperationDone(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok);
  // After the edit dialog changed the info of a row.
  void RecordEdited();
  // After a random fill, as after a record command: Modified is set when
  // anything was added, the status bar catches up, and the grid marks the
  // longest probe path of the fill while the status bar says what it added.
  void RandomFillDone(const TFillResult& fill);
  // Before a record dialog's button does anything: the playing of an earlier
  // path ends, and while stepping the steps of the operation it may do are
  // taken from the table as it is still.
  void RecordCommandStarts(TProbeOp op, const Str255& key);

  // The only writer of the current file name, which OpenDialog holds.
  void SetCurrentFile(const QString& fileName);

  // A command of "Исследование", after the commands already there and above
  // the options, with its handler (or none: whoever adds it connects it).
  // Like every command, it first ends a path being played.
  QAction* AddResearchCommand(const char* name, const QString& caption, const QKeySequence& key = {},
                              void (TFormMain::*handler)() = nullptr);
  // An option of "Исследование", at its end: a checkable item, off.
  QAction* AddResearchOption(const char* name, const QString& caption, const QKeySequence& key = {});

 signals:
  void StateChanged();

 public slots:
  void FormCreate();
  void FormResize();
  void FormClose();

  void MNewClick();
  void MOpenClick();
  void MSaveClick();
  void MSaveAsClick();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void N8Click();
  void MCalcClick();
  void MFillClick();
  void MExperimentsClick();
  void MExercisesClick();
  void MAnalysisClick();
  void MAboutClick();
  void MChartCopyClick();
  void MChartSaveClick();
  // What every command does first: a path being played is shown whole.
  void EndPlaying();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the window, made in this order by the constructor.
  void LoadPictures();
  void MakeClientArea();
  void MakeToolBar();
  void MakeMenus();
  void MakeResearchMenu();
  void MakeToolButtons();
  void MakeCalculatorCorner();
  void MakeStatusBar();
  void MakeStepLabel(QWidget* panel, QGridLayout* lines);
  void MakeChartActions();
  void MakeFileDialogs();

  QMenu* NewMenu(const char* name, const QString& title);
  QAction* NewAction(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& key, void (TFormMain::*handler)());
  QToolButton* NewToolButton(const char* name, QAction* action, const QString& hint, TPicture picture);

  // Each is true when the command it stands for was carried out.
  bool SaveChangesFirst();
  bool Save();
  bool SaveAs();
  // With askIfChanged, a file changed on disk since it was opened or last
  // saved is replaced only when the user agrees.
  bool WriteTable(const QString& fileName, bool askIfChanged);
  bool ChangedOnDisk(const QString& fileName) const;
  void RememberDiskFile(const QString& fileName);
  void ShowProbes(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok);
  void ShowProbesAtOnce(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok, bool endFree);
  // Each row's tooltip for the table as it is now.
  void UpdateRowTips();
  // The chart's counts drawn again at the picture's size as it is now.
  void DrawChart();
  void ClearProbeMessage();
  // The first line of the status bar says what a command did.
  void ShowNote(const QString& text, const QString& toolTip);

  // The chart on show: the counts it was drawn from and its size, so that a
  // copy or a saved file is the very chart a person sees.
  std::optional<TChartData> chart_;
  QSize chartSize_;

  // The file as it was on disk when this window last opened or saved it
  // (no identity: there was none), so that Save sees another program's change.
  QString diskFileName_;
  std::optional<TFileIdentity> diskIdentity_;
  // The steps of the record command under way, taken before its table call.
  std::optional<TProbeSteps> pendingSteps_;
  // The line in "Исследование" between its commands and its options.
  QAction* researchOptions_ = nullptr;
};

extern TFormMain* FormMain;
