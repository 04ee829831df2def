// The main window's parts, made in this order by its constructor: the
// pictures, the client area, the tool bar, the menus and their commands, the
// tool buttons, the status bar and the chart's actions.
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/Appearance.h"
#include "ui/ElidedLabel.h"
#include "ui/ImageView.h"
#include "ui/LanguageChoice.h"
#include "ui/ProbePlayer.h"
#include "ui/StatusTexts.h"
#include "ui/StringGrid.h"
#include "ui/TFormMain.h"

// A static library's resources are linked in only when asked for by name.
static void InitIcons() { Q_INIT_RESOURCE(icons); }

namespace {

// ImageList1's pictures, in the order of TPicture.
constexpr std::array<const char*, PictureCount> IconFiles{
    "open", "new", "save", "clear", "saveas", "add", "edit", "find", "quality", "delete", "about", "calc",
};

}  // namespace

// Each name in IconFiles becomes ":/icons/<name>.svg" in the slot of ImageList1 with the same
// index, so ImageList1[picAdd] is ":/icons/add.svg". IconFiles must therefore keep TPicture's
// order. This must run before MakeToolButtons and MakeCalculatorCorner, which read ImageList1.
void TFormMain::LoadPictures() {
  InitIcons();
  for (std::size_t i = 0; i < IconFiles.size(); ++i)
    ImageList1[i] = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(IconFiles[i])));
}

// Builds the central widget: the chart view and the grid share one cell of a grid layout, with the
// legend in the row below. Player is made here on SGMain because MakeStepLabel, UpdateLegend and
// ListenToSession all use it later.
void TFormMain::MakeClientArea() {
  // Image1 first, so that the grid lies over it in the same place.
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("ClientArea"));
  auto* layout = new QGridLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Image1 = new TImageView(area);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Its tooltip follows the pointer over the chart.
  Image1->setMouseTracking(true);
  // Three columns per slot (key, information, state). N4Click reads the state word from column 2,
  // so that column's place matters.
  SGMain = new TStringGrid(3, TableSize, area);
  SGMain->setObjectName(QStringLiteral("SGMain"));
  SGMain->setAccessibleName(QCoreApplication::translate("TFormMain", "Таблица из 71 ячейки"));
  SGMain->setAccessibleDescription(QCoreApplication::translate(
      "TFormMain", "По строке на ячейку: ключ, информация и состояние; стрелки ходят по ячейкам"));
  layout->addWidget(Image1, 0, 0);
  // Both widgets sit in cell (0,0). ChartShown tests SGMain->isHidden(), so hiding the grid is all
  // N8Click does to bring the chart into view.
  layout->addWidget(SGMain, 0, 0);
  MakeLegend(area, layout);
  setCentralWidget(area);
  // Through this filter, eventFilter sizes the columns on each grid resize and passes Enter/Return
  // to the enterWatchers_ that WatchRows registered.
  SGMain->installEventFilter(this);
  Player = new TProbePlayer(SGMain, this);
  // Through this filter, eventFilter redraws the chart when the view is resized and updates the
  // pointer tooltip on mouse moves. The mouse tracking turned on above is what delivers those
  // moves without a button held.
  Image1->installEventFilter(this);
}

// The legend takes layout row 1 under the shared cell. It is connected to both grid signals, so it
// appears when marks are made and disappears when they are cleared.
void TFormMain::MakeLegend(QWidget* area, QGridLayout* layout) {
  // Hidden until marks are made: the grid first looks as it always has.
  MarksLegend = new QLabel(area);
  MarksLegend->setObjectName(QStringLiteral("MarksLegend"));
  MarksLegend->setTextFormat(Qt::RichText);
  MarksLegend->setWordWrap(true);
  MarksLegend->setContentsMargins(2, 1, 2, 1);
  MarksLegend->hide();
  layout->addWidget(MarksLegend, 1, 0);
  connect(SGMain, &TStringGrid::ProbeMarksMade, this, &TFormMain::UpdateLegend);
  connect(SGMain, &TStringGrid::ProbeMarksCleared, this, &TFormMain::UpdateLegend);
}

// The legend shows only while the grid has probe marks and is itself visible. N8Click calls this
// after each switch, so the legend goes away with the grid when the chart is shown. The optional
// entries follow the player and the state-colour option; ListenToSession connects both to this
// method, so those entries come and go as they change.
void TFormMain::UpdateLegend() {
  const bool shown = SGMain->ProbeMarksShown() && !SGMain->isHidden();
  if (shown) {
    // Each word on its own colour, dark on light as the marks are drawn.
    const auto swatch = [](QColor back, const QString& words, bool struck = false) {
      // The label uses rich text, so the words are HTML-escaped and the colours go in by name. For
      // example, the "deleted" swatch gets the extra line-through style that matches how the grid
      // strikes deleted rows.
      return QStringLiteral("<span style=\"background-color:%1; color:%2;%3\">&nbsp;%4&nbsp;</span>")
          .arg(back.name(), TStringGrid::ProbeText().name(),
               struck ? QStringLiteral(" text-decoration:line-through;") : QString(), words.toHtmlEscaped());
    };
    QStringList parts{
        swatch(TStringGrid::ProbeBackground(TProbeRole::Home), QCoreApplication::translate("TFormMain", "домашняя")),
        swatch(TStringGrid::ProbeBackground(TProbeRole::Passed), QCoreApplication::translate("TFormMain", "пройденная")),
        swatch(TStringGrid::ProbeBackground(TProbeRole::End), QCoreApplication::translate("TFormMain", "конец пути")),
    };
    // The "current" colour exists only while a path is being stepped through, so it is listed only
    // then.
    if (Player->Playing())
      parts << swatch(TStringGrid::ProbeBackground(TProbeRole::Current), QCoreApplication::translate("TFormMain", "текущая"));
    // The grid's own tint is used, so the legend matches whatever colour the grid actually paints
    // deleted rows.
    if (SGMain->StateColoursShown())
      parts << swatch(SGMain->DeletedTint(), QCoreApplication::translate("TFormMain", "удалённая"), true);
    MarksLegend->setText(QCoreApplication::translate("TFormMain", "Ячейки пути: ") + parts.join(QLatin1Char(' ')));
    MarksLegend->setToolTip(
        QCoreApplication::translate("TFormMain", "Путь последней команды по таблице: домашняя ячейка ключа (Hash1), "
                       "ячейки, пройденные пробами, и ячейка, где путь кончился; при пошаговом "
                       "показе — ячейка, на которую смотрит проба сейчас. С «Цветами состояний» "
                       "удалённые записи подкрашены и зачёркнуты."));
  }
  // When the legend is hidden its text is left as it was. It is rebuilt the next time it is shown.
  MarksLegend->setVisible(shown);
}

// The bar is fixed in place. Together with the window's NoContextMenu policy, a person cannot
// move, float or hide it.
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

// Menus appear on the bar in the order NewMenu is called: File, Edit, Research (from
// MakeResearchMenu), Help.
void TFormMain::MakeMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  setMenuBar(MainMenu);

  // Each caption has its underlined letter: Alt and the letter open a menu,
  // the letter alone picks an item of an open one.
  MFile = NewMenu("MFile", QCoreApplication::translate("TFormMain", "&Файл"));
  MNew = NewAction(MFile, "MNew", QCoreApplication::translate("TFormMain", "&Создать"), QKeySequence::New, &TFormMain::MNewClick);
  MOpen = NewAction(MFile, "MOpen", QCoreApplication::translate("TFormMain", "&Открыть"), QKeySequence::Open, &TFormMain::MOpenClick);
  MSave = NewAction(MFile, "MSave", QCoreApplication::translate("TFormMain", "Со&хранить"), QKeySequence::Save, &TFormMain::MSaveClick);
  MSaveAs = NewAction(MFile, "MSaveAs", QCoreApplication::translate("TFormMain", "Сохранить &как..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFormMain::MSaveAsClick);
  // No handler is passed; the action is connected to close() instead. Quitting therefore goes
  // through closeEvent, which can ask to save first and cancel.
  N2 = NewAction(MFile, "N2", QCoreApplication::translate("TFormMain", "&Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
  // Because NewAction already connected EndPlaying, a path being played is also shown whole before
  // the close.
  connect(N2, &QAction::triggered, this, &QWidget::close);

  MProccess = NewMenu("MProccess", QCoreApplication::translate("TFormMain", "&Правка"));
  N3 = NewAction(MProccess, "N3", QCoreApplication::translate("TFormMain", "&Добавить"), QKeySequence(Qt::Key_Insert), &TFormMain::N3Click);
  N4 = NewAction(MProccess, "N4", QCoreApplication::translate("TFormMain", "&Редактировать"), QKeySequence(Qt::Key_F2), &TFormMain::N4Click);
  N5 = NewAction(MProccess, "N5", QCoreApplication::translate("TFormMain", "&Поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), &TFormMain::N5Click);
  N6 = NewAction(MProccess, "N6", QCoreApplication::translate("TFormMain", "&Очистить"), QKeySequence(), &TFormMain::N6Click);
  N7 = NewAction(MProccess, "N7", QCoreApplication::translate("TFormMain", "&Удалить"), QKeySequence(Qt::Key_Delete), &TFormMain::N7Click);
  // The caption comes from Shown(ChartOffCaption), the same way N8Click sets it, so switching back
  // and forth stays in the shown language.
  N8 = NewAction(MProccess, "N8", Shown(ChartOffCaption), QKeySequence(), &TFormMain::N8Click);
  MakeUndoActions();

  MakeResearchMenu();

  MHelp = NewMenu("MHelp", QCoreApplication::translate("TFormMain", "По&мощь"));
  MAbout = NewAction(MHelp, "MAbout", QCoreApplication::translate("TFormMain", "&О программе"), QKeySequence(), &TFormMain::MAboutClick);
  MHelp->addSeparator();
  MHelpPages = NewAction(MHelp, "MHelpPages", QCoreApplication::translate("TFormMain", "&Справка"), QKeySequence(Qt::Key_F1),
                         &TFormMain::MHelpPagesClick);
  // F1 from whichever of the program's windows is in use.
  MHelpPages->setShortcutContext(Qt::ApplicationShortcut);
}

// Undo and redo go at the end of the Edit menu, below a separator. ShowUndoState runs on every
// index or clean change of the session's stack. It is also called once here so that an empty stack
// starts with both items disabled and carrying the generic captions.
void TFormMain::MakeUndoActions() {
  MProccess->addSeparator();
  MUndo = NewAction(MProccess, "MUndo", UndoCaption(false, QString()), QKeySequence(Qt::CTRL | Qt::Key_Z),
                    &TFormMain::MUndoClick);
  MRedo = NewAction(MProccess, "MRedo", UndoCaption(true, QString()),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TFormMain::MRedoClick);
  // This replaces the single shortcut set by NewAction with two. Ctrl+Shift+Z stays first, so it
  // remains the primary one shown in the menu; Ctrl+Y also redoes.
  MRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  QUndoStack& stack = session_.UndoStack();
  connect(&stack, &QUndoStack::indexChanged, this, &TFormMain::ShowUndoState);
  connect(&stack, &QUndoStack::cleanChanged, this, &TFormMain::ShowUndoState);
  ShowUndoState();
}

// Each caption is built from the stack's text for the command it would undo or redo, and each item
// is enabled only while the stack can move that way.
void TFormMain::ShowUndoState() {
  const QUndoStack& stack = session_.UndoStack();
  MUndo->setText(UndoCaption(false, stack.undoText()));
  MUndo->setEnabled(stack.canUndo());
  MRedo->setText(UndoCaption(true, stack.redoText()));
  MRedo->setEnabled(stack.canRedo());
}

void TFormMain::MakeResearchMenu() {
  // Everything the program has beyond the table's own commands: the
  // commands, then below a line the options.
  MResearch = NewMenu("MResearch", QCoreApplication::translate("TFormMain", "&Исследование"));
  // The separator is added to the still-empty menu first and kept in researchOptions_.
  // AddResearchCommand inserts before it and AddResearchOption appends after it, so commands added
  // later, even by other windows, still land above the line.
  researchOptions_ = MResearch->addSeparator();
  MCalc = AddResearchCommand("MCalc", QCoreApplication::translate("TFormMain", "&Калькулятор хеша…"),
                             QKeySequence(Qt::CTRL | Qt::Key_H), &TFormMain::MCalcClick);
  MFill = AddResearchCommand("MFill", QCoreApplication::translate("TFormMain", "&Заполнить случайно…"),
                             QKeySequence(Qt::CTRL | Qt::Key_R), &TFormMain::MFillClick);
  MExperiments = AddResearchCommand("MExperiments", QCoreApplication::translate("TFormMain", "&Опыты…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_E), &TFormMain::MExperimentsClick);
  MExercises = AddResearchCommand("MExercises", QCoreApplication::translate("TFormMain", "&Упражнения…"),
                                  QKeySequence(Qt::CTRL | Qt::Key_U), &TFormMain::MExercisesClick);
  MAnalysis = AddResearchCommand("MAnalysis", QCoreApplication::translate("TFormMain", "&Анализ хеш-функций…"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &TFormMain::MAnalysisClick);
  MStep = AddResearchOption("MStep", QCoreApplication::translate("TFormMain", "&Пошагово"), QKeySequence(Qt::Key_F8));
  MPace = NewPaceMenu(MResearch);
  // Both off at start: the grid first looks as it always has.
  MSlotNumbers = AddResearchOption("MSlotNumbers", QCoreApplication::translate("TFormMain", "&Номера ячеек"));
  // Connected to toggled rather than triggered, so setting the check from code also reaches the
  // grid, not only a click.
  connect(MSlotNumbers, &QAction::toggled, SGMain, &TStringGrid::ShowSlotNumbers);
  MStateColours = AddResearchOption("MStateColours", QCoreApplication::translate("TFormMain", "&Цвета состояний"));
  connect(MStateColours, &QAction::toggled, SGMain, &TStringGrid::ShowStateColours);
  MLanguage = AddLanguageMenu(MResearch, this);
  // Off at start: "Добавить" stores as the table always has, a key twice if
  // asked to. The add dialog follows it (ui/Forms.cpp).
  MCheckRepeat = AddResearchOption("MCheckRepeat", QCoreApplication::translate("TFormMain", "Проверять по&втор ключа"));
}

// The new action is parented to MResearch. A caller that passes no handler must connect triggered
// itself; EndPlaying is connected in any case.
QAction* TFormMain::AddResearchCommand(const char* name, const QString& caption, const QKeySequence& key,
                                       void (TFormMain::*handler)()) {
  auto* a = new QAction(caption, MResearch);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  // Connected first, so that a path being played ends before the command.
  connect(a, &QAction::triggered, this, &TFormMain::EndPlaying);
  if (handler) connect(a, &QAction::triggered, this, handler);
  // Inserting before the separator puts each new command after the earlier ones, just above the
  // options.
  MResearch->insertAction(researchOptions_, a);
  return a;
}

// Options are appended at the menu's end, checkable and unchecked. Only EndPlaying is connected
// here; each caller connects toggled to whatever the option controls.
QAction* TFormMain::AddResearchOption(const char* name, const QString& caption, const QKeySequence& key) {
  QAction* a = MResearch->addAction(caption);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  a->setCheckable(true);
  connect(a, &QAction::triggered, this, &TFormMain::EndPlaying);
  return a;
}

// The tool bar shows buttons in call order, not by number: New, Open, Save, Save As, Add, Edit,
// Find, Clear, Delete, Quality, About. Each button shares its menu action, so enabling and the
// handler come from that action.
void TFormMain::MakeToolButtons() {
  ToolButton5 = NewToolButton("ToolButton5", MNew, QCoreApplication::translate("TFormMain", "Создать"), picNew);
  ToolButton1 = NewToolButton("ToolButton1", MOpen, QCoreApplication::translate("TFormMain", "Открыть"), picOpen);
  ToolButton3 = NewToolButton("ToolButton3", MSave, QCoreApplication::translate("TFormMain", "Сохранить"), picSave);
  ToolButton2 = NewToolButton("ToolButton2", MSaveAs, QCoreApplication::translate("TFormMain", "Сохранить как..."), picSaveAs);
  ToolButton4 = NewToolButton("ToolButton4", N3, QCoreApplication::translate("TFormMain", "Добавить"), picAdd);
  ToolButton6 = NewToolButton("ToolButton6", N4, QCoreApplication::translate("TFormMain", "Изменить"), picEdit);
  ToolButton7 = NewToolButton("ToolButton7", N5, QCoreApplication::translate("TFormMain", "Найти"), picFind);
  ToolButton8 = NewToolButton("ToolButton8", N6, QCoreApplication::translate("TFormMain", "Очистить"), picClear);
  ToolButton9 = NewToolButton("ToolButton9", N7, QCoreApplication::translate("TFormMain", "Удалить"), picDelete);
  ToolButton10 = NewToolButton("ToolButton10", N8, QCoreApplication::translate("TFormMain", "Оценка качества"), picQuality);
  ToolButton11 = NewToolButton("ToolButton11", MAbout, QCoreApplication::translate("TFormMain", "О программе"), picAbout);
}

// This needs MCalc, which MakeResearchMenu creates, so it must run after MakeMenus. The width of
// 36 matches the tool bar's buttons.
void TFormMain::MakeCalculatorCorner() {
  MCalc->setIcon(ImageList1[picCalc]);
  MCalc->setIconVisibleInMenu(false);
  MCalc->setToolTip(QCoreApplication::translate("TFormMain", "Калькулятор хеша"));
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

// Qt calls slots in the order they were connected, so when a command starts, the playing path ends
// before the key preview is removed. Player and MStateColours already exist at this point, since
// the constructor runs this last.
void TFormMain::ListenToSession() {
  connect(&session_, &TTableSession::CommandStarts, this, &TFormMain::EndPlaying);
  connect(&session_, &TTableSession::CommandStarts, this, &TFormMain::EndKeyPreview);
  connect(&session_, &TTableSession::TableChanged, this, &TFormMain::TableChanged);
  connect(&session_, &TTableSession::Probed, this, &TFormMain::ShowProbes);
  connect(&session_, &TTableSession::FileChanged, this, &TFormMain::ShowFileLine);
  connect(&session_, &TTableSession::ModifiedChanged, this, &TFormMain::ShowFileLine);
  // A successful write replaces the probe line with a "saved" line naming the file.
  connect(&session_, &TTableSession::FileWritten, this,
          [this](const QString& fileName) { ShowNote(SavedLine(fileName), SavedToolTip(fileName)); });
  connect(&session_, &TTableSession::Note, this, &TFormMain::ShowNote);
  connect(&session_, &TTableSession::KeyPreview, this, &TFormMain::ShowKeyPreview);
  connect(Player, &TProbePlayer::PlayingChanged, this, &TFormMain::UpdateLegend);
  connect(MStateColours, &QAction::toggled, this, &TFormMain::UpdateLegend);
}

// The global FormMain is cleared only if it still points to this window.
TFormMain::~TFormMain() {
  FormClose();
  if (FormMain == this) FormMain = nullptr;
}

QMenu* TFormMain::NewMenu(const char* name, const QString& title) {
  QMenu* m = MainMenu->addMenu(title);
  m->setObjectName(QLatin1String(name));
  return m;
}

// EndPlaying is connected before the handler, and Qt runs slots in connection order. A null
// handler (N2) leaves the caller to connect its own slot.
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

// The icon and tooltip are set on the action, so the menu item and the button share them.
QToolButton* TFormMain::NewToolButton(const char* name, QAction* action, const QString& hint,
                                      TPicture picture) {
  action->setIcon(ImageList1[picture]);
  // The pictures belong to the tool bar; the menu shows words only.
  action->setIconVisibleInMenu(false);
  // A tip of its own stays when the caption changes (N8 does).
  action->setToolTip(hint);
  ToolBar1->addAction(action);
  // The tool bar makes a button for each action it is given; this fetches that button so it can be
  // named and sized.
  auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
  b->setObjectName(QLatin1String(name));
  b->setFixedSize(36, 23);
  return b;
}

// The status bar holds a two-row panel. Row 0 has ProbeLabel in column 0, which stretches, and
// FileLabel in column 1. Row 1 has StatsLabel spanning both columns.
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
  // Middle eliding keeps both the start and the end of a long file name.
  FileLabel = new TElidedLabel(Qt::ElideMiddle, panel);
  FileLabel->setObjectName(QStringLiteral("FileLabel"));
  // The file name takes what it needs, up to a share of the line.
  FileLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // ShowFileLine sets the minimum width to the text width plus 2, capped at this value. A name 200
  // px wide therefore gets 150 px and is elided in the middle.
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
  // When the grid's marks are cleared, the words describing that path are cleared with them.
  connect(SGMain, &TStringGrid::ProbeMarksCleared, this, &TFormMain::ClearProbeMessage);
  MakeStepLabel(panel, lines);
}

// StepLabel spans both rows of column 0, so it covers the probe and statistics lines without
// touching FileLabel. Its Ignored size policy keeps its text from resizing the layout, and
// autoFillBackground hides the lines beneath it.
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
  // Each step's words go to ProbeLabel as well as StepLabel, so the last step's words remain in
  // the status bar after StepLabel is hidden.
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

// The copy and save actions live on the window rather than in a menu bar menu. They stay disabled
// until N8Click shows the chart, and a disabled action's shortcut does not fire. The chart's
// context menu offers the same two actions.
void TFormMain::MakeChartActions() {
  MChartCopy = new QAction(QCoreApplication::translate("TFormMain", "&Копировать рисунок"), this);
  MChartCopy->setObjectName(QStringLiteral("MChartCopy"));
  MChartCopy->setShortcut(QKeySequence::Copy);
  connect(MChartCopy, &QAction::triggered, this, &TFormMain::MChartCopyClick);
  MChartSave = new QAction(QCoreApplication::translate("TFormMain", "&Сохранить рисунок..."), this);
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
    // The menu pops up only once a chart has been computed.
    if (chart_) ChartMenu->popup(Image1->mapToGlobal(pos));
  });

  // PictureDialog is the save dialog used by MChartSaveClick; FormClose stores its folder.
  PictureDialog.Kind = TFileDialog::Save;
  PictureDialog.Title = QCoreApplication::translate("TFormMain", "Сохранение рисунка");
}
