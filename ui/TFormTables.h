// "Другие таблицы…": a table of its own beside the program's 71 slots, of
// any size m and any of the schemes of lab/Tables.h, with growth at a load
// threshold or without. Keys are added, found and deleted one at a time (or
// a random fill of a chosen count); each operation's trace plays step by
// step in the core's words while "Пошагово" is on, and the statistics set
// the table against its theory. It never touches the program's table.
#pragma once

#include <QByteArray>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "lab/Tables.h"
#include "ui/DialogForm.h"
#include "ui/FileDialog.h"
#include "ui/TablesPicture.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

// The picture of the table or of the step on show.
class TTablesView : public QWidget {
  Q_OBJECT

 public:
  explicit TTablesView(QWidget* parent = nullptr);
  void Show(TShownStep step);
  const TShownStep& Shown() const { return step_; }
  // The picture at the width it has on the screen.
  QSize PictureSize() const;
  QByteArray PngBytes() const;
  QByteArray SvgBytes() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();
  TShownStep step_;
};

class TFormTables : public TDialogForm {
  Q_OBJECT

 public:
  explicit TFormTables(QWidget* owner);
  ~TFormTables() override;

  // The setup.
  QLineEdit* SizeEdit;
  QComboBox* SchemeBox;  // in the order of TScheme
  QComboBox* FuncBox;    // in the order of THomeFunc
  QLineEdit* C1Edit;
  QLineEdit* C2Edit;
  QComboBox* GrowBox;  // "нет", "при α >"
  QLineEdit* GrowEdit;
  QPushButton* NewButton;
  QLabel* SetupLabel;  // the table on show: scheme, function, growth
  // The operations.
  QLineEdit* KeyEdit;
  QPushButton* AddButton;
  QPushButton* FindButton;
  QPushButton* DeleteButton;
  QSpinBox* FillCount;
  QPushButton* FillButton;
  QPushButton* ClearButton;
  QCheckBox* StepCheck;  // "Пошагово"
  QComboBox* PaceBox;    // "Темп"
  QPushButton* SaveButton;
  // What is drawn, the steps and the figures.
  QScrollArea* Scroll;
  TTablesView* View;
  QListWidget* StepList;  // the words of the operation's steps so far
  QPushButton* NextButton;
  QPushButton* FinishButton;
  QLabel* MessageLabel;  // what the last operation did, or what is wrong
  QLabel* StatsLabel;

  TFileDialog PictureDialog;

  const TOtherTable& Table() const { return *table_; }
  bool Playing() const { return playing_; }
  // The setup from the fields, or the message that says what is wrong.
  std::optional<TTableSetup> SetupFromFields(QString* message) const;

 public slots:
  // A new empty table from the fields; false (the table kept) when they are wrong.
  bool NewTable();
  void AddClick();
  void FindClick();
  void DeleteClick();
  void FillClick();
  void ClearClick();
  void SaveClick();
  void Next();
  void Finish();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void MakeSetupRow(QVBoxLayout* layout);
  void MakeOperationRow(QVBoxLayout* layout);
  void SchemeChanged();
  void Run(TTableOp op);
  void ShowStep();
  void KeepInSight();
  void Schedule();
  void ShowTable(std::vector<TMark> marks = {});
  void UpdateStats();
  void Tell(const QString& text, bool bad = false);

  std::unique_ptr<TOtherTable> table_;
  // The operation being played: the table before it, its trace and words.
  TShownTable before_;
  TTableTrace trace_;
  std::vector<QString> words_;
  std::size_t step_ = 0;
  bool playing_ = false;
  QString outcome_;
  QString keyChanges_;
  QTimer timer_;
  bool listening_ = false;  // to the program's keys, while playing
  // Since the table was made or cleared.
  int growths_ = 0, rebuilds_ = 0, moves_ = 0, failures_ = 0;
  long long rebuildProbes_ = 0;
};

extern TFormTables* FormTables;
