// The random fill's dialog: how many random records to add to the table,
// from 1 up to the slots that are not full. On OK they go in through the
// table's Insert, one after another, with the session's random generator.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class TTableSession;

class TFormFill : public QDialog {
  Q_OBJECT

 public:
  TFormFill(QWidget* owner, TTableSession& session);
  ~TFormFill() override;

  // The command: with no room in the table it says so and adds nothing;
  // otherwise it opens the dialog (made the first time) on the current
  // room, offering DefaultFillCount.
  static void Ask(QWidget* owner, TTableSession& session);

  QSpinBox* CountEdit;
  QLabel* RoomLabel;   // the room and where the keys come from
  QLabel* AfterLabel;  // how full the table will be
  QPushButton* OkButton;
  QPushButton* CancelButton;

 public slots:
  // Fills, unless the room has shrunk below the count meanwhile.
  void accept() override;

 private:
  void Start(int room, int count);
  void ShowAfter(int count);

  TTableSession& session_;
  int full_ = 0;  // full slots when the dialog opened
};

// The no-room answer, a plain message.
extern const QString FillNoRoomText;

extern TFormFill* FormFill;
