// The main window: start-up, layout, menu and tool bar, shortcuts, Clear,
// About, closing, and the switch to the quality chart and back.
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "tests/ui_support.h"
#include "ui/ImageView.h"
#include "ui/TFormCalc.h"
#include "ui/TFormHelp.h"

namespace {

using TMainWindow = TUiTest;

// Checks the state right after fixture setup: a fixed frame geometry, no changes and no file, a
// table bound to the window's grid, every row blank and free, and no dialog showing.
TEST_F(TMainWindow, StartsWithAnEmptyTableInPlace) {
  EXPECT_EQ(FormMain->windowTitle(), "Задание 1");
  EXPECT_EQ(FormMain->frameGeometry(), QRect(231, 137, 411, 355));
  EXPECT_FALSE(Modified);
  EXPECT_TRUE(FormMain->CurrentFileName().isEmpty());
  ASSERT_NE(HTable, nullptr);
  // Comparing addresses proves the table writes into the very grid the window shows, not into a
  // copy.
  EXPECT_EQ(&HTable->Grid, static_cast<TCellView*>(FormMain->SGMain));
  EXPECT_EQ(HTable->C1, 1);
  EXPECT_EQ(HTable->C2, 0);
  // Row(r) yields the three cells key, info and state; a new table has all TableSize rows blank
  // and free.
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(Row(r), (QStringList{"", "", "free"})) << r;
  for (QWidget* dialog : {static_cast<QWidget*>(FormAdd), static_cast<QWidget*>(FormEdit),
                          static_cast<QWidget*>(FormFind), static_cast<QWidget*>(FormDel)})
    EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
}

TEST_F(TMainWindow, GridIsThreeColumnsOfSeventyOneRowsThatCannotBeEdited) {
  TStringGrid* g = FormMain->SGMain;
  EXPECT_EQ(g->columnCount(), 3);
  EXPECT_EQ(g->rowCount(), TableSize);
  EXPECT_TRUE(g->horizontalHeader()->isHidden());
  EXPECT_TRUE(g->verticalHeader()->isHidden());
  EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(g->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_EQ(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The vertical bar stays allowed because all the rows do not fit in the window's height.
  EXPECT_NE(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(g->SelectionTop(), 0);
  // Besides the view's edit triggers, every item's flags must also forbid editing.
  for (int r = 0; r < TableSize; ++r)
    for (int c = 0; c < 3; ++c) ASSERT_FALSE(g->item(r, c)->flags() & Qt::ItemIsEditable);
  // A double click opens no editor.
  const QRect cell = g->visualItemRect(g->item(2, 1));
  // A double click on cell (2, 1) must create no QLineEdit editor, yet it still moves the
  // selection to row 2, which shows the click did reach the grid.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(g->SelectionTop(), 2);
}

TEST_F(TMainWindow, GridAndPictureFillTheAreaBelowTheToolBar) {
  QWidget* area = FormMain->centralWidget();
  // Grid and picture both take the central widget's whole rect: they are stacked one over the
  // other, never split side by side.
  EXPECT_EQ(FormMain->SGMain->geometry(), area->rect());
  EXPECT_EQ(FormMain->Image1->geometry(), area->rect());
  EXPECT_GE(area->y(), FormMain->ToolBar1->geometry().bottom());
  // ... and above the status bar, which takes the window's whole width.
  const QRect status = FormMain->StatusBar1->geometry();
  EXPECT_TRUE(FormMain->StatusBar1->isVisible());
  // QRect's bottom() is top plus height minus one, so two touching rectangles meet where bottom()
  // + 1 equals the next top().
  EXPECT_EQ(area->geometry().bottom() + 1, status.top());
  EXPECT_EQ(status.width(), FormMain->width());
  EXPECT_EQ(status.bottom() + 1, FormMain->height());
  // The picture lies beneath the grid.
  const QObjectList& order = area->children();
  // A widget's children list is also its stacking order, so an earlier index means painted
  // beneath.
  EXPECT_LT(order.indexOf(FormMain->Image1), order.indexOf(FormMain->SGMain));
}

TEST_F(TMainWindow, ColumnsShareTheWidthAndRowsFollowTheFont) {
  for (const int width : {411, 600, 950}) {
    FormMain->resize(width, 355);
    TStringGrid* g = FormMain->SGMain;
    // Resizing and the layout that follows settle through events, so the test waits until both
    // widths report the new size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->width() == FormMain->centralWidget()->width() &&
                                              FormMain->width() == width; }));
    // Each column is a third of the grid's width less 20; a grid 390 pixels wide gives 390 / 3 -
    // 20 = 110.
    const int expected = g->width() / 3 - 20;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g->columnWidth(c), expected) << width;
    EXPECT_EQ(g->font().pointSize(), 8);
    // Row height stays 13 at every width, tied to the 8-point font rather than to the window's
    // size.
    for (int r = 0; r < TableSize; ++r) ASSERT_EQ(g->rowHeight(r), 13) << width;
  }
}

// One expected menu entry: an empty Action marks a separator, Picture indexes the window's
// ImageList1, with -1 meaning no icon, and Hint is the tool button's tooltip.
struct TCommand {
  const char* Action;
  const char* Caption;
  const char* Button;  // nullptr: not on the tool bar
  const char* Hint;
  int Picture;
  QKeySequence Key;
};

// The expected menu bar as data, menus and items in screen order; the function-local static is
// built once and shared by every test that reads it.
const std::vector<std::pair<const char*, std::vector<TCommand>>>& Menus() {
  static const std::vector<std::pair<const char*, std::vector<TCommand>>> menus{
      {"Файл",
       {{"MNew", "Создать", "ToolButton5", "Создать", 1, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"MOpen", "Открыть", "ToolButton1", "Открыть", 0, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"MSave", "Сохранить", "ToolButton3", "Сохранить", 2, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"MSaveAs", "Сохранить как...", "ToolButton2", "Сохранить как...", 4,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"N2", "Выход", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
      {"Правка",
       {{"N3", "Добавить", "ToolButton4", "Добавить", 5, QKeySequence(Qt::Key_Insert)},
        {"N4", "Редактировать", "ToolButton6", "Изменить", 6, QKeySequence(Qt::Key_F2)},
        {"N5", "Поиск", "ToolButton7", "Найти", 7, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"N6", "Очистить", "ToolButton8", "Очистить", 3, QKeySequence()},
        {"N7", "Удалить", "ToolButton9", "Удалить", 9, QKeySequence(Qt::Key_Delete)},
        {"N8", "Оценка качества", "ToolButton10", "Оценка качества", 8, QKeySequence()},
        {"", "", nullptr, nullptr, -1, QKeySequence()},
        {"MUndo", "Отменить", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"MRedo", "Повторить", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}}},
      {"Исследование",
       // The calculator's button sits at the end of the menu bar, checked on
       // its own; the options follow a line.
       {{"MCalc", "Калькулятор хеша…", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"MFill", "Заполнить случайно…", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"MExperiments", "Опыты…", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"MExercises", "Упражнения…", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"MAnalysis", "Анализ хеш-функций…", nullptr, nullptr, -1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
        {"MTables", "Другие таблицы…", nullptr, nullptr, -1, QKeySequence()},
        {"", "", nullptr, nullptr, -1, QKeySequence()},
        {"MStep", "Пошагово", nullptr, nullptr, -1, QKeySequence(Qt::Key_F8)},
        {"MPaceItem", "Темп", nullptr, nullptr, -1, QKeySequence()},
        {"MSlotNumbers", "Номера ячеек", nullptr, nullptr, -1, QKeySequence()},
        {"MStateColours", "Цвета состояний", nullptr, nullptr, -1, QKeySequence()},
        {"MLanguageItem", "Язык / Language", nullptr, nullptr, -1, QKeySequence()},
        {"MCheckRepeat", "Проверять повтор ключа", nullptr, nullptr, -1, QKeySequence()}}},
      {"Помощь",
       {{"MAbout", "О программе", "ToolButton11", "О программе", 10, QKeySequence()},
        {"", "", nullptr, nullptr, -1, QKeySequence()},
        {"MHelpPages", "Справка", nullptr, nullptr, -1, QKeySequence(Qt::Key_F1)}}},
  };
  return menus;
}

TEST_F(TMainWindow, MenuAndToolBarAreOneSetOfCommands) {
  const QList<QAction*> menus = FormMain->MainMenu->actions();
  // Menus are matched to Menus() by position, so there must be exactly four.
  ASSERT_EQ(menus.size(), 4);
  QList<QAction*> onToolBar;
  QStringList buttonOrder;
  for (std::size_t m = 0; m < Menus().size(); ++m) {
    const auto& [title, commands] = Menus()[m];
    QMenu* menu = menus[static_cast<int>(m)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ShownText(menu->title()), title);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<int>(commands.size())) << title;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const TCommand& c = commands[i];
      QAction* a = items[static_cast<int>(i)];
      // An empty Action name in the table must line up with a real separator, and the other way
      // round.
      EXPECT_EQ(a->isSeparator(), *c.Action == '\0') << title << " " << i;
      if (a->isSeparator()) continue;
      EXPECT_EQ(a->objectName(), c.Action);
      EXPECT_EQ(ShownText(a->text()), c.Caption);
      EXPECT_EQ(a->shortcut(), c.Key) << c.Action;
      if (!c.Button) continue;
      auto* b = FormMain->ToolBar1->findChild<QToolButton*>(c.Button);
      ASSERT_NE(b, nullptr) << c.Button;
      // The button's default action is the menu's own QAction, so menu and button trigger one
      // command and share its enabled state.
      EXPECT_EQ(b->defaultAction(), a) << c.Button;
      EXPECT_EQ(b->toolTip(), c.Hint) << c.Button;
      EXPECT_EQ(b->size(), QSize(36, 23)) << c.Button;
      // Equal cache keys mean the action's icon is the very icon stored at ImageList1[Picture];
      // MNew, for instance, must use index 1.
      EXPECT_EQ(a->icon().cacheKey(), FormMain->ImageList1[static_cast<std::size_t>(c.Picture)].cacheKey())
          << c.Button;
      // Actions are collected in menu order; the tool bar's actions must equal this list exactly,
      // so its order follows the menus and it holds nothing else.
      onToolBar << a;
      buttonOrder << c.Button;
    }
  }
  EXPECT_EQ(FormMain->ToolBar1->actions(), onToolBar);
  // Left to right as listed, and every one of them fits the window.
  QToolButton* last = nullptr;
  for (const QString& name : buttonOrder) {
    auto* b = FormMain->ToolBar1->findChild<QToolButton*>(name);
    EXPECT_TRUE(b->isVisible()) << name.toStdString();
    if (last) {
      // Each button must lie strictly right of the one before it.
      EXPECT_GT(b->x(), last->x()) << name.toStdString();
    }
    last = b;
  }
  // The calculator's button lives in the menu bar's corner, not on the tool bar.
  EXPECT_FALSE(FormMain->ToolBar1->findChild<QToolButton*>("ToolButton12"));
}

TEST_F(TMainWindow, EveryMenuAndItemHasItsOwnUnderlinedLetter) {
  QList<QChar> menuLetters;
  for (QAction* m : FormMain->MainMenu->actions()) {
    SCOPED_TRACE(m->text().toStdString());
    const QChar letter = MnemonicOf(m->text());
    ASSERT_FALSE(letter.isNull());
    EXPECT_FALSE(menuLetters.contains(letter));
    menuLetters << letter;
    QStringList captions;
    for (QAction* a : m->menu()->actions())
      if (!a->isSeparator()) captions << a->text();
    // The chart's command under its other caption as well, in place of the first.
    if (m->menu() == FormMain->MProccess) {
      ASSERT_TRUE(captions.removeOne(TFormMain::ChartOffCaption));
      for (const QString& chart : {TFormMain::ChartOffCaption, TFormMain::ChartOnCaption}) {
        QList<QChar> letters{MnemonicOf(chart)};
        for (const QString& c : captions) letters << MnemonicOf(c);
        // The set is as large as the list only when no letter repeats.
        EXPECT_EQ(QSet<QChar>(letters.begin(), letters.end()).size(), letters.size()) << chart.toStdString();
      }
    }
    QList<QChar> letters;
    for (const QString& c : captions) {
      EXPECT_FALSE(MnemonicOf(c).isNull()) << c.toStdString();
      EXPECT_FALSE(letters.contains(MnemonicOf(c))) << c.toStdString();
      letters << MnemonicOf(c);
    }
  }
  // The chart menu's items need a letter each, though here their letters are not checked for
  // repeats.
  for (QAction* a : FormMain->ChartMenu->actions()) EXPECT_FALSE(MnemonicOf(a->text()).isNull());
}

// Alt and a menu's letter opens it; a letter then picks an item, as a
// person does with the keyboard alone.
TEST_F(TMainWindow, AltAndALetterOpenAMenuAndALetterPicksAnItem) {
  ActivateMain();
  struct TCase {
    QMenu* Menu;
    QAction* Item;
    std::function<bool()> Done;
  };
  const std::vector<TCase> cases{
      {FormMain->MProccess, FormMain->N3, [] { return FormAdd->isVisible(); }},
      {FormMain->MResearch, FormMain->MCalc, [] { return FormCalc && FormCalc->isVisible(); }},
      {FormMain->MResearch, FormMain->MSlotNumbers, [] { return FormMain->SGMain->SlotNumbersShown(); }},
      {FormMain->MHelp, FormMain->MAbout, [this] { return prompts.Of(TPromptCall::About).size() == 1; }},
      {FormMain->MFile, FormMain->MNew, [] { return true; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item->objectName().toStdString());
    // The previous case may have opened a window that took activation, so the main window is
    // activated again before Alt is sent.
    ActivateMain();
    // Qt::Key codes for letters equal the uppercase character codes, while the event text carries
    // the lowercase letter as typed.
    const QChar menuLetter = MnemonicOf(c.Menu->title()).toUpper();
    QTest::sendKeyEvent(QTest::Click, FormMain, static_cast<Qt::Key>(menuLetter.unicode()),
                        QString(menuLetter.toLower()), Qt::AltModifier);
    // The menu pops up through the event loop, so the test waits for it to show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Menu->isVisible(); }));
    QSignalSpy spy(c.Item, &QAction::triggered);
    const QChar itemLetter = MnemonicOf(c.Item->text());
    // Inside an open menu the item's letter alone, with no Alt, picks it.
    QTest::sendKeyEvent(QTest::Click, c.Menu, static_cast<Qt::Key>(itemLetter.toUpper().unicode()),
                        QString(itemLetter), Qt::NoModifier);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.Menu->isVisible(); }));
    // MNew's check is always true, because the fixture's table is already empty; for that case
    // only the single trigger counts.
    EXPECT_TRUE(c.Done());
  }
}

TEST_F(TMainWindow, LaterCommandsJoinTheResearchMenuAboveItsOptions) {
  QStringList before;
  for (QAction* a : FormMain->MResearch->actions()) before << (a->isSeparator() ? "—" : a->objectName());
  QAction* command = FormMain->AddResearchCommand("MLater", "&Позже", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  QAction* option = FormMain->AddResearchOption("MLaterOption", "&Ещё параметр");
  QStringList names;
  for (QAction* a : FormMain->MResearch->actions()) names << (a->isSeparator() ? "—" : a->objectName());
  // The command goes last among the commands, above the line; the option last.
  QStringList expected = before;
  // The new command is inserted just before the first separator: commands A, B, a line and then
  // options become A, B, MLater, a line, options; the option goes at the very end.
  expected.insert(expected.indexOf("—"), "MLater");
  expected << "MLaterOption";
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(command->isCheckable());
  EXPECT_TRUE(option->isCheckable());
  EXPECT_FALSE(option->isChecked());
  // findChild finding it under FormMain by its name shows the action is parented to the main
  // window.
  EXPECT_EQ(FormMain->findChild<QAction*>("MLater"), command);
  // Its shortcut works from the main window, as the others do.
  ActivateMain();
  QSignalSpy spy(command, &QAction::triggered);
  // The key goes to the grid, a child of the main window, so the shortcut has to fire from
  // anywhere inside that window.
  QTest::keyClick(FormMain->SGMain, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(spy.count(), 1);
  // The other menus keep exactly their own items.
  EXPECT_EQ(FormMain->MFile->actions().size(), 5);
  EXPECT_EQ(FormMain->MProccess->actions().size(), 9);
  EXPECT_EQ(FormMain->MHelp->actions().size(), 3);
}

TEST_F(TMainWindow, CalculatorButtonEndsTheMenuBar) {
  QToolButton* b = FormMain->ToolButton12;
  EXPECT_EQ(b->objectName(), "ToolButton12");
  QWidget* corner = FormMain->MainMenu->cornerWidget(Qt::TopRightCorner);
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->isAncestorOf(b));
  EXPECT_EQ(b->defaultAction(), FormMain->MCalc);
  EXPECT_EQ(b->toolTip(), "Калькулятор хеша");
  // Index 11 is the twelfth and last picture, the one no tool-bar button uses.
  EXPECT_EQ(FormMain->MCalc->icon().cacheKey(), FormMain->ImageList1[11].cacheKey());
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->width(), 36);
  // At the right end of the menu bar, whole, once it has laid itself out;
  // beside the menus, not over them.
  const QRect place(b->mapTo(FormMain->MainMenu, QPoint(0, 0)), b->size());
  // The corner widget is placed only after the menu bar lays itself out, so the test waits until
  // the button's right edge sits on the bar's last pixel column; place is taken earlier only for
  // the failure message.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return QRect(b->mapTo(FormMain->MainMenu, QPoint(0, 0)), b->size()).right() ==
           FormMain->MainMenu->width() - 1;
  })) << place.x() << " " << FormMain->MainMenu->width();
  EXPECT_TRUE(FormMain->MainMenu->rect().contains(QRect(b->mapTo(FormMain->MainMenu, QPoint(0, 0)), b->size())));
  const QList<QAction*> menus = FormMain->MainMenu->actions();
  // The button's left edge must lie beyond the last menu title, so it never covers a menu.
  EXPECT_GT(b->mapTo(FormMain->MainMenu, QPoint(0, 0)).x(),
            FormMain->MainMenu->actionGeometry(menus.last()).right());
  b->click();
  EXPECT_TRUE(FormCalc->isVisible());
}

TEST_F(TMainWindow, PicturesAreTwelveDistinctIconsSharpAtEverySize) {
  std::vector<QImage> seen;
  for (const QIcon& icon : FormMain->ImageList1) {
    ASSERT_FALSE(icon.isNull());
    for (const int px : {16, 32, 48}) {
      const QImage img = icon.pixmap(QSize(px, px)).toImage();
      ASSERT_EQ(img.size(), QSize(px, px));
      int opaque = 0;
      for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) opaque += qAlpha(img.pixel(x, y)) == 255;
      EXPECT_GT(opaque, px * px / 8) << "icon drawn at " << px;
      // Only the 16-pixel renderings are kept, and every pair among them must differ.
      if (px == 16) seen.push_back(img);
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
}

TEST_F(TMainWindow, ShortcutsRunTheirCommands) {
  ActivateMain();
  Add("k", "v");  // a full row for F2
  // IndexOf gives the slot where k landed, which is made the current cell so F2 has a full row to
  // edit.
  const int fullRow = HTable->IndexOf(Str255::From("k"));
  FormMain->SGMain->setCurrentCell(fullRow, 0);
  // Add left its dialog up; all four are hidden so each case's Done sees only what its own key
  // opened.
  for (QWidget* w : {static_cast<QWidget*>(FormAdd), static_cast<QWidget*>(FormEdit),
                     static_cast<QWidget*>(FormFind), static_cast<QWidget*>(FormDel)})
    w->hide();
  ActivateMain();

  struct TCase {
    QKeySequence Key;
    QAction* Action;
    std::function<void()> Script;
    std::function<bool()> Done;
  };
  Modified = false;  // no question in the way
  // The cases share state and run in order: Open, Save and Save As each queue a cancelled file
  // name and expect running dialog totals of 1, 2 and 3; New then empties the table; Quit comes
  // last because it closes the window.
  const std::vector<TCase> cases{
      {QKeySequence(Qt::Key_Insert), FormMain->N3, [] {}, [] { return FormAdd->isVisible(); }},
      {QKeySequence(Qt::Key_F2), FormMain->N4, [] {}, [] { return FormEdit->isVisible(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_F), FormMain->N5, [] {}, [] { return FormFind->isVisible(); }},
      {QKeySequence(Qt::Key_Delete), FormMain->N7, [] {}, [] { return FormDel->isVisible(); }},
      {QKeySequence(Qt::Key_F1), FormMain->MHelpPages, [] {},
       [] { return FormHelp && FormHelp->isVisible() && FormHelp->Page() == "grid.html"; }},
      {QKeySequence(Qt::CTRL | Qt::Key_O), FormMain->MOpen, [this] { prompts.FileNames.push_back(std::nullopt); },
       [this] { return prompts.Of(TPromptCall::FileDialog).size() == 1; }},
      {QKeySequence(Qt::CTRL | Qt::Key_S), FormMain->MSave, [this] { prompts.FileNames.push_back(std::nullopt); },
       [this] { return prompts.Of(TPromptCall::FileDialog).size() == 2; }},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), FormMain->MSaveAs,
       [this] { prompts.FileNames.push_back(std::nullopt); },
       [this] { return prompts.Of(TPromptCall::FileDialog).size() == 3; }},
      {QKeySequence(Qt::CTRL | Qt::Key_H), FormMain->MCalc, [] {}, [] { return FormCalc->isVisible(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_N), FormMain->MNew, [] {}, [] { return Slot(0).State == ssFree &&
                                                                               HTable->IndexOf(Str255::From("k")) < 0; }},
      {QKeySequence(Qt::CTRL | Qt::Key_Q), FormMain->N2, [] {}, [] { return !FormMain->isVisible(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key.toString().toStdString());
    // The dialogs opened so far take the focus; shortcuts belong to the main window.
    ActivateMain();
    c.Script();
    QSignalSpy spy(c.Action, &QAction::triggered);
    // Only the sequence's first combination is used, split into key and modifiers as keyClick
    // wants them.
    const QKeyCombination k = c.Key[0];
    QTest::keyClick(FormMain->SGMain, k.key(), k.keyboardModifiers());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(c.Done());
  }
}

TEST_F(TMainWindow, ClearEmptiesTheGridAndKeepsTheFileState) {
  Add("abc", "x");
  Add("def", "y");
  FormMain->Session().SetFileName(Path("kept.dat"));
  // ToolButton8 carries N6, the Clear command, as Menus() lists.
  FormMain->ToolButton8->click();
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(Row(r), (QStringList{"", "", "free"})) << r;
  // Clearing a table that held rows marks it changed, yet the file name set above stays.
  EXPECT_TRUE(Modified);
  EXPECT_EQ(FormMain->CurrentFileName(), Path("kept.dat"));
  // Clear alone changes nothing that New would ask about.
  Modified = false;
  FormMain->N6->trigger();
  // Clearing a table that is already empty leaves Modified false, so the following New asks no
  // save question.
  EXPECT_FALSE(Modified);
  FormMain->MNew->trigger();
  EXPECT_TRUE(prompts.Of(TPromptCall::SaveChanges).empty());
}

TEST_F(TMainWindow, AboutNamesTheTaskInSevenLines) {
  FormMain->ToolButton11->click();
  // The About call is recorded by the fixture's prompts; no real box is shown.
  const auto about = prompts.Of(TPromptCall::About);
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0].Caption, "О порграмме");
  const QStringList lines = about[0].Text.split('\n');
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[0].contains("хеширование") && lines[0].contains("задание 1")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("разработчики hashlab")) << lines[1].toStdString();
  // The third line is a rule of exactly 36 underscores.
  EXPECT_EQ(lines[2], QString(36, '_'));
  EXPECT_EQ(lines[3], "Текст задания: разработать несколько хеш-функций");
  EXPECT_EQ(lines[4], "для случая, когда ключевое поле имеет тип string");
  EXPECT_EQ(lines[5], "и иследовать качество предложенных хеш-функций.");
  EXPECT_EQ(lines[6], "Результаты должны быть представлены в виде графиков");
}

// Closing with unsaved changes asks first.
struct TCloseCase {
  const char* Name;
  bool Changed;
  std::vector<TAnswer> Answers;
  // Nullopt here means the name dialog is cancelled.
  std::optional<QString> SaveName;  // asked for when Yes and no current file
  // Whether a file-name answer is queued at all: only the Yes cases reach the name dialog.
  bool AskForName;
  bool Closes;
  // Whether out.dat must exist after the close.
  bool Saved;
};

// Lets gtest print a case by its Name alone.
void PrintTo(const TCloseCase& c, std::ostream* os) { *os << c.Name; }

class TClosing : public TUiTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(TClosing, AsksAboutUnsavedChanges) {
  const TCloseCase& c = GetParam();
  if (c.Changed) Add("abc", "x");
  for (TAnswer a : c.Answers) prompts.SaveChangesAnswers.push_back(a);
  // The YesAndSaved case answers with out and expects out.dat, so the file written gains the .dat
  // ending.
  if (c.AskForName) prompts.FileNames.push_back(c.SaveName ? std::optional(Path(*c.SaveName)) : std::nullopt);
  FormMain->close();
  // One save question is expected per queued answer, zero when nothing changed.
  EXPECT_EQ(prompts.Of(TPromptCall::SaveChanges).size(), c.Answers.size());
  EXPECT_EQ(!FormMain->isVisible(), c.Closes);
  // The table is freed exactly when the window closes, so a close that is refused keeps HTable and
  // its record.
  EXPECT_EQ(HTable == nullptr, c.Closes);
  if (!c.Closes) {
    ASSERT_NE(HTable, nullptr);
    EXPECT_TRUE(Modified);
    EXPECT_GE(HTable->IndexOf(Str255::From("abc")), 0);
  }
  EXPECT_EQ(QFile::exists(Path("out.dat")), c.Saved);
  if (c.Saved) {
    // A saved file has the full TableFileSize however few records it holds.
    EXPECT_EQ(ReadFile(Path("out.dat")).size(), static_cast<int>(TableFileSize));
  }
}

// Cancel keeps the window open, and so does Yes when the name dialog is cancelled; only No, or Yes
// with a name, closes it.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, TClosing,
    ::testing::Values(TCloseCase{"Unchanged", false, {}, {}, false, true, false},
                      TCloseCase{"No", true, {TAnswer::No}, {}, false, true, false},
                      TCloseCase{"Cancel", true, {TAnswer::Cancel}, {}, false, false, false},
                      TCloseCase{"YesThenNoName", true, {TAnswer::Yes}, std::nullopt, true, false, false},
                      TCloseCase{"YesAndSaved", true, {TAnswer::Yes}, QString("out"), true, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// N2 goes through the same close path: Cancel keeps the window and its table, No closes and frees
// it.
TEST_F(TMainWindow, QuitClosesTheWindowTheSameWay) {
  Add("abc", "x");
  prompts.SaveChangesAnswers.push_back(TAnswer::Cancel);
  FormMain->N2->trigger();
  EXPECT_TRUE(FormMain->isVisible());
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  FormMain->N2->trigger();
  EXPECT_FALSE(FormMain->isVisible());
  EXPECT_EQ(HTable, nullptr);
}

// The chart's picture, by pixel colour.
int CountPixels(const QImage& img, QRgb colour, int y) {
  // Counts the pixels of row y that have exactly the given colour.
  int n = 0;
  for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
  return n;
}

using TChartSwitch = TUiTest;

TEST_F(TChartSwitch, DrawsTheChartInPlaceOfTheGridAndSwitchesBack) {
  TImageView* image = FormMain->Image1;
  FormMain->ToolButton10->click();
  EXPECT_EQ(ShownText(FormMain->N8->text()), "К таблице");
  EXPECT_FALSE(FormMain->SGMain->isVisible());
  EXPECT_TRUE(image->isVisible());
  EXPECT_EQ(FormMain->ToolButton10->toolTip(), "Оценка качества");
  const QImage picture = image->Picture();
  // The picture's size in logical pixels equals the view's, whatever the device pixel ratio.
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), image->size());
  EXPECT_EQ(image->size(), FormMain->centralWidget()->size());
  // White ground, the purple ideal line 50 pixels above the bottom, and the
  // three caption lines at the top.
  const int W = picture.width(), H = picture.height();
  EXPECT_EQ(picture.pixel(W - 1, 0), qRgb(255, 255, 255));
  // The ideal line is qRgb(128, 0, 128), 50 pixels above the bottom, and must cover more than a
  // third of the width.
  EXPECT_GT(CountPixels(picture, qRgb(128, 0, 128), H - 50), W / 3);
  // Rows 5, 21 and 37 are not wholly white, which shows caption text drawn across them.
  for (const int y : {5, 21, 37}) EXPECT_LT(CountPixels(picture, qRgb(255, 255, 255), y), W) << y;

  FormMain->N8->trigger();
  EXPECT_EQ(ShownText(FormMain->N8->text()), "Оценка качества");
  EXPECT_TRUE(FormMain->SGMain->isVisible());
  EXPECT_EQ(FormMain->ToolButton10->toolTip(), "Оценка качества");
  // The picture keeps what was drawn until the next evaluation.
  EXPECT_EQ(image->Picture(), picture);

  // Each evaluation draws fresh random keys, so a second chart differs from the first.
  FormMain->N8->trigger();
  EXPECT_NE(image->Picture(), picture) << "new keys every time";
}

TEST_F(TChartSwitch, EachEvaluationFillsTheAreaAsItIsThen) {
  // The sizes include one smaller than the start, so the chart must also shrink to fit.
  for (const QSize size : {QSize(411, 355), QSize(900, 700), QSize(300, 200)}) {
    FormMain->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return FormMain->size() == size && FormMain->Image1->size() == FormMain->centralWidget()->size();
    }));
    FormMain->N8->trigger();
    ASSERT_EQ(ShownText(FormMain->N8->text()), "К таблице");
    EXPECT_EQ(FormMain->Image1->Picture().deviceIndependentSize().toSize(),
              FormMain->centralWidget()->size());
    // Each size ends back at the grid, so the next N8 makes a new evaluation at the new size.
    FormMain->N8->trigger();
  }
  FormMain->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return FormMain->isMaximized(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FormMain->Image1->size() == FormMain->centralWidget()->size(); }));
  FormMain->N8->trigger();
  EXPECT_EQ(FormMain->Image1->Picture().deviceIndependentSize().toSize(), FormMain->centralWidget()->size());
}

TEST_F(TChartSwitch, ANewSizeRedrawsTheSameCounts) {
  FormMain->N8->trigger();
  ASSERT_TRUE(FormMain->ChartShown());
  const TChartData shown = *FormMain->ChartCounts();
  // A copy of the generator; equality at the end proves that redrawing used no random numbers.
  const TRandom generator = RandomGen;
  // Smaller than at the start, then larger, then back.
  for (const QSize size : {QSize(300, 220), QSize(900, 700), QSize(411, 355)}) {
    SCOPED_TRACE(size.width());
    FormMain->resize(size);
    TImageView* image = FormMain->Image1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return FormMain->size() == size && image->size() == FormMain->centralWidget()->size() &&
             image->Picture().deviceIndependentSize().toSize() == image->size();
    }));
    const TChartData* now = FormMain->ChartCounts();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Counts, shown.Counts) << "no new keys";
    EXPECT_EQ(now->Expected, shown.Expected);
    // The shown picture equals a fresh render of the first counts at the view's present size and
    // pixel ratio, so a resize only redraws the stored data.
    EXPECT_EQ(image->Picture(),
              RenderChartImage(image->width(), image->height(), shown, image->devicePixelRatioF()));
    // The curves are there: the purple ideal line crosses most of the width.
    const QImage picture = image->Picture();
    EXPECT_GT(CountPixels(picture, qRgb(128, 0, 128), picture.height() - 50), picture.width() / 3);
  }
  EXPECT_TRUE(RandomGen == generator) << "no keys were drawn";
  // Back at the grid, the window's size leaves the chart as it was.
  FormMain->N8->trigger();
  const QImage kept = FormMain->Image1->Picture();
  // With the grid showing, a resize must not redraw the hidden chart.
  FormMain->resize(500, 400);
  ASSERT_TRUE(QTest::qWaitFor([] { return FormMain->Image1->size() == FormMain->centralWidget()->size() &&
                                          FormMain->size() == QSize(500, 400); }));
  EXPECT_EQ(FormMain->Image1->Picture(), kept);
}

TEST_F(TChartSwitch, CommandsWorkOnTheHiddenGrid) {
  FormMain->N8->trigger();
  Add("abc", "x");
  const int r = HTable->IndexOf(Str255::From("abc"));
  ASSERT_GE(r, 0);
  // The row reads key, info and full even while the grid is hidden behind the chart.
  EXPECT_EQ(Row(r), (QStringList{"abc", "x", "full"}));
  EXPECT_FALSE(FormMain->SGMain->isVisible());
  EXPECT_EQ(ShownText(FormMain->N8->text()), "К таблице");
  FormMain->SGMain->setCurrentCell(r, 0);
  // Edit opens from the current cell set just above, though the grid cannot be seen.
  FormMain->N4->trigger();
  EXPECT_TRUE(FormEdit->isVisible());
  // N6 clears the table and still leaves the chart in place.
  FormMain->N6->trigger();
  EXPECT_EQ(Row(r), (QStringList{"", "", "free"}));
  EXPECT_FALSE(FormMain->SGMain->isVisible());
}

}  // namespace
