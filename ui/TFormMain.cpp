#include "ui/TFormMain.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "hash/Stats.h"
#include "hash/UHash.h"
#include "lab/RandomFill.h"
#include "quality/Chart.h"
#include "render/ChartRender.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/ElidedLabel.h"
#include "ui/ExportFile.h"
#include "ui/ImageView.h"
#include "ui/ProbePlayer.h"
#include "ui/Prompts.h"
#include "ui/StatusTexts.h"
#include "ui/StringGrid.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormFill.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

TFormMain* FormMain = nullptr;

const QString TFormMain::ChartOffCaption = QStringLiteral("Оценка &качества");
const QString TFormMain::ChartOnCaption = QStringLiteral("К &таблице");

// A static library's resources are linked in only when asked for by name.
static void InitIcons() { Q_INIT_RESOURCE(icons); }

namespace {

// ImageList1's pictures, in the order of TPicture.
constexpr std::array<const char*, PictureCount> IconFiles{
    "open", "new", "save", "clear", "saveas", "add", "edit", "find", "quality", "delete", "about", "calc",
};

// Brings the status bar up to date however a command ends.
class TStatusUpdate {
 public:
  explicit TStatusUpdate(TFormMain* window) : window_(window) {}
  ~TStatusUpdate() { window_->UpdateStatus(); }
  TStatusUpdate(const TStatusUpdate&) = delete;
  TStatusUpdate& operator=(const TStatusUpdate&) = delete;

 private:
  TFormMain* window_;
};

}  // namespace

TFormMain::TFormMain(TTableSession& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Задание 1"));
  setFont(SmallFont());
  // The tool bar is not a dock to be hidden from a context menu.
  setContextMenuPolicy(Qt::NoContextMenu);

  LoadPictures();
  MakeClientArea();
  MakeToolBar();
  MakeMenus();
  MakeToolButtons();
  MakeCalculatorCorner();
  MakeStatusBar();
  MakeChartActions();
  ListenToSession();

  PlaceWindow(this, QPoint(231, 137), QSize(411, 355));
  FormMain = this;
  FormCreate();
}

void TFormMain::LoadPictures() {
  InitIcons();
  for (std::size_t i = 0; i < IconFiles.size(); ++i)
    ImageList1[i] = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(IconFiles[i])));
}

void TFormMain::MakeClientArea() {
  // Image1 first, so that the grid lies over it in the same place.
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("ClientArea"));
  auto* layout = new QGridLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Image1 = new TImageView(area);
  Image1->setObjectName(QStringLiteral("Image1"));
  SGMain = new TStringGrid(3, TableSize, area);
  SGMain->setObjectName(QStringLiteral("SGMain"));
  layout->addWidget(Image1, 0, 0);
  layout->addWidget(SGMain, 0, 0);
  setCentralWidget(area);
  SGMain->installEventFilter(this);
  Player = new TProbePlayer(SGMain, this);
  Image1->installEventFilter(this);
}

void TFormMain::MakeToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  MakeToolBarTight(ToolBar1);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
}

void TFormMain::MakeMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  setMenuBar(MainMenu);

  // Each caption has its underlined letter: Alt and the letter open a menu,
  // the letter alone picks an item of an open one.
  MFile = NewMenu("MFile", QStringLiteral("&Файл"));
  MNew = NewAction(MFile, "MNew", QStringLiteral("&Создать"), QKeySequence::New, &TFormMain::MNewClick);
  MOpen = NewAction(MFile, "MOpen", QStringLiteral("&Открыть"), QKeySequence::Open, &TFormMain::MOpenClick);
  MSave = NewAction(MFile, "MSave", QStringLiteral("Со&хранить"), QKeySequence::Save, &TFormMain::MSaveClick);
  MSaveAs = NewAction(MFile, "MSaveAs", QStringLiteral("Сохранить &как..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFormMain::MSaveAsClick);
  N2 = NewAction(MFile, "N2", QStringLiteral("&Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
  connect(N2, &QAction::triggered, this, &QWidget::close);

  MProccess = NewMenu("MProccess", QStringLiteral("&Правка"));
  N3 = NewAction(MProccess, "N3", QStringLiteral("&Добавить"), QKeySequence(Qt::Key_Insert), &TFormMain::N3Click);
  N4 = NewAction(MProccess, "N4", QStringLiteral("&Редактировать"), QKeySequence(Qt::Key_F2), &TFormMain::N4Click);
  N5 = NewAction(MProccess, "N5", QStringLiteral("&Поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), &TFormMain::N5Click);
  N6 = NewAction(MProccess, "N6", QStringLiteral("&Очистить"), QKeySequence(), &TFormMain::N6Click);
  N7 = NewAction(MProccess, "N7", QStringLiteral("&Удалить"), QKeySequence(Qt::Key_Delete), &TFormMain::N7Click);
  N8 = NewAction(MProccess, "N8", ChartOffCaption, QKeySequence(), &TFormMain::N8Click);

  MakeResearchMenu();

  MHelp = NewMenu("MHelp", QStringLiteral("По&мощь"));
  MAbout = NewAction(MHelp, "MAbout", QStringLiteral("&О программе"), QKeySequence(Qt::Key_F1), &TFormMain::MAboutClick);
}

void TFormMain::MakeResearchMenu() {
  // Everything the program has beyond the table's own commands: the
  // commands, then below a line the options.
  MResearch = NewMenu("MResearch", QStringLiteral("&Исследование"));
  researchOptions_ = MResearch->addSeparator();
  MCalc = AddResearchCommand("MCalc", QStringLiteral("&Калькулятор хеша"),
                             QKeySequence(Qt::CTRL | Qt::Key_H), &TFormMain::MCalcClick);
  MFill = AddResearchCommand("MFill", QStringLiteral("&Заполнить случайно…"),
                             QKeySequence(Qt::CTRL | Qt::Key_R), &TFormMain::MFillClick);
  MExperiments = AddResearchCommand("MExperiments", QStringLiteral("&Опыты…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_E), &TFormMain::MExperimentsClick);
  MExercises = AddResearchCommand("MExercises", QStringLiteral("&Упражнения"),
                                  QKeySequence(Qt::CTRL | Qt::Key_U), &TFormMain::MExercisesClick);
  MAnalysis = AddResearchCommand("MAnalysis", QStringLiteral("&Анализ хеш-функций"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &TFormMain::MAnalysisClick);
  MStep = AddResearchOption("MStep", QStringLiteral("&Пошагово"), QKeySequence(Qt::Key_F8));
  MPace = NewPaceMenu(MResearch);
  // Both off at start: the grid first looks as it always has.
  MSlotNumbers = AddResearchOption("MSlotNumbers", QStringLiteral("&Номера ячеек"));
  connect(MSlotNumbers, &QAction::toggled, SGMain, &TStringGrid::ShowSlotNumbers);
  MStateColours = AddResearchOption("MStateColours", QStringLiteral("&Цвета состояний"));
  connect(MStateColours, &QAction::toggled, SGMain, &TStringGrid::ShowStateColours);
}

QAction* TFormMain::AddResearchCommand(const char* name, const QString& caption, const QKeySequence& key,
                                       void (TFormMain::*handler)()) {
  auto* a = new QAction(caption, MResearch);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  // Connected first, so that a path being played ends before the command.
  connect(a, &QAction::triggered, this, &TFormMain::EndPlaying);
  if (handler) connect(a, &QAction::triggered, this, handler);
  MResearch->insertAction(researchOptions_, a);
  return a;
}

QAction* TFormMain::AddResearchOption(const char* name, const QString& caption, const QKeySequence& key) {
  QAction* a = MResearch->addAction(caption);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, &TFormMain::EndPlaying);
  return a;
}

void TFormMain::MakeToolButtons() {
  ToolButton5 = NewToolButton("ToolButton5", MNew, QStringLiteral("Создать"), picNew);
  ToolButton1 = NewToolButton("ToolButton1", MOpen, QStringLiteral("Открыть"), picOpen);
  ToolButton3 = NewToolButton("ToolButton3", MSave, QStringLiteral("Сохранить"), picSave);
  ToolButton2 = NewToolButton("ToolButton2", MSaveAs, QStringLiteral("Сохранить как..."), picSaveAs);
  ToolButton4 = NewToolButton("ToolButton4", N3, QStringLiteral("Добавить"), picAdd);
  ToolButton6 = NewToolButton("ToolButton6", N4, QStringLiteral("Изменить"), picEdit);
  ToolButton7 = NewToolButton("ToolButton7", N5, QStringLiteral("Найти"), picFind);
  ToolButton8 = NewToolButton("ToolButton8", N6, QStringLiteral("Очистить"), picClear);
  ToolButton9 = NewToolButton("ToolButton9", N7, QStringLiteral("Удалить"), picDelete);
  ToolButton10 = NewToolButton("ToolButton10", N8, QStringLiteral("Оценка качества"), picQuality);
  ToolButton11 = NewToolButton("ToolButton11", MAbout, QStringLiteral("О программе"), picAbout);
}

void TFormMain::MakeCalculatorCorner() {
  MCalc->setIcon(ImageList1[picCalc]);
  MCalc->setIconVisibleInMenu(false);
  MCalc->setToolTip(QStringLiteral("Калькулятор хеша"));
  // The menu bar sizes its corner by the size hint, which a layout makes
  // that of the button's fixed width.
  auto* corner = new QWidget(MainMenu);
  corner->setObjectName(QStringLiteral("MenuCorner"));
  auto* cornerLayout = new QHBoxLayout(corner);
  cornerLayout->setContentsMargins(0, 0, 0, 0);
  ToolButton12 = new QToolButton(corner);
  ToolButton12->setObjectName(QStringLiteral("ToolButton12"));
  ToolButton12->setDefaultAction(MCalc);
  ToolButton12->setAutoRaise(true);
  ToolButton12->setIconSize(QSize(16, 16));
  ToolButton12->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolButton12->setFixedWidth(36);
  cornerLayout->addWidget(ToolButton12);
  MainMenu->setCornerWidget(corner, Qt::TopRightCorner);
}

void TFormMain::ListenToSession() {
  connect(&session_, &TTableSession::CommandStarts, this, &TFormMain::EndPlaying);
  connect(&session_, &TTableSession::TableChanged, this, &TFormMain::TableChanged);
  connect(&session_, &TTableSession::Probed, this, &TFormMain::ShowProbes);
  connect(&session_, &TTableSession::FileChanged, this, &TFormMain::ShowFileLine);
  connect(&session_, &TTableSession::ModifiedChanged, this, &TFormMain::ShowFileLine);
  connect(&session_, &TTableSession::FileWritten, this,
          [this](const QString& fileName) { ShowNote(SavedLine(fileName), SavedToolTip(fileName)); });
}

TFormMain::~TFormMain() {
  FormClose();
  if (FormMain == this) FormMain = nullptr;
}

QMenu* TFormMain::NewMenu(const char* name, const QString& title) {
  QMenu* m = MainMenu->addMenu(title);
  m->setObjectName(QLatin1String(name));
  return m;
}

QAction* TFormMain::NewAction(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& key, void (TFormMain::*handler)()) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  // Connected first, so that it runs before the command.
  connect(a, &QAction::triggered, this, &TFormMain::EndPlaying);
  if (handler) connect(a, &QAction::triggered, this, handler);
  return a;
}

QToolButton* TFormMain::NewToolButton(const char* name, QAction* action, const QString& hint,
                                      TPicture picture) {
  action->setIcon(ImageList1[picture]);
  // The pictures belong to the tool bar; the menu shows words only.
  action->setIconVisibleInMenu(false);
  // A tip of its own stays when the caption changes (N8 does).
  action->setToolTip(hint);
  ToolBar1->addAction(action);
  auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
  b->setObjectName(QLatin1String(name));
  b->setFixedSize(36, 23);
  return b;
}

void TFormMain::MakeStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
  auto* panel = new QWidget(StatusBar1);
  panel->setObjectName(QStringLiteral("StatusPanel"));
  auto* lines = new QGridLayout(panel);
  lines->setContentsMargins(2, 1, 2, 1);
  lines->setHorizontalSpacing(8);
  lines->setVerticalSpacing(0);
  ProbeLabel = new TElidedLabel(Qt::ElideRight, panel);
  ProbeLabel->setObjectName(QStringLiteral("ProbeLabel"));
  FileLabel = new TElidedLabel(Qt::ElideMiddle, panel);
  FileLabel->setObjectName(QStringLiteral("FileLabel"));
  // The file name takes what it needs, up to a share of the line.
  FileLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  FileLabel->setMaximumWidth(150);
  FileLabel->setAlignment(Qt::AlignRight);
  StatsLabel = new TElidedLabel(Qt::ElideRight, panel);
  StatsLabel->setObjectName(QStringLiteral("StatsLabel"));
  lines->addWidget(ProbeLabel, 0, 0);
  lines->addWidget(FileLabel, 0, 1);
  lines->addWidget(StatsLabel, 1, 0, 1, 2);
  lines->setColumnStretch(0, 1);
  // Permanent: a menu's hints in the status bar must not hide it.
  StatusBar1->addPermanentWidget(panel, 1);
  connect(SGMain, &TStringGrid::ProbeMarksCleared, this, &TFormMain::ClearProbeMessage);
  MakeStepLabel(panel, lines);
}

void TFormMain::MakeStepLabel(QWidget* panel, QGridLayout* lines) {
  // Over the two lines, which keep their place: the status bar's height stays.
  StepLabel = new QLabel(panel);
  StepLabel->setObjectName(QStringLiteral("StepLabel"));
  StepLabel->setWordWrap(true);
  StepLabel->setTextFormat(Qt::PlainText);
  StepLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StepLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  StepLabel->setAutoFillBackground(true);
  StepLabel->hide();
  lines->addWidget(StepLabel, 0, 0, 2, 1);
  connect(Player, &TProbePlayer::WordsShown, this, [this](const QString& words, const QString& details) {
    ProbeLabel->SetText(words, details);
    StepLabel->setText(Unbroken(words));
    StepLabel->setToolTip(details);
  });
  connect(Player, &TProbePlayer::PlayingChanged, this, [this](bool playing) {
    StepLabel->setVisible(playing);
    // The statistics line runs on under the file's column, which the step's
    // words do not cover: it waits, blank, for the end of the path.
    if (playing)
      StatsLabel->SetText(QString());
    else
      UpdateStatus();
  });
}

void TFormMain::MakeChartActions() {
  MChartCopy = new QAction(QStringLiteral("&Копировать рисунок"), this);
  MChartCopy->setObjectName(QStringLiteral("MChartCopy"));
  MChartCopy->setShortcut(QKeySequence::Copy);
  connect(MChartCopy, &QAction::triggered, this, &TFormMain::MChartCopyClick);
  MChartSave = new QAction(QStringLiteral("&Сохранить рисунок..."), this);
  MChartSave->setObjectName(QStringLiteral("MChartSave"));
  connect(MChartSave, &QAction::triggered, this, &TFormMain::MChartSaveClick);
  // Ctrl+C belongs to the whole window, and only while the chart shows.
  addAction(MChartCopy);
  MChartCopy->setEnabled(false);
  MChartSave->setEnabled(false);

  ChartMenu = new QMenu(this);
  ChartMenu->setObjectName(QStringLiteral("ChartMenu"));
  ChartMenu->addAction(MChartCopy);
  ChartMenu->addAction(MChartSave);
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (chart_) ChartMenu->popup(Image1->mapToGlobal(pos));
  });

  PictureDialog.Kind = TFileDialog::Save;
  PictureDialog.Title = QStringLiteral("Сохранение рисунка");
}

void TFormMain::UpdateStatus() {
  if (!HTable) return;
  const TTableStats st = TableStats(*HTable);
  StatsLabel->SetText(StatsLine(st), StatsToolTip(st));
  ShowFileLine();
  UpdateRowTips();
}

void TFormMain::ShowFileLine() {
  const QString file = FileLine(CurrentFileName(), Modified);
  FileLabel->SetText(file, FileToolTip(CurrentFileName(), Modified));
  // The name keeps its room, up to the label's most, beside a long message.
  FileLabel->setMinimumWidth(
      std::min(FileLabel->fontMetrics().horizontalAdvance(file) + 2, FileLabel->maximumWidth()));
}

void TFormMain::UpdateRowTips() {
  for (int r = 0; r < TableSize; ++r) SGMain->SetRowToolTip(r, SlotToolTip(*HTable, r));
}

void TFormMain::TableChanged(const TTableChange& change) {
  UpdateStatus();
  if (change.Kind == TTableChange::New || change.Kind == TTableChange::Open) SGMain->scrollToTop();
}

void TFormMain::ShowProbes(const TTableChange& change) {
  if (change.Kind == TTableChange::Fill) {
    if (change.Filled) ShowFill(*change.Filled);
    return;
  }
  if (!HTable || change.Trace.empty()) return;
  const bool endFree = change.EndFree();
  if (MStep->isChecked() && change.Steps) {
    // The operation is done; only its picture is played, and the end shown
    // as it is without stepping.
    Player->Play(*change.Steps, [this, op = change.Op, key = change.Key, trace = change.Trace,
                                 ok = change.Ok, endFree] { ShowProbesAtOnce(op, key, trace, ok, endFree); });
    return;
  }
  ShowProbesAtOnce(change.Op, change.Key, change.Trace, change.Ok, endFree);
}

void TFormMain::ShowFill(const TFillResult& fill) {
  if (fill.Longest >= 0) {
    const TFillInsert& longest = fill.Inserted[static_cast<std::size_t>(fill.Longest)];
    // The marks first: new marks take the old words away.
    SGMain->MarkProbes(longest.Trace);
    ProbeLabel->SetText(FillMessage(fill), FillDetails(fill));
  } else if (fill.Status == TFillStatus::InsertFailed && !fill.FailedTrace.empty()) {
    // An add fails only where every slot it looked at is full: no free slot
    // ended it.
    ShowProbesAtOnce(TProbeOp::Add, fill.FailedKey, fill.FailedTrace, false, false);
  }
}

void TFormMain::EndPlaying() { TProbePlayer::FinishAny(); }

void TFormMain::ShowProbesAtOnce(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok,
                                 bool endFree) {
  SGMain->MarkProbes(trace);
  const QString text = FromCp1251(key.View());
  ProbeLabel->SetText(ProbeMessage(op, text, trace, ok, endFree),
                      ProbeDetails(op, text, trace, ok, endFree));
}

void TFormMain::ClearProbeMessage() { ProbeLabel->SetText(QString()); }

void TFormMain::ShowNote(const QString& text, const QString& toolTip) { ProbeLabel->SetText(text, toolTip); }

void TFormMain::FormCreate() {
  raise();
  FormResize();
  session_.SetModified(false);
  session_.MakeTable(*SGMain);
  MNew->trigger();
}

void TFormMain::FormResize() {
  const int width = SGMain->width() / SGMain->columnCount() - 20;
  for (int c = 0; c < SGMain->columnCount(); ++c) SGMain->setColumnWidth(c, width < 0 ? 0 : width);
  const int height = SGMain->font().pointSize() + 5;
  SGMain->verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < SGMain->rowCount(); ++r) SGMain->setRowHeight(r, height);
}

void TFormMain::FormClose() { session_.FreeTable(); }

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  // The grid follows the window through the layout, after the window's own
  // resize: its columns are sized once it has its new width.
  if (watched == SGMain && event->type() == QEvent::Resize) FormResize();
  // A picture of the new size from the same counts: new keys come only with
  // the command.
  if (watched == Image1 && event->type() == QEvent::Resize && ChartShown()) DrawChart();
  if (watched == SGMain && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      for (const auto& [listener, entered] : enterWatchers_)
        if (listener && entered()) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (HTable && !session_.SaveChangesFirst(this)) {
    // A save may have been tried: the file and the mark may have changed.
    UpdateStatus();
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TFormMain::MNewClick() {
  const TStatusUpdate status(this);
  session_.New(this);
}

void TFormMain::MOpenClick() {
  const TStatusUpdate status(this);
  session_.Open(this);
}

void TFormMain::MSaveClick() {
  const TStatusUpdate status(this);
  session_.Save(this);
}

void TFormMain::MSaveAsClick() {
  const TStatusUpdate status(this);
  session_.SaveAs(this);
}

void TFormMain::N3Click() { FormAdd->Present(); }

void TFormMain::N4Click() {
  // The row's state is read from the grid's state word, as shown, not from
  // the slot: a row whose state byte is no state keeps its old word.
  const int r = SGMain->SelectionTop();
  if (SGMain->Cell(2, r) == QLatin1String("full")) FormEdit->Present();
}

void TFormMain::N5Click() { FormFind->Present(); }

void TFormMain::N6Click() {
  const TStatusUpdate status(this);
  session_.Clear();
}

void TFormMain::N7Click() { FormDel->Present(); }

void TFormMain::N8Click() {
  if (ChartShown()) {
    SGMain->setVisible(true);
    N8->setText(ChartOffCaption);
    MChartCopy->setEnabled(false);
    MChartSave->setEnabled(false);
    return;
  }
  // New keys each time, drawn as the command-line tool draws them.
  chart_ = MakeChartData(EvaluateAll(IdealKeysPerBucket, session_.Random()));
  SGMain->setVisible(false);
  DrawChart();
  N8->setText(ChartOnCaption);
  MChartCopy->setEnabled(true);
  MChartSave->setEnabled(true);
}

bool TFormMain::ChartShown() const { return chart_ && SGMain->isHidden(); }

void TFormMain::DrawChart() {
  const QSize size = Image1->size();
  if (!chart_ || size.isEmpty()) return;
  chartSize_ = size;
  Image1->SetPicture(
      RenderChartImage(size.width(), size.height(), *chart_, Image1->devicePixelRatioF()));
}

void TFormMain::MCalcClick() {
  if (!FormCalc) new TFormCalc(this, session_);
  FormCalc->Present();
}

void TFormMain::MFillClick() { TFormFill::Ask(this, session_); }

void TFormMain::MExperimentsClick() {
  if (!FormExperiments) new TFormExperiments(this);
  FormExperiments->show();
  FormExperiments->raise();
  FormExperiments->activateWindow();
}

void TFormMain::MExercisesClick() {
  if (!FormExercises) new TFormExercises(this, session_, this);
  FormExercises->Present();
}

void TFormMain::MAnalysisClick() {
  if (!FormAnalysis) new TFormAnalysis(this);
  FormAnalysis->Present();
}

void TFormMain::MChartCopyClick() {
  if (!chart_) return;
  // At one pixel a point, as large as the chart is on the screen.
  QGuiApplication::clipboard()->setImage(
      RenderChartImage(chartSize_.width(), chartSize_.height(), *chart_));
  ShowNote(PictureCopiedLine(), PictureCopiedToolTip(chartSize_.width(), chartSize_.height()));
}

void TFormMain::MChartSaveClick() {
  if (!chart_) return;
  const int W = chartSize_.width(), H = chartSize_.height();
  ExportFile(this, PictureDialog,
             PictureFormats([&] { return RenderChartPng(W, H, *chart_); },
                            [&] { return RenderChartSvg(W, H, *chart_); }),
             QStringLiteral("рисунок"));
}

void TFormMain::ShowGrid() {
  // The grid in sight, not the chart.
  if (!SGMain->isVisible() && isVisible()) N8->trigger();
  raise();
}

void TFormMain::WatchRows(QObject* listener, std::function<void(int row)> picked,
                          std::function<bool()> entered) {
  connect(SGMain, &QTableWidget::currentCellChanged, listener, [picked](int row) { picked(row); });
  connect(SGMain, &QTableWidget::cellClicked, listener, [picked](int row) { picked(row); });
  enterWatchers_.emplace_back(listener, std::move(entered));
}

void TFormMain::ShowInCalculator(const QString& key) {
  MCalc->trigger();
  if (FormCalc) FormCalc->Edit1->setText(key);
}

void TFormMain::MAboutClick() {
  // "О порграмме" in the caption and "иследовать" in the task are spelt so
  // on purpose: the box shows the assignment as it was handed out.
  const QStringList lines{
      QStringLiteral("Курс «Алгоритмы и структуры данных»: хеширование, задание 1"),
      QStringLiteral("Авторы: разработчики hashlab, 2026; свободная программа, GPL-3.0-or-later"),
      QString(36, QLatin1Char('_')),
      QStringLiteral("Текст задания: разработать несколько хеш-функций"),
      QStringLiteral("для случая, когда ключевое поле имеет тип string"),
      QStringLiteral("и иследовать качество предложенных хеш-функций."),
      QStringLiteral("Результаты должны быть представлены в виде графиков"),
  };
  Prompts().ShowAbout(QStringLiteral("О порграмме"), lines.join(QLatin1Char('\n')));
}
