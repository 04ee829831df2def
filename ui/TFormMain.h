// The main window: the record grid or the quality chart below a menu and a
// tool bar, the file commands, and the commands that open the dialogs.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <optional>

#include "ChartRender.h"
#include "FileDialog.h"
#include "FileLock.h"
#include "Quality.h"
#include "StatusTexts.h"
#include "UHash.h"

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class TElidedLabel;
class TImageView;
class TStringGrid;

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
  // Two lines under the grid: what the last add, find or delete did and the
  // current file; how full the table is.
  QStatusBar* StatusBar1;
  TElidedLabel* ProbeLabel;
  TElidedLabel* FileLabel;
  TElidedLabel* StatsLabel;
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
  // The menu of what the program has beyond the table's own commands.
  QMenu* MResearch;
  QAction* MCalc;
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

  // The chart's picture for a report, while the chart shows.
  QAction* MChartCopy;
  QAction* MChartSave;
  QMenu* ChartMenu;

  const QString& CurrentFileName() const { return OpenDialog.FileName; }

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

  // The only writer of the current file name, which OpenDialog holds.
  void SetCurrentFile(const QString& fileName);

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
  void MAnalysisClick();
  void MAboutClick();
  void MChartCopyClick();
  void MChartSaveClick();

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
  void MakeToolButtons();
  void MakeCalculatorCorner();
  void MakeStatusBar();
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
  void ClearProbeMessage();

  // The chart on show: the counts it was drawn from and its size, so that a
  // copy or a saved file is the very chart a person sees.
  std::optional<TChartData> chart_;
  QSize chartSize_;

  // The file as it was on disk when this window last opened or saved it
  // (no identity: there was none), so that Save sees another program's change.
  QString diskFileName_;
  std::optional<TFileIdentity> diskIdentity_;
};

extern TFormMain* FormMain;
