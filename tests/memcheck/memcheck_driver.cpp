// Runs the desktop program once through every window and command, as a
// person would: the windows are made and shown the way the program makes
// them, and a script then adds, edits, finds and deletes records, saves and
// opens a file, draws the chart, fills the table at random, runs a tiny
// experiment in its window, shows About and closes the main window.
// Questions and file dialogs are answered by script; every box is still
// built, shown and closed, so that its code runs too. Alone it checks that
// the whole road works; under valgrind it is the memory check of the windows.
// Ends with status 0 only when every step did what it should.
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <memory>

#include "app/AppSetup.h"
#include "hash/UHash.h"
#include "tests/KeyTyping.h"
#include "tests/ScriptedPrompts.h"
#include "text/Cp1251.h"
#include "ui/Forms.h"
#include "ui/ImageView.h"
#include "ui/PlotView.h"
#include "ui/ProbePlayer.h"
#include "ui/QtPrompts.h"
#include "ui/StringGrid.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormMain.h"
#include "ui/TFormTables.h"

namespace {

int checks = 0;
int failures = 0;
QString step;  // what the script is doing, for the failure report

void Check(bool ok, const QString& what) {
  ++checks;
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "memcheck_driver: FAILED in \"%s\": %s\n", step.toUtf8().constData(),
               what.toUtf8().constData());
}

// Thrown by the script, and caught by it, when a step cannot go on.
struct TStop {};

template <class T>
T* Require(T* p, const QString& what) {
  Check(p != nullptr, what + " exists");
  if (!p) throw TStop{};
  return p;
}

// Long enough for a slow run under valgrind.
constexpr int WaitMs = 60000;

// Shows a box the way it would be shown, lets it paint, and closes it.
template <class TBox>
void Flash(std::unique_ptr<TBox> box) {
  box->show();
  Check(QTest::qWaitForWindowExposed(box.get(), WaitMs), "a box is shown: " + box->windowTitle());
  box->hide();
}

// The scripted prompts, each box also shown as the program would show it.
class TDriverPrompts : public TScriptedPrompts {
 public:
  TDriverPrompts() {
    Unexpected = [](const std::string& what) { Check(false, QString::fromStdString(what)); };
  }

  void ShowMessage(QWidget* owner, const QString& text) override {
    TScriptedPrompts::ShowMessage(owner, text);
    Flash(MakeMessageBox(owner, text));
  }
  TAnswer AskSaveChanges() override {
    Flash(MakeSaveChangesBox());
    return TScriptedPrompts::AskSaveChanges();
  }
  bool AskReplace(QWidget* owner, const QString& fileName) override {
    Flash(MakeReplaceBox(owner, fileName));
    return TScriptedPrompts::AskReplace(owner, fileName);
  }
  bool AskReplaceChanged(QWidget* owner, const QString& fileName) override {
    Flash(MakeReplaceChangedBox(owner, fileName));
    return TScriptedPrompts::AskReplaceChanged(owner, fileName);
  }
  void ShowError(QWidget* owner, const QString& text) override {
    TScriptedPrompts::ShowError(owner, text);
    Flash(MakeErrorBox(owner, text));
  }
  void ShowAbout(const QString& caption, const QString& text) override {
    TScriptedPrompts::ShowAbout(caption, text);
    Flash(MakeAboutBox(caption, text));
  }
  bool Execute(QWidget* owner, TFileDialog& dialog) override {
    Flash(MakeFileDialog(owner, dialog));
    return TScriptedPrompts::Execute(owner, dialog);
  }

  // The plain messages and error reports since the last call, in order.
  QStringList TakeMessages() {
    QStringList out;
    for (std::size_t k = taken_; k < Calls.size(); ++k)
      if (Calls[k].Kind == TPromptCall::Message || Calls[k].Kind == TPromptCall::Error)
        out << Calls[k].Text;
    taken_ = Calls.size();
    return out;
  }
  QStringList Abouts() const {
    QStringList out;
    for (const TPromptCall& c : Of(TPromptCall::About)) out << c.Caption;
    return out;
  }

 private:
  std::size_t taken_ = 0;
};

TDriverPrompts* prompts = nullptr;

// Lets the windows handle what is pending, painting included.
void Settle() { QTest::qWait(1); }

QAction* Action(const char* name) {
  return Require(FormMain->findChild<QAction*>(QLatin1String(name)), QStringLiteral("action ") + name);
}

// A window of the program by its name: one the main window owns, or one of
// its own.
QWidget* FindForm(const QString& name) {
  if (auto* w = FormMain->findChild<QWidget*>(name)) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}
QWidget* Form(const char* name) { return Require(FindForm(QLatin1String(name)), QStringLiteral("window ") + name); }

QLineEdit* Field(QWidget* form, const char* name) {
  return Require(form->findChild<QLineEdit*>(QLatin1String(name)),
                 form->objectName() + QLatin1Char('.') + QLatin1String(name));
}
QPushButton* Button(QWidget* form) {
  return Require(form->findChild<QPushButton*>(QStringLiteral("Button1")), form->objectName() + ".Button1");
}

// Triggers a command and, when it opens a window, waits until it shows.
void Run(const char* action) {
  Action(action)->trigger();
  Settle();
}
QWidget* Open(const char* action, const char* form) {
  Run(action);
  QWidget* f = Form(form);
  Check(QTest::qWaitForWindowExposed(f, WaitMs), QStringLiteral("%1 opens %2").arg(action, form));
  return f;
}

void Type(QLineEdit* edit, const QString& text) {
  TypeKeys(edit, text);
  Check(edit->text() == text, "typed " + text);
}
void Press(QPushButton* b) {
  QTest::mouseClick(b, Qt::LeftButton);
  Settle();
}

void ExpectMessages(const QStringList& expected) {
  const QStringList got = prompts->TakeMessages();
  Check(got == expected, "messages [" + got.join(" | ") + "], expected [" + expected.join(" | ") + "]");
}

const THSlot& Slot(int r) { return HTable->Slots[static_cast<std::size_t>(r)]; }
bool Holds(const QString& key) { return HTable->IndexOf(ToStr255(key)) >= 0; }

void Add(const QString& key, const QString& info, bool typed = true) {
  QWidget* f = Open("N3", "FormAdd");
  if (typed) {
    Type(Field(f, "Edit1"), key);
    Type(Field(f, "Edit2"), info);
  } else {
    Field(f, "Edit1")->setText(key);
    Field(f, "Edit2")->setText(info);
  }
  Press(Button(f));
}

// A key that is not the given one but has its home slot.
QString CollidingKey(const QString& key) {
  const std::uint8_t home = THTable::Hash1(ToStr255(key));
  for (int n = 0;; ++n) {
    const QString k = QStringLiteral("ключ%1").arg(n);
    if (k != key && THTable::Hash1(ToStr255(k)) == home) return k;
  }
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray TableImage() {
  const auto image = HTable->Image();
  return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}
bool TableIsEmpty() {
  for (int r = 0; r < TableSize; ++r)
    if (Slot(r).State != ssFree) return false;
  return true;
}

void RecordDialogs() {
  step = "add";
  Add(QStringLiteral("abc"), QStringLiteral("первая"));
  ExpectMessages({});
  const int home = THTable::Hash1(ToStr255(QStringLiteral("abc")));
  Check(HTable->IndexOf(ToStr255(QStringLiteral("abc"))) == home, "abc in its home slot");
  Check(Modified, "an add is a change");
  Check(!Form("FormAdd")->isVisible(), "the add dialog closes");

  step = "add a collision";
  const QString other = CollidingKey(QStringLiteral("abc"));
  Add(other, QStringLiteral("вторая"));
  ExpectMessages({});
  const int at = HTable->IndexOf(ToStr255(other));
  Check(at >= 0 && at != home, "the colliding key is stored away from its home slot");

  step = "add with an empty field";
  QWidget* add = Open("N3", "FormAdd");
  Field(add, "Edit1")->clear();
  Field(add, "Edit2")->clear();
  Press(Button(add));
  ExpectMessages({QStringLiteral("Все поля должны быть заполнены!")});
  Check(add->isVisible(), "the add dialog stays open");
  add->close();

  step = "edit";
  auto* grid = Require(FormMain->findChild<TStringGrid*>(QStringLiteral("SGMain")), QStringLiteral("SGMain"));
  grid->setCurrentCell(home, 0);
  QWidget* edit = Open("N4", "FormEdit");
  Type(Field(edit, "Edit1"), QStringLiteral("новая"));
  Press(Button(edit));
  ExpectMessages({});
  Check(Slot(home).Info.Text() == ToCp1251(QStringLiteral("новая")), "the edited info is stored");
  Check(!edit->isVisible(), "the edit dialog closes");

  step = "find, not found";
  QWidget* find = Open("N5", "FormFind");
  Type(Field(find, "Edit1"), QStringLiteral("нет такого"));
  Press(Button(find));
  ExpectMessages({QStringLiteral("Ничего не найдено!")});
  Check(find->isVisible(), "the find dialog stays open");

  step = "find, found";
  Type(Field(find, "Edit1"), QStringLiteral("abc"));
  Press(Button(find));
  ExpectMessages({QStringLiteral("Найденная запись: новая")});
  Check(!find->isVisible(), "the find dialog closes");

  step = "delete";
  QWidget* del = Open("N7", "FormDel");
  Type(Field(del, "Edit1"), QStringLiteral("abc"));
  Press(Button(del));
  ExpectMessages({QStringLiteral("Удалено")});
  Check(Slot(home).State == ssDeleted, "the slot is marked deleted");
  Check(Holds(other), "the colliding key is still found past the deleted slot");

  step = "delete, not found";
  del = Open("N7", "FormDel");
  Type(Field(del, "Edit1"), QStringLiteral("abc"));
  Press(Button(del));
  ExpectMessages({QStringLiteral("Ничего не найдено!")});
  del->close();
}

// The dialogs as a person handles them: shown again with the focus in the
// first field, over the main window, and hidden by Esc with the texts kept.
void DialogHandling() {
  for (const auto& [action, form] : {std::pair{"N3", "FormAdd"}, {"N5", "FormFind"}, {"N7", "FormDel"}}) {
    step = QStringLiteral("%1, shown again").arg(QLatin1String(form));
    QWidget* f = Open(action, form);
    QLineEdit* first = Field(f, "Edit1");
    Check(f->windowHandle() && f->windowHandle()->transientParent() == FormMain->windowHandle(),
          "transient for the main window");
    Type(first, QStringLiteral("набрано"));
    QTest::keyClick(first, Qt::Key_Escape);
    Settle();
    Check(!f->isVisible(), "Esc hides it");
    f = Open(action, form);
    Check(first->text() == QStringLiteral("набрано"), "the text is kept");
    Check(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, WaitMs),
          "the focus is in the first field");
    first->clear();
    f->close();
  }
}

// Alt and a letter open each menu; Esc closes it.
void MenusByKeyboard() {
  step = "menus by the keyboard";
  // The menus of the menu bar; a submenu opens from its own menu.
  for (QAction* item : FormMain->menuBar()->actions()) {
    QMenu* menu = item->menu();
    if (!menu) continue;
    const QString title = menu->title();
    const qsizetype at = title.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= title.size()) continue;
    // The offscreen platform leaves a closed menu the active window a while.
    FormMain->activateWindow();
    Check(QTest::qWaitFor([] { return QApplication::activeWindow() == FormMain; }, WaitMs),
          "the main window is active");
    const QChar letter = title[at + 1];
    QTest::sendKeyEvent(QTest::Click, FormMain, static_cast<Qt::Key>(letter.toUpper().unicode()),
                        QString(letter.toLower()), Qt::AltModifier);
    Check(QTest::qWaitFor([&] { return menu->isVisible(); }, WaitMs), "Alt opens " + title);
    // Esc closes the menu, and a second one leaves the menu bar.
    QTest::keyClick(menu, Qt::Key_Escape);
    Settle();
    QTest::keyClick(FormMain->menuBar(), Qt::Key_Escape);
    Settle();
    Check(!menu->isVisible(), "Esc closes " + title);
  }
}

// The grid's options and a row's tooltip, where the program has them.
void GridOptions() {
  auto* numbers = FormMain->findChild<QAction*>(QStringLiteral("MSlotNumbers"));
  auto* colours = FormMain->findChild<QAction*>(QStringLiteral("MStateColours"));
  if (!numbers || !colours) return;
  step = "grid options";
  auto* grid = Require(FormMain->findChild<TStringGrid*>(QStringLiteral("SGMain")), QStringLiteral("SGMain"));
  numbers->trigger();
  colours->trigger();
  Settle();
  Check(grid->verticalHeader()->isVisible(), "the slot numbers show");
  Add(QStringLiteral("удаляемый"), QStringLiteral("x"));
  QWidget* del = Open("N7", "FormDel");
  Type(Field(del, "Edit1"), QStringLiteral("удаляемый"));
  Press(Button(del));
  ExpectMessages({QStringLiteral("Удалено")});
  HTable->Display();
  grid->repaint();

  step = "a row's tooltip";
  const int row = HTable->IndexOf(ToStr255(QStringLiteral("abc")));
  const QRect cell = grid->visualItemRect(grid->item(row < 0 ? 0 : row, 0));
  QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(grid->viewport(), &help);
  Check(QTest::qWaitFor([] { return !QToolTip::text().isEmpty(); }, WaitMs), "the row's tooltip shows");
  QToolTip::hideText();
  numbers->trigger();
  colours->trigger();
  Settle();
}

void FileCommands(const QTemporaryDir& dir) {
  step = "save as";
  const QString saved = dir.filePath(QStringLiteral("table.dat"));
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("table")));
  Run("MSaveAs");
  ExpectMessages({});
  const QByteArray image = TableImage();
  Check(ReadFile(saved) == image, "the file holds the table");
  Check(!Modified, "saved");
  Check(FormMain->CurrentFileName() == saved, "the saved file is the current one");
  if (auto* line = FormMain->findChild<QLabel*>(QStringLiteral("ProbeLabel")))
    Check(line->text().contains(QStringLiteral("table.dat")), "the status bar names the file written");

  step = "save as over the same file";
  prompts->FileNames.push_back(saved);
  prompts->ReplaceAnswers.push_back(true);
  Run("MSaveAs");
  ExpectMessages({});
  Check(prompts->ReplaceAnswers.empty(), "the replace question was asked");

  step = "clear";
  Run("N6");
  Check(TableIsEmpty(), "clear empties the table");

  step = "open";
  prompts->FileNames.push_back(saved);
  Run("MOpen");
  ExpectMessages({});
  Check(TableImage() == image, "the table is read back as it was saved");
  Check(!Modified, "an opened file is no change");

  step = "save over a file another program changed";
  {
    TNullView none;
    THTable(none, LinearC1, LinearC2).SaveToFile(QFile::encodeName(saved).toStdString());
  }
  prompts->ReplaceChangedAnswers.push_back(true);
  Run("MSave");
  ExpectMessages({});
  Check(prompts->ReplaceChangedAnswers.empty(), "the changed-on-disk question was asked");
  Check(ReadFile(saved) == image, "the file holds the window's table again");

  step = "open a missing file";
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("missing.dat")));
  Run("MOpen");
  ExpectMessages({QStringLiteral("Такого файла нет!")});

  step = "open a short file";
  const QString shortFile = dir.filePath(QStringLiteral("short.dat"));
  {
    QFile f(shortFile);
    Check(f.open(QIODevice::WriteOnly) && f.write("not a table") == 11, "a short file is written");
  }
  prompts->FileNames.push_back(shortFile);
  Run("MOpen");
  const QStringList error = prompts->TakeMessages();
  Check(error.size() == 1 && error.value(0).endsWith(QLatin1Char('.')), "one error report");
  Check(TableImage() == image, "a failed open changes nothing");
}

void FullTable() {
  step = "fill the table";
  Run("N6");
  for (int i = 0; i < TableSize; ++i) Add(QStringLiteral("k%1").arg(i), QStringLiteral("v"), false);
  ExpectMessages({});
  Check(Holds(QStringLiteral("k0")) && Holds(QStringLiteral("k70")), "the keys are stored");
  int full = 0;
  for (int r = 0; r < TableSize; ++r) full += Slot(r).State == ssFull;
  Check(full == TableSize, QStringLiteral("%1 slots full").arg(full));

  step = "add to a full table";
  Add(QStringLiteral("лишний"), QStringLiteral("v"));
  ExpectMessages({QStringLiteral("Не удалось добавить")});
  Check(!Holds(QStringLiteral("лишний")), "nothing stored");

  step = "new, not saving the changes";
  prompts->SaveChangesAnswers.push_back(TAnswer::No);
  Run("MNew");
  Check(prompts->SaveChangesAnswers.empty(), "the save-changes question was asked");
  Check(TableIsEmpty(), "new empties the table");
  Check(!Modified && FormMain->CurrentFileName().isEmpty(), "a new table has no file and no change");
}

// The chart's copy and save commands, where the program has them: a picture
// to the clipboard, to a PNG file and to an SVG file, and the chart's menu.
void ChartExport(const QTemporaryDir& dir, QWidget* image) {
  if (auto* copy = FormMain->findChild<QAction*>(QStringLiteral("MChartCopy"))) {
    step = "chart, copy";
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    Check(!QGuiApplication::clipboard()->image().isNull(), "the picture is on the clipboard");
  }
  if (FormMain->findChild<QAction*>(QStringLiteral("MChartSave"))) {
    step = "chart, save as PNG";
    prompts->FileNames.push_back(dir.filePath(QStringLiteral("chart")));
    Run("MChartSave");
    ExpectMessages({});
    Check(ReadFile(dir.filePath(QStringLiteral("chart.png"))).startsWith("\x89PNG"), "a PNG file");

    step = "chart, save as SVG";
    prompts->FileNames.push_back(dir.filePath(QStringLiteral("chart.svg")));
    Run("MChartSave");
    ExpectMessages({});
    Check(ReadFile(dir.filePath(QStringLiteral("chart.svg"))).contains("<svg"), "an SVG file");
  }
  if (auto* menu = FormMain->findChild<QMenu*>(QStringLiteral("ChartMenu"))) {
    step = "chart, its menu";
    const QPoint at = image->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
    QApplication::sendEvent(image, &event);
    Check(QTest::qWaitForWindowExposed(menu, WaitMs), "the chart's menu shows");
    menu->hide();
  }
}

void Chart(const QTemporaryDir& dir) {
  step = "chart";
  QAction* n8 = Action("N8");
  auto* image = Require(FormMain->findChild<TImageView*>(QStringLiteral("Image1")), QStringLiteral("Image1"));
  auto* grid = Require(FormMain->findChild<TStringGrid*>(QStringLiteral("SGMain")), QStringLiteral("SGMain"));
  Run("N8");
  Check(n8->text() == TFormMain::ChartOnCaption, "the command now leads back");
  Check(!grid->isVisible(), "the grid is hidden");
  Check(!image->Picture().isNull(), "a chart is drawn");
  image->repaint();
  ChartExport(dir, image);

  step = "chart, a new size";
  const QSize before = FormMain->size();
  FormMain->resize(before + QSize(120, 80));
  Check(QTest::qWaitFor([&] { return image->Picture().deviceIndependentSize().toSize() == image->size() &&
                                     FormMain->size() == before + QSize(120, 80); }, WaitMs),
        "the chart is drawn again at the new size");
  image->repaint();
  FormMain->resize(before);
  Settle();

  step = "chart, back to the table";
  Run("N8");
  Check(n8->text() == TFormMain::ChartOffCaption, "the command leads to the chart again");
  Check(grid->isVisible(), "the grid shows again");
}

// The hash calculator, where the program has one: a key typed in, the table
// changed under it, a key longer than a key can be.
void Calculator() {
  step = "calculator";
  if (!FormMain->findChild<QAction*>(QStringLiteral("MCalc"))) {
    std::printf("memcheck_driver: no hash calculator in this program\n");
    return;
  }
  QWidget* calc = Open("MCalc", "FormCalc");
  QLineEdit* key = Field(calc, "Edit1");
  Type(key, QStringLiteral("abc"));
  Type(key, QStringLiteral("ключ"));

  step = "calculator, the table changes under it";
  Add(QStringLiteral("ключ"), QStringLiteral("x"));
  ExpectMessages({});
  Check(calc->isVisible(), "the calculator stays open");

  step = "calculator, a key longer than 255 bytes";
  key->setText(QString(300, QLatin1Char('z')));
  Settle();
  key->clear();
  Settle();
  calc->close();
  Check(!calc->isVisible(), "the calculator closes");

  step = "calculator, Esc";
  calc = Open("MCalc", "FormCalc");
  Type(key, QStringLiteral("abc"));
  QTest::keyClick(key, Qt::Key_Escape);
  Settle();
  Check(!calc->isVisible() && key->text() == QStringLiteral("abc"), "Esc hides it, the key kept");
}

int FullSlots() {
  int full = 0;
  for (int r = 0; r < TableSize; ++r) full += Slot(r).State == ssFull;
  return full;
}

// The random fill: a few records, then the rest, then a table with no room.
void RandomFill() {
  step = "random fill";
  Run("N6");
  const int before = FullSlots();
  QWidget* fill = Open("MFill", "FormFill");
  auto* count = Require(fill->findChild<QSpinBox*>(QStringLiteral("CountEdit")), QStringLiteral("CountEdit"));
  count->setValue(10);
  Press(Require(fill->findChild<QPushButton*>(QStringLiteral("OkButton")), QStringLiteral("OkButton")));
  ExpectMessages({});
  Check(FullSlots() == before + 10, "ten records added");
  Check(Modified, "a fill is a change");

  step = "random fill to the end";
  fill = Open("MFill", "FormFill");
  count->setValue(count->maximum());
  Press(Require(fill->findChild<QPushButton*>(QStringLiteral("OkButton")), QStringLiteral("OkButton")));
  Check(FullSlots() == TableSize, "the table is full");

  step = "random fill with no room";
  Run("MFill");
  ExpectMessages({QStringLiteral("В таблице нет места: заняты все ячейки")});
  Check(!fill->isVisible(), "the dialog stays closed");
  prompts->SaveChangesAnswers.push_back(TAnswer::No);
  Run("MNew");
}

// Runs the experiment the window is set to and waits for its result.
void RunToEnd(TFormExperiments* w) {
  QTest::mouseClick(w->RunButton, Qt::LeftButton);
  Check(QTest::qWaitFor([w] { return !w->Running(); }, WaitMs), "the experiment ends");
  Check(w->Result().has_value(), "a result shows");
}

// The experiments window: a tiny seeded run, the value under the mouse, the
// exports, a run stopped at once, and the window closed.
void Experiments(const QTemporaryDir& dir) {
  step = "experiments";
  const auto table = HTable->Image();
  auto* w = qobject_cast<TFormExperiments*>(Open("MExperiments", "FormExperiments"));
  Require(w, QStringLiteral("the experiments window"));
  w->TrialsEdit->setValue(20);
  w->ClockSeedBox->setChecked(false);
  w->SeedEdit->setText(QStringLiteral("1"));
  w->DoubleButton->setChecked(true);
  RunToEnd(w);
  Check(w->Result() && w->Result()->Trials == 20 && !w->Result()->Interrupted, "20 trials measured");
  TPlotView* plot = w->PlotView;
  // The offscreen platform gives the pointer to the window it knows first,
  // not to the one on top: the main window, which the plot may lie over,
  // steps aside.
  const QPoint mainAt = FormMain->pos();
  FormMain->move(w->frameGeometry().topRight() + QPoint(1, 0));
  QTest::mouseMove(plot, QPoint(1, 1));
  QTest::mouseMove(plot, plot->Layout().ToPixel(FillAlpha(10), *w->Result()->Points[9].SuccessfulProbes).toPoint());
  Settle();
  Check(!plot->HoverText().isEmpty(), "the point under the mouse is told");
  FormMain->move(mainAt);

  step = "experiments, exports";
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("plot.png")));
  w->SaveImageButton->click();
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("plot.svg")));
  w->SaveImageButton->click();
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("numbers")));
  w->SaveCsvButton->click();
  ExpectMessages({});
  Check(ReadFile(dir.filePath(QStringLiteral("plot.png"))).startsWith("\x89PNG"), "a PNG file");
  Check(ReadFile(dir.filePath(QStringLiteral("plot.svg"))).contains("<svg"), "an SVG file");
  const QByteArray csv = ReadFile(dir.filePath(QStringLiteral("numbers.csv")));
  Check(csv.startsWith("# hash: ") && csv.contains("\nn,alpha,"), "a CSV file");
  w->CopyButton->click();
  const QPoint at = plot->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, plot->mapToGlobal(at));
  QApplication::sendEvent(plot, &event);
  Check(QTest::qWaitForWindowExposed(plot->ContextMenu(), WaitMs), "the plot's menu shows");
  plot->ContextMenu()->hide();
  w->LogScaleBox->setChecked(false);
  Settle();

  step = "experiments, stopped";
  w->TrialsEdit->setValue(100000);
  QTest::mouseClick(w->RunButton, Qt::LeftButton);
  Check(w->Running() && w->StopButton->isEnabled(), "the experiment runs and can be stopped");
  w->StopButton->click();
  Check(QTest::qWaitFor([w] { return !w->Running(); }, WaitMs), "the stopped experiment ends");
  Check(w->Result() && w->Result()->Interrupted,
        QStringLiteral("the result says it was stopped (%1)")
            .arg(w->Result() ? QStringLiteral("%1 trials").arg(w->Result()->Trials)
                             : prompts->TakeMessages().join(QStringLiteral("; "))));
  w->close();
  Check(HTable->Image() == table, "the program's table is untouched");
}

// Step by step, where the program has it: a find played by keys, Esc for
// the rest, then an add at a pace of its own.
void Stepper() {
  step = "stepper";
  if (!FormMain->findChild<QAction*>(QStringLiteral("MStep"))) {
    std::printf("memcheck_driver: no stepper in this program\n");
    return;
  }
  auto* player = Require(FormMain->findChild<TProbePlayer*>(), QStringLiteral("the main window's player"));
  auto* grid = Require(FormMain->findChild<TStringGrid*>(QStringLiteral("SGMain")), QStringLiteral("SGMain"));
  const QString first = QStringLiteral("шаг");
  const QString second = CollidingKey(first);
  Add(first, QStringLiteral("1"));
  Add(second, QStringLiteral("2"));
  Run("MStep");
  const QByteArray image = TableImage();
  QWidget* find = Open("N5", "FormFind");
  Type(Field(find, "Edit1"), second);
  Press(Button(find));
  ExpectMessages({});  // the answer waits for the end of the path
  Check(player->Playing(), "the find's path plays");
  const int home = THTable::Hash1(ToStr255(second));
  Check(grid->ProbeRole(home) == TProbeRole::Current, "the home slot is looked at first");
  QTest::keyClick(grid, Qt::Key_Space);
  Settle();
  QTest::keyClick(grid, Qt::Key_Escape);
  Settle();
  Check(!player->Playing(), "Esc shows the rest");
  Check(grid->ProbeRole(HTable->IndexOf(ToStr255(second))) == TProbeRole::End, "the end is marked");
  ExpectMessages({QStringLiteral("Найденная запись: 2")});

  step = "stepper, at a pace";
  Run("MPace3");
  Add(QStringLiteral("темп"), QStringLiteral("3"));
  Check(QTest::qWaitFor([&] { return !player->Playing(); }, WaitMs), "the steps play by themselves");
  Run("MPace0");
  Run("MStep");
  Check(image != TableImage() && Holds(QStringLiteral("темп")), "the add was done at once");
}

// Plays an explanation to its end: a step by key, then the rest.
void PlayExplanation(TFormExercises* w) {
  if (!TProbePlayer::Active()) return;
  QTest::keyClick(w->NextButton, Qt::Key_Space);
  Settle();
  QTest::keyClick(w->NextButton, Qt::Key_Escape);
  Settle();
  Check(!TProbePlayer::Active(), "the explanation is shown whole");
}

// Answers the task on show, rightly or not, as a student would.
void Answer(TFormExercises* w, bool right) {
  const TExerciseTask& task = w->Task();
  if (const auto* t = std::get_if<THomeSlotTask>(&task)) {
    Type(w->HomeEdit, QString::number((t->Right().Slot + (right ? 0 : 1)) % TableSize));
  } else if (const auto* t = std::get_if<TWhereTask>(&task)) {
    const int row = t->Right().Row;
    if (row < 0) w->NoRowBox->setChecked(right);
    if (row >= 0 || !right) Type(w->RowEdit, QString::number(right ? row : (row + 1) % TableSize));
  } else if (const auto* t = std::get_if<TProbeCountTask>(&task)) {
    const TProbeCountAnswer a = t->Right();
    Type(w->ProbesEdit, QString::number(a.Probes));
    (a.Found == right ? w->FoundButton : w->AbsentButton)->click();
  } else if (const auto* t = std::get_if<TPathTask>(&task)) {
    // Clicked one by one, the first wrong when the answer is to be.
    const std::vector<TPathClick> path = t->Right();
    for (std::size_t k = 0; k < path.size(); ++k)
      w->PathClick(k == 0 && !right ? TPathClick::At((path[0].Slot + 1) % TableSize) : path[k]);
    const QString verdict = w->VerdictLabel->text();
    Check(verdict.contains(right ? QStringLiteral("без ошибок") : QStringLiteral("неверных щелчков: 1")),
          "marked: " + verdict);
    Press(w->NextButton);
    return;
  } else if (const auto* t = std::get_if<TReachTask>(&task)) {
    for (const int s : t->Right())
      if (right || s != t->Home) w->TaskGrid->selectRow(s);
  } else if (const auto* t = std::get_if<TCheckedWhereTask>(&task)) {
    const TCheckedWhereAnswer a = t->Right();
    Type(w->CheckedRowEdit, QString::number(std::max(a.Row, 0)));
    w->PresentBox->setChecked(right ? a.Present : !a.Present);
  } else {
    const TRowAnswer a = std::get<TGridAfterTask>(task).Right();
    const std::uint8_t other = a.State == ssFull ? ssDeleted : ssFull;
    const std::uint8_t state = right ? a.State : other;
    QRadioButton* pick[] = {w->FreeButton, w->FullButton, w->DeletedButton};
    pick[state]->click();
    if (state != ssFree)
      w->KeyBox->setCurrentIndex(std::max(0, w->KeyBox->findData(QByteArray::fromStdString(a.Key))));
  }
  Press(w->CheckButton);
  const QString verdict = w->VerdictLabel->text();
  Check(verdict.startsWith(right ? QStringLiteral("Верно") : QStringLiteral("Неверно")), "marked: " + verdict);
  PlayExplanation(w);
  Press(w->NextButton);
}

// The exercises, where the program has them: each kind right and wrong, on
// prepared tables and on the student's, which stays as it was.
void Exercises(const QTemporaryDir& dir) {
  step = "exercises";
  if (!FormMain->findChild<QAction*>(QStringLiteral("MExercises"))) {
    std::printf("memcheck_driver: no exercises in this program\n");
    return;
  }
  auto* w = qobject_cast<TFormExercises*>(Open("MExercises", "FormExercises"));
  Require(w, QStringLiteral("the exercise window"));
  const QByteArray image = TableImage();
  const bool modified = Modified;
  for (int kind = 0; kind < PracticeKinds; ++kind) {
    step = QStringLiteral("exercises, kind %1").arg(kind + 1);
    w->KindBox->setCurrentIndex(kind);
    for (const int table : kind == 1 || kind == 2 || kind == 4 ? std::vector<int>{0, 1} : std::vector<int>{0}) {
      w->TableBox->setCurrentIndex(table);
      Answer(w, true);
      Answer(w, false);
    }
  }
  step = "exercises, the student's table";
  Check(TableImage() == image && Modified == modified, "the exercises left the table alone");
  step = "exercises, another set";
  Type(w->SetEdit, QStringLiteral("16"));
  Press(w->SetButton);
  Check(w->Seed() == 16u && w->Id().Number == 0, "the set starts again");
  step = "exercises, results";
  Answer(w, true);
  prompts->Texts = {QStringLiteral("Петрова Анна")};
  prompts->FileNames = {dir.filePath(QStringLiteral("results.json"))};
  Press(w->SaveButton);
  Check(QFileInfo::exists(dir.filePath(QStringLiteral("results.json"))), "the results are saved");
  w->close();
  Check(!w->isVisible(), "the exercise window closes");
}

// The analysis window, where the program has one: opened (which draws the
// program's own random keys), a draw of numbered keys on the window's thread,
// one of a keys file off it, and the yardstick switched on.
void Analysis(const QTemporaryDir& dir) {
  step = "analysis";
  if (!FormMain->findChild<QAction*>(QStringLiteral("MAnalysis"))) {
    std::printf("memcheck_driver: no analysis window in this program\n");
    return;
  }
  QWidget* form = Open("MAnalysis", "FormAnalysis");
  auto* table = Require(form->findChild<QTableWidget*>(QStringLiteral("ScoreTable")),
                        QStringLiteral("ScoreTable"));
  const auto scored = [&] { return table->item(0, 1) && !table->item(0, 1)->text().isEmpty(); };
  Check(scored(), "the scores of the first draw are shown");
  auto* draw = Require(form->findChild<QPushButton*>(QStringLiteral("DrawButton")),
                       QStringLiteral("DrawButton"));
  auto* sets = Require(form->findChild<QComboBox*>(QStringLiteral("SetBox")), QStringLiteral("SetBox"));

  step = "analysis, numbered keys";
  const QString random = table->item(0, 1)->text();
  sets->setCurrentIndex(2);
  Press(draw);
  const QString numbered = table->item(0, 1)->text();
  Check(numbered != random, "numbered keys are scored");

  step = "analysis, a keys file";
  const QString keys = dir.filePath(QStringLiteral("keys.txt"));
  {
    QFile f(keys);
    Check(f.open(QIODevice::WriteOnly) && f.write("abc\nключ\nkey001\n") > 0, "a keys file is written");
  }
  prompts->FileNames.push_back(keys);
  sets->setCurrentIndex(sets->count() - 1);
  Require(form->findChild<QPushButton*>(QStringLiteral("FileButton")), QStringLiteral("FileButton"))->click();
  Press(draw);
  Check(QTest::qWaitFor([&] { return draw->isEnabled(); }, WaitMs), "the file is counted");
  Check(table->item(0, 1)->text() != numbered, "the file's keys are scored");
  ExpectMessages({});

  step = "analysis, the yardstick";
  Require(form->findChild<QCheckBox*>(QStringLiteral("ShowYardstick")), QStringLiteral("ShowYardstick"))->click();
  Settle();
  form->close();
  Check(!form->isVisible(), "the analysis window closes");
}

// The other tables: a chaining table that grows, its add played step by
// step through the rebuild, a random fill, a cuckoo table, and the picture
// saved.
void OtherTables(const QTemporaryDir& dir) {
  step = "other tables";
  if (!FormMain->findChild<QAction*>(QStringLiteral("MTables"))) {
    std::printf("memcheck_driver: no other tables in this program\n");
    return;
  }
  auto* w = qobject_cast<TFormTables*>(Open("MTables", "FormTables"));
  Require(w, QStringLiteral("TFormTables"));
  w->SchemeBox->setCurrentIndex(static_cast<int>(TScheme::Chaining));
  w->GrowBox->setCurrentIndex(1);
  w->SizeEdit->setText(QStringLiteral("2"));
  Press(w->NewButton);
  w->StepCheck->setChecked(false);
  for (const char* key : {"a", "b"}) {
    w->KeyEdit->setText(QString::fromLatin1(key));
    Press(w->AddButton);
  }
  w->StepCheck->setChecked(true);
  w->KeyEdit->setText(QStringLiteral("ключ"));
  Press(w->AddButton);
  for (int k = 0; k < 100 && w->Playing(); ++k) Press(w->NextButton);
  Check(!w->Playing() && w->Table().Size() > 2, "the add that grows the table plays to its end");
  Press(w->FillButton);
  w->SchemeBox->setCurrentIndex(static_cast<int>(TScheme::Cuckoo));
  Press(w->FillButton);
  w->KeyEdit->setText(QStringLiteral("a"));
  Press(w->DeleteButton);
  Press(w->FinishButton);
  prompts->FileNames.push_back(dir.filePath(QStringLiteral("tables.svg")));
  Press(w->SaveButton);
  Check(QFile::exists(dir.filePath(QStringLiteral("tables.svg"))), "the picture is saved");
  ExpectMessages({});
  w->close();
  Check(!w->isVisible(), "the other tables' window closes");
}

void About() {
  step = "about";
  Run("MAbout");
  Check(prompts->Abouts() == QStringList{QStringLiteral("О порграмме")}, "the About box is shown once");
}

void Close() {
  step = "close with a change";
  Add(QStringLiteral("последняя"), QStringLiteral("x"));
  // A dialog left open does not keep the program running.
  Open("N5", "FormFind");
  prompts->SaveChangesAnswers.push_back(TAnswer::No);
  Run("N2");
  Check(prompts->SaveChangesAnswers.empty(), "the save-changes question was asked");
  Check(!FormMain->isVisible(), "the main window closes");
}

void Script() {
  QTemporaryDir dir;
  try {
    step = "start";
    Check(dir.isValid(), "a temporary folder");
    Check(QTest::qWaitForWindowExposed(FormMain, WaitMs), "the main window shows");
    Check(TableIsEmpty() && !Modified, "the program starts on an empty table");
    RecordDialogs();
    DialogHandling();
    MenusByKeyboard();
    Calculator();
    Stepper();
    Exercises(dir);
    Analysis(dir);
    OtherTables(dir);
    FileCommands(dir);
    FullTable();
    GridOptions();
    Chart(dir);
    RandomFill();
    Experiments(dir);
    About();
    Close();
  } catch (const TStop&) {
    std::fprintf(stderr, "memcheck_driver: stopped in \"%s\"\n", step.toUtf8().constData());
  }
  // Whatever happened, the loop ends.
  if (FormMain->isVisible()) {
    Modified = false;
    FormMain->close();
  }
  if (FormMain->isVisible()) QApplication::exit(1);
}

// The offscreen platform says so each time a window is raised or sized by
// hint; that is the platform's limit, not a finding.
QtMessageHandler defaultHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  defaultHandler = qInstallMessageHandler(QuietHandler);
  // A fixed seed where the program takes the clock: the same chart each run.
  RandomGen.seed(20240601u);
  TDriverPrompts scripted;
  prompts = &scripted;
  SetPrompts(&scripted);

  // From here on as the program starts and ends.
  QApplication app(argc, argv);
  SetUpApplication();

  CreateForms();
  FormMain->show();
  QTimer::singleShot(0, &app, Script);
  const int status = QApplication::exec();
  DestroyForms();

  SetPrompts(nullptr);
  Check(status == 0 || failures > 0, QStringLiteral("the program ends with status %1").arg(status));
  if (failures) {
    std::fprintf(stderr, "memcheck_driver: %d of %d checks failed\n", failures, checks);
    return 1;
  }
  std::printf("memcheck_driver: all %d checks passed\n", checks);
  return 0;
}
