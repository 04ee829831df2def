#include "TFormMain.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "Appearance.h"
#include "Chart.h"
#include "ChartRender.h"
#include "ImageView.h"
#include "Prompts.h"
#include "StringGrid.h"
#include "UHash.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

THTable* HTable = nullptr;
bool Modified = false;
TRandom RandomGen;
TFormMain* FormMain = nullptr;

const QString TFormMain::ChartOffCaption = QStringLiteral("Оценка качества");
const QString TFormMain::ChartOnCaption = QStringLiteral("К таблице");

// A static library's resources are linked in only when asked for by name.
static void InitIcons() { Q_INIT_RESOURCE(icons); }

namespace {

// ImageList1's pictures, by index.
constexpr std::array<const char*, 11> IconFiles{
    "open", "new", "save", "clear", "saveas", "add", "edit", "find", "quality", "delete", "about",
};

// Text files and paths cross to the table as the system spells them.
std::string NativePath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Задание 1"));
  setFont(WindowFont());
  // The tool bar is not a dock to be hidden from a context menu.
  setContextMenuPolicy(Qt::NoContextMenu);

  InitIcons();
  for (std::size_t i = 0; i < IconFiles.size(); ++i)
    ImageList1[i] = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(IconFiles[i])));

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

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  MakeToolBarTight(ToolBar1);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  setMenuBar(MainMenu);

  MFile = MainMenu->addMenu(QStringLiteral("Файл"));
  MFile->setObjectName(QStringLiteral("MFile"));
  MNew = NewAction(MFile, "MNew", QStringLiteral("Создать"), QKeySequence::New, &TFormMain::MNewClick);
  MOpen = NewAction(MFile, "MOpen", QStringLiteral("Открыть"), QKeySequence::Open, &TFormMain::MOpenClick);
  MSave = NewAction(MFile, "MSave", QStringLiteral("Сохранить"), QKeySequence::Save, &TFormMain::MSaveClick);
  MSaveAs = NewAction(MFile, "MSaveAs", QStringLiteral("Сохранить как..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFormMain::MSaveAsClick);
  N2 = NewAction(MFile, "N2", QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
  connect(N2, &QAction::triggered, this, &QWidget::close);

  MProccess = MainMenu->addMenu(QStringLiteral("Правка"));
  MProccess->setObjectName(QStringLiteral("MProccess"));
  N3 = NewAction(MProccess, "N3", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert), &TFormMain::N3Click);
  N4 = NewAction(MProccess, "N4", QStringLiteral("Редактировать"), QKeySequence(Qt::Key_F2), &TFormMain::N4Click);
  N5 = NewAction(MProccess, "N5", QStringLiteral("Поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), &TFormMain::N5Click);
  N6 = NewAction(MProccess, "N6", QStringLiteral("Очистить"), QKeySequence(), &TFormMain::N6Click);
  N7 = NewAction(MProccess, "N7", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete), &TFormMain::N7Click);
  N8 = NewAction(MProccess, "N8", ChartOffCaption, QKeySequence(), &TFormMain::N8Click);

  MHelp = MainMenu->addMenu(QStringLiteral("Помощь"));
  MHelp->setObjectName(QStringLiteral("MHelp"));
  MAbout = NewAction(MHelp, "MAbout", QStringLiteral("О программе"), QKeySequence(Qt::Key_F1), &TFormMain::MAboutClick);

  ToolButton5 = NewToolButton("ToolButton5", MNew, QStringLiteral("Создать"), 1);
  ToolButton1 = NewToolButton("ToolButton1", MOpen, QStringLiteral("Открыть"), 0);
  ToolButton3 = NewToolButton("ToolButton3", MSave, QStringLiteral("Сохранить"), 2);
  ToolButton2 = NewToolButton("ToolButton2", MSaveAs, QStringLiteral("Сохранить как..."), 4);
  ToolButton4 = NewToolButton("ToolButton4", N3, QStringLiteral("Добавить"), 5);
  ToolButton6 = NewToolButton("ToolButton6", N4, QStringLiteral("Изменить"), 6);
  ToolButton7 = NewToolButton("ToolButton7", N5, QStringLiteral("Найти"), 7);
  ToolButton8 = NewToolButton("ToolButton8", N6, QStringLiteral("Очистить"), 3);
  ToolButton9 = NewToolButton("ToolButton9", N7, QStringLiteral("Удалить"), 9);
  ToolButton10 = NewToolButton("ToolButton10", N8, QStringLiteral("Оценка качества"), 8);
  ToolButton11 = NewToolButton("ToolButton11", MAbout, QStringLiteral("О программе"), 10);

  OpenDialog.Kind = TFileDialog::Open;
  OpenDialog.Title = QStringLiteral("Открытие файла");
  OpenDialog.Filter = QStringLiteral("Файлы с данными (*.dat)");
  SaveDialog.Kind = TFileDialog::Save;
  SaveDialog.Filter = QStringLiteral("Файлы с даными (*.dat)");

  PlaceWindow(this, QPoint(231, 137), QSize(411, 355));
  FormMain = this;
  FormCreate();
}

TFormMain::~TFormMain() {
  FormClose();
  if (FormMain == this) FormMain = nullptr;
}

QAction* TFormMain::NewAction(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& key, void (TFormMain::*handler)()) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  a->setShortcut(key);
  if (handler) connect(a, &QAction::triggered, this, handler);
  return a;
}

QToolButton* TFormMain::NewToolButton(const char* name, QAction* action, const QString& hint,
                                      int picture) {
  action->setIcon(ImageList1[static_cast<std::size_t>(picture)]);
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

void TFormMain::FormCreate() {
  raise();
  FormResize();
  Modified = false;
  HTable = new THTable(*SGMain, 1, 0);
  MNew->trigger();
}

void TFormMain::FormResize() {
  const int width = SGMain->width() / SGMain->columnCount() - 20;
  for (int c = 0; c < SGMain->columnCount(); ++c) SGMain->setColumnWidth(c, width < 0 ? 0 : width);
  const int height = SGMain->font().pointSize() + 5;
  SGMain->verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < SGMain->rowCount(); ++r) SGMain->setRowHeight(r, height);
}

void TFormMain::FormClose() {
  delete HTable;
  HTable = nullptr;
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  // The grid follows the window through the layout, after the window's own
  // resize: its columns are sized once it has its new width.
  if (watched == SGMain && event->type() == QEvent::Resize) FormResize();
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (HTable && !SaveChangesFirst()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TFormMain::SaveChangesFirst() {
  if (!Modified) return true;
  switch (Prompts().AskSaveChanges()) {
    case TAnswer::Yes: return Save();
    case TAnswer::No: return true;
    case TAnswer::Cancel: break;
  }
  return false;
}

bool TFormMain::WriteTable(const QString& fileName) {
  try {
    HTable->SaveToFile(NativePath(fileName));
  } catch (const EInOutError& e) {
    Prompts().ShowError(this, QString::fromStdString(e.what()) + QLatin1Char('.'));
    return false;
  }
  Modified = false;
  return true;
}

bool TFormMain::Save() {
  if (!CurrentFileName().isEmpty()) return WriteTable(CurrentFileName());
  return SaveAs();
}

bool TFormMain::SaveAs() {
  if (!Prompts().Execute(this, SaveDialog)) return false;
  QString fileName = SaveDialog.FileName;
  if (!fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) fileName += QLatin1String(".dat");
  if (QFileInfo::exists(fileName) && !Prompts().AskReplace(this, fileName)) return false;
  if (!WriteTable(fileName)) return false;
  OpenDialog.FileName = fileName;
  return true;
}

void TFormMain::MNewClick() {
  if (!SaveChangesFirst()) return;
  HTable->Clear();
  OpenDialog.FileName.clear();
  Modified = false;
}

void TFormMain::MOpenClick() {
  if (!SaveChangesFirst()) return;
  const QString previous = OpenDialog.FileName;
  if (!Prompts().Execute(this, OpenDialog)) return;
  const QFileInfo file(OpenDialog.FileName);
  if (!file.exists() || file.isDir()) {
    // The missing name stays current: a later Save creates it.
    Prompts().ShowMessage(this, QStringLiteral("Такого файла нет!"));
    return;
  }
  try {
    HTable->LoadFromFile(NativePath(OpenDialog.FileName));
  } catch (const EInOutError& e) {
    // The file that failed to load must not become the one Save writes to.
    OpenDialog.FileName = previous;
    Prompts().ShowError(this, QString::fromStdString(e.what()) + QLatin1Char('.'));
    return;
  }
  Modified = false;
}

void TFormMain::MSaveClick() { Save(); }

void TFormMain::MSaveAsClick() { SaveAs(); }

namespace {

void ShowForm(QWidget* form) {
  form->show();
  form->raise();
  form->activateWindow();
}

}  // namespace

void TFormMain::N3Click() { ShowForm(FormAdd); }

void TFormMain::N4Click() {
  const int r = SGMain->SelectionTop();
  if (SGMain->Cell(2, r) == QLatin1String("full")) ShowForm(FormEdit);
}

void TFormMain::N5Click() { ShowForm(FormFind); }

void TFormMain::N6Click() { HTable->Clear(); }

void TFormMain::N7Click() { ShowForm(FormDel); }

void TFormMain::N8Click() {
  if (N8->text() != ChartOffCaption) {
    SGMain->setVisible(true);
    N8->setText(ChartOffCaption);
    return;
  }
  SGMain->setVisible(false);
  // A new picture each time, at the size the area has now, drawn as the
  // command-line tool draws it.
  const QSize size = Image1->size();
  const QImage picture =
      RenderChartImage(size.width(), size.height(),
                       MakeChartData(EvaluateAll(IdealKeysPerBucket, RandomGen)),
                       Image1->devicePixelRatioF());
  Image1->SetPicture(picture);
  N8->setText(ChartOnCaption);
}

void TFormMain::MAboutClick() {
  const QStringList lines{
      QStringLiteral("Курс «Алгоритмы и структуры данных»: хеширование, задание 1"),
      QStringLiteral("Авторы: разработчики hashlab"),
      QString(36, QLatin1Char('_')),
      QStringLiteral("Текст задания: разработать несколько хеш-функций"),
      QStringLiteral("для случая, когда ключевое поле имеет тип string"),
      QStringLiteral("и иследовать качество предложенных хеш-функций."),
      QStringLiteral("Результаты должны быть представлены в виде графиков"),
  };
  Prompts().ShowAbout(QStringLiteral("О порграмме"), lines.join(QLatin1Char('\n')));
}
