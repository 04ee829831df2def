#include "ui/TFormExercises.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstring>
#include <type_traits>

#include "quality/Quality.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/ProbePlayer.h"
#include "ui/StringGrid.h"
#include "ui/TableSession.h"
#include "ui/TableView.h"
#include "ui/Widgets.h"

TFormExercises* FormExercises = nullptr;

namespace {

std::optional<std::uint32_t> givenSeed;

const char* const kKindNames[ExerciseKinds] = {
    "1. Начальная ячейка",
    "2. Куда встанет ключ",
    "3. Сколько проб",
    "4. Что покажет строка",
    "5. Добавление с проверкой",
};

QString Utf8(const std::string& s) { return QString::fromStdString(s); }
QString KeyText(std::string_view cp1251) { return FromCp1251(cp1251); }
QString Quoted(std::string_view cp1251) { return Utf8(QuotedKey(Cp1251ToUtf8(cp1251))); }

// Words that begin with a small letter, as a sentence.
QString Sentence(const std::string& words) {
  QString s = Utf8(words);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s + QLatin1Char('.');
}

// The window's buttons are auto-default: Enter presses the one that has the
// focus; elsewhere it answers.

// A whole number the field holds within [bottom, top].
std::optional<int> NumberIn(const QLineEdit* e, int bottom, int top) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  if (!ok || v < bottom || v > top) return std::nullopt;
  return v;
}

// No button of the group checked.
void UncheckAll(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

bool SameSlots(const TLabTable& a, const THTable& b) {
  return std::memcmp(a.Slots.data(), b.Slots.data(), sizeof a.Slots) == 0 && a.C1 == b.C1 && a.C2 == b.C2;
}

}  // namespace

void SetExerciseSeed(std::optional<std::uint32_t> seed) { givenSeed = seed; }

TFormExercises::TFormExercises(QWidget* owner, TTableSession& session, TTableView* view)
    : TDialogForm(owner, "FormExercises", QStringLiteral("Упражнения")), session_(session), view_(view) {
  PlaceWindow(this, QPoint(648, 110), QSize(620, 560));
  seed_ = givenSeed ? *givenSeed : ClockSeed();

  // The task and the answer on the left, at a width that keeps the task's
  // words readable; the table and the explanation take the rest.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(12);
  auto* leftBox = new QWidget(this);
  leftBox->setFixedWidth(290);
  auto* left = new QVBoxLayout(leftBox);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(8);
  left->addWidget(MakeSettings());
  TaskLabel = new QLabel(this);
  TaskLabel->setObjectName(QStringLiteral("TaskLabel"));
  TaskLabel->setWordWrap(true);
  TaskLabel->setTextFormat(Qt::PlainText);
  left->addWidget(TaskLabel);
  left->addWidget(MakeAnswerPages());
  left->addStretch(1);
  layout->addWidget(leftBox);
  layout->addWidget(MakeBoard(), 1);

  shown_ = std::make_unique<THTable>(*TaskGrid, LinearC1, LinearC2);
  Player = new TProbePlayer(TaskGrid, this);
  Connect();
  FormExercises = this;
  SeedEdit->SetSeed(seed_);
  ShowScores();
  PoseTask();
}

TFormExercises::~TFormExercises() {
  if (FormExercises == this) FormExercises = nullptr;
}

QWidget* TFormExercises::MakeSettings() {
  auto* box = new QWidget(this);
  auto* form = new QFormLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  KindBox = new QComboBox(box);
  KindBox->setObjectName(QStringLiteral("KindBox"));
  // As wide as the column, whatever the scores in its items.
  KindBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  KindBox->setMinimumContentsLength(12);
  for (const char* name : kKindNames) KindBox->addItem(QString::fromUtf8(name));
  form->addRow(NewCaption(box, QStringLiteral("&Вид задания:"), KindBox), KindBox);
  LevelBox = new QComboBox(box);
  LevelBox->setObjectName(QStringLiteral("LevelBox"));
  LevelBox->addItem(QStringLiteral("базовый"), static_cast<int>(TLevel::Basic));
  LevelBox->addItem(QStringLiteral("повышенный"), static_cast<int>(TLevel::Harder));
  LevelBox->setToolTip(
      QStringLiteral("Базовый: Hash1, небольшие таблицы.\n"
                     "Повышенный: Hash2 или Hash3, таблицы полнее, переход от 70 к 0."));
  form->addRow(NewCaption(box, QStringLiteral("&Уровень:"), LevelBox), LevelBox);
  TableBox = new QComboBox(box);
  TableBox->setObjectName(QStringLiteral("TableBox"));
  TableBox->addItem(QStringLiteral("готовая"));
  TableBox->addItem(QStringLiteral("моя, из главного окна"));
  TableBox->setToolTip(QStringLiteral("Для заданий 2 и 3. Свою таблицу упражнения только читают."));
  form->addRow(NewCaption(box, QStringLiteral("&Таблица:"), TableBox), TableBox);
  auto* seedRow = new QHBoxLayout;
  SeedEdit = new TSeedEdit(box);
  SeedEdit->setObjectName(QStringLiteral("SeedEdit"));
  SeedEdit->setToolTip(
      QStringLiteral("Номер набора: с одним номером у всех одни и те же задания.\n"
                     "Его же даёт запуск «hashlab --seed N»."));
  SeedButton = NewPushButton(box, "SeedButton", QStringLiteral("На&чать"), true);
  SeedButton->setToolTip(QStringLiteral("Набор с этим номером, с первого задания каждого вида"));
  seedRow->addWidget(SeedEdit, 1);
  seedRow->addWidget(SeedButton);
  form->addRow(NewCaption(box, QStringLiteral("&Набор:"), SeedEdit), seedRow);
  return box;
}

QWidget* TFormExercises::MakeAnswerPages() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  AnswerPages = new QStackedWidget(box);
  AnswerPages->setObjectName(QStringLiteral("AnswerPages"));
  AnswerPages->addWidget(MakeHomePage());
  AnswerPages->addWidget(MakeWherePage());
  AnswerPages->addWidget(MakeCountPage());
  AnswerPages->addWidget(MakeGridPage());
  AnswerPages->addWidget(MakeCheckedPage());
  column->addWidget(AnswerPages);

  auto* buttons = new QHBoxLayout;
  CheckButton = NewPushButton(box, "CheckButton", QStringLiteral("&Проверить"), true);
  NextButton = NewPushButton(box, "NextButton", QStringLiteral("&Следующее задание"), true);
  buttons->addWidget(CheckButton);
  buttons->addWidget(NextButton);
  buttons->addStretch(1);
  column->addLayout(buttons);

  VerdictLabel = new QLabel(box);
  VerdictLabel->setObjectName(QStringLiteral("VerdictLabel"));
  VerdictLabel->setWordWrap(true);
  VerdictLabel->setTextFormat(Qt::PlainText);
  column->addWidget(VerdictLabel);
  ScoreLabel = new QLabel(box);
  ScoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
  ScoreLabel->setTextFormat(Qt::PlainText);
  column->addWidget(ScoreLabel);
  return box;
}

QWidget* TFormExercises::MakeHomePage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  HomeEdit = NewNumberEdit(page, "HomeEdit", 0, TableSize - 1);
  row->addWidget(NewCaption(page, QStringLiteral("&Ответ:"), HomeEdit));
  row->addWidget(HomeEdit);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeWherePage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  RowEdit = NewNumberEdit(page, "RowEdit", 0, TableSize - 1);
  RowEdit->setToolTip(QStringLiteral("Номер строки; его даёт и щелчок по строке таблицы"));
  NoRowBox = new QCheckBox(QStringLiteral("&места нет"), page);
  NoRowBox->setObjectName(QStringLiteral("NoRowBox"));
  row->addWidget(NewCaption(page, QStringLiteral("&Ячейка:"), RowEdit));
  row->addWidget(RowEdit);
  row->addWidget(NoRowBox);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeCountPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  ProbesEdit = NewNumberEdit(page, "ProbesEdit", 1, TableSize);
  FoundButton = new QRadioButton(QStringLiteral("ключ на&йден"), page);
  FoundButton->setObjectName(QStringLiteral("FoundButton"));
  AbsentButton = new QRadioButton(QStringLiteral("ключа н&ет"), page);
  AbsentButton->setObjectName(QStringLiteral("AbsentButton"));
  auto* group = new QButtonGroup(page);
  group->addButton(FoundButton);
  group->addButton(AbsentButton);
  row->addWidget(NewCaption(page, QStringLiteral("Про&б:"), ProbesEdit));
  row->addWidget(ProbesEdit);
  row->addWidget(FoundButton);
  row->addWidget(AbsentButton);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeGridPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  FreeButton = new QRadioButton(QStringLiteral("сво&бодна (free)"), page);
  FreeButton->setObjectName(QStringLiteral("FreeButton"));
  FullButton = new QRadioButton(QStringLiteral("&занята (full)"), page);
  FullButton->setObjectName(QStringLiteral("FullButton"));
  DeletedButton = new QRadioButton(QStringLiteral("уда&лена (deleted)"), page);
  DeletedButton->setObjectName(QStringLiteral("DeletedButton"));
  auto* group = new QButtonGroup(page);
  for (QRadioButton* b : {FreeButton, FullButton, DeletedButton}) group->addButton(b);
  KeyBox = new QComboBox(page);
  KeyBox->setObjectName(QStringLiteral("KeyBox"));
  KeyBox->setPlaceholderText(QStringLiteral("выберите ключ"));
  grid->addWidget(new QLabel(QStringLiteral("Строка:"), page), 0, 0);
  grid->addWidget(FreeButton, 0, 1);
  grid->addWidget(FullButton, 1, 1);
  grid->addWidget(DeletedButton, 2, 1);
  grid->addWidget(NewCaption(page, QStringLiteral("&Ключ:"), KeyBox), 3, 0);
  grid->addWidget(KeyBox, 3, 1);
  grid->setColumnStretch(1, 1);
  connect(FreeButton, &QRadioButton::toggled, KeyBox,
          [this](bool free) { KeyBox->setEnabled(!free && !answered_); });
  return page;
}

QWidget* TFormExercises::MakeCheckedPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  CheckedRowEdit = NewNumberEdit(page, "CheckedRowEdit", 0, TableSize - 1);
  CheckedRowEdit->setToolTip(QStringLiteral("Номер строки; его даёт и щелчок по строке таблицы"));
  PresentBox = new QCheckBox(QStringLiteral("&ключ уже есть в ней"), page);
  PresentBox->setObjectName(QStringLiteral("PresentBox"));
  row->addWidget(NewCaption(page, QStringLiteral("&Ячейка:"), CheckedRowEdit));
  row->addWidget(CheckedRowEdit);
  row->addWidget(PresentBox);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeBoard() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  Board = new QStackedWidget(box);
  Board->setObjectName(QStringLiteral("Board"));
  Board->addWidget(MakeTaskGrid());
  NoteLabel =
      new QLabel(QStringLiteral("Задание — по вашей таблице: она и объяснение — в главном окне."), Board);
  NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
  NoteLabel->setWordWrap(true);
  NoteLabel->setAlignment(Qt::AlignCenter);
  Board->addWidget(NoteLabel);
  Board->addWidget(MakeSums());
  column->addWidget(Board, 1);

  StepLabel = new QLabel(box);
  StepLabel->setObjectName(QStringLiteral("StepLabel"));
  StepLabel->setWordWrap(true);
  StepLabel->setTextFormat(Qt::PlainText);
  StepLabel->setMinimumHeight(3 * StepLabel->fontMetrics().lineSpacing());
  StepLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(StepLabel);
  auto* buttons = new QHBoxLayout;
  StepButton = NewPushButton(box, "StepButton", QStringLiteral("&Дальше"), true);
  StepButton->setToolTip(QStringLiteral("Следующая проба; так же Пробел или →"));
  RestButton = NewPushButton(box, "RestButton", QStringLiteral("Всё с&разу"), true);
  RestButton->setToolTip(QStringLiteral("Остальное разом; так же Esc. Темп — в меню «Исследование»"));
  buttons->addWidget(StepButton);
  buttons->addWidget(RestButton);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return box;
}

TStringGrid* TFormExercises::MakeTaskGrid() {
  TaskGrid = new TStringGrid(3, TableSize, Board);
  TaskGrid->setObjectName(QStringLiteral("TaskGrid"));
  TaskGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  QStringList rows;
  for (int r = 0; r < TableSize; ++r) rows << QString::number(r);
  TaskGrid->setVerticalHeaderLabels(rows);
  TaskGrid->verticalHeader()->show();
  const int height = TaskGrid->font().pointSize() + 5;
  TaskGrid->verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < TableSize; ++r) TaskGrid->setRowHeight(r, height);
  return TaskGrid;
}

QWidget* TFormExercises::MakeSums() {
  auto* sums = new QWidget(Board);
  auto* sumsColumn = new QVBoxLayout(sums);
  SumsLabel = new QLabel(sums);
  SumsLabel->setObjectName(QStringLiteral("SumsLabel"));
  SumsLabel->setWordWrap(true);
  SumsLabel->setTextFormat(Qt::PlainText);
  CalcButton = NewPushButton(sums, "CalcButton", QStringLiteral("Разобрать в &калькуляторе"), true);
  sumsColumn->addWidget(SumsLabel);
  sumsColumn->addWidget(CalcButton, 0, Qt::AlignLeft);
  sumsColumn->addStretch(1);
  return sums;
}

void TFormExercises::Connect() {
  // A choice made in a box keeps the focus there, so that the arrows go on
  // choosing.
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { PoseTask(false); });
  connect(LevelBox, &QComboBox::currentIndexChanged, this, [this] {
    // Another level is another set: each kind from its first task.
    numbers_.fill(0);
    PoseTask(false);
  });
  connect(TableBox, &QComboBox::currentIndexChanged, this, [this] { PoseTask(false); });
  connect(SeedButton, &QPushButton::clicked, this, &TFormExercises::StartSet);
  connect(CheckButton, &QPushButton::clicked, this, &TFormExercises::CheckAnswer);
  connect(NextButton, &QPushButton::clicked, this, &TFormExercises::NextTask);
  connect(CalcButton, &QPushButton::clicked, this, [this] {
    const auto* task = std::get_if<THomeSlotTask>(&task_);
    if (task && view_) view_->ShowInCalculator(KeyText(task->Key));
  });
  connect(StepButton, &QPushButton::clicked, this, [this] {
    if (explainer_) explainer_->Next();
  });
  connect(RestButton, &QPushButton::clicked, this, [this] {
    if (explainer_) explainer_->Finish();
  });
  connect(NoRowBox, &QCheckBox::toggled, RowEdit,
          [this](bool none) { RowEdit->setEnabled(!none && !answered_); });
  connect(TaskGrid, &QTableWidget::currentCellChanged, this, [this](int row) { RowChosen(row, false); });
  connect(TaskGrid, &QTableWidget::cellClicked, this, [this](int row) { RowChosen(row, false); });
  TaskGrid->installEventFilter(this);
  SeedEdit->installEventFilter(this);
  for (TProbePlayer* p : {Player, view_ ? view_->GridPlayer() : nullptr}) {
    if (!p) continue;
    connect(p, &TProbePlayer::PlayingChanged, this, &TFormExercises::PlayingChanged);
    connect(p, &TProbePlayer::WordsShown, this, [this, p](const QString& words) {
      if (explaining_ && p == explainer_) StepLabel->setText(Unbroken(words));
    });
  }
  connect(&session_, &TTableSession::TableChanged, this, &TFormExercises::TableChanged);
  if (view_)
    view_->WatchRows(this, [this](int row) { RowChosen(row, true); }, [this] {
      // The main grid answers only a task set on it, while this window shows.
      if (!isVisible() || answered_ || Kind() != TExerciseKind::WhereInsert || !OnStudentsTable())
        return false;
      CheckAnswer();
      return true;
    });
  PlayingChanged();
}

TExerciseKind TFormExercises::Kind() const { return static_cast<TExerciseKind>(KindBox->currentIndex() + 1); }

TLevel TFormExercises::Level() const { return static_cast<TLevel>(LevelBox->currentData().toInt()); }

bool TFormExercises::OnStudentsTable() const {
  if (const auto* t = std::get_if<TWhereTask>(&task_)) return t->StudentsTable;
  if (const auto* t = std::get_if<TProbeCountTask>(&task_)) return t->StudentsTable;
  return false;
}

// ---------------------------------------------------------------------------
// Posing

void TFormExercises::PoseTask(bool focusAnswer) {
  TProbePlayer::FinishAny();
  MakeTask();
  answered_ = false;
  explaining_ = false;
  explainer_ = nullptr;
  StepLabel->clear();
  SetVerdict(QString());
  TaskLabel->setText(TaskText());
  ShowAnswerPage(static_cast<int>(Kind()) - 1);
  ResetAnswer();
  ShowBoard();
  ShowScores();
  PlayingChanged();
  if (focusAnswer) FocusAnswer();
}

void TFormExercises::MakeTask() {
  const TExerciseKind kind = Kind();
  id_ = TTaskId{seed_, numbers_[static_cast<std::size_t>(kind) - 1], Level()};
  const bool tableKind = kind == TExerciseKind::WhereInsert || kind == TExerciseKind::ProbeCount;
  TableBox->setEnabled(tableKind);
  const THTable* students = tableKind && TableBox->currentIndex() == 1 ? session_.Table() : nullptr;
  switch (kind) {
    case TExerciseKind::HomeSlot: task_ = MakeHomeSlotTask(id_); break;
    case TExerciseKind::WhereInsert: task_ = MakeWhereTask(id_, students); break;
    case TExerciseKind::ProbeCount: task_ = MakeProbeCountTask(id_, students); break;
    case TExerciseKind::GridAfter: task_ = MakeGridAfterTask(id_); break;
    case TExerciseKind::CheckedWhere: task_ = MakeCheckedWhereTask(id_); break;
  }
}

void TFormExercises::ShowBoard() {
  if (std::holds_alternative<THomeSlotTask>(task_)) {
    SumsLabel->setText(QStringLiteral("После проверки здесь будет разбор: байты ключа и суммы по ним."));
    CalcButton->hide();
    Board->setCurrentWidget(SumsLabel->parentWidget());
    return;
  }
  if (OnStudentsTable()) {
    Board->setCurrentWidget(NoteLabel);
    return;
  }
  Board->setCurrentWidget(TaskGrid);
  std::visit(
      [this](const auto& t) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(t)>, THomeSlotTask>) ShowTable(t.Table);
      },
      task_);
  // The rows the operations touch, from the top.
  if (const auto* g = std::get_if<TGridAfterTask>(&task_))
    TaskGrid->scrollToItem(TaskGrid->item(g->RowsInPlay().front(), 0), QAbstractItemView::PositionAtTop);
}

QString TFormExercises::TaskText() const {
  const QString number = QStringLiteral("Задание %1. ").arg(id_.Number + 1);
  if (const auto* t = std::get_if<THomeSlotTask>(&task_))
    return number + QStringLiteral("Ключ %1. Вычислите Hash%2 — номер начальной ячейки (0…70).")
                        .arg(Quoted(t->Key))
                        .arg(t->Function);
  const QString where =
      OnStudentsTable() ? QStringLiteral("вашей таблице (в главном окне)") : QStringLiteral("таблице справа");
  if (const auto* t = std::get_if<TWhereTask>(&task_))
    return number + QStringLiteral(
                        "В %1 добавляют ключ %2. В какую ячейку его поместит добавление? "
                        "Щёлкните строку (или выберите стрелками и нажмите Enter), "
                        "введите её номер или отметьте, что места нет.")
                        .arg(where, Quoted(t->Key));
  if (const auto* t = std::get_if<TProbeCountTask>(&task_))
    return number + QStringLiteral("В %1 ищут ключ %2. Сколько ячеек просмотрит поиск и найдёт ли он ключ?")
                        .arg(where, Quoted(t->Key));
  if (const auto* t = std::get_if<TCheckedWhereTask>(&task_))
    return number + QStringLiteral(
                        "В таблицу справа добавляют ключ %1, проверяя, нет ли его уже: поиск идёт мимо "
                        "удалённых ячеек до свободной. Куда встанет запись? Щёлкните строку или введите "
                        "её номер; если ключ уже есть, укажите его ячейку и отметьте это.")
                        .arg(Quoted(t->Key));
  const auto& t = std::get<TGridAfterTask>(task_);
  QStringList ops;
  for (std::size_t k = 0; k < t.Ops.size(); ++k)
    ops << QStringLiteral("%1) %2").arg(k + 1).arg(Utf8(OpText(t.Ops[k], Cp1251ToUtf8)));
  return number +
         QStringLiteral("С таблицей справа по порядку делают: %1. Что покажет после этого строка %2?")
             .arg(ops.join(QStringLiteral("; ")))
             .arg(t.Row);
}

void TFormExercises::ShowAnswerPage(int page) {
  // The pages stack at the height of the one on show, not of the tallest.
  for (int i = 0; i < AnswerPages->count(); ++i)
    AnswerPages->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                          i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  AnswerPages->setCurrentIndex(page);
  AnswerPages->adjustSize();
}

void TFormExercises::ResetAnswer() {
  for (QLineEdit* e : {HomeEdit, RowEdit, ProbesEdit, CheckedRowEdit}) e->clear();
  NoRowBox->setChecked(false);
  PresentBox->setChecked(false);
  UncheckAll(FoundButton->group());
  UncheckAll(FreeButton->group());
  KeyBox->clear();
  if (const auto* t = std::get_if<TGridAfterTask>(&task_))
    for (const std::string& key : t->KeyChoices())
      KeyBox->addItem(KeyText(key), QByteArray::fromStdString(key));
  KeyBox->setCurrentIndex(-1);
  for (QWidget* w : std::initializer_list<QWidget*>{AnswerPages, CheckButton}) w->setEnabled(true);
  RowEdit->setEnabled(true);
  KeyBox->setEnabled(true);
}

void TFormExercises::FocusAnswer() {
  switch (Kind()) {
    case TExerciseKind::HomeSlot: HomeEdit->setFocus(); break;
    case TExerciseKind::WhereInsert:
      if (OnStudentsTable())
        RowEdit->setFocus();
      else
        TaskGrid->setFocus();
      break;
    case TExerciseKind::ProbeCount: ProbesEdit->setFocus(); break;
    case TExerciseKind::GridAfter: FreeButton->setFocus(); break;
    case TExerciseKind::CheckedWhere: TaskGrid->setFocus(); break;
  }
}

void TFormExercises::ShowTable(const TLabTable& table) { table.CopyTo(*shown_); }

void TFormExercises::RowChosen(int row, bool mainGrid) {
  // Only the grid the task is on answers it.
  if (!answered_ && Kind() == TExerciseKind::CheckedWhere && row >= 0 && !mainGrid)
    CheckedRowEdit->setText(QString::number(row));
  if (answered_ || Kind() != TExerciseKind::WhereInsert || row < 0 || mainGrid != OnStudentsTable()) return;
  RowEdit->setText(QString::number(row));
  NoRowBox->setChecked(false);
}

void TFormExercises::NextTask() {
  // An answered task's number moved on when it was answered; one left
  // unanswered is skipped.
  if (!answered_) ++numbers_[static_cast<std::size_t>(Kind()) - 1];
  PoseTask();
}

void TFormExercises::StartSet() {
  TProbePlayer::FinishAny();
  const std::optional<std::uint32_t> seed = SeedEdit->Seed();
  if (!seed) {
    SetVerdict(QStringLiteral("Номер набора — ") + TSeedEdit::RangeWords() + QLatin1Char('.'));
    SeedEdit->setFocus();
    return;
  }
  seed_ = *seed;
  SeedEdit->SetSeed(seed_);
  numbers_.fill(0);
  PoseTask();
}

void TFormExercises::TableChanged() {
  // A task on the student's table is made on a copy of it: when the table
  // changes before the answer, the task is made again on the table as it is.
  const THTable* table = session_.Table();
  if (answered_ || !OnStudentsTable() || !table) return;
  const TLabTable& copy = std::holds_alternative<TWhereTask>(task_) ? std::get<TWhereTask>(task_).Table
                                                                    : std::get<TProbeCountTask>(task_).Table;
  if (SameSlots(copy, *table)) return;
  PoseTask(false);
  SetVerdict(QStringLiteral("Таблица в главном окне изменилась — задание составлено по ней заново."));
}

// ---------------------------------------------------------------------------
// Marking

std::optional<bool> TFormExercises::Mark() {
  const auto missing = [this](const QString& what) -> std::optional<bool> {
    SetVerdict(what);
    return std::nullopt;
  };
  if (const auto* t = std::get_if<THomeSlotTask>(&task_)) {
    const std::optional<int> slot = NumberIn(HomeEdit, 0, TableSize - 1);
    if (!slot) return missing(QStringLiteral("Введите номер ячейки: целое число от 0 до 70."));
    return t->Check({*slot});
  }
  if (const auto* t = std::get_if<TWhereTask>(&task_)) {
    if (NoRowBox->isChecked()) return t->Check({-1});
    const std::optional<int> row = NumberIn(RowEdit, 0, TableSize - 1);
    if (!row) return missing(QStringLiteral("Выберите строку таблицы или отметьте «места нет»."));
    return t->Check({*row});
  }
  if (const auto* t = std::get_if<TProbeCountTask>(&task_)) {
    const std::optional<int> probes = NumberIn(ProbesEdit, 1, TableSize);
    if (!probes || (!FoundButton->isChecked() && !AbsentButton->isChecked()))
      return missing(QStringLiteral("Введите число проб (от 1 до 71) и отметьте, найден ли ключ."));
    return t->Check({*probes, FoundButton->isChecked()});
  }
  if (const auto* t = std::get_if<TCheckedWhereTask>(&task_)) {
    const std::optional<int> row = NumberIn(CheckedRowEdit, 0, TableSize - 1);
    if (!row) return missing(QStringLiteral("Выберите строку таблицы или введите её номер."));
    return t->Check({PresentBox->isChecked(), *row});
  }
  const auto& t = std::get<TGridAfterTask>(task_);
  const std::uint8_t state = FreeButton->isChecked()      ? ssFree
                             : FullButton->isChecked()    ? ssFull
                             : DeletedButton->isChecked() ? ssDeleted
                                                          : 0xFF;
  if (state == 0xFF || (state != ssFree && KeyBox->currentIndex() < 0))
    return missing(QStringLiteral("Отметьте, что в строке, и, если она не свободна, её ключ."));
  const std::string key = state == ssFree ? std::string() : KeyBox->currentData().toByteArray().toStdString();
  return t.Check({state, key});
}

void TFormExercises::CheckAnswer() {
  TProbePlayer::FinishAny();
  if (answered_) return;
  const std::optional<bool> right = Mark();
  if (!right) return;
  const TExerciseKind kind = Kind();
  scores_[kind].Count(*right);
  answered_ = true;
  ++numbers_[static_cast<std::size_t>(kind) - 1];
  AnswerPages->setEnabled(false);
  CheckButton->setEnabled(false);
  ShowScores();
  const std::string rightText = std::visit(
      [](const auto& t) {
        if constexpr (std::is_same_v<std::decay_t<decltype(t)>, THomeSlotTask> ||
                      std::is_same_v<std::decay_t<decltype(t)>, TGridAfterTask>)
          return RightText(t, Cp1251ToUtf8);
        else
          return RightText(t);
      },
      task_);
  SetVerdict((*right ? QStringLiteral("Верно: ") : QStringLiteral("Неверно. Правильный ответ: ")) +
                 Utf8(rightText) + QLatin1Char('.'),
             *right ? QColor(0x1b, 0x6e, 0x1b) : QColor(0xb0, 0x1c, 0x1c));
  NextButton->setFocus();
  Explain();
}

void TFormExercises::SetVerdict(const QString& text, const QColor& colour) {
  QPalette p = palette();
  if (colour.isValid()) p.setColor(VerdictLabel->foregroundRole(), colour);
  VerdictLabel->setPalette(p);
  VerdictLabel->setText(text);
}

void TFormExercises::ShowScores() {
  QStringList lines{QStringLiteral("Счёт за этот запуск:")};
  for (int k = 0; k < ExerciseKinds; ++k) {
    const auto kind = static_cast<TExerciseKind>(k + 1);
    lines << QStringLiteral("%1 %2: %3")
                 .arg(kind == Kind() ? QStringLiteral("▸") : QStringLiteral("  "),
                      QString::fromUtf8(kKindNames[k]), Utf8(ScoreText(scores_[kind])));
  }
  ScoreLabel->setText(lines.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------
// Explaining

void TFormExercises::Explain() {
  if (const auto* t = std::get_if<THomeSlotTask>(&task_)) return ExplainHome(*t);
  if (const auto* t = std::get_if<TWhereTask>(&task_))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  if (const auto* t = std::get_if<TProbeCountTask>(&task_))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  if (const auto* t = std::get_if<TCheckedWhereTask>(&task_))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  ExplainSequence(std::get<TGridAfterTask>(task_));
}

void TFormExercises::ExplainHome(const THomeSlotTask& task) {
  // The calculator's table for the key, in short; the button opens it whole.
  const THashSteps st = task.Explain();
  const auto f = static_cast<std::size_t>(task.Function - 1);
  QStringList codes, sums;
  for (int k = 0; k < st.Used; ++k) {
    const std::string_view byte(st.Bytes.data() + k, 1);
    codes << QStringLiteral("%1\u00A0=\u00A0%2")
                 .arg(KeyText(byte))
                 .arg(static_cast<std::uint8_t>(st.Bytes[static_cast<std::size_t>(k)]));
    sums << QString::number(st.Sums[static_cast<std::size_t>(k)][f]);
  }
  QString text = QStringLiteral("Байты ключа %1 в Windows-1251: %2.\n")
                     .arg(Quoted(task.Key), codes.join(QStringLiteral(", ")));
  if (task.Function == 3)
    text += QStringLiteral("Наибольший байт mx = %1, наименьший mn = %2.\n").arg(st.Max).arg(st.Min);
  text += QStringLiteral("Hash%1 по байтам, i — номер байта с 1: %2.\n")
              .arg(task.Function)
              .arg(Utf8(HashStepFormula(task.Function)).replace(QLatin1Char(' '), QChar(0x00A0)));
  text += QStringLiteral("Суммы после каждого байта: %1.\n").arg(sums.join(QStringLiteral(" → ")));
  text += QStringLiteral("Ячейка: %1 mod 71 = %2.").arg(st.Sum[f]).arg(st.Result[f]);
  SumsLabel->setText(text);
  CalcButton->show();
}

void TFormExercises::ExplainPath(const TProbeSteps& steps, const QString& right) {
  const bool onMain = OnStudentsTable() && view_;
  TProbePlayer* player = onMain ? view_->GridPlayer() : Player;
  if (onMain) view_->ShowGrid();
  explainer_ = player;
  explaining_ = true;
  player->Play(steps, [this, player, steps, right] {
    // An add with the check ends its mark where the record goes or the key
    // is, which may be a deleted slot it passed.
    TProbeTrace marked = steps.Trace();
    if (steps.Target >= 0 && steps.Target != marked.back()) marked.push_back(steps.Target);
    player->Grid()->MarkProbes(marked);
    player->Say(right);
    StepLabel->setText(right);
  });
}

void TFormExercises::ExplainSequence(const TGridAfterTask& task) {
  const TGridAfterExplanation ex = task.Explain();
  std::vector<TPlayPart> parts;
  const std::size_t n = ex.Steps.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TLabTable before = k == 0 ? task.Table : ex.After[k - 1];
    parts.push_back({ex.Steps[k],
                     QStringLiteral("операция %1 из %2, %3")
                         .arg(k + 1)
                         .arg(n)
                         .arg(Utf8(OpText(task.Ops[k], Cp1251ToUtf8))),
                     [this, before] { ShowTable(before); }});
  }
  const TLabTable after = ex.After.empty() ? task.Table : ex.After.back();
  const int row = task.Row;
  const QString right =
      QStringLiteral("После всех операций ") + Utf8(RightText(task, Cp1251ToUtf8)) + QLatin1Char('.');
  explainer_ = Player;
  explaining_ = true;
  Player->Play(std::move(parts), [this, after, row, right] {
    ShowTable(after);
    TaskGrid->MarkProbes({row});
    Player->Say(right);
    StepLabel->setText(right);
  });
}

void TFormExercises::PlayingChanged() {
  const bool playing = explainer_ && explainer_->Playing();
  if (!playing) explaining_ = false;
  StepButton->setEnabled(playing);
  RestButton->setEnabled(playing);
}

// ---------------------------------------------------------------------------
// Keys

bool TFormExercises::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return TDialogForm::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return TDialogForm::eventFilter(watched, event);
  if (watched == SeedEdit) {
    StartSet();
    return true;
  }
  if (watched == TaskGrid) {
    answered_ ? NextTask() : CheckAnswer();
    return true;
  }
  return TDialogForm::eventFilter(watched, event);
}

void TFormExercises::hideEvent(QHideEvent* event) {
  // An explanation does not go on out of sight: Space elsewhere is not its.
  if (explainer_ && explainer_->Playing()) explainer_->Finish();
  TDialogForm::hideEvent(event);
}

void TFormExercises::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (answered_)
        NextTask();
      else
        CheckAnswer();
      return;
    case Qt::Key_Escape: close(); return;
    default: TDialogForm::keyPressEvent(event);
  }
}
