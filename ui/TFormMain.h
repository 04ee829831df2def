// The main window: the record grid or the quality chart below a menu and a
// tool bar, the commands (the file commands are the session's), and the
// other windows, which it makes the first time they are asked for.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "hash/UHash.h"
#include "render/ChartRender.h"
#include "ui/FileDialog.h"
#include "ui/TableSession.h"
#include "ui/TableView.h"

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

// ImageList1's pictures by name; the index is the picture's number.
enum TPicture : std::size_t {
  picOpen, picNew, picSave, picClear, picSaveAs, picAdd, picEdit, picFind, picQuality, picDelete,
  picAbout, picCalc, PictureCount
};

// The main window shows the session's table and gives its commands; what
// it offers the windows that teach on the table is TTableView's.
class TFormMain : public QMainWindow, public TTableView {
  Q_OBJECT

 public:
  explicit TFormMain(TTableSession& session, QWidget* parent = nullptr);
  ~TFormMain() override;

  TTableSession& Session() const { return session_; }

  static const QString ChartOffCaption;  // N8 while the grid shows
  static const QString ChartOnCaption;   // N8 while the chart shows
  static QString Shown(const QString& caption);  // either of them in the language shown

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
  // Under the grid while a path's marks are in it: what each colour means.
  QLabel* MarksLegend;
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
  QAction* N3;  // "Добавить": the add dialog
  QAction* N4;  // "Редактировать": the edit dialog, on a full row only
  QAction* N5;  // "Поиск": the find dialog
  QAction* N6;  // "Очистить": every slot free at once
  QAction* N7;  // "Удалить": the delete dialog
  QAction* N8;  // "Оценка качества": the quality chart in the grid's place, and back
  // Below a line: the session's undo and redo, each naming its command.
  QAction* MUndo;
  QAction* MRedo;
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
  QMenu* MLanguage;  // "Язык / Language": Russian or English from the next start
  // While checked, "Добавить" looks for the key first and stores nothing
  // when it is there (InsertUnique); off at start.
  QAction* MCheckRepeat;
  QAction* MAnalysis;
  QMenu* MHelp;
  QAction* MAbout;
  QAction* MHelpPages;  // "Справка": the help at the page of the window in use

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

  const QString& CurrentFileName() const { return session_.FileName(); }

  // Whether the chart shows in place of the grid, and the counts it is drawn
  // from (null before the first evaluation).
  bool ChartShown() const;
  // Its choices as they were left last time, kept as they change from now on.
  void KeepChoices();
  const TChartData* ChartCounts() const { return chart_ ? &*chart_ : nullptr; }

  // The status bar catches up with the table, the current file and Modified.
  void UpdateStatus();

  // A command of "Исследование", after the commands already there and above
  // the options, with its handler (or none: whoever adds it connects it).
  // Like every command, it first ends a path being played.
  QAction* AddResearchCommand(const char* name, const QString& caption, const QKeySequence& key = {},
                              void (TFormMain::*handler)() = nullptr);
  // An option of "Исследование", at its end: a checkable item, off.
  QAction* AddResearchOption(const char* name, const QString& caption, const QKeySequence& key = {});

  // TTableView
  void ShowGrid() override;
  TProbePlayer* GridPlayer() const override { return Player; }
  void WatchRows(QObject* listener, std::function<void(int row)> picked,
                 std::function<bool()> entered) override;
  void ShowInCalculator(const QString& key) override;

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
  void MUndoClick();
  void MRedoClick();
  void MCalcClick();
  void MFillClick();
  void MExperimentsClick();
  void MExercisesClick();
  void MAnalysisClick();
  void MAboutClick();
  void MHelpPagesClick();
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
  void MakeLegend(QWidget* area, QGridLayout* layout);
  void MakeToolBar();
  void MakeMenus();
  void MakeResearchMenu();
  void MakeToolButtons();
  void MakeCalculatorCorner();
  void MakeStatusBar();
  void MakeStepLabel(QWidget* panel, QGridLayout* lines);
  void MakeChartActions();
  void MakeUndoActions();
  // The undo and redo items name what they would take back or make again.
  void ShowUndoState();
  void ListenToSession();

  QMenu* NewMenu(const char* name, const QString& title);
  QAction* NewAction(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& key, void (TFormMain::*handler)());
  QToolButton* NewToolButton(const char* name, QAction* action, const QString& hint, TPicture picture);

  // What the window shows of the session's changes: the status bar after
  // each, and then the probe paths of a record command or a fill, played
  // slot by slot while "Пошагово" is on.
  void TableChanged(const TTableChange& change);
  void ShowProbes(const TTableChange& change);
  // keyChanges: what entering the typed key changed, said first. checked:
  // the steps of an add with the check, which may store short of the path's
  // end or find the key.
  void ShowProbesAtOnce(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok, bool endFree,
                        const QString& keyChanges = {}, const TProbeSteps* checked = nullptr);
  void ShowFill(const TFillResult& fill);
  void ShowFileLine();
  // Each row's tooltip for the table as it is now.
  void UpdateRowTips();
  // The chart's counts drawn again at the picture's size as it is now.
  void DrawChart();
  // The slot under the pointer on the chart, and each function's count there.
  void ShowChartPoint(QPoint pos);
  // Where a key being typed into a record dialog would go: the status line
  // and the home row, lightly; home -1 ends it and gives the line back.
  void ShowKeyPreview(int home, const QString& line);
  void EndKeyPreview();
  // The legend shows while marks are in the grid on show.
  void UpdateLegend();
  void ClearProbeMessage();
  // The first line of the status bar says what a command did.
  void ShowNote(const QString& text, const QString& toolTip);

  // The chart on show: the counts it was drawn from and its size, so that a
  // copy or a saved file is the very chart a person sees.
  std::optional<TChartData> chart_;
  QSize chartSize_;

  TTableSession& session_;
  // Whoever listens for Enter on the grid's rows: WatchRows.
  std::vector<std::pair<QPointer<QObject>, std::function<bool()>>> enterWatchers_;
  // The preview's line, and the line it covered.
  QString previewLine_;
  QString coveredLine_;
  QString coveredTip_;
  // The line in "Исследование" between its commands and its options.
  QAction* researchOptions_ = nullptr;
};

extern TFormMain* FormMain;
