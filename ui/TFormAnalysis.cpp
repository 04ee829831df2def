/*
 * The analysis window turns a key set, a count N, a seed and a table size m into a request, runs
 * the analysis either at once or on a background job, and shows the result as a plot and a score
 * table. Control goes DrawClick, then Request (which may ask for a file or a seed), then Finish
 * directly or Start on job_, then Finish again, then Show. Show keeps the analysis in shown_ and
 * draws either the 71-slot plot or, when m differs from TableSize and sums are kept, ShowLesson's
 * plot built from sums_ into lesson_. The toggles only switch series on the plot view; each fresh
 * plot reads their checked state back. SetChange must run whenever the set or count changes,
 * because it moves the count box's range and enables the seed controls.
 */
#include "ui/TFormAnalysis.h"

#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <system_error>

#include "hash/UHash.h"
#include "quality/CountsCsv.h"
#include "render/SizeLessonPlot.h"
#include "text/Lang.h"
#include "ui/Appearance.h"
#include "ui/BackgroundJob.h"
#include "ui/ElidedLabel.h"
#include "ui/ExportFile.h"
#include "ui/PlotView.h"
#include "ui/Prompts.h"
#include "ui/Settings.h"
#include "ui/Widgets.h"

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFormAnalysis* FormAnalysis = nullptr;

namespace {

// N, where a person may also type the word shown for "every key".
class TCountBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Accepts any case-insensitive prefix of the special text as Intermediate, and only the whole
  // word as Acceptable. With no special text it falls through to the spin box's own number check.
  QValidator::State validate(QString& text, int& pos) const override {
    const QString all = specialValueText();
    const QString typed = text.trimmed();
    if (!all.isEmpty() && !typed.isEmpty() && all.startsWith(typed, Qt::CaseInsensitive))
      return typed.size() == all.size() ? QValidator::Acceptable : QValidator::Intermediate;
    return QSpinBox::validate(text, pos);
  }
  // The whole special word maps to minimum(), which SetChange lowers to 0 for sets that read keys,
  // so the word stands for count 0.
  int valueFromText(const QString& text) const override {
    const QString all = specialValueText();
    if (!all.isEmpty() && text.trimmed().compare(all, Qt::CaseInsensitive) == 0) return minimum();
    return QSpinBox::valueFromText(text);
  }
};

// A solid 12×12 square, used as the colour key on the toggles and on the score table's name cells.
QIcon Swatch(const QColor& color) {
  QPixmap square(12, 12);
  square.fill(color);
  return QIcon(square);
}

// Column heads, the function name first and then one per score column. MakeScoreTable reads
// ScoreColumnCount + 1 entries here and in kScoreTips, so both arrays must keep that length and
// order.
const char* const kScoreHeads[] = {
    QT_TRANSLATE_NOOP("TFormAnalysis", "Функция"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Отклонение"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Ожидается\nу равномерной"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Ожидается\nу 8-битной"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "χ² против\nравномерной"),
    "p",
    QT_TRANSLATE_NOOP("TFormAnalysis", "χ² против\n8-битной"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "p (8 бит)"),
};
// Tooltips for the heads, index for index.
const char* const kScoreTips[] = {
    QT_TRANSLATE_NOOP("TFormAnalysis", "Хеш-функция"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Сумма |n − N/71| по всем 71 ячейкам: чем меньше, тем ровнее"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Среднее отклонение функции, равномерной по 71 ячейке, на стольких же ключах"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Среднее отклонение идеальной 8-битной функции (лучшее, что может сумма по модулю 256, "
    "взятая по модулю 71), на стольких же ключах"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Критерий Пирсона против ровного уровня N/71 (70 степеней свободы)"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Вероятность получить такой χ² или больше у равномерной функции"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Критерий Пирсона против лестницы идеальной 8-битной функции: 4N/256 в ячейках 0–42, "
    "3N/256 в 43–70"),
    QT_TRANSLATE_NOOP("TFormAnalysis", "Вероятность получить такой χ² или больше у идеальной 8-битной функции"),
};

}  // namespace

// The widgets are built first, because SetChange and DrawClick read them. Then the file dialogs
// are set up, the saved choices are restored, the count box and seed controls are fitted to the
// restored set, and a first draw runs.
TFormAnalysis::TFormAnalysis(QWidget* owner)
    : TDialogForm(owner, "FormAnalysis", QCoreApplication::translate("TFormAnalysis", "Анализ хеш-функций")) {
  PlaceBesideOwner(this, QSize(900, 720));
  job_ = new TBackgroundJob(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  MakeChoices(layout);
  MakeMessageRow(layout);
  MakePlot(layout);
  MakeToggles(layout);
  MakeHoverLabel(layout);
  MakeScoreTable(layout);
  MakeExports(layout);

  KeysDialog.Kind = TFileDialog::Open;
  KeysDialog.Title = QCoreApplication::translate("TFormAnalysis", "Файл ключей");
  KeysDialog.Filter = QCoreApplication::translate("TFormAnalysis", "Текстовые файлы (*.txt);;Все файлы (*)");
  PictureDialog.Kind = TFileDialog::Save;
  PictureDialog.Title = QCoreApplication::translate("TFormAnalysis", "Сохранение рисунка");
  CsvDialog.Kind = TFileDialog::Save;
  CsvDialog.Title = QCoreApplication::translate("TFormAnalysis", "Сохранение чисел");

  FormAnalysis = this;
  // The choices left last time, before anything is drawn.
  KeepChoices(*this);
  // Runs after KeepChoices so that the restored set, not the combo's first item, decides the count
  // range and which seed controls are enabled.
  SetChange();
  // Something to look at from the start: the program's own 710 random keys.
  DrawClick();
}

TFormAnalysis::~TFormAnalysis() {
  // A draw under way is cancelled and waited for before the window's parts go.
  delete job_;
  // Another window may have taken the global since, so it is cleared only when it is still this
  // one.
  if (FormAnalysis == this) FormAnalysis = nullptr;
}

// True while a background draw runs. Draws and size changes are refused until it ends, and the
// seed controls stay disabled.
bool TFormAnalysis::Busy() const { return job_->Running(); }

// Builds both rows on one grid. Column 3 (the seed edit) stretches 1 and column 6 (the file label
// and the size row) stretches 2. Both a set change and a count change go to SetChange. Only
// `activated`, which Qt emits on a user's choice, may ask for a file, so a set selected in code
// never opens a dialog.
void TFormAnalysis::MakeChoices(QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  MakeSetRow(grid);
  MakeDrawRow(grid);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(6, 2);
  layout->addLayout(grid);
  connect(SetBox, &QComboBox::currentIndexChanged, this, &TFormAnalysis::SetChange);
  connect(SetBox, &QComboBox::activated, this, &TFormAnalysis::SetActivated);
  connect(CountBox, &QSpinBox::valueChanged, this, &TFormAnalysis::SetChange);
  connect(FileButton, &QPushButton::clicked, this, &TFormAnalysis::FileClick);
  connect(DrawButton, &QPushButton::clicked, this, &TFormAnalysis::DrawClick);
  connect(NewKeysButton, &QPushButton::clicked, this, &TFormAnalysis::NewKeysClick);
  // Return in the seed edit draws, just as the draw button does.
  connect(SeedEdit, &QLineEdit::returnPressed, this, &TFormAnalysis::DrawClick);
  connect(SizeBox, &QSpinBox::valueChanged, this, &TFormAnalysis::SizeChange);
}

void TFormAnalysis::MakeSetRow(QGridLayout* grid) {
  auto* setLabel = new QLabel(QCoreApplication::translate("TFormAnalysis", "На&бор ключей:"), this);
  SetBox = new QComboBox(this);
  SetBox->setObjectName(QStringLiteral("SetBox"));
  // Each item carries its set's enum value as data, which CurrentSet and SelectSet read back.
  for (const TKeySetInfo& info : KeySets())
    SetBox->addItem(QString::fromUtf8(Tr("KeySets", info.Title)), static_cast<int>(info.Set));
  setLabel->setBuddy(SetBox);
  FileButton = NewPushButton(this, "FileButton", QCoreApplication::translate("TFormAnalysis", "&Файл..."), false);
  FileLabel = new TElidedLabel(Qt::ElideMiddle, this);
  FileLabel->setObjectName(QStringLiteral("FileLabel"));
  grid->addWidget(setLabel, 0, 0);
  grid->addWidget(SetBox, 0, 1, 1, 3);
  grid->addWidget(FileButton, 0, 4);
  grid->addWidget(FileLabel, 0, 5, 1, 2);
}

void TFormAnalysis::MakeDrawRow(QGridLayout* grid) {
  auto* countLabel = new QLabel(QCoreApplication::translate("TFormAnalysis", "&Число ключей N:"), this);
  CountBox = new TCountBox(this);
  CountBox->setObjectName(QStringLiteral("CountBox"));
  // The lower bound of 1 holds for generated sets. SetChange drops it to 0 for sets that read
  // keys, so that the special word can be chosen.
  CountBox->setRange(1, static_cast<int>(MaxAnalysisSample));
  CountBox->setValue(static_cast<int>(DefaultSampleSize));
  CountBox->setToolTip(QCoreApplication::translate("TFormAnalysis", "Сколько ключей получает каждая функция; у словаря и "
                                      "файла 0 («все») берёт их все"));
  countLabel->setBuddy(CountBox);
  auto* seedLabel = new QLabel(QCoreApplication::translate("TFormAnalysis", "&Зерно:"), this);
  SeedEdit = new TSeedEdit(this);
  SeedEdit->setObjectName(QStringLiteral("SeedEdit"));
  SeedEdit->setToolTip(QCoreApplication::translate("TFormAnalysis", "Зерно генератора: с тем же зерном те же ключи; пустое — "
                                      "от часов"));
  seedLabel->setBuddy(SeedEdit);
  DrawButton = NewPushButton(this, "DrawButton", QCoreApplication::translate("TFormAnalysis", "&Построить"), false);
  NewKeysButton = NewPushButton(this, "NewKeysButton", QCoreApplication::translate("TFormAnalysis", "&Новые ключи"), false);
  NewKeysButton->setToolTip(QCoreApplication::translate("TFormAnalysis", "Новое зерно от часов и новый рисунок"));
  grid->addWidget(countLabel, 1, 0);
  grid->addWidget(CountBox, 1, 1);
  grid->addWidget(seedLabel, 1, 2);
  grid->addWidget(SeedEdit, 1, 3);
  grid->addWidget(DrawButton, 1, 4);
  grid->addWidget(NewKeysButton, 1, 5);
  auto* sizeRow = new QHBoxLayout;
  auto* sizeLabel = new QLabel(QCoreApplication::translate("TFormAnalysis", "&Ячеек m:"), this);
  SizeBox = new QSpinBox(this);
  SizeBox->setObjectName(QStringLiteral("SizeBox"));
  // The size box spans MinLessonSize to MaxLessonSize and starts at the program's table size.
  // Changing it calls SizeChange, which redraws from kept sums where it can.
  SizeBox->setRange(MinLessonSize, MaxLessonSize);
  SizeBox->setValue(TableSize);
  SizeBox->setToolTip(QCoreApplication::translate("TFormAnalysis", "Размер таблицы: 8-битные суммы берутся по модулю m. При m = 64 или "
                                     "256 ячейку решают младшие биты суммы, простое m смешивает все; "
                                     "71 — таблица программы"));
  sizeLabel->setBuddy(SizeBox);
  sizeRow->addWidget(sizeLabel);
  sizeRow->addWidget(SizeBox);
  sizeRow->addStretch(1);
  grid->addLayout(sizeRow, 1, 6);
}

void TFormAnalysis::MakeMessageRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  MessageLabel = new QLabel(this);
  MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
  MessageLabel->setWordWrap(true);
  MessageLabel->setTextFormat(Qt::PlainText);
  MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  BusyBar = new QProgressBar(this);
  BusyBar->setObjectName(QStringLiteral("BusyBar"));
  BusyBar->setRange(0, 0);  // no share known: a bar that only moves
  BusyBar->setMaximumWidth(160);
  BusyBar->setTextVisible(false);
  BusyBar->hide();
  row->addWidget(MessageLabel, 1);
  row->addWidget(BusyBar);
  layout->addLayout(row);
  // Hidden at first. ShowSetState shows it whenever the chosen set differs from the set of the
  // analysis on show.
  OldSetLabel = new QLabel(
      QCoreApplication::translate("TFormAnalysis", "График и таблица ниже — прежнего набора ключей, пока не нажата «Построить»"), this);
  OldSetLabel->setObjectName(QStringLiteral("OldSetLabel"));
  OldSetLabel->setWordWrap(true);
  QFont bold = OldSetLabel->font();
  bold.setBold(true);
  OldSetLabel->setFont(bold);
  OldSetLabel->hide();
  layout->addWidget(OldSetLabel);
}

void TFormAnalysis::MakePlot(QVBoxLayout* layout) {
  PlotView = new TPlotView(this);
  PlotView->setObjectName(QStringLiteral("PlotView"));
  PlotView->setMinimumSize(320, 200);
  // A size lesson's plot uses the view's default hover text. The 71-slot plot describes its points
  // from shown_. Before any analysis there is no hover text.
  PlotView->SetHoverText([this](const TPlot& plot, const TPlotHit& hit) {
    if (lesson_) return DefaultHoverText(plot, hit);
    return shown_ ? AnalysisHoverText(*shown_, plot, hit) : QString();
  });
  layout->addWidget(PlotView, 1);
  connect(PlotView, &TPlotView::SaveImageRequested, this, &TFormAnalysis::SaveImageClick);
  connect(PlotView, &TPlotView::SaveCsvRequested, this, &TFormAnalysis::SaveCsvClick);
}

// The toggle only switches the series' visibility on the current plot. Show and ShowLesson copy
// isChecked() into each new plot, so a choice outlives later draws.
QCheckBox* TFormAnalysis::NewToggle(const QString& caption, const QColor& color, int series,
                                    bool on) {
  auto* box = new QCheckBox(caption, this);
  box->setIcon(Swatch(color));
  box->setChecked(on);
  connect(box, &QCheckBox::toggled, this,
          [this, series](bool visible) { PlotView->SetSeriesVisible(series, visible); });
  return box;
}

void TFormAnalysis::MakeToggles(QVBoxLayout* layout) {
  // Two rows, the functions and the reference lines, so that the window
  // fits a small screen.
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(0);
  grid->addWidget(new QLabel(QCoreApplication::translate("TFormAnalysis", "Функции:"), this), 0, 0);
  grid->addWidget(new QLabel(QCoreApplication::translate("TFormAnalysis", "Линии:"), this), 1, 0);
  // Caption f goes with function f. The captions and names lists hold four entries each, so the
  // loop below depends on AnalysisFunctionCount being no more than four.
  const QStringList captions{QStringLiteral("Hash&1"), QStringLiteral("Hash&2"),
                             QStringLiteral("Hash&3"),
                             QStringLiteral("&") + AnalysisFunctions()[YardstickIndex].Title};
  const QStringList names{QStringLiteral("ShowHash1"), QStringLiteral("ShowHash2"),
                          QStringLiteral("ShowHash3"), QStringLiteral("ShowYardstick")};
  for (int f = 0; f < AnalysisFunctionCount; ++f) {
    const TAnalysisFunction& func = AnalysisFunctions()[static_cast<std::size_t>(f)];
    // Functions flagged Ink take the window's text colour, so their swatch matches how they read
    // in the current palette.
    const QColor color = func.Ink ? palette().color(QPalette::WindowText) : func.Color;
    // Every function starts shown except the yardstick.
    QCheckBox* box = NewToggle(captions[f], color, FunctionSeries(f), f != YardstickIndex);
    box->setObjectName(names[f]);
    FunctionBoxes[static_cast<std::size_t>(f)] = box;
    // The yardstick's box spans two columns.
    grid->addWidget(box, 0, f + 1, 1, f == YardstickIndex ? 2 : 1);
  }
  QColor bandColor = StaircaseColor();
  bandColor.setAlpha(96);  // as pale as the band is drawn
  ReferenceBoxes = {
      NewToggle(QCoreApplication::translate("TFormAnalysis", "&Уровень N/71"), LevelColor(), asLevel, true),
      NewToggle(QCoreApplication::translate("TFormAnalysis", "&Лестница 8-битной"), StaircaseColor(), asStaircase, true),
      NewToggle(QCoreApplication::translate("TFormAnalysis", "Полоса &95% 8-битной"), bandColor, asBand, true)};
  // Object names and tips go with ReferenceBoxes index for index.
  const char* const objects[] = {"ShowLevel", "ShowStaircase", "ShowBand"};
  const char* const tips[] = {
      QT_TRANSLATE_NOOP("TFormAnalysis", "Уровень N/71 функции, равномерной по 71 ячейке"),
      QT_TRANSLATE_NOOP("TFormAnalysis", "Лучшее, что может 8-битная функция: 4N/256 в ячейках 0–42 и 3N/256 в 43–70"),
      QT_TRANSLATE_NOOP("TFormAnalysis", "Где лежат 95% чисел идеальной 8-битной функции, ячейка за ячейкой")};
  for (std::size_t k = 0; k < ReferenceBoxes.size(); ++k) {
    ReferenceBoxes[k]->setObjectName(QLatin1String(objects[k]));
    ReferenceBoxes[k]->setToolTip(QCoreApplication::translate("TFormAnalysis", tips[k]));
    // The band's box spans two columns, as the yardstick's does in the row above.
    grid->addWidget(ReferenceBoxes[k], 1, static_cast<int>(k) + 1, 1, k == 2 ? 2 : 1);
  }
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);
}

void TFormAnalysis::MakeHoverLabel(QVBoxLayout* layout) {
  HoverLabel = new QLabel(this);
  HoverLabel->setAccessibleName(QCoreApplication::translate("TFormAnalysis", "Точка графика под указателем"));
  HoverLabel->setObjectName(QStringLiteral("HoverLabel"));
  HoverLabel->setTextFormat(Qt::PlainText);
  // Two lines are reserved, so a wrapped hover text does not push the table down while the pointer
  // moves.
  HoverLabel->setMinimumHeight(fontMetrics().height() * 2);
  HoverLabel->setWordWrap(true);
  layout->addWidget(HoverLabel);
  // An empty hover text brings back the hint. The call below puts the hint in place from the
  // start.
  const auto hover = [this](const QString& text) {
    HoverLabel->setText(text.isEmpty() ? QCoreApplication::translate("TFormAnalysis", "Наведите мышь на точку графика: "
                                                        "ячейка, число ключей и ожидаемое")
                                       : text);
  };
  connect(PlotView, &TPlotView::HoverChanged, this, hover);
  hover({});
}

void TFormAnalysis::MakeScoreTable(QVBoxLayout* layout) {
  // One name column plus the score columns.
  const int columns = ScoreColumnCount + 1;
  ScoreTable = new QTableWidget(AnalysisFunctionCount, columns, this);
  ScoreTable->setAccessibleName(QCoreApplication::translate("TFormAnalysis", "Оценки функций"));
  ScoreTable->setObjectName(QStringLiteral("ScoreTable"));
  ScoreTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ScoreTable->verticalHeader()->hide();
  ScoreTable->setTabKeyNavigation(false);
  ScoreTable->setWordWrap(false);
  for (int c = 0; c < columns; ++c) {
    auto* head = new QTableWidgetItem(QCoreApplication::translate("TFormAnalysis", kScoreHeads[c]));
    head->setToolTip(QCoreApplication::translate("TFormAnalysis", kScoreTips[c]));
    ScoreTable->setHorizontalHeaderItem(c, head);
  }
  QHeaderView* header = ScoreTable->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Stretch);
  header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (int f = 0; f < AnalysisFunctionCount; ++f) {
    const TAnalysisFunction& func = AnalysisFunctions()[static_cast<std::size_t>(f)];
    // Name cells carry the function's swatch, with an ink function in the palette's text colour.
    // The yardstick's name gets a suffix marking it as the reference.
    auto* name = new QTableWidgetItem(Swatch(func.Ink ? palette().color(QPalette::Text) : func.Color),
                                      f == YardstickIndex ? func.Name + QCoreApplication::translate("TFormAnalysis", " (эталон)")
                                                          : func.Name);
    name->setToolTip(func.Title);
    ScoreTable->setItem(f, 0, name);
  }
  ScoreTable->resizeRowsToContents();
  // The fixed height is the header, both frames and every row, so all function rows show without a
  // scroll bar.
  int height = header->sizeHint().height() + 2 * ScoreTable->frameWidth();
  for (int r = 0; r < AnalysisFunctionCount; ++r) height += ScoreTable->rowHeight(r);
  ScoreTable->setFixedHeight(height);
  ScoreTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(ScoreTable);
}

void TFormAnalysis::MakeExports(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  // The buttons share the plot view's own actions, so their enabled state and effect are those
  // actions'.
  CopyButton = NewActionButton(this, "CopyButton", PlotView->CopyAction());
  SaveImageButton = NewActionButton(this, "SaveImageButton", PlotView->SaveImageAction());
  SaveCsvButton = NewActionButton(this, "SaveCsvButton", PlotView->SaveCsvAction());
  for (QToolButton* b : {CopyButton, SaveImageButton, SaveCsvButton}) row->addWidget(b);
  row->addStretch(1);
  layout->addLayout(row);
}

// Keeps the path for that set and refreshes the message line, which names the path or reports what
// is missing.
void TFormAnalysis::SetDictionaryPath(TKeySet set, const QString& path) {
  dictionaryPaths_[set] = path;
  ShowSetState();
}

// Empty when no path was set for that set. ShowSetState then names the dictionary's own Path.
QString TFormAnalysis::DictionaryPath(TKeySet set) const {
  const auto it = dictionaryPaths_.find(set);
  return it == dictionaryPaths_.end() ? QString() : it->second;
}

// Reads the enum stored as item data by MakeSetRow.
TKeySet TFormAnalysis::CurrentSet() const {
  return static_cast<TKeySet>(SetBox->currentData().toInt());
}

void TFormAnalysis::SelectSet(TKeySet set) {
  SetBox->setCurrentIndex(SetBox->findData(static_cast<int>(set)));
}

// Sets that read keys (the file or a dictionary) allow 0, meaning every key. The count is reset
// before the minimum is raised: raising the minimum to 1 first would clamp a 0 to 1 instead of the
// default. For example, with "every key" on a dictionary, switching to a generated set gives the
// default count and then a minimum of 1.
void TFormAnalysis::SetChange() {
  const TKeySet set = CurrentSet();
  const bool reads = set == TKeySet::File || DictionaryOf(set) != nullptr;
  // "все" only where there is a whole to take; a generated set starts again at 710.
  if (!reads && CountBox->value() == 0) CountBox->setValue(static_cast<int>(DefaultSampleSize));
  CountBox->setSpecialValueText(reads ? QCoreApplication::translate("TFormAnalysis", "все") : QString());
  CountBox->setMinimum(reads ? 0 : 1);
  FileButton->setVisible(set == TKeySet::File);
  FileLabel->setVisible(set == TKeySet::File);
  // Seeding is judged from the set and the current count alone. The seed controls also stay off
  // during a background draw.
  const bool seeded = UsesSeed({set, {}, CountBox->value()});
  SeedEdit->setEnabled(seeded && !Busy());
  NewKeysButton->setEnabled(seeded && !Busy());
  ShowSetState();
}

// Runs only on a user's choice and only while no file has been picked. Cancelling the dialog
// leaves the set chosen with no file.
void TFormAnalysis::SetActivated() {
  // Choosing the file set asks for its file, once.
  if (CurrentSet() == TKeySet::File && keysFile_.isEmpty()) FileClick();
}

// Rewrites the message line from the chosen set. The file set gets a prompt until a file is
// chosen, then nothing. A dictionary set names its source, or shows in bold the missing-dictionary
// error that RequireDictionary throws. Any other set clears the line.
void TFormAnalysis::ShowSetState() {
  const TKeySet set = CurrentSet();
  // The plot stays that of the set it was drawn from until the next draw.
  OldSetLabel->setVisible(shown_ && shown_->Request.Source.Set != set);
  if (set == TKeySet::File) {
    ShowMessage(keysFile_.isEmpty() ? QCoreApplication::translate("TFormAnalysis", "Выберите файл ключей: по ключу в строке, "
                                                     "в UTF-8")
                                    : QString(),
                false);
    return;
  }
  const TDictionary* dictionary = DictionaryOf(set);
  if (dictionary == nullptr) {
    ShowMessage({}, false);
    return;
  }
  const QString path = DictionaryPath(set);
  try {
    RequireDictionary(set, NativePath(path));
    ShowMessage(QCoreApplication::translate("TFormAnalysis", "Слова из %1")
                    .arg(path.isEmpty() ? QString::fromUtf8(dictionary->Path) : path),
                false);
  } catch (const EMissingDictionary& e) {
    ShowMessage(QString::fromStdString(e.what()), true);
  }
}

// Bold marks a problem. Plain text is used, so messages are never read as markup.
void TFormAnalysis::ShowMessage(const QString& text, bool problem) {
  QFont f = MessageLabel->font();
  f.setBold(problem);
  MessageLabel->setFont(f);
  MessageLabel->setText(text);
}

// A cancelled dialog keeps the earlier file and message.
void TFormAnalysis::FileClick() {
  if (!Prompts().Execute(this, KeysDialog)) return;
  keysFile_ = KeysDialog.FileName;
  FileLabel->SetText(keysFile_);
  ShowSetState();
}

// An empty edit takes a clock seed and writes it into the edit, so the same keys can be drawn
// again by a later SizeChange or by the user. An unreadable entry shows the allowed range in bold
// and gives no seed.
std::optional<std::uint32_t> TFormAnalysis::Seed() {
  if (SeedEdit->IsEmpty()) {
    const std::uint32_t seed = ClockSeed();
    SeedEdit->SetSeed(seed);
    return seed;
  }
  const std::optional<std::uint32_t> seed = SeedEdit->Seed();
  if (!seed) ShowMessage(QCoreApplication::translate("TFormAnalysis", "Зерно — ") + TSeedEdit::RangeWords(), true);
  return seed;
}

// Returns nothing when the draw cannot start: no file after asking, a missing dictionary, or a bad
// seed. Each of these has already put its reason on the message line. The seed is filled in only
// for sources that use one.
std::optional<TAnalysisRequest> TFormAnalysis::Request() {
  TAnalysisRequest r;
  r.Source.Set = CurrentSet();
  r.Source.Count = CountBox->value();
  if (r.Source.Set == TKeySet::File) {
    if (keysFile_.isEmpty()) FileClick();
    if (keysFile_.isEmpty()) return std::nullopt;  // the message asks for one
    r.Source.Path = NativePath(keysFile_);
  } else if (DictionaryOf(r.Source.Set) != nullptr) {
    r.Source.Path = NativePath(DictionaryPath(r.Source.Set));
    try {
      RequireDictionary(r.Source.Set, r.Source.Path);
    } catch (const EMissingDictionary&) {
      return std::nullopt;  // ShowSetState has said what is missing
    }
  }
  if (UsesSeed(r.Source)) {
    const std::optional<std::uint32_t> seed = Seed();
    if (!seed) return std::nullopt;
    r.Seed = *seed;
  }
  return r;
}

// ShowSetState runs first so that the message fits the chosen set before Request may replace it
// with an error. A refused draw still emits Drawn, so whoever waits on it learns the draw has
// ended. Sums for other table sizes are kept only when m is not the program's size. Short sources
// run right here.
void TFormAnalysis::DrawClick() {
  if (Busy()) return;
  ShowSetState();
  const std::optional<TAnalysisRequest> request = Request();
  if (!request) {
    emit Drawn();
    return;
  }
  const bool sums = SizeBox->value() != TableSize;
  if (TakesAWhile(request->Source))
    Start(*request);
  else
    Finish(RunAnalysis(*request, nullptr, sums));
}

void TFormAnalysis::NewKeysClick() {
  SeedEdit->clear();  // a draw with no seed takes one from the clock and shows it
  DrawClick();
}

// The cancel flag is shared by the worker and the cancel callback. The request and the sums choice
// are copied into the worker. If no thread can be started, the draw runs here instead and the
// window never shows as busy. The busy state is set only after Start has succeeded.
void TFormAnalysis::Start(const TAnalysisRequest& request) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  const bool sums = SizeBox->value() != TableSize;
  try {
    job_->Start<TAnalysisOutcome>([request, cancel, sums] { return RunAnalysis(request, cancel.get(), sums); },
                                  [cancel] { cancel->store(true); },
                                  [this](std::future<TAnalysisOutcome> outcome) {
                                    SetBusy(false);
                                    Finish(outcome.get());
                                  });
  } catch (const std::system_error&) {
    // No thread to be had: the draw is made here, if slowly.
    Finish(RunAnalysis(request, nullptr, sums));
    return;
  }
  SetBusy(true);
}

// The focus is noted before the controls are disabled. At the end SetChange decides again whether
// the seed controls may be enabled, and it resets the message line before Finish adds the result.
void TFormAnalysis::SetBusy(bool busy) {
  if (busy) focusBefore_ = focusWidget();
  BusyBar->setVisible(busy);
  for (QWidget* w : std::initializer_list<QWidget*>{SetBox, FileButton, CountBox, DrawButton, SizeBox})
    w->setEnabled(!busy);
  if (busy) {
    SeedEdit->setEnabled(false);
    NewKeysButton->setEnabled(false);
    ShowMessage(QCoreApplication::translate("TFormAnalysis", "Читаю и считаю ключи…"), false);
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
    SetChange();
    // The focus goes back where the draw took it from, not to the next switch.
    if (focusBefore_ && focusBefore_->isEnabled() && focusBefore_->isVisible())
      focusBefore_->setFocus();
  }
}

// A cancelled run shows nothing and emits no Drawn. On an error the message goes up in bold and
// the earlier plot, table and sums stay. On success sums_ takes the outcome's sums, so a draw that
// kept none leads SizeChange to draw again.
void TFormAnalysis::Finish(const TAnalysisOutcome& outcome) {
  if (outcome.Cancelled) return;
  if (outcome.Analysis) {
    sums_ = outcome.Sums;
    Show(*outcome.Analysis);
  } else
    ShowMessage(outcome.Error, true);
  emit Drawn();
}

// The message line is reset from the set before either plot is built. lesson_ is cleared before
// ShowReferenceCaptions, so the level caption reads N/71 and the yardstick toggle is enabled
// again.
void TFormAnalysis::Show(TAnalysis analysis) {
  shown_ = std::move(analysis);
  ShowSetState();
  if (SizeBox->value() != TableSize && sums_) return ShowLesson();
  lesson_.reset();
  ShowReferenceCaptions();
  TPlot plot = AnalysisPlot(*shown_);
  // The switches as they stand, not as a fresh plot has them.
  for (int f = 0; f < AnalysisFunctionCount; ++f)
    plot.Series[static_cast<std::size_t>(FunctionSeries(f))].Visible =
        FunctionBoxes[static_cast<std::size_t>(f)]->isChecked();
  // The same order as ReferenceBoxes: level, staircase, band.
  const std::array<int, 3> references{asLevel, asStaircase, asBand};
  for (std::size_t k = 0; k < references.size(); ++k)
    plot.Series[static_cast<std::size_t>(references[k])].Visible = ReferenceBoxes[k]->isChecked();
  PlotView->SetPlot(std::move(plot));
  ShowScores();
  // What reading did to the keys, after what the set says of itself: the
  // reader counted it, as hashlab-cli quality says it.
  QString changes = QString::fromStdString(KeyChangesText(shown_->KeyChanges));
  // The key changes are added after any set message, capitalised. For example, "Words from x"
  // followed by the changes "y" becomes "Words from x. Y.".
  if (!changes.isEmpty()) {
    changes[0] = changes[0].toUpper();
    const QString before = MessageLabel->text();
    ShowMessage(before.isEmpty() ? changes + QLatin1Char('.') : before + QStringLiteral(". ") + changes + QLatin1Char('.'),
                false);
  }
}

// Fills score columns 1 onward with fresh right-aligned items. The name column set up by
// MakeScoreTable is left as it is.
void TFormAnalysis::ShowScores() {
  for (int f = 0; f < AnalysisFunctionCount; ++f) {
    const std::array<QString, ScoreColumnCount> texts = ScoreTexts(*shown_, f);
    for (int c = 0; c < ScoreColumnCount; ++c) {
      auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(c)]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ScoreTable->setItem(f, c + 1, item);
    }
  }
}

// ---- another size

void TFormAnalysis::SizeChange() {
  // Before any analysis, or during a background draw, the size change waits for the next draw.
  if (!shown_ || Busy()) return;
  // The sums of the keys on show give every m at once; a draw made for 71
  // has none, and draws again with the same seed, so the same keys.
  if (SizeBox->value() == TableSize || sums_) {
    Show(*shown_);
    if (SizeBox->value() == TableSize) ShowSetState();
    return;
  }
  DrawClick();
}

// Builds the lesson for the chosen m from the kept sums. The yardstick stays hidden whatever its
// box says, since the lesson has no column for it. The message gives the lesson's own text plus a
// note that the χ² test holds only for 71 slots.
void TFormAnalysis::ShowLesson() {
  lesson_ = SizeLessonOf(*sums_, SizeBox->value());
  ShowReferenceCaptions();
  TPlot plot = SizeLessonPlot(*lesson_, *shown_);
  for (int f = 0; f < AnalysisFunctionCount; ++f)
    plot.Series[static_cast<std::size_t>(FunctionSeries(f))].Visible =
        FunctionBoxes[static_cast<std::size_t>(f)]->isChecked() && f != YardstickIndex;
  const std::array<int, 3> references{asLevel, asStaircase, asBand};
  for (std::size_t k = 0; k < references.size(); ++k)
    plot.Series[static_cast<std::size_t>(references[k])].Visible = ReferenceBoxes[k]->isChecked();
  PlotView->SetPlot(std::move(plot));
  for (int f = 0; f < AnalysisFunctionCount; ++f) {
    const std::array<QString, ScoreColumnCount> texts = SizeLessonScoreTexts(*lesson_, f);
    for (int c = 0; c < ScoreColumnCount; ++c) {
      auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(c)]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ScoreTable->setItem(f, c + 1, item);
    }
  }
  ShowMessage(QString::fromStdString(SizeLessonText(*lesson_)) +
                  QCoreApplication::translate("TFormAnalysis", " Критерий χ² — только для таблицы из 71 ячейки."),
              false);
}

// The level caption follows the table size: with m = 64 it reads N/64. The yardstick's box is
// disabled while a lesson is on show.
void TFormAnalysis::ShowReferenceCaptions() {
  const int m = lesson_ ? lesson_->M : TableSize;
  ReferenceBoxes[0]->setText(QCoreApplication::translate("TFormAnalysis", "&Уровень N/%1").arg(m));
  // FNV-1a's 32 bits are no 8-bit sum: the lesson has no column for it.
  FunctionBoxes[YardstickIndex]->setEnabled(!lesson_);
}

// Nothing to save before the first analysis. PNG or SVG bytes come from the view at save time.
void TFormAnalysis::SaveImageClick() {
  if (!shown_) return;
  ExportFile(this, PictureDialog,
             PictureFormats([this] { return PlotView->PngBytes(); }, [this] { return PlotView->SvgBytes(); }),
             QCoreApplication::translate("TFormAnalysis", "рисунок"));
}

// A lesson exports its own numbers, with the key source described and the seed included only for
// seeded sources. The 71-slot CSV includes the yardstick column only while its box is checked.
void TFormAnalysis::SaveCsvClick() {
  if (!shown_) return;
  if (lesson_) {
    const TKeySource& source = shown_->Request.Source;
    const TCsvSettings settings = KeySourceSettings(
        source, lesson_->Keys, UsesSeed(source) ? std::optional<std::uint32_t>(shown_->Request.Seed) : std::nullopt);
    ExportFile(this, CsvDialog,
               CsvFormats([this, settings] { return QByteArray::fromStdString(SizeLessonCsv(*lesson_, settings)); }),
               QCoreApplication::translate("TFormAnalysis", "числа"));
    return;
  }
  // FNV-1a's column only while it is shown, as the plot has it.
  const bool yardstick = FunctionBoxes[YardstickIndex]->isChecked();
  ExportFile(this, CsvDialog,
             CsvFormats([this, yardstick] { return QByteArray::fromStdString(AnalysisCsv(*shown_, yardstick)); }),
             QCoreApplication::translate("TFormAnalysis", "числа"));
}
