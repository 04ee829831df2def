// The hash calculator: a key typed in shows at once its Windows-1251 bytes,
// the running 8-bit sums of the three hash functions byte by byte, their
// results, and the slots the key would probe in the table as it is now.
#pragma once

#include "hash/HashSteps.h"
#include "hash/UHash.h"
#include "ui/DialogForm.h"

class QLabel;
class TTableSession;
class QTableWidget;
class QVBoxLayout;

class TFormCalc : public TDialogForm {
  Q_OBJECT

 public:
  TFormCalc(QWidget* owner, TTableSession& session);
  ~TFormCalc() override;

  QLineEdit* Edit1;      // the key
  QLabel* LengthLabel;   // how many bytes, and where they are cut
  QLineEdit* BytesEdit;  // the bytes in hexadecimal, to read or copy
  QLineEdit* CodesEdit;  // the same bytes as decimal codes, as the sums take them
  QLabel* Hash3Label;    // Hash3's largest and smallest byte
  QTableWidget* Steps;   // one row a byte: the sums after it
  QLabel* ResultLabel;   // the three results
  QLabel* SearchLabel;   // the path a search takes in the table
  QLabel* InsertLabel;   // the path an insert would take, and its slot

  // What is shown now.
  const THashSteps& Shown() const { return steps_; }
  const TProbeTrace& SearchTrace() const { return searchTrace_; }
  const TProbeTrace& InsertTrace() const { return insertTrace_; }

 public slots:
  // Everything again, for a new key.
  void Edit1Change();
  // The probe paths again, for a changed table.
  void TableChange();

 private:
  QLabel* AddLabel(QVBoxLayout* layout, const char* name, bool wrap = true);
  void MakeStepsTable();
  // The parts of the window, each shown afresh for a new key.
  void ShowLength(bool replaced);
  void ShowBytes();
  void ShowHash3Extremes();
  void ShowSteps();
  void ShowByteRow(int k);
  void ShowCutRow(int row);
  void ShowTotalRow(int row);
  void ShowResults();
  // The paths in the table as it is now.
  void ShowSearchPath(const Str255& key);
  void ShowInsertPath(const Str255& key);

  THashSteps steps_;
  TProbeTrace searchTrace_;
  TProbeTrace insertTrace_;
};

extern TFormCalc* FormCalc;
