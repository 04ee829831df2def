/*
 * Runs the random-fill dialog: the user picks how many random records to add to the global table.
 * Ask refuses at once when FillRoom is zero; otherwise it makes the one dialog the first time (the
 * constructor records itself in FormFill) and reuses it after that. Start sets the spin range to
 * 1..room, the texts and the preview, then shows the dialog. ShowAfter adds the chosen count to
 * full_, the slots that were full at Start. accept checks the room again, since the table may have
 * changed; a count that is too large is cut down to the room and shown again, otherwise the fill
 * runs as one session command.
 */
#include "ui/TFormFill.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "lab/RandomFill.h"
#include "render/ChartRender.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"
#include "ui/Prompts.h"
#include "ui/StatusTexts.h"
#include "ui/TableSession.h"
#include "ui/WindowPlace.h"

TFormFill* FormFill = nullptr;

const QString FillNoRoomText = QStringLiteral("В таблице нет места: заняты все ячейки");

namespace {

// For example, 71 slots with a room of 50 gives 21 full.
int FullSlots(const THTable& table) { return TableSize - FillRoom(table); }

}  // namespace

TFormFill::TFormFill(QWidget* owner, TTableSession& session) : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("FormFill"));
  setWindowTitle(QStringLiteral("Заполнить случайно"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  PlaceBesideOwner(this);
  setFont(SmallFont());
  // Nothing else changes the table while it asks.
  setWindowModality(Qt::ApplicationModal);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  CountEdit = new QSpinBox(this);
  CountEdit->setObjectName(QStringLiteral("CountEdit"));
  CountEdit->setAccelerated(true);
  form->addRow(QStringLiteral("&Сколько записей добавить:"), CountEdit);
  layout->addLayout(form);
  RoomLabel = new QLabel(this);
  RoomLabel->setObjectName(QStringLiteral("RoomLabel"));
  RoomLabel->setWordWrap(true);
  layout->addWidget(RoomLabel);
  AfterLabel = new QLabel(this);
  AfterLabel->setObjectName(QStringLiteral("AfterLabel"));
  layout->addWidget(AfterLabel);

  auto* buttons = new QDialogButtonBox(this);
  OkButton = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OkButton->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormFill::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFormFill::reject);
  connect(CountEdit, &QSpinBox::valueChanged, this, &TFormFill::ShowAfter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Registered globally; the destructor clears FormFill only if it still points here.
  FormFill = this;
}

TFormFill::~TFormFill() {
  if (FormFill == this) FormFill = nullptr;
}

void TFormFill::Ask(QWidget* owner, TTableSession& session) {
  const int room = FillRoom(*HTable);
  if (room == 0) {
    Prompts().ShowMessage(owner, FillNoRoomText);
    return;
  }
  // The new dialog is owned by its Qt parent, and the constructor stores it in FormFill, so the
  // pointer is not kept here.
  if (!FormFill) new TFormFill(owner, session);
  FormFill->Start(room, DefaultFillCount(*HTable));
}

void TFormFill::Start(int room, int count) {
  full_ = FullSlots(*HTable);
  // A lower bound of 1 keeps a fill of zero records from being chosen.
  CountEdit->setRange(1, room);
  CountEdit->setValue(count);
  RoomLabel->setText(
      QStringLiteral("Незанятых ячеек: %1, столько записей можно добавить самое большее. "
                     "Ключи случайные, как у оценки качества; информация — «%2», «%3» и так "
                     "далее.")
          .arg(room)
          .arg(FromCp1251(RandomFillInfo(1)), FromCp1251(RandomFillInfo(2))));
  ShowAfter(count);
  show();
  raise();
  activateWindow();
  CountEdit->setFocus();
  CountEdit->selectAll();
}

void TFormFill::ShowAfter(int count) {
  // For example, full_ 21 and count 10 give "31 of 71", α = 31/71 ≈ 0.44.
  const int full = full_ + count;
  AfterLabel->setText(QStringLiteral("Занятых ячеек станет %1 из %2, α = %3")
                          .arg(full)
                          .arg(TableSize)
                          .arg(StatsNumber(static_cast<double>(full) / TableSize)));
}

void TFormFill::accept() {
  const int count = CountEdit->value();
  const int room = FillRoom(*HTable);
  if (room == 0) {
    // The dialog closes first and the message goes to the owner, because the dialog is no longer
    // shown.
    QDialog::reject();
    Prompts().ShowMessage(parentWidget(), FillNoRoomText);
    return;
  }
  if (count > room) {
    Prompts().ShowMessage(
        this, QStringLiteral("В таблице место только для %1")
                  .arg(QString::fromStdString(Counted(room, "записи", "записей", "записей"))));
    // Re-opens the dialog on the current room with the count lowered to fit. For example, room 5
    // with count 8 offers 5.
    Start(room, room);
    return;
  }
  QDialog::accept();
  // The command begins before the table changes, and FillDone receives RandomFill's result
  // afterwards.
  session_.BeginCommand();
  const TFillResult fill = RandomFill(*HTable, count, session_.Random());
  session_.FillDone(fill);
  if (fill.Status == TFillStatus::InsertFailed)
    Prompts().ShowMessage(parentWidget(), QStringLiteral("Не удалось добавить"));
}
