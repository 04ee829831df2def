// "Анализ хеш-функций": keys of a chosen set counted under the three hash
// functions (and the yardstick, on request), drawn per slot against the
// uniform level, the perfect 8-bit staircase and its 95% band, with a table
// of the scores and the counts' pictures and numbers for a report. It never
// touches the table. A draw that may take a while runs off the window's
// thread.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "quality/SizeLesson.h"
#include "render/AnalysisPlot.h"
#include "ui/DialogForm.h"
#include "ui/FileDialog.h"
#include "ui/SeedEdit.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class TBackgroundJob;
class TElidedLabel;
class TPlotView;

class TFormAnalysis : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormAnalysis(QWidget* owner);
  ~TFormAnalysis() override;

  QComboBox* SetBox;           // every key set, as KeySets() lists them
  QPushButton* FileButton;     // chooses the keys file
  TElidedLabel* FileLabel;     // the keys file chosen
  QSpinBox* CountBox;          // N; 0, shown "все", takes every key of a file or dictionary
  // m: the 8-bit sums modulo another table size (quality/SizeLesson.h); 71,
  // the program's, draws as ever.
  QSpinBox* SizeBox;
  TSeedEdit* SeedEdit;         // the seed of the draw shown, to repeat it
  QPushButton* DrawButton;     // draws with the seed shown
  QPushButton* NewKeysButton;  // draws with a new seed from the clock
  QLabel* MessageLabel;        // why the set cannot be drawn, or that a draw runs
  QLabel* OldSetLabel;         // shown while the plot is of a set no longer chosen
  QProgressBar* BusyBar;       // while a draw runs off the window's thread
  TPlotView* PlotView;
  std::array<QCheckBox*, AnalysisFunctionCount> FunctionBoxes{};
  // The uniform level, the 8-bit staircase and its band.
  std::array<QCheckBox*, 3> ReferenceBoxes{};
  QLabel* HoverLabel;  // what the mouse is over on the plot
  QTableWidget* ScoreTable;
  QToolButton* CopyButton;
  QToolButton* SaveImageButton;
  QToolButton* SaveCsvButton;

  TFileDialog KeysDialog;
  TFileDialog PictureDialog;
  TFileDialog CsvDialog;

  // Reads another file in the dictionary's format in place of the system's
  // dictionary of a set; empty: the system's again.
  void SetDictionaryPath(TKeySet set, const QString& path);

  TKeySet CurrentSet() const;
  void SelectSet(TKeySet set);

  // The draw on show, if any.
  const std::optional<TAnalysis>& Shown() const { return shown_; }
  // The same keys' sums at SizeBox's m, while it is not 71.
  const std::optional<TSizeLesson>& Lesson() const { return lesson_; }
  // A draw runs off the window's thread.
  bool Busy() const;

 signals:
  // A draw ended: its counts are shown, or the message says why not.
  void Drawn();

 public slots:
  void DrawClick();
  void NewKeysClick();
  void FileClick();
  void SaveImageClick();
  void SaveCsvClick();

 private:
  void MakeChoices(QVBoxLayout* layout);
  void MakeSetRow(QGridLayout* grid);
  void MakeDrawRow(QGridLayout* grid);
  void MakeMessageRow(QVBoxLayout* layout);
  void MakePlot(QVBoxLayout* layout);
  void MakeToggles(QVBoxLayout* layout);
  void MakeHoverLabel(QVBoxLayout* layout);
  void MakeScoreTable(QVBoxLayout* layout);
  void MakeExports(QVBoxLayout* layout);
  QCheckBox* NewToggle(const QString& caption, const QColor& color, int series, bool on);

  // After another set, file or N: what the choices allow and what the set needs.
  void SetChange();
  void SetActivated();
  void ShowSetState();
  void ShowMessage(const QString& text, bool problem);
  QString DictionaryPath(TKeySet set) const;
  // The draw the choices ask for; none, with the reason shown, when they
  // cannot be drawn.
  std::optional<TAnalysisRequest> Request();
  std::optional<std::uint32_t> Seed();
  void Start(const TAnalysisRequest& request);
  void Finish(const TAnalysisOutcome& outcome);
  void Show(TAnalysis analysis);
  void ShowScores();
  void SetBusy(bool busy);
  void SizeChange();
  void ShowLesson();
  void ShowReferenceCaptions();

  std::map<TKeySet, QString> dictionaryPaths_;
  QString keysFile_;
  std::optional<TAnalysis> shown_;
  std::optional<TSumEvaluation> sums_;  // of shown_'s keys, when drawn for another m
  std::optional<TSizeLesson> lesson_;
  TBackgroundJob* job_;
  QPointer<QWidget> focusBefore_;  // where the focus was when a draw began
};

extern TFormAnalysis* FormAnalysis;
