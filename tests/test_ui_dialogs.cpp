// The record dialogs: their look, and the roads of add, edit, find and
// delete with every message.
#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>
#include <QWindow>

#include "tests/ui_support.h"
#include "ui/DialogForm.h"
#include "ui/TFormCalc.h"

namespace {

using TRecordDialogs = TUiTest;

// Expected look of one record dialog, found by its object name; LookAsLaidOut compares each field
// against the live widget once it is shown.
struct TDialogLook {
  const char* Name;
  QString Caption;
  QRect Frame;        // outer place and size; for a fixed one, the client's size
  bool FixedClient;   // the size is the client area's, and fixed
  // Caption expected on the dialog's single push button, named "Button1"; ButtonPlace is that
  // button's geometry in the dialog's coordinates.
  QString Button;
  QRect ButtonPlace;
  std::vector<std::pair<const char*, QRect>> Edits;  // in tab order
};

// Built anew on each call, one entry per record dialog. Only the add dialog is fixed-size, so only
// its Frame is read as a top-left point plus a client size. Every entry lists at least one edit,
// which the tab-chain check relies on.
std::vector<TDialogLook> Looks() {
  return {
      {"FormAdd", "Добавление новой записи", QRect(256, 143, 465, 187), true, "ОК", QRect(176, 136, 75, 25),
       {{"Edit1", QRect(16, 80, 185, 21)}, {"Edit2", QRect(240, 80, 201, 21)}}},
      {"FormEdit", "Изменить запись", QRect(357, 168, 273, 163), false, "ОК", QRect(88, 80, 75, 25),
       {{"Edit1", QRect(16, 32, 225, 21)}}},
      {"FormFind", "Поиск по ключу", QRect(245, 152, 334, 220), false, "OK", QRect(120, 96, 75, 25),
       {{"Edit1", QRect(32, 32, 249, 21)}}},
      {"FormDel", "Удаление", QRect(270, 134, 231, 185), false, "ОК", QRect(64, 72, 75, 25),
       {{"Edit1", QRect(40, 24, 121, 21)}}},
  };
}

// Looks the dialog up among the main window's descendants by object name, so it gives nullptr when
// there is no such child; the test asserts against that before use.
QWidget* Dialog(const char* name) { return FormMain->findChild<QWidget*>(name); }

// Each dialog is shown for the geometry checks and hidden again at the end of its pass, so the
// next one is checked on its own.
TEST_F(TRecordDialogs, LookAsLaidOut) {
  for (const TDialogLook& look : Looks()) {
    SCOPED_TRACE(look.Name);
    QWidget* d = Dialog(look.Name);
    ASSERT_NE(d, nullptr);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_TRUE(d->isWindow());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), look.Caption);
    // A fixed dialog is compared by its frame's top-left and its widget size, since its stored
    // size is the client area's, and equal minimum and maximum sizes mean it cannot be resized.
    // The others compare the whole frame and must be resizable.
    if (look.FixedClient) {
      EXPECT_EQ(d->frameGeometry().topLeft(), look.Frame.topLeft());
      EXPECT_EQ(d->size(), look.Frame.size());
      EXPECT_EQ(d->minimumSize(), d->maximumSize());
    } else {
      EXPECT_EQ(d->frameGeometry(), look.Frame);
      EXPECT_NE(d->minimumSize(), d->maximumSize());
    }
    auto* button = d->findChild<QPushButton*>("Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), look.Button);
    EXPECT_EQ(button->geometry(), look.ButtonPlace);
    // Neither default nor auto-default, so Enter in a field cannot press the button;
    // EnterInAFieldDoesNotPressTheButton checks the effect.
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
    EXPECT_EQ(d->findChildren<QPushButton*>().size(), 1);
    // previous carries the last edit seen, so each edit must follow the one before it in the focus
    // chain, and the button must follow the last edit.
    QWidget* previous = nullptr;
    for (const auto& [name, place] : look.Edits) {
      auto* e = d->findChild<QLineEdit*>(name);
      ASSERT_NE(e, nullptr) << name;
      EXPECT_EQ(e->geometry(), place) << name;
      EXPECT_TRUE(e->text().isEmpty());
      // The text fits the field's height.
      EXPECT_LE(e->minimumSizeHint().height(), place.height()) << name;
      if (previous) {
        EXPECT_EQ(previous->nextInFocusChain(), e) << name;
      }
      previous = e;
    }
    EXPECT_EQ(previous->nextInFocusChain(), button);
    // The caption plus 8 pixels of margin must fit in the button's width.
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width());
    EXPECT_EQ(d->font().pointSize(), 8);
    d->hide();
  }
}

TEST_F(TRecordDialogs, ButtonCaptionsAreCyrillicExceptInFind) {
  // The Cyrillic caption is spelled by code points, so it cannot match the Latin "OK" that the
  // find dialog is expected to keep.
  for (QPushButton* b : {FormAdd->Button1, FormEdit->Button1, FormDel->Button1})
    EXPECT_EQ(b->text(), QString::fromUtf16(u"\u041E\u041A"));
  EXPECT_EQ(FormFind->Button1->text(), QLatin1String("OK"));
}

TEST_F(TRecordDialogs, HeadingOfTheAddDialogFitsItsLabel) {
  // Triggered through the command that Reaches lists for adding, so the label is laid out as in a
  // shown dialog.
  FormMain->N3->trigger();
  QLabel* l = FormAdd->Label1;
  EXPECT_EQ(l->text(), "Ключ" + QString(10, ' ') + "Информация");
  EXPECT_EQ(l->geometry(), QRect(16, 16, 361, 36));
  // A fixed-pitch font makes the width of "Ключ" and ten spaces predictable, so the second word's
  // start can be computed.
  EXPECT_TRUE(QFontInfo(l->font()).fixedPitch());
  const QFontMetrics fm(l->font());
  EXPECT_LE(fm.horizontalAdvance(l->text()), l->width());
  EXPECT_LE(fm.height(), l->height());
  EXPECT_GE(fm.height(), 24) << "a heading, larger than the fields";
  // Each word stands over its field.
  const int infoStart = l->x() + fm.horizontalAdvance("Ключ" + QString(10, ' '));
  EXPECT_GT(infoStart, FormAdd->Edit1->geometry().right() - 10);
}

TEST_F(TRecordDialogs, CommandsShowTheDialogsModelessly) {
  // The three tool buttons show add, find and delete; all three stay open at once and none is
  // modal.
  FormMain->ToolButton4->click();
  FormMain->ToolButton7->click();
  FormMain->ToolButton9->click();
  EXPECT_TRUE(FormAdd->isVisible());
  EXPECT_TRUE(FormFind->isVisible());
  EXPECT_TRUE(FormDel->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Showing an open dialog keeps it and its texts.
  Type(FormAdd->Edit1, "half");
  FormMain->N3->trigger();
  EXPECT_EQ(FormAdd->Edit1->text(), "half");
}

TEST_F(TRecordDialogs, EnterInAFieldDoesNotPressTheButton) {
  // Each dialog with its fields; the edit dialog is shown directly, without the full-row selection
  // its command needs.
  const std::vector<std::pair<QWidget*, std::vector<QLineEdit*>>> dialogs{
      {FormAdd, {FormAdd->Edit1, FormAdd->Edit2}},
      {FormEdit, {FormEdit->Edit1}},
      {FormFind, {FormFind->Edit1}},
      {FormDel, {FormDel->Edit1}},
  };
  for (const auto& [d, edits] : dialogs) {
    d->show();
    for (QLineEdit* e : edits) {
      Type(e, "abc");
      e->setFocus();
      // Both Return and the keypad Enter are sent, since either could reach a default button.
      QTest::keyClick(e, Qt::Key_Return);
      QTest::keyClick(e, Qt::Key_Enter);
    }
    EXPECT_TRUE(d->isVisible()) << d->objectName().toStdString();
  }
  // No prompt, every slot still free and Modified unset: no button ran.
  EXPECT_TRUE(prompts.Calls.empty());
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(Slot(r).State, ssFree);
  EXPECT_FALSE(Modified);
}

TEST_F(TRecordDialogs, CloseBoxHidesAndKeepsTheTexts) {
  FormMain->N3->trigger();
  Type(FormAdd->Edit1, "key");
  Type(FormAdd->Edit2, "info");
  // close() takes the close box's road: the dialog is hidden, not destroyed, and nothing is
  // stored.
  FormAdd->close();
  EXPECT_FALSE(FormAdd->isVisible());
  EXPECT_TRUE(prompts.Calls.empty());
  FormMain->N3->trigger();
  EXPECT_EQ(FormAdd->Edit1->text(), "key");
  EXPECT_EQ(FormAdd->Edit2->text(), "info");
  EXPECT_EQ(HTable->IndexOf(Str255::From("key")), -1);
}

// Each dialog as a person reaches it: the command that shows it, its fields
// in tab order, and its button (none for the calculator).
struct TReach {
  const char* Name;
  // Functions rather than pointers, because Reaches keeps one static vector for the whole run
  // while the fixture makes the forms again; each call reads the current global.
  QAction* (*Command)();
  TDialogForm* (*Form)();
  std::vector<QLineEdit*> (*Fields)();
  QPushButton* (*Button)();
};

// Captureless lambdas convert to TReach's function pointers. The calculator comes last, which the
// Esc test relies on through Reaches().back(), and its Button gives nullptr.
const std::vector<TReach>& Reaches() {
  static const std::vector<TReach> reaches{
      {"add", [] { return FormMain->N3; }, []() -> TDialogForm* { return FormAdd; },
       [] { return std::vector<QLineEdit*>{FormAdd->Edit1, FormAdd->Edit2}; }, [] { return FormAdd->Button1; }},
      {"edit", [] { return FormMain->N4; }, []() -> TDialogForm* { return FormEdit; },
       [] { return std::vector<QLineEdit*>{FormEdit->Edit1}; }, [] { return FormEdit->Button1; }},
      {"find", [] { return FormMain->N5; }, []() -> TDialogForm* { return FormFind; },
       [] { return std::vector<QLineEdit*>{FormFind->Edit1}; }, [] { return FormFind->Button1; }},
      {"delete", [] { return FormMain->N7; }, []() -> TDialogForm* { return FormDel; },
       [] { return std::vector<QLineEdit*>{FormDel->Edit1}; }, [] { return FormDel->Button1; }},
      {"calculator", [] { return FormMain->MCalc; }, []() -> TDialogForm* { return FormCalc; },
       [] { return std::vector<QLineEdit*>{FormCalc->Edit1}; }, []() -> QPushButton* { return nullptr; }},
  };
  return reaches;
}

// A full row selected, so that the edit dialog opens.
class TDialogHandling : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    // "abc" lands in row 7, its home slot, and row 7 is selected so that the edit command opens;
    // prompts are cleared so each test counts from zero.
    Add("abc", "x");
    FormMain->SGMain->setCurrentCell(7, 0);
    prompts.Calls.clear();
  }
  // Shows the dialog by its command from the main window, as a person does.
  static TDialogForm* Reach(const TReach& r) {
    // The main window is activated first, so each reach also proves that the dialog comes forward
    // from behind it. EXPECT is used because a helper that returns a value cannot ASSERT.
    ActivateMain();
    r.Command()->trigger();
    TDialogForm* d = r.Form();
    EXPECT_NE(d, nullptr);
    if (d) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    }
    return d;
  }
  static bool FocusOn(QWidget* w) {
    // qWaitFor polls, processing events, until the focus arrives or its timeout runs out, since
    // focus moves only after activation.
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; });
  }
};

TEST_F(TDialogHandling, EachShowingPutsTheFocusInTheFirstField) {
  for (const TReach& r : Reaches()) {
    SCOPED_TRACE(r.Name);
    TDialogForm* d = Reach(r);
    ASSERT_NE(d, nullptr);
    const std::vector<QLineEdit*> fields = r.Fields();
    EXPECT_EQ(d->FirstField(), fields.front());
    EXPECT_TRUE(FocusOn(fields.front()));
    // The button used once on empty fields: the message it brings keeps
    // the dialog open, and the focus stays in the field.
    for (QLineEdit* f : fields) f->clear();
    fields.back()->setFocus();
    if (QPushButton* b = r.Button()) {
      Press(b);
      EXPECT_EQ(prompts.Calls.size(), 1u);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), fields.back());
    }
    prompts.Calls.clear();
    Type(fields.back(), "half");
    // Closed with text in the last field, so the next reach shows that the text survives while the
    // focus still goes to the first field.
    d->close();
    // Shown again, the focus is in the first field, not on the button.
    d = Reach(r);
    EXPECT_TRUE(FocusOn(fields.front()));
    EXPECT_EQ(fields.back()->text(), "half");
    // Asked for while it is open behind the main window, it comes to the
    // front with the focus in the first field again.
    fields.back()->setFocus();
    d = Reach(r);
    EXPECT_TRUE(d->isActiveWindow());
    EXPECT_TRUE(FocusOn(fields.front()));
    d->close();
  }
}

TEST_F(TDialogHandling, DialogsAreToolWindowsTransientForTheMainWindow) {
  for (const TReach& r : Reaches()) {
    SCOPED_TRACE(r.Name);
    TDialogForm* d = Reach(r);
    ASSERT_NE(d, nullptr);
    // Tool windows transient for the main window stay above it without blocking it.
    EXPECT_EQ(d->windowType(), Qt::Tool);
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), FormMain->windowHandle());
    EXPECT_FALSE(d->isModal());
  }
  // The main window stays usable with all of them open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ActivateMain();
  // Ctrl+N asks about unsaved changes, and the queued No answers that prompt. The new empty table
  // drops "abc", which proves the key reached the main window with all five dialogs open.
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  QTest::keyClick(FormMain->SGMain, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(HTable->IndexOf(Str255::From("abc")), -1) << "Ctrl+N reached the main window";
}

TEST_F(TDialogHandling, EscHidesADialogAsItsCloseBoxDoesAndKeepsTheTexts) {
  for (const TReach& r : Reaches()) {
    SCOPED_TRACE(r.Name);
    TDialogForm* d = Reach(r);
    ASSERT_NE(d, nullptr);
    const std::vector<QLineEdit*> fields = r.Fields();
    for (QLineEdit* f : fields) Type(f, QString("text of ") + f->objectName());
    const auto image = HTable->Image();
    // Esc is sent to the last field, where the focus was left after typing.
    QTest::keyClick(fields.back(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(prompts.Calls.empty());
    EXPECT_EQ(HTable->Image(), image);
    d = Reach(r);
    for (QLineEdit* f : fields) EXPECT_EQ(f->text(), QString("text of ") + f->objectName());
    // Esc with the modifiers of another command is no close.
    QTest::keyClick(fields.front(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(d->isVisible());
    d->close();
  }
  // In the calculator, Esc in its table of sums closes it too.
  TDialogForm* calc = Reach(Reaches().back());
  // The calculator's Steps table takes key events itself, so Esc is checked there too.
  FormCalc->Steps->setFocus();
  QTest::keyClick(FormCalc->Steps, Qt::Key_Escape);
  EXPECT_FALSE(calc->isVisible());
}

// Add: what the two fields give.
struct TAddCase {
  QString Key, Info;
  bool Stored;
};

TEST_F(TRecordDialogs, AddStoresOnlyWhenBothFieldsHoldText) {
  // A field of spaces counts as text; only an empty field refuses the add.
  const std::vector<TAddCase> cases{
      {"", "x", false}, {"abc", "", false}, {"", "", false}, {"abc", "x", true}, {" ", " ", true},
  };
  for (const TAddCase& c : cases) {
    SCOPED_TRACE(("[" + c.Key + "|" + c.Info + "]").toStdString());
    FormMain->N6->trigger();
    Modified = false;
    prompts.Calls.clear();
    Add(c.Key, c.Info);
    const int r = HTable->IndexOf(ToStr255(c.Key));
    if (c.Stored) {
      EXPECT_TRUE(prompts.Calls.empty());
      // With no earlier record on its path, the stored key sits at its home slot.
      ASSERT_EQ(r, THTable::Hash1(ToStr255(c.Key)));
      EXPECT_EQ(Row(r), (QStringList{c.Key, c.Info, "full"}));
      EXPECT_TRUE(Modified);
      EXPECT_FALSE(FormAdd->isVisible());
      EXPECT_TRUE(FormAdd->Edit1->text().isEmpty() && FormAdd->Edit2->text().isEmpty());
    } else {
      // The refusal is owned by the add dialog, which stays open with both texts kept.
      EXPECT_EQ(prompts.Messages(), QStringList{"Все поля должны быть заполнены!"});
      EXPECT_EQ(prompts.Calls[0].Owner, FormAdd);
      EXPECT_EQ(r, -1);
      EXPECT_FALSE(Modified);
      EXPECT_TRUE(FormAdd->isVisible());
      EXPECT_EQ(FormAdd->Edit1->text(), c.Key);
      EXPECT_EQ(FormAdd->Edit2->text(), c.Info);
    }
    ExpectGridShowsTable();
  }
}

TEST_F(TRecordDialogs, AddOfAStoredKeyStoresASecondRecord) {
  // The plain add does not look for a repeat: the second "abc" passes the full home slot 7 and
  // takes 8.
  Add("abc", "first");
  Add("abc", "second");
  EXPECT_TRUE(prompts.Calls.empty());
  EXPECT_EQ(Row(7), (QStringList{"abc", "first", "full"}));
  EXPECT_EQ(Row(8), (QStringList{"abc", "second", "full"}));
}

TEST_F(TRecordDialogs, AddIntoAFullTableSaysSoAndCloses) {
  // One distinct key per slot fills the table without a prompt.
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(Slot(r).State, ssFull);
  ASSERT_TRUE(prompts.Calls.empty());
  Modified = false;
  Add("one more", "v");
  // A failed add still closes the dialog and clears its fields, and it leaves Modified unset.
  EXPECT_EQ(prompts.Messages(), QStringList{"Не удалось добавить"});
  EXPECT_EQ(prompts.Calls[0].Owner, FormAdd);
  EXPECT_FALSE(FormAdd->isVisible());
  EXPECT_TRUE(FormAdd->Edit1->text().isEmpty() && FormAdd->Edit2->text().isEmpty());
  EXPECT_FALSE(Modified);
  ExpectGridShowsTable();
}

TEST_F(TRecordDialogs, TextCrossesAsWindows1251AndIsCutAt255Bytes) {
  Add("ключ", "значение ё");
  // The key is looked up by its Windows-1251 bytes, and Row shows them decoded back.
  const int r = HTable->IndexOf(Str255::From("\xEA\xEB\xFE\xF7"));
  ASSERT_GE(r, 0);
  EXPECT_EQ(Slot(r).Info.Text(), "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5 \xB8");
  EXPECT_EQ(Row(r), (QStringList{"ключ", "значение ё", "full"}));

  // Keys that agree in their first 255 bytes are the same key.
  const QString longKey = QString(255, 'a');
  // The 258-character key is cut to its first 255 bytes, so a find with another tail after byte
  // 255 reaches the same record; the 300-character info comes back as 255 characters.
  FormMain->N3->trigger();
  FormAdd->Edit1->setText(longKey + "XYZ");
  FormAdd->Edit2->setText(QString(300, 'i'));
  Press(FormAdd->Button1);
  FormMain->N5->trigger();
  FormFind->Edit1->setText(longKey + "other");
  Press(FormFind->Button1);
  EXPECT_EQ(prompts.Messages(), QStringList{"Найденная запись: " + QString(255, 'i')});
  // A character Windows-1251 cannot hold is stored as '?'.
  Add("a\u4E2Db", "x");
  EXPECT_GE(HTable->IndexOf(Str255::From("a?b")), 0);
}

TEST_F(TRecordDialogs, FindShowsTheInfoOrSaysNothingWasFound) {
  Add("abc", "x");
  Modified = false;
  FormMain->N5->trigger();
  // A find on an empty field is refused and the dialog stays open.
  Press(FormFind->Button1);
  EXPECT_EQ(prompts.Messages(), QStringList{"Поле пусто"});
  EXPECT_TRUE(FormFind->isVisible());

  // A change of case, a trailing space and a prefix all miss: keys match byte for byte over their
  // whole length.
  for (const QString absent : {"Abc", "abc ", "ab"}) {
    prompts.Calls.clear();
    Type(FormFind->Edit1, absent);
    Press(FormFind->Button1);
    EXPECT_EQ(prompts.Messages(), QStringList{"Ничего не найдено!"}) << absent.toStdString();
    EXPECT_TRUE(FormFind->isVisible());
    EXPECT_EQ(FormFind->Edit1->text(), absent);
  }

  prompts.Calls.clear();
  Type(FormFind->Edit1, "abc");
  Press(FormFind->Button1);
  EXPECT_EQ(prompts.Messages(), QStringList{"Найденная запись: x"});
  EXPECT_EQ(prompts.Calls[0].Owner, FormFind);
  // Only a found record closes the dialog and clears its field; Modified stays unset, since a find
  // changes nothing.
  EXPECT_FALSE(FormFind->isVisible());
  EXPECT_TRUE(FormFind->Edit1->text().isEmpty());
  EXPECT_FALSE(Modified);
}

TEST_F(TRecordDialogs, DeleteTwiceFindsNothingTheSecondTime) {
  Add("abc", "x");
  Modified = false;
  FormMain->N7->trigger();
  Press(FormDel->Button1);
  EXPECT_EQ(prompts.Messages(), QStringList{"Поле пусто"});
  EXPECT_FALSE(Modified);

  prompts.Calls.clear();
  Delete("abc");
  // A successful delete closes the dialog and clears its field.
  EXPECT_EQ(prompts.Messages(), QStringList{"Удалено"});
  EXPECT_EQ(prompts.Calls[0].Owner, FormDel);
  EXPECT_TRUE(Modified);
  EXPECT_FALSE(FormDel->isVisible());
  EXPECT_TRUE(FormDel->Edit1->text().isEmpty());
  // The record stays visible, marked deleted.
  EXPECT_EQ(Row(7), (QStringList{"abc", "x", "deleted"}));

  prompts.Calls.clear();
  Modified = false;
  // The search does not take a slot marked deleted as the key, so the second delete finds nothing
  // and keeps the dialog and its text.
  Delete("abc");
  EXPECT_EQ(prompts.Messages(), QStringList{"Ничего не найдено!"});
  EXPECT_TRUE(FormDel->isVisible());
  EXPECT_EQ(FormDel->Edit1->text(), "abc");
  EXPECT_FALSE(Modified);
  ExpectGridShowsTable();
}

TEST_F(TRecordDialogs, EditOpensOnlyOnAFullRow) {
  // Right after start the selection is row 0, which is free.
  FormMain->ToolButton6->click();
  EXPECT_FALSE(FormEdit->isVisible());
  Add("abc", "x");
  Delete("abc");
  FormMain->SGMain->setCurrentCell(7, 1);
  FormMain->N4->trigger();
  EXPECT_FALSE(FormEdit->isVisible()) << "a deleted row";
  // The plain add takes the deleted slot 7 again, so row 7 is full once more.
  Add("abc", "x");
  prompts.Calls.clear();
  FormMain->SGMain->setCurrentCell(7, 2);
  FormMain->N4->trigger();
  EXPECT_TRUE(FormEdit->isVisible());
  EXPECT_TRUE(FormEdit->Edit1->text().isEmpty()) << "not filled with the old info";
  EXPECT_TRUE(prompts.Calls.empty());
}

TEST_F(TRecordDialogs, EditChangesTheInfoOfTheRowSelectedAtThePress) {
  Add("abc", "x");
  Modified = false;
  FormMain->SGMain->setCurrentCell(7, 0);
  FormMain->N4->trigger();
  // An empty info field is refused; the dialog stays open and nothing changes.
  Press(FormEdit->Button1);
  EXPECT_EQ(prompts.Messages(), QStringList{"Текстовое поле пусто"});
  EXPECT_EQ(prompts.Calls[0].Owner, FormEdit);
  EXPECT_TRUE(FormEdit->isVisible());
  EXPECT_FALSE(Modified);

  Type(FormEdit->Edit1, "новое");
  Press(FormEdit->Button1);
  EXPECT_EQ(Row(7), (QStringList{"abc", "новое", "full"}));
  EXPECT_TRUE(Modified);
  EXPECT_FALSE(FormEdit->isVisible());
  EXPECT_TRUE(FormEdit->Edit1->text().isEmpty());

  // A row chosen after the dialog opened is the one changed, whatever its state.
  FormMain->N4->trigger();
  ASSERT_TRUE(FormEdit->isVisible());
  // The row is read when the button is pressed, not when the dialog opened, so clicking free row 3
  // makes that row the target.
  QTest::mouseClick(FormMain->SGMain->viewport(), Qt::LeftButton, {},
                    FormMain->SGMain->visualItemRect(FormMain->SGMain->item(3, 1)).center());
  ASSERT_EQ(FormMain->SGMain->SelectionTop(), 3);
  Type(FormEdit->Edit1, "y");
  Press(FormEdit->Button1);
  // Only the info is written: row 3 keeps its empty key and free state, and row 7 is untouched.
  EXPECT_EQ(Row(3), (QStringList{"", "y", "free"}));
  EXPECT_EQ(Row(7), (QStringList{"abc", "новое", "full"}));
  ExpectGridShowsTable();
}

}  // namespace
