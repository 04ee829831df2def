/*
 * Poses exercise tasks from a set code (rules, seed, level, kinds, tasks per kind), checks the
 * answers and explains the right ones by playing probe steps. The constructor settles the code and
 * calls UseCode. UseCode swaps in the saved progress for that code and calls PoseTask, which picks
 * a kind with tasks left and runs MakeTask, ResetAnswer and ShowBoard. An answer goes through
 * CheckAnswer, or click by click through PathClick. Either way it is marked, recorded in results_
 * under the task's index, and numbers_ for its kind moves on, before Explain plays the solution. A
 * task on the student's table is built from a copy and rebuilt if that table changes before it is
 * answered.
 */
#include "ui/TFormExercises.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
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
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <cstring>
#include <set>
#include <type_traits>

#include "quality/Quality.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/ExportFile.h"
#include "ui/Prompts.h"
#include "ui/ProbePlayer.h"
#include "ui/Settings.h"
#include "ui/StringGrid.h"
#include "ui/TableSession.h"
#include "ui/TableView.h"
#include "ui/Widgets.h"

// Set in the constructor and cleared in the destructor only while it still names this window.
TFormExercises* FormExercises = nullptr;

namespace {

// Set through SetExerciseSeed and SetExerciseCode and read once, by the constructor: a plain seed,
// or a set code as typed.
std::optional<std::uint32_t> givenSeed;
std::optional<QString> givenCode;

// Indexed by kind − 1, in the order of KindBox's items, so Kind() can turn an index back into a
// kind by adding 1. The names are marked for translation here and translated where they are used.
const char* const kKindNames[PracticeKinds] = {
    QT_TRANSLATE_NOOP("TFormExercises", "1. Начальная ячейка"),
    QT_TRANSLATE_NOOP("TFormExercises", "2. Куда встанет ключ"),
    QT_TRANSLATE_NOOP("TFormExercises", "3. Сколько проб"),
    QT_TRANSLATE_NOOP("TFormExercises", "4. Что покажет строка"),
    QT_TRANSLATE_NOOP("TFormExercises", "5. Путь: линейный шаг"),
    QT_TRANSLATE_NOOP("TFormExercises", "6. Путь: квадратичный шаг"),
    QT_TRANSLATE_NOOP("TFormExercises", "7. Путь: двойное хеширование"),
    QT_TRANSLATE_NOOP("TFormExercises", "8. Ячейки h + i²"),
    QT_TRANSLATE_NOOP("TFormExercises", "9. Добавление с проверкой"),
};

// The ends' captions, by TPathEnd.
const char* const kEndCaptions[PathEnds] = {QT_TRANSLATE_NOOP("TFormExercises", "запись &здесь"), QT_TRANSLATE_NOOP("TFormExercises", "на&йден"), QT_TRANSLATE_NOOP("TFormExercises", "ключа н&ет"), QT_TRANSLATE_NOOP("TFormExercises", "&места нет")};

// A set of every kind, for a run of one's own.
TSetCode EveryKind(std::uint32_t seed) {
  // A run of one's own: kinds 1 to PracticeKinds in order, basic level, PlainPerKind tasks each,
  // from the given seed.
  TSetCode c;
  c.Rules = PracticeRules;
  c.Seed = seed;
  c.Level = TLevel::Basic;
  for (int k = 1; k <= PracticeKinds; ++k) c.Kinds.push_back(static_cast<TPracticeKind>(k));
  c.PerKind = PlainPerKind;
  return c;
}

// The code is parsed from the decimal seed alone. The set field's tooltip describes a number
// without hyphens as the older set of kinds 1–4.
TSetCode PlainSet(std::uint32_t seed) { return TSetCode::Parse(std::to_string(seed)); }

bool HasKind(const TSetCode& c, TPracticeKind kind) {
  return std::find(c.Kinds.begin(), c.Kinds.end(), kind) != c.Kinds.end();
}

bool IsPath(TPracticeKind k) {
  return k == TPracticeKind::PathLinear || k == TPracticeKind::PathQuadratic || k == TPracticeKind::PathDouble;
}

// The table a task is set on, when it has one.
const TLabTable* TableOf(const TPracticeTask& task) {
  // Checked at compile time for each alternative: a task type with a Table member yields its
  // address, any other yields null.
  return std::visit(
      [](const auto& t) -> const TLabTable* {
        if constexpr (requires { t.Table; }) return &t.Table;
        else return nullptr;
      },
      task);
}

// Only task types with a StudentsTable member can be on the student's table; for any other it is
// false.
bool OnStudents(const TPracticeTask& task) {
  return std::visit(
      [](const auto& t) {
        if constexpr (requires { t.StudentsTable; }) return t.StudentsTable;
        else return false;
      },
      task);
}

QString ClickText(const TPathClick& c) {
  return c.IsEnd() ? QStringLiteral("«%1»").arg(QString::fromStdString(PathEndText(c.End)))
                   : QCoreApplication::translate("TFormExercises", "ячейка %1").arg(c.Slot);
}

QString Utf8(const std::string& s) { return QString::fromStdString(s); }
QString KeyText(std::string_view cp1251) { return FromCp1251(cp1251); }
QString Quoted(std::string_view cp1251) { return Utf8(QuotedKey(Cp1251ToUtf8(cp1251))); }

// Words that begin with a small letter, as a sentence.
QString Sentence(const std::string& words) {
  // Capitalises the first character and adds a full stop. An empty string gives just ".".
  QString s = Utf8(words);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s + QLatin1Char('.');
}

// The window's buttons are auto-default: Enter presses the one that has the
// focus; elsewhere it answers.

// A whole number the field holds within [bottom, top].
std::optional<int> NumberIn(const QLineEdit* e, int bottom, int top) {
  // The text is trimmed before conversion. For example, " 70 " with [0, 70] gives 70, while "71",
  // "7a" or an empty field give nothing.
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  if (!ok || v < bottom || v > top) return std::nullopt;
  return v;
}

// No button of the group checked.
void UncheckAll(QButtonGroup* group) {
  // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and restored after it.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

bool SameSlots(const TLabTable& a, const THTable& b) {
  // The slots are compared byte for byte over the size of a's slot array, and C1 and C2 must also
  // match. TableChanged uses this to tell whether the student's table still matches the task.
  return std::memcmp(a.Slots.data(), b.Slots.data(), sizeof a.Slots) == 0 && a.C1 == b.C1 && a.C2 == b.C2;
}

}  // namespace

void SetExerciseSeed(std::optional<std::uint32_t> seed) { givenSeed = seed; }
void SetExerciseCode(std::optional<QString> code) { givenCode = std::move(code); }

TFormExercises::TFormExercises(QWidget* owner, TTableSession& session, TTableView* view)
    : TDialogForm(owner, "FormExercises", QCoreApplication::translate("TFormExercises", "Упражнения")), session_(session), view_(view) {
  PlaceBesideOwner(this, QSize(620, 560));
  // A given seed yields its plain set, otherwise every kind from a clock seed. A given code that
  // parses replaces either. A code that fails to parse leaves this default in place and keeps the
  // reason in codeError.
  code_ = givenSeed ? PlainSet(*givenSeed) : EveryKind(ClockSeed());
  QString codeError;
  if (givenCode) {
    try {
      code_ = TSetCode::Parse(givenCode->trimmed().toStdString());
    } catch (const ESetCode& e) {
      codeError = QString::fromStdString(e.what()) + QLatin1Char('.');
    }
  }

  // The task and the answer on the left, at a width that keeps the task's
  // words readable; the table and the explanation take the rest.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(12);
  auto* leftBox = new QWidget(this);
  // The left column is fixed at 290 pixels; the board beside it takes the window's remaining
  // width.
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

  // shown_ is built on TaskGrid; ShowTable copies each task's table into it.
  shown_ = std::make_unique<THTable>(*TaskGrid, LinearC1, LinearC2);
  // Plays explanations on this window's own grid.
  Player = new TProbePlayer(TaskGrid, this);
  // The choices left last time, before the first task is posed on them.
  KeepChoices(*this);
  // A set given by number or code keeps its own level; otherwise the level
  // left last time chooses the set.
  if (!givenSeed && (!givenCode || !codeError.isEmpty())) code_.Level = Level();
  // Signals are connected after the saved choices are restored, so restoring KindBox, LevelBox or
  // TableBox poses nothing before code_ is final.
  Connect();
  FormExercises = this;
  resultsDialog_.Title = QCoreApplication::translate("TFormExercises", "Сохранить результаты");
  UseCode(code_, true);
  // UseCode has just replaced the field with code_'s text, so the code as typed is put back to be
  // corrected, with the reason and the set actually in use.
  if (!codeError.isEmpty()) {
    // What was typed stays to be mended.
    SetEdit->setText(*givenCode);
    SetErrorLabel->setText(codeError + QCoreApplication::translate("TFormExercises", " Задания — из набора %1.").arg(Utf8(code_.Text())));
    SetErrorLabel->show();
  }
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
  for (const char* name : kKindNames) KindBox->addItem(QCoreApplication::translate("TFormExercises", name));
  // All the kinds fit in the drop-down without scrolling.
  KindBox->setMaxVisibleItems(PracticeKinds);
  form->addRow(NewCaption(box, QCoreApplication::translate("TFormExercises", "&Вид задания:"), KindBox), KindBox);
  LevelBox = new QComboBox(box);
  LevelBox->setObjectName(QStringLiteral("LevelBox"));
  // The item data holds the TLevel value, which Level() reads back; UseCode picks the item by
  // index, 0 for basic and 1 for harder.
  LevelBox->addItem(QCoreApplication::translate("TFormExercises", "базовый"), static_cast<int>(TLevel::Basic));
  LevelBox->addItem(QCoreApplication::translate("TFormExercises", "повышенный"), static_cast<int>(TLevel::Harder));
  LevelBox->setToolTip(
      QCoreApplication::translate("TFormExercises", "Базовый: Hash1, небольшие таблицы, квадратичный шаг h + i².\n"
                     "Повышенный: Hash2 или Hash3, таблицы полнее, переход от 70 к 0,\n"
                     "свои C1 и C2, пути длиннее. Другой уровень — другой набор."));
  form->addRow(NewCaption(box, QCoreApplication::translate("TFormExercises", "&Уровень:"), LevelBox), LevelBox);
  TableBox = new QComboBox(box);
  TableBox->setObjectName(QStringLiteral("TableBox"));
  TableBox->addItem(QCoreApplication::translate("TFormExercises", "готовая"));
  TableBox->addItem(QCoreApplication::translate("TFormExercises", "моя, из главного окна"));
  TableBox->setToolTip(QCoreApplication::translate("TFormExercises", "Для заданий 2, 3 и 5. Свою таблицу упражнения только читают."));
  form->addRow(NewCaption(box, QCoreApplication::translate("TFormExercises", "&Таблица:"), TableBox), TableBox);
  auto* setRow = new QHBoxLayout;
  SetEdit = new QLineEdit(box);
  SetEdit->setObjectName(QStringLiteral("SetEdit"));
  SetEdit->setMaxLength(40);
  SetEdit->setToolTip(
      QCoreApplication::translate("TFormExercises", "Код набора от преподавателя, например 1-23-2-1258-5: правила, номер,\n"
                     "уровень, виды заданий, заданий каждого вида. С одним кодом у всех\n"
                     "одни и те же задания в том же порядке. Номер без дефисов — прежний\n"
                     "набор из видов 1–4. Его же дают «hashlab --set КОД» и «--seed N»."));
  SetButton = NewPushButton(box, "SetButton", QCoreApplication::translate("TFormExercises", "На&чать"), true);
  SetButton->setToolTip(
      QCoreApplication::translate("TFormExercises", "Набор с этим кодом, с первого задания каждого вида; начатый раньше — с того же места"));
  setRow->addWidget(SetEdit, 1);
  setRow->addWidget(SetButton);
  form->addRow(NewCaption(box, QCoreApplication::translate("TFormExercises", "&Набор:"), SetEdit), setRow);
  // Hidden until a code fails to parse; UseCode clears and hides it again.
  SetErrorLabel = new QLabel(box);
  SetErrorLabel->setObjectName(QStringLiteral("SetErrorLabel"));
  SetErrorLabel->setWordWrap(true);
  SetErrorLabel->setTextFormat(Qt::PlainText);
  QPalette red = SetErrorLabel->palette();
  red.setColor(SetErrorLabel->foregroundRole(), QColor(0xb0, 0x1c, 0x1c));
  SetErrorLabel->setPalette(red);
  SetErrorLabel->hide();
  form->addRow(SetErrorLabel);
  return box;
}

QWidget* TFormExercises::MakeAnswerPages() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  // The page order matters, since PoseTask selects pages by index: 0 home slot, 1 where, 2 probe
  // count, 3 row after operations, 4 path, 5 reach, 6 checked insert.
  AnswerPages = new QStackedWidget(box);
  AnswerPages->setObjectName(QStringLiteral("AnswerPages"));
  AnswerPages->addWidget(MakeHomePage());
  AnswerPages->addWidget(MakeWherePage());
  AnswerPages->addWidget(MakeCountPage());
  AnswerPages->addWidget(MakeGridPage());
  AnswerPages->addWidget(MakePathPage());
  AnswerPages->addWidget(MakeReachPage());
  AnswerPages->addWidget(MakeCheckedPage());
  column->addWidget(AnswerPages);

  auto* buttons = new QHBoxLayout;
  CheckButton = NewPushButton(box, "CheckButton", QCoreApplication::translate("TFormExercises", "&Проверить"), true);
  NextButton = NewPushButton(box, "NextButton", QCoreApplication::translate("TFormExercises", "&Следующее задание"), true);
  buttons->addWidget(CheckButton);
  buttons->addWidget(NextButton);
  buttons->addStretch(1);
  column->addLayout(buttons);
  SaveButton = NewPushButton(box, "SaveButton", QCoreApplication::translate("TFormExercises", "Со&хранить результаты…"), true);
  SaveButton->setToolTip(
      QCoreApplication::translate("TFormExercises", "Ответы этого набора в файл для преподавателя; его пересчитывает «hashlab-cli results»"));
  column->addWidget(SaveButton, 0, Qt::AlignLeft);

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
  // The range is TableSize − 1; Answer checks the same bounds again with NumberIn.
  HomeEdit = NewNumberEdit(page, "HomeEdit", 0, TableSize - 1);
  row->addWidget(NewCaption(page, QCoreApplication::translate("TFormExercises", "&Ответ:"), HomeEdit));
  row->addWidget(HomeEdit);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeWherePage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  RowEdit = NewNumberEdit(page, "RowEdit", 0, TableSize - 1);
  RowEdit->setToolTip(QCoreApplication::translate("TFormExercises", "Номер строки; его даёт и щелчок по строке таблицы"));
  NoRowBox = new QCheckBox(QCoreApplication::translate("TFormExercises", "&места нет"), page);
  NoRowBox->setObjectName(QStringLiteral("NoRowBox"));
  row->addWidget(NewCaption(page, QCoreApplication::translate("TFormExercises", "&Ячейка:"), RowEdit));
  row->addWidget(RowEdit);
  row->addWidget(NoRowBox);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeCountPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  // Counts run from 1 to TableSize, since a search probes at least one slot and at most every
  // slot.
  ProbesEdit = NewNumberEdit(page, "ProbesEdit", 1, TableSize);
  FoundButton = new QRadioButton(QCoreApplication::translate("TFormExercises", "ключ на&йден"), page);
  FoundButton->setObjectName(QStringLiteral("FoundButton"));
  AbsentButton = new QRadioButton(QCoreApplication::translate("TFormExercises", "ключа н&ет"), page);
  AbsentButton->setObjectName(QStringLiteral("AbsentButton"));
  // The group is exclusive, so only one of found and absent can be checked. ResetAnswer reaches it
  // through FoundButton->group().
  auto* group = new QButtonGroup(page);
  group->addButton(FoundButton);
  group->addButton(AbsentButton);
  row->addWidget(NewCaption(page, QCoreApplication::translate("TFormExercises", "Про&б:"), ProbesEdit));
  row->addWidget(ProbesEdit);
  row->addStretch(1);
  // The two answers on a line of their own: beside the count they would be
  // squeezed in the column's width.
  auto* found = new QHBoxLayout;
  found->addWidget(FoundButton);
  found->addWidget(AbsentButton);
  found->addStretch(1);
  column->addLayout(row);
  column->addLayout(found);
  return page;
}

QWidget* TFormExercises::MakeGridPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  FreeButton = new QRadioButton(QCoreApplication::translate("TFormExercises", "сво&бодна (free)"), page);
  FreeButton->setObjectName(QStringLiteral("FreeButton"));
  FullButton = new QRadioButton(QCoreApplication::translate("TFormExercises", "&занята (full)"), page);
  FullButton->setObjectName(QStringLiteral("FullButton"));
  DeletedButton = new QRadioButton(QCoreApplication::translate("TFormExercises", "уда&лена (deleted)"), page);
  DeletedButton->setObjectName(QStringLiteral("DeletedButton"));
  auto* group = new QButtonGroup(page);
  for (QRadioButton* b : {FreeButton, FullButton, DeletedButton}) group->addButton(b);
  KeyBox = new QComboBox(page);
  KeyBox->setObjectName(QStringLiteral("KeyBox"));
  KeyBox->setPlaceholderText(QCoreApplication::translate("TFormExercises", "выберите ключ"));
  grid->addWidget(new QLabel(QCoreApplication::translate("TFormExercises", "Строка:"), page), 0, 0);
  grid->addWidget(FreeButton, 0, 1);
  grid->addWidget(FullButton, 1, 1);
  grid->addWidget(DeletedButton, 2, 1);
  grid->addWidget(NewCaption(page, QCoreApplication::translate("TFormExercises", "&Ключ:"), KeyBox), 3, 0);
  grid->addWidget(KeyBox, 3, 1);
  grid->setColumnStretch(1, 1);
  // The key is asked for only when the row is not free, and only while the task is unanswered.
  connect(FreeButton, &QRadioButton::toggled, KeyBox,
          [this](bool free) { KeyBox->setEnabled(!free && !answered_); });
  return page;
}

QWidget* TFormExercises::MakePathPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  PathLabel = new QLabel(page);
  PathLabel->setObjectName(QStringLiteral("PathLabel"));
  PathLabel->setWordWrap(true);
  PathLabel->setTextFormat(Qt::PlainText);
  column->addWidget(PathLabel);
  auto* ends = new QHBoxLayout;
  ends->addWidget(new QLabel(QCoreApplication::translate("TFormExercises", "Итог:"), page));
  // One button per TPathEnd, indexed by its value. A click sends that ending to PathClick like a
  // slot click; ResetAnswer shows only the two endings that fit the operation.
  for (int e = 0; e < PathEnds; ++e) {
    const auto end = static_cast<TPathEnd>(e);
    auto* b = new QPushButton(QCoreApplication::translate("TFormExercises", kEndCaptions[e]), page);
    b->setObjectName(QStringLiteral("EndButton%1").arg(e));
    // Auto-default, so Enter presses whichever end button has the focus.
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, end] { PathClick(TPathClick::Ending(end)); });
    EndButtons[static_cast<std::size_t>(e)] = b;
    ends->addWidget(b);
  }
  ends->addStretch(1);
  column->addLayout(ends);
  return page;
}

QWidget* TFormExercises::MakeReachPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  ReachLabel = new QLabel(page);
  ReachLabel->setObjectName(QStringLiteral("ReachLabel"));
  ReachLabel->setWordWrap(true);
  ReachLabel->setTextFormat(Qt::PlainText);
  column->addWidget(ReachLabel);
  return page;
}

QWidget* TFormExercises::MakeCheckedPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  CheckedRowEdit = NewNumberEdit(page, "CheckedRowEdit", 0, TableSize - 1);
  CheckedRowEdit->setToolTip(QCoreApplication::translate("TFormExercises", "Номер строки; его даёт и щелчок по строке таблицы"));
  PresentBox = new QCheckBox(QCoreApplication::translate("TFormExercises", "&ключ уже есть в ней"), page);
  PresentBox->setObjectName(QStringLiteral("PresentBox"));
  row->addWidget(NewCaption(page, QCoreApplication::translate("TFormExercises", "&Ячейка:"), CheckedRowEdit));
  row->addWidget(CheckedRowEdit);
  row->addWidget(PresentBox);
  row->addStretch(1);
  return page;
}

QWidget* TFormExercises::MakeBoard() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  // The board's three pages are the task grid, the note for tasks on the main window's table, and
  // the sums page for home-slot tasks; ShowBoard picks one.
  Board = new QStackedWidget(box);
  Board->setObjectName(QStringLiteral("Board"));
  Board->addWidget(MakeTaskGrid());
  NoteLabel =
      new QLabel(QCoreApplication::translate("TFormExercises", "Задание — по вашей таблице: она и объяснение — в главном окне."), Board);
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
  // At least three lines tall, for the explainer's step text.
  StepLabel->setMinimumHeight(3 * StepLabel->fontMetrics().lineSpacing());
  StepLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(StepLabel);
  auto* buttons = new QHBoxLayout;
  StepButton = NewPushButton(box, "StepButton", QCoreApplication::translate("TFormExercises", "&Дальше"), true);
  StepButton->setToolTip(QCoreApplication::translate("TFormExercises", "Следующая проба; так же Пробел или →"));
  RestButton = NewPushButton(box, "RestButton", QCoreApplication::translate("TFormExercises", "Всё с&разу"), true);
  RestButton->setToolTip(QCoreApplication::translate("TFormExercises", "Остальное разом; так же Esc. Темп — в меню «Исследование»"));
  buttons->addWidget(StepButton);
  buttons->addWidget(RestButton);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return box;
}

TStringGrid* TFormExercises::MakeTaskGrid() {
  // Three columns and TableSize rows, with row numbers shown in the vertical header.
  TaskGrid = new TStringGrid(3, TableSize, Board);
  TaskGrid->setObjectName(QStringLiteral("TaskGrid"));
  TaskGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  QStringList rows;
  for (int r = 0; r < TableSize; ++r) rows << QString::number(r);
  TaskGrid->setVerticalHeaderLabels(rows);
  TaskGrid->verticalHeader()->show();
  // The row height comes from the font's point size plus 5. It is set both as the default and on
  // each existing row.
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
  CalcButton = NewPushButton(sums, "CalcButton", QCoreApplication::translate("TFormExercises", "Разобрать в &калькуляторе"), true);
  sumsColumn->addWidget(SumsLabel);
  sumsColumn->addWidget(CalcButton, 0, Qt::AlignLeft);
  sumsColumn->addStretch(1);
  return sums;
}

void TFormExercises::Connect() {
  // A choice made in a box keeps the focus there, so that the arrows go on
  // choosing.
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { PoseTask(false); });
  // Switching level builds a new code that differs only in level. UseCode stores the old code's
  // progress, so returning to it later resumes where it stopped.
  connect(LevelBox, &QComboBox::currentIndexChanged, this, [this] {
    // Another level is another set: each kind from its first task.
    TSetCode c = code_;
    c.Level = Level();
    UseCode(c, false);
  });
  connect(TableBox, &QComboBox::currentIndexChanged, this, [this] { PoseTask(false); });
  connect(SetButton, &QPushButton::clicked, this, &TFormExercises::StartSet);
  connect(CheckButton, &QPushButton::clicked, this, &TFormExercises::CheckAnswer);
  connect(NextButton, &QPushButton::clicked, this, &TFormExercises::NextTask);
  connect(SaveButton, &QPushButton::clicked, this, &TFormExercises::SaveResults);
  // Only a home-slot task has a key to take apart, and only when a main view exists to open the
  // calculator.
  connect(CalcButton, &QPushButton::clicked, this, [this] {
    const auto* task = std::get_if<THomeSlotTask>(&task_.Task);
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
  // Arrow moves report the row at once. For path tasks a row is answered only by a click, Enter or
  // Space, so a mere move does not count.
  connect(TaskGrid, &QTableWidget::currentCellChanged, this, [this](int row) { RowChosen(row, false); });
  connect(TaskGrid, &QTableWidget::cellClicked, this, [this](int row) {
    if (IsPath(task_.Kind))
      PathClick(TPathClick::At(row));
    else
      RowChosen(row, false);
  });
  connect(TaskGrid, &QTableWidget::itemSelectionChanged, this, &TFormExercises::ReachChanged);
  // Both event filters catch Enter, and on the grid also Space, before the widgets use them; see
  // eventFilter.
  TaskGrid->installEventFilter(this);
  SetEdit->installEventFilter(this);
  // Both players are watched: this window's and the main grid's. Their words reach StepLabel only
  // from the player now explaining.
  for (TProbePlayer* p : {Player, view_ ? view_->GridPlayer() : nullptr}) {
    if (!p) continue;
    connect(p, &TProbePlayer::PlayingChanged, this, &TFormExercises::PlayingChanged);
    connect(p, &TProbePlayer::WordsShown, this, [this, p](const QString& words) {
      if (explaining_ && p == explainer_) StepLabel->setText(Unbroken(words));
    });
  }
  connect(&session_, &TTableSession::TableChanged, this, &TFormExercises::TableChanged);
  // Rows chosen in the main grid arrive with mainGrid = true. The second callback answers Enter
  // there and returns whether it used the key.
  if (view_)
    view_->WatchRows(this, [this](int row) { RowChosen(row, true); }, [this] {
      // The main grid answers only a task set on it, while this window shows.
      if (!isVisible() || answered_ || Kind() != TPracticeKind::WhereInsert || !OnStudentsTable())
        return false;
      CheckAnswer();
      return true;
    });
  // Sets the step buttons' initial state before any explanation has played.
  PlayingChanged();
}

// Assumes KindBox's items are in kind order; index 0 is kind 1.
TPracticeKind TFormExercises::Kind() const { return static_cast<TPracticeKind>(KindBox->currentIndex() + 1); }

TLevel TFormExercises::Level() const { return static_cast<TLevel>(LevelBox->currentData().toInt()); }

bool TFormExercises::OnStudentsTable() const {
  // Kinds 2 and 3 on the student's table are answered in the main window; a
  // path there is clicked in a copy in this window's grid.
  return OnStudents(task_.Task) && !IsPath(task_.Kind);
}

// ---------------------------------------------------------------------------
// Posing

void TFormExercises::PoseTask(bool focusAnswer) {
  // Any explanation still playing is finished before the grid is reused for a new task.
  TProbePlayer::FinishAny();
  // A kind whose tasks are all shown gives way to the next one with tasks left.
  const auto left = [this](TPracticeKind k) {
    return HasKind(code_, k) && numbers_[static_cast<std::size_t>(k) - 1] < code_.PerKind;
  };
  if (!left(Kind())) {
    for (int step = 1; step <= PracticeKinds; ++step) {
      // Searches cyclically from the kind after the current one. With 9 kinds and kind 8 current,
      // steps 1–9 try 9, 1, 2, …, 7 and finally 8 itself.
      const auto k = static_cast<TPracticeKind>((static_cast<int>(Kind()) - 1 + step) % PracticeKinds + 1);
      if (!left(k)) continue;
      // Blocked, so that changing the index does not call PoseTask again from inside itself.
      const QSignalBlocker quiet(KindBox);
      KindBox->setCurrentIndex(static_cast<int>(k) - 1);
      break;
    }
  }
  finished_ = !left(Kind());
  if (finished_) {
    // Nothing more to ask: the last task stays, answered.
    answered_ = true;
    AnswerPages->setEnabled(false);
    CheckButton->setEnabled(false);
    SetVerdict(QCoreApplication::translate("TFormExercises", "Все задания набора %1 показаны. Сохраните результаты для преподавателя "
                              "или начните другой набор.")
                   .arg(Utf8(code_.Text())));
    ShowScores();
    return;
  }
  MakeTask();
  answered_ = false;
  explaining_ = false;
  explainer_ = nullptr;
  // A path task gets a fresh click run for its key; any other task gets none.
  run_.reset();
  if (IsPath(task_.Kind)) run_.emplace(std::get<TPathTask>(task_.Task), Cp1251ToUtf8);
  // Starts the timer whose elapsed time Record stores with the answer.
  clock_.start();
  StepLabel->clear();
  SetVerdict(QString());
  TaskLabel->setText(TaskText());
  // Paths share page 4, reach uses 5 and checked insert 6. Kinds 1–4 use pages 0–3 through kind −
  // 1.
  ShowAnswerPage(IsPath(task_.Kind)                             ? 4
                 : task_.Kind == TPracticeKind::Reach        ? 5
                 : task_.Kind == TPracticeKind::CheckedWhere ? 6
                                                             : static_cast<int>(Kind()) - 1);
  ResetAnswer();
  ShowBoard();
  ShowScores();
  PlayingChanged();
  if (focusAnswer) FocusAnswer();
}

// Tasks of a set are interleaved by kind: index = number × number of kinds + the kind's place in
// Kinds. For example, with kinds {1, 3, 5}, kind 5's task number 2 has index 2 × 3 + 2 = 8.
int TFormExercises::IndexOf(TPracticeKind kind, int number) const {
  const auto at = std::find(code_.Kinds.begin(), code_.Kinds.end(), kind) - code_.Kinds.begin();
  return number * static_cast<int>(code_.Kinds.size()) + static_cast<int>(at);
}

void TFormExercises::MakeTask() {
  const TPracticeKind kind = Kind();
  // TableBox is usable only for kinds that can be set on the student's table. The student's table
  // is passed only when "mine" is chosen, and it may be null.
  const bool tableKind = ::OnStudentsTable(kind);
  TableBox->setEnabled(tableKind);
  const THTable* students = tableKind && TableBox->currentIndex() == 1 ? session_.Table() : nullptr;
  task_ = MakeSetTask(code_, IndexOf(kind, numbers_[static_cast<std::size_t>(kind) - 1]), students);
}

void TFormExercises::ShowBoard() {
  // The grid as each task starts it: one row at a time, nothing selected.
  // A path's marks stay in sight: its grid selects nothing.
  TaskGrid->setSelectionMode(task_.Kind == TPracticeKind::Reach ? QAbstractItemView::MultiSelection
                             : IsPath(task_.Kind)              ? QAbstractItemView::NoSelection
                                                               : QAbstractItemView::SingleSelection);
  TaskGrid->setSelectionBehavior(task_.Kind == TPracticeKind::Reach ? QAbstractItemView::SelectRows
                                                                     : QAbstractItemView::SelectItems);
  {
    // Blocked, so clearing does not report row −1 to RowChosen or fire ReachChanged for each
    // change.
    const QSignalBlocker quiet(TaskGrid);
    TaskGrid->clearSelection();
    TaskGrid->setCurrentCell(-1, -1);
  }
  // A home-slot task has no table. Its page holds the explanation, which appears after checking.
  if (std::holds_alternative<THomeSlotTask>(task_.Task)) {
    SumsLabel->setText(QCoreApplication::translate("TFormExercises", "После проверки здесь будет разбор: байты ключа и суммы по ним."));
    CalcButton->hide();
    Board->setCurrentWidget(SumsLabel->parentWidget());
    return;
  }
  if (OnStudentsTable()) {
    Board->setCurrentWidget(NoteLabel);
    return;
  }
  Board->setCurrentWidget(TaskGrid);
  // A task with no table of its own shows an empty one, so the previous task's rows do not linger.
  if (const TLabTable* table = TableOf(task_.Task))
    ShowTable(*table);
  else
    ShowTable(TLabTable());
  TaskGrid->scrollToTop();
  // The rows the operations touch, from the top.
  if (const auto* g = std::get_if<TGridAfterTask>(&task_.Task))
    TaskGrid->scrollToItem(TaskGrid->item(g->RowsInPlay().front(), 0), QAbstractItemView::PositionAtTop);
  if (const auto* r = std::get_if<TReachTask>(&task_.Task)) TaskGrid->MarkProbes({r->Home}, TProbeRole::Home);
  ReachChanged();
  // A path's grid starts at the top: its home slot is the student's to work out.
}

QString TFormExercises::TaskText() const {
  // The task's number runs from 1 to PerKind within its kind.
  const QString number =
      QCoreApplication::translate("TFormExercises", "Задание %1 из %2. ").arg(task_.Number + 1).arg(code_.PerKind);
  if (const auto* t = std::get_if<THomeSlotTask>(&task_.Task))
    return number + QCoreApplication::translate("TFormExercises", "Ключ %1. Вычислите Hash%2 — номер начальной ячейки (0…70).")
                        .arg(Quoted(t->Key))
                        .arg(t->Function);
  const QString where =
      OnStudentsTable() ? QCoreApplication::translate("TFormExercises", "вашей таблице (в главном окне)") : QCoreApplication::translate("TFormExercises", "таблице справа");
  if (const auto* t = std::get_if<TWhereTask>(&task_.Task))
    return number + QCoreApplication::translate("TFormExercises", "В %1 добавляют ключ %2. В какую ячейку его поместит добавление? "
                        "Щёлкните строку (или выберите стрелками и нажмите Enter), "
                        "введите её номер или отметьте, что места нет.")
                        .arg(where, Quoted(t->Key));
  if (const auto* t = std::get_if<TProbeCountTask>(&task_.Task))
    return number + QCoreApplication::translate("TFormExercises", "В %1 ищут ключ %2. Сколько ячеек просмотрит поиск и найдёт ли он ключ?")
                        .arg(where, Quoted(t->Key));
  if (const auto* t = std::get_if<TPathTask>(&task_.Task))
    return number +
           QCoreApplication::translate("TFormExercises", "В %1 %2 ключ %3; %4. Щёлкайте по порядку ячейки, которые операция просматривает "
                          "(или стрелки и Enter либо пробел), затем её итог.")
               .arg(t->StudentsTable ? QCoreApplication::translate("TFormExercises", "копии вашей таблицы справа") : QCoreApplication::translate("TFormExercises", "таблице справа"),
                    t->Op == TProbeOp::Add ? QCoreApplication::translate("TFormExercises", "добавляют") : QCoreApplication::translate("TFormExercises", "ищут"), Quoted(t->Key),
                    Utf8(RuleText(*t)));
  if (const auto* t = std::get_if<TCheckedWhereTask>(&task_.Task))
    return number + QCoreApplication::translate("TFormExercises", "В таблицу справа добавляют ключ %1, проверяя, нет ли его уже: поиск идёт мимо "
                        "удалённых ячеек до свободной. Куда встанет запись? Щёлкните строку или введите "
                        "её номер; если ключ уже есть, укажите его ячейку и отметьте это.")
                        .arg(Quoted(t->Key));
  if (const auto* t = std::get_if<TReachTask>(&task_.Task))
    return number + QCoreApplication::translate("TFormExercises", "Квадратичный шаг h + i² (i = 0, 1, 2, …, по модулю 71) из начальной "
                                   "ячейки h = %1. Отметьте в таблице все ячейки, куда он попадает "
                                   "(щелчок или стрелки и пробел), и нажмите «Проверить».")
                        .arg(t->Home);
  // All other alternatives have returned above, so this one must be the row-after-operations task.
  const auto& t = std::get<TGridAfterTask>(task_.Task);
  QStringList ops;
  // The operations are numbered in order, "1) …; 2) …", each key shown in UTF-8.
  for (std::size_t k = 0; k < t.Ops.size(); ++k)
    ops << QStringLiteral("%1) %2").arg(k + 1).arg(Utf8(OpText(t.Ops[k], Cp1251ToUtf8)));
  return number +
         QCoreApplication::translate("TFormExercises", "С таблицей справа по порядку делают: %1. Что покажет после этого строка %2?")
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
  // Each item keeps the key's Windows-1251 bytes as data, which Answer reads back unchanged for
  // marking.
  if (const auto* t = std::get_if<TGridAfterTask>(&task_.Task))
    for (const std::string& key : t->KeyChoices())
      KeyBox->addItem(KeyText(key), QByteArray::fromStdString(key));
  // No key is chosen at first, so the placeholder shows.
  KeyBox->setCurrentIndex(-1);
  for (QWidget* w : std::initializer_list<QWidget*>{AnswerPages, CheckButton}) w->setEnabled(true);
  RowEdit->setEnabled(true);
  KeyBox->setEnabled(true);
  // A path is marked click by click: nothing to check at its end.
  CheckButton->setEnabled(!IsPath(task_.Kind));
  for (QPushButton* b : EndButtons) b->setEnabled(true);
  // An add shows only the Stored and NoRoom endings; a find shows only the other two.
  if (const auto* p = std::get_if<TPathTask>(&task_.Task)) {
    const bool add = p->Op == TProbeOp::Add;
    for (int e = 0; e < PathEnds; ++e) {
      const auto end = static_cast<TPathEnd>(e);
      EndButtons[static_cast<std::size_t>(e)]->setVisible(
          add == (end == TPathEnd::Stored || end == TPathEnd::NoRoom));
    }
  }
  // Clears the path text for tasks without a run, and shows an empty path with "?" for a new one.
  ShowPath();
  ReachChanged();
}

void TFormExercises::FocusAnswer() {
  switch (Kind()) {
    case TPracticeKind::HomeSlot: HomeEdit->setFocus(); break;
    case TPracticeKind::WhereInsert:
      if (OnStudentsTable())
        RowEdit->setFocus();
      else
        TaskGrid->setFocus();
      break;
    case TPracticeKind::ProbeCount: ProbesEdit->setFocus(); break;
    case TPracticeKind::GridAfter: FreeButton->setFocus(); break;
    default: TaskGrid->setFocus(); break;
  }
}

void TFormExercises::ShowTable(const TLabTable& table) { table.CopyTo(*shown_); }

// A checked-insert answer comes only from this window's grid. A where-insert answer comes only
// from the grid its task is on: the main grid for the student's table, otherwise this one.
void TFormExercises::RowChosen(int row, bool mainGrid) {
  // Only the grid the task is on answers it.
  if (!answered_ && Kind() == TPracticeKind::CheckedWhere && row >= 0 && !mainGrid)
    CheckedRowEdit->setText(QString::number(row));
  if (answered_ || Kind() != TPracticeKind::WhereInsert || row < 0 || mainGrid != OnStudentsTable()) return;
  RowEdit->setText(QString::number(row));
  NoRowBox->setChecked(false);
}

void TFormExercises::NextTask() {
  // An answered task's number moved on when it was answered; one left
  // unanswered is skipped.
  if (!answered_) {
    std::optional<TPracticeAnswer> partly;
    if (run_ && !run_->Clicks().empty()) partly = run_->Clicks();
    Record(partly);
    ++numbers_[static_cast<std::size_t>(Kind()) - 1];
  }
  PoseTask();
}

void TFormExercises::StartSet() {
  TProbePlayer::FinishAny();
  const QString typed = SetEdit->text().trimmed();
  try {
    // A code that parses replaces the set and starts it where it was left, if it was begun before.
    UseCode(TSetCode::Parse(typed.toStdString()), true);
  } catch (const ESetCode& e) {
    // The error keeps the current set and selects the typed code for correcting.
    SetErrorLabel->setText(Utf8(e.what()) + QCoreApplication::translate("TFormExercises", ". Задания — по-прежнему из набора %1.")
                                                 .arg(Utf8(code_.Text())));
    SetErrorLabel->show();
    SetEdit->setFocus();
    SetEdit->selectAll();
  }
}

void TFormExercises::UseCode(const TSetCode& code, bool focusAnswer) {
  // The current set's progress is stored under its code text before switching. A code not seen
  // before gets a default TSetRun through operator[].
  runs_[code_.Text()] = {numbers_, results_};
  code_ = code;
  const TSetRun& run = runs_[code_.Text()];
  numbers_ = run.Numbers;
  results_ = run.Results;
  SetEdit->setText(Utf8(code_.Text()));
  SetErrorLabel->clear();
  SetErrorLabel->hide();
  {
    // Blocked, so that setting the level does not run the level handler, which would call UseCode
    // again.
    const QSignalBlocker quiet(LevelBox);
    LevelBox->setCurrentIndex(code_.Level == TLevel::Basic ? 0 : 1);
  }
  EnableKinds();
  // A kind the new set lacks gives way to the set's first kind.
  if (!HasKind(code_, Kind())) {
    const QSignalBlocker quiet(KindBox);
    KindBox->setCurrentIndex(static_cast<int>(code_.Kinds.front()) - 1);
  }
  PoseTask(focusAnswer);
}

void TFormExercises::EnableKinds() {
  // Kinds outside the set are greyed out in the list, with a tip naming the set. Without a
  // standard item model nothing is changed.
  auto* model = qobject_cast<QStandardItemModel*>(KindBox->model());
  for (int k = 1; k <= PracticeKinds; ++k) {
    QStandardItem* item = model ? model->item(k - 1) : nullptr;
    if (!item) continue;
    const bool in = HasKind(code_, static_cast<TPracticeKind>(k));
    item->setEnabled(in);
    item->setToolTip(in ? QString() : QCoreApplication::translate("TFormExercises", "Этого вида нет в наборе %1").arg(Utf8(code_.Text())));
  }
}

void TFormExercises::TableChanged() {
  // A task on the student's table is made on a copy of it: when the table
  // changes before the answer, the task is made again on the table as it is.
  const THTable* table = session_.Table();
  // Redoes only an unanswered task on the student's table, and only while a table exists and no
  // longer matches the task's slots and constants.
  if (answered_ || !OnStudents(task_.Task) || !table) return;
  if (SameSlots(*TableOf(task_.Task), *table)) return;
  PoseTask(false);
  SetVerdict(QCoreApplication::translate("TFormExercises", "Таблица в главном окне изменилась — задание составлено по ней заново."));
}

// ---------------------------------------------------------------------------
// Marking

std::optional<TPracticeAnswer> TFormExercises::Answer() {
  // Reads the page of the task's type. Any missing or invalid input is reported in the verdict and
  // yields no answer, so CheckAnswer does nothing.
  const auto missing = [this](const QString& what) -> std::optional<TPracticeAnswer> {
    SetVerdict(what);
    return std::nullopt;
  };
  if (std::holds_alternative<THomeSlotTask>(task_.Task)) {
    const std::optional<int> slot = NumberIn(HomeEdit, 0, TableSize - 1);
    if (!slot) return missing(QCoreApplication::translate("TFormExercises", "Введите номер ячейки: целое число от 0 до 70."));
    return THomeSlotAnswer{*slot};
  }
  if (std::holds_alternative<TWhereTask>(task_.Task)) {
    // "No room" is encoded as row −1, whatever the field holds.
    if (NoRowBox->isChecked()) return TWhereAnswer{-1};
    const std::optional<int> row = NumberIn(RowEdit, 0, TableSize - 1);
    if (!row) return missing(QCoreApplication::translate("TFormExercises", "Выберите строку таблицы или отметьте «места нет»."));
    return TWhereAnswer{*row};
  }
  if (std::holds_alternative<TProbeCountTask>(task_.Task)) {
    const std::optional<int> probes = NumberIn(ProbesEdit, 1, TableSize);
    if (!probes || (!FoundButton->isChecked() && !AbsentButton->isChecked()))
      return missing(QCoreApplication::translate("TFormExercises", "Введите число проб (от 1 до 71) и отметьте, найден ли ключ."));
    return TProbeCountAnswer{*probes, FoundButton->isChecked()};
  }
  if (std::holds_alternative<TCheckedWhereTask>(task_.Task)) {
    const std::optional<int> row = NumberIn(CheckedRowEdit, 0, TableSize - 1);
    if (!row) return missing(QCoreApplication::translate("TFormExercises", "Выберите строку таблицы или введите её номер."));
    return TCheckedWhereAnswer{PresentBox->isChecked(), *row};
  }
  if (std::holds_alternative<TReachTask>(task_.Task)) {
    const std::vector<int> parts = ReachSlots();
    if (parts.empty()) return missing(QCoreApplication::translate("TFormExercises", "Отметьте в таблице ячейки, куда попадает шаг."));
    return TReachAnswer{parts};
  }
  // 0xFF marks that no state is chosen. A free row needs no key; the others need a key chosen from
  // KeyBox.
  const std::uint8_t state = FreeButton->isChecked()      ? ssFree
                             : FullButton->isChecked()    ? ssFull
                             : DeletedButton->isChecked() ? ssDeleted
                                                          : 0xFF;
  if (state == 0xFF || (state != ssFree && KeyBox->currentIndex() < 0))
    return missing(QCoreApplication::translate("TFormExercises", "Отметьте, что в строке, и, если она не свободна, её ключ."));
  const std::string key = state == ssFree ? std::string() : KeyBox->currentData().toByteArray().toStdString();
  return TRowAnswer{state, key};
}

void TFormExercises::Record(const std::optional<TPracticeAnswer>& answer) {
  // Milliseconds from clock_, which PoseTask started. For example, 12 345 ms is stored as 12.345
  // s.
  const double seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
  // Results are keyed by the task's index in the set. A task answered again, as when a set is
  // restarted, replaces its earlier entry.
  results_[task_.Index] = ResultOf(task_, answer, seconds, OnStudents(task_.Task) ? session_.Table() : nullptr);
}

void TFormExercises::CheckAnswer() {
  TProbePlayer::FinishAny();
  // Path tasks are marked in PathClick, click by click, so they never come through here.
  if (answered_ || IsPath(task_.Kind)) return;
  const std::optional<TPracticeAnswer> answer = Answer();
  if (!answer) return;
  const bool right = ::Mark(task_.Task, *answer).Right;
  const TPracticeKind kind = task_.Kind;
  scores_[static_cast<std::size_t>(kind) - 1].Count(right);
  Record(answer);
  answered_ = true;
  // The kind's task number moves on once the task is answered, so NextTask need not move it again.
  ++numbers_[static_cast<std::size_t>(kind) - 1];
  AnswerPages->setEnabled(false);
  CheckButton->setEnabled(false);
  ShowScores();
  if (const auto* r = std::get_if<TReachTask>(&task_.Task)) {
    const std::vector<int> want = r->Right();
    const std::vector<int> got = std::get<TReachAnswer>(*answer).Slots;
    QStringList extra, missed;
    // Extra are the marked slots that are not right; missed are the right slots that are not
    // marked.
    for (const int g : got)
      if (!std::binary_search(want.begin(), want.end(), g)) extra << QString::number(g);
    for (const int w : want)
      if (std::find(got.begin(), got.end(), w) == got.end()) missed << QString::number(w);
    QString text = right ? QCoreApplication::translate("TFormExercises", "Верно: шаг попадает в %1 ячеек из 71.").arg(want.size())
                         : QCoreApplication::translate("TFormExercises", "Неверно: шаг попадает в %1 ячеек из 71.").arg(want.size());
    // A few of each, so that the words fit under the answer; the grid shows all.
    const auto few = [](const QStringList& list) {
      // Lists at most 8 slots. For example, 11 extras show the first 8 followed by " …".
      constexpr qsizetype kShown = 8;
      return list.size() <= kShown ? list.join(QStringLiteral(", "))
                                   : list.first(kShown).join(QStringLiteral(", ")) + QStringLiteral(" …");
    };
    if (!extra.isEmpty()) text += QCoreApplication::translate("TFormExercises", " Лишние (%1): %2.").arg(extra.size()).arg(few(extra));
    if (!missed.isEmpty()) text += QCoreApplication::translate("TFormExercises", " Пропущены (%1): %2.").arg(missed.size()).arg(few(missed));
    SetVerdict(text, right ? QColor(0x1b, 0x6e, 0x1b) : QColor(0xb0, 0x1c, 0x1c));
  } else {
    SetVerdict((right ? QCoreApplication::translate("TFormExercises", "Верно: ") : QCoreApplication::translate("TFormExercises", "Неверно. Правильный ответ: ")) +
                   Utf8(RightText(task_, Cp1251ToUtf8)) + QLatin1Char('.'),
               right ? QColor(0x1b, 0x6e, 0x1b) : QColor(0xb0, 0x1c, 0x1c));
  }
  // The focus moves to the next-task button, so Enter moves on while the explanation plays.
  NextButton->setFocus();
  Explain();
}

void TFormExercises::PathClick(const TPathClick& click) {
  // Clicks are ignored once the task is answered or the run is done; slot clicks outside the table
  // are ignored too.
  if (answered_ || !run_ || run_->Done()) return;
  if (!click.IsEnd() && (click.Slot < 0 || click.Slot >= TableSize)) return;
  // The run marks this click against the expected step and gives the expected click and its words
  // for a wrong one.
  const TClickMark m = run_->Click(click);
  QString text = m.Right ? QCoreApplication::translate("TFormExercises", "Верно: %1.").arg(ClickText(click))
                         : QCoreApplication::translate("TFormExercises", "Неверно: %1. Правильно — %2. %3")
                               .arg(ClickText(click), ClickText(m.Expected), Sentence(m.Words));
  QColor colour = m.Right ? QColor(0x1b, 0x6e, 0x1b) : QColor(0xb0, 0x1c, 0x1c);
  // The last click completes the path. The whole sequence of clicks is then marked, scored,
  // recorded and counted, like a checked answer.
  if (run_->Done()) {
    const std::vector<TPathClick> clicks = run_->Clicks();
    const TPracticeMark mark = ::Mark(task_.Task, clicks);
    scores_[static_cast<std::size_t>(task_.Kind) - 1].Count(mark.Right);
    Record(clicks);
    answered_ = true;
    ++numbers_[static_cast<std::size_t>(task_.Kind) - 1];
    // The path stays readable; only its ends are done with.
    for (QPushButton* b : EndButtons) b->setEnabled(false);
    ShowScores();
    const QString whole = Utf8(RightText(task_, Cp1251ToUtf8));
    text += QLatin1Char('\n') + (mark.Right ? QCoreApplication::translate("TFormExercises", "Путь пройден без ошибок: %1.").arg(whole)
                                             : QCoreApplication::translate("TFormExercises", "Путь пройден, неверных щелчков: %1. Весь путь: %2.")
                                                   .arg(mark.WrongClicks)
                                                   .arg(whole));
    // A path with any wrong click ends in the wrong colour, even when the last click was right.
    if (!mark.Right) colour = QColor(0xb0, 0x1c, 0x1c);
    NextButton->setFocus();
  }
  SetVerdict(text, colour);
  ShowPath();
}

void TFormExercises::ShowPath() {
  if (!run_) {
    PathLabel->clear();
    return;
  }
  QStringList parts;
  TProbeTrace trace;
  // Slots and the ending are listed in click order; only slots go into the trace that marks the
  // grid.
  for (const TPathClick& c : run_->Shown()) {
    if (c.IsEnd()) {
      parts << QCoreApplication::translate("TFormExercises", "итог: %1").arg(Utf8(PathEndText(c.End)));
    } else {
      parts << QString::number(c.Slot);
      trace.push_back(c.Slot);
    }
  }
  // A "?" marks the next step while the path is unfinished.
  if (!run_->Done()) parts << QStringLiteral("?");
  PathLabel->setText(QCoreApplication::translate("TFormExercises", "Путь: %1\nНеверных щелчков: %2")
                         .arg(parts.join(QStringLiteral(" → ")))
                         .arg(run_->WrongClicks()));
  // Marks go on this window's grid only while that grid is on show and the task is not on the main
  // window's table.
  if (OnStudentsTable() || Board->currentWidget() != TaskGrid) return;
  if (trace.empty())
    TaskGrid->ClearProbeMarks();
  else
    TaskGrid->MarkProbes(trace, run_->Done() ? TProbeRole::End : TProbeRole::Current);
}

std::vector<int> TFormExercises::ReachSlots() const {
  std::set<int> rows;
  // Whole-row selection gives one index per cell. The set keeps each row once, in ascending order;
  // for example, rows 3 and 7 selected give {3, 7}.
  for (const QModelIndex& i : TaskGrid->selectionModel()->selectedIndexes()) rows.insert(i.row());
  return {rows.begin(), rows.end()};
}

void TFormExercises::ReachChanged() {
  if (task_.Kind != TPracticeKind::Reach || answered_) return;
  // Counts distinct selected rows, and only for an unanswered reach task.
  ReachLabel->setText(QCoreApplication::translate("TFormExercises", "Отмечено ячеек: %1").arg(ReachSlots().size()));
}

TResults TFormExercises::Results() const {
  TResults r;
  r.Student = student_.toStdString();
  r.Set = code_.Text();
  r.Program = ProgramVersion();
  r.Rules = code_.Rules;
  // Every task of the set is written, in index order. Tasks never answered or skipped go in as
  // skipped entries with only their index and kind.
  for (int i = 0; i < code_.TaskCount(); ++i) {
    if (const auto it = results_.find(i); it != results_.end()) {
      r.Tasks.push_back(it->second);
      continue;
    }
    // Never shown: saved as skipped, so that the file has the whole set.
    TTaskResult skipped;
    skipped.Task = i;
    skipped.Kind = code_.KindOf(i);
    r.Tasks.push_back(skipped);
  }
  return r;
}

void TFormExercises::SaveResults() {
  // Nothing is saved until the set has at least one result.
  if (results_.empty()) {
    Prompts().ShowMessage(this, QCoreApplication::translate("TFormExercises", "В наборе %1 ещё нет ни одного ответа: сохранять нечего.")
                                    .arg(Utf8(code_.Text())));
    return;
  }
  // The name is asked once per window and kept for later saves. A blank name, or one longer than
  // MaxStudentName bytes in UTF-8, saves nothing.
  if (student_.isEmpty()) {
    const std::optional<QString> typed =
        Prompts().AskText(this, QCoreApplication::translate("TFormExercises", "Имя и фамилия — для преподавателя:"), 80);
    if (!typed) return;
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
      Prompts().ShowMessage(this, QCoreApplication::translate("TFormExercises", "Без имени результаты не сохранены: преподаватель не узнает, чьи они."));
      return;
    }
    if (static_cast<std::size_t>(name.toUtf8().size()) > MaxStudentName) {
      Prompts().ShowMessage(this, QCoreApplication::translate("TFormExercises", "Имя слишком длинное: результаты не сохранены."));
      return;
    }
    student_ = name;
  }
  // A default file name is made when there is none yet, or when it belongs to another set. It is
  // the name plus the code, with '/', '\\' and ':' turned into '_'; for example, "a/b 1-2" becomes
  // "a_b 1-2.json".
  if (resultsDialog_.FileName.isEmpty() || !resultsDialog_.FileName.contains(Utf8(code_.Text()))) {
    QString base = student_ + QLatin1Char(' ') + Utf8(code_.Text());
    for (const QChar bad : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) base.replace(bad, QLatin1Char('_'));
    resultsDialog_.FileName = QDir(resultsDialog_.Folder).filePath(base + QStringLiteral(".json"));
  }
  const TResults results = Results();
  // The one JSON format serialises the results gathered just above, which the lambda holds by
  // value.
  const std::vector<TExportFormat> formats{
      {QCoreApplication::translate("TFormExercises", "Результаты упражнений (*.json)"), QStringLiteral("json"),
       [results] { return QByteArray::fromStdString(ResultsJson(results)); }}};
  if (!ExportFile(this, resultsDialog_, formats, QCoreApplication::translate("TFormExercises", "результаты"))) return;
  // The saved-file note is added under the current verdict rather than replacing it.
  SetVerdict(VerdictLabel->text() + (VerdictLabel->text().isEmpty() ? QString() : QStringLiteral("\n")) +
             QCoreApplication::translate("TFormExercises", "Результаты (%1) сохранены в «%2».")
                 .arg(student_, QFileInfo(resultsDialog_.FileName).fileName()));
}

void TFormExercises::SetVerdict(const QString& text, const QColor& colour) {
  QPalette p = palette();
  // With the default invalid colour, the label takes the window palette's text colour.
  if (colour.isValid()) p.setColor(VerdictLabel->foregroundRole(), colour);
  VerdictLabel->setPalette(p);
  VerdictLabel->setText(text);
}

void TFormExercises::ShowScores() {
  QStringList lines{QCoreApplication::translate("TFormExercises", "Счёт за этот запуск:")};
  // One score line per kind in the set, in set order; "▸" marks the kind now posed.
  for (const TPracticeKind kind : code_.Kinds) {
    const auto k = static_cast<std::size_t>(kind) - 1;
    lines << QStringLiteral("%1 %2: %3")
                 .arg(kind == Kind() ? QStringLiteral("▸") : QStringLiteral("  "), QCoreApplication::translate("TFormExercises", kKindNames[k]),
                      Utf8(ScoreText(scores_[k])));
  }
  ScoreLabel->setText(lines.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------
// Explaining

void TFormExercises::Explain() {
  // Each non-path task type is explained after checking; path tasks are explained through
  // PathClick.
  if (const auto* t = std::get_if<THomeSlotTask>(&task_.Task)) return ExplainHome(*t);
  if (const auto* t = std::get_if<TWhereTask>(&task_.Task))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  if (const auto* t = std::get_if<TProbeCountTask>(&task_.Task))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  if (const auto* t = std::get_if<TCheckedWhereTask>(&task_.Task))
    return ExplainPath(t->Explain(), Sentence(RightText(*t)));
  if (const auto* t = std::get_if<TReachTask>(&task_.Task)) {
    // The right slots shown where the student marked them.
    {
      // The right slots replace the student's selection with signals blocked, so the reach counter
      // stays as it was.
      const QSignalBlocker quiet(TaskGrid);
      TaskGrid->clearSelection();
      for (const int slot : t->Right()) TaskGrid->selectRow(slot);
    }
    TaskGrid->MarkProbes({t->Home}, TProbeRole::Home);
    StepLabel->setText(QCoreApplication::translate("TFormExercises", "Выделены ячейки, куда попадает h + i². Квадраты по модулю простого 71 принимают "
        "(71 + 1) / 2 = 36 значений, поэтому шаг h + i² достигает ровно 36 ячеек из 71: "
        "в остальные 35 запись по нему не встанет, даже когда они свободны."));
    return;
  }
  if (std::holds_alternative<TGridAfterTask>(task_.Task)) ExplainSequence(std::get<TGridAfterTask>(task_.Task));
}

void TFormExercises::ExplainHome(const THomeSlotTask& task) {
  // The calculator's table for the key, in short; the button opens it whole.
  const THashSteps st = task.Explain();
  // Functions are numbered from 1, and the sums are indexed from 0.
  const auto f = static_cast<std::size_t>(task.Function - 1);
  QStringList codes, sums;
  for (int k = 0; k < st.Used; ++k) {
    const std::string_view byte(st.Bytes.data() + k, 1);
    // Non-breaking spaces keep each "letter = code" pair on one line when the label wraps.
    codes << QStringLiteral("%1\u00A0=\u00A0%2")
                 .arg(KeyText(byte))
                 .arg(static_cast<std::uint8_t>(st.Bytes[static_cast<std::size_t>(k)]));
    sums << QString::number(st.Sums[static_cast<std::size_t>(k)][f]);
  }
  QString text = QCoreApplication::translate("TFormExercises", "Байты ключа %1 в Windows-1251: %2.\n")
                     .arg(Quoted(task.Key), codes.join(QStringLiteral(", ")));
  // The largest and smallest bytes matter only to Hash3, so only it shows them.
  if (task.Function == 3)
    text += QCoreApplication::translate("TFormExercises", "Наибольший байт mx = %1, наименьший mn = %2.\n").arg(st.Max).arg(st.Min);
  text += QCoreApplication::translate("TFormExercises", "Hash%1 по байтам, i — номер байта с 1: %2.\n")
              .arg(task.Function)
              .arg(Utf8(HashStepFormula(task.Function)).replace(QLatin1Char(' '), QChar(0x00A0)));
  text += QCoreApplication::translate("TFormExercises", "Суммы после каждого байта: %1.\n").arg(sums.join(QStringLiteral(" → ")));
  text += QCoreApplication::translate("TFormExercises", "Ячейка: %1 mod 71 = %2.").arg(st.Sum[f]).arg(st.Result[f]);
  SumsLabel->setText(text);
  CalcButton->show();
}

void TFormExercises::ExplainPath(const TProbeSteps& steps, const QString& right) {
  // A task on the student's table is played on the main window's grid, which is brought into view;
  // any other task plays on this window's grid.
  const bool onMain = OnStudentsTable() && view_;
  TProbePlayer* player = onMain ? view_->GridPlayer() : Player;
  if (onMain) view_->ShowGrid();
  explainer_ = player;
  explaining_ = true;
  // The closing step runs once the steps have played, and leaves the path marked and the right
  // answer said.
  player->Play(steps, [this, player, steps, right] {
    // An add with the check ends its mark where the record goes or the key
    // is, which may be a deleted slot it passed.
    TProbeTrace marked = steps.Trace();
    // An add with a check may end on a deleted slot it passed earlier. That target is added to the
    // marks when it is not the path's last slot.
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
    // Each operation's part first restores the table as it was before that operation, so the steps
    // play on the right contents.
    const TLabTable before = k == 0 ? task.Table : ex.After[k - 1];
    parts.push_back({ex.Steps[k],
                     QCoreApplication::translate("TFormExercises", "операция %1 из %2, %3")
                         .arg(k + 1)
                         .arg(n)
                         .arg(Utf8(OpText(task.Ops[k], Cp1251ToUtf8))),
                     [this, before] { ShowTable(before); }});
  }
  // With no steps, the table after is the task's own.
  const TLabTable after = ex.After.empty() ? task.Table : ex.After.back();
  const int row = task.Row;
  const QString right =
      QCoreApplication::translate("TFormExercises", "После всех операций ") + Utf8(RightText(task, Cp1251ToUtf8)) + QLatin1Char('.');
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
  // Once the explainer stops, explaining_ drops, so its later words no longer reach StepLabel and
  // the step buttons are disabled.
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
  // Space clicks the slot a path task's grid is on, as Enter does.
  if (watched == TaskGrid && key == Qt::Key_Space && IsPath(task_.Kind) && !answered_) {
    if (TaskGrid->currentRow() >= 0) PathClick(TPathClick::At(TaskGrid->currentRow()));
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return TDialogForm::eventFilter(watched, event);
  // Enter in the set field starts the set rather than pressing a default button.
  if (watched == SetEdit) {
    StartSet();
    return true;
  }
  if (watched == TaskGrid) {
    if (IsPath(task_.Kind) && !answered_) {
      if (TaskGrid->currentRow() >= 0) PathClick(TPathClick::At(TaskGrid->currentRow()));
    } else {
      // On the task grid, Enter checks an unanswered task and moves on from an answered one.
      answered_ ? NextTask() : CheckAnswer();
    }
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
      // Enter that no widget took checks the answer, or, once answered, goes on to the next task.
      if (answered_)
        NextTask();
      else
        CheckAnswer();
      return;
    case Qt::Key_Escape: close(); return;
    default: TDialogForm::keyPressEvent(event);
  }
}
