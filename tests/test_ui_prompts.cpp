// The Qt boxes behind the prompts: icons, buttons, titles, and which button
// Enter, Esc and the close box press.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "ui/QtPrompts.h"

namespace {

// The buttons as a person sees them, left to right.
QStringList ButtonsInOrder(QMessageBox& box) {
  // The list from buttons() need not follow the layout, so sorting by x gives the order on screen.
  // The x positions are only final once the box is laid out, which is why the tests call Show
  // before this.
  QList<QAbstractButton*> buttons = box.buttons();
  std::sort(buttons.begin(), buttons.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  QStringList out;
  for (QAbstractButton* b : buttons) out << b->text();
  return out;
}

// Shows the box without waiting on it, so that keys can be sent to it.
void Show(QMessageBox& box) {
  box.show();
  // An ASSERT in a void helper returns only from Show, not from the calling test, so a box that
  // never appears still lets the caller go on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

// A fresh box is made for each key, since the first key press closes the box it was sent to.
TEST(Prompts, PlainMessageHasOneOkThatEnterAndEscPress) {
  QWidget owner;
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    auto box = MakeMessageBox(&owner, "Удалено");
    EXPECT_EQ(box->parentWidget(), &owner);
    EXPECT_EQ(box->windowTitle(), "hashlab");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->text(), "Удалено");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    ASSERT_EQ(box->buttons().size(), 1);
    // The button is taken before the key press so it can be compared with clickedButton
    // afterwards: Return and Escape must both report this one OK.
    QAbstractButton* ok = box->buttons().first();
    EXPECT_EQ(ok->text(), "OK");
    Show(*box);
    QTest::keyClick(box.get(), key);
    EXPECT_EQ(box->clickedButton(), ok);
    EXPECT_FALSE(box->isVisible());
  }
}

TEST(Prompts, EveryBoxIsWideEnoughForItsCaption) {
  QWidget owner;
  // The boxes are kept in the vector until the test ends and are shown, measured and hidden one at
  // a time.
  std::vector<std::unique_ptr<QMessageBox>> boxes;
  boxes.push_back(MakeMessageBox(&owner, "Удалено"));
  boxes.push_back(MakeErrorBox(&owner, "X."));
  boxes.push_back(MakeReplaceBox(&owner, "t.dat"));
  boxes.push_back(MakeSaveChangesBox());
  boxes.push_back(MakeAboutBox("О порграмме", "a"));
  for (auto& box : boxes) {
    // The trace names the box's title, so a failure says which of the five boxes was too narrow.
    SCOPED_TRACE(box->windowTitle().toStdString());
    Show(*box);
    // The width is read only after Show, once the layout has given the box its real size.
    EXPECT_GE(box->width(), CaptionWidth(box->windowTitle()));
    box->hide();
  }
  // Room for the caption in bold and for a title bar's icon and buttons.
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  // The title-bar font is bolded after it is fetched, so the measured advance is that of a bold
  // caption.
  bold.setBold(true);
  EXPECT_GE(CaptionWidth("hashlab"), QFontMetrics(bold).horizontalAdvance("hashlab") + 80);
}

TEST(Prompts, AnsweredBoxGivesTheKeyboardBackToItsOwner) {
  // The owner is a window of its own beside another one, as a record dialog
  // is beside the main window.
  QWidget other;
  // The Qt::Tool flag with a parent makes owner a separate top-level window tied to other, so
  // activating one moves the keyboard away from the other.
  QWidget owner(&other, Qt::Tool);
  other.show();
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  TQtPrompts prompts;
  const std::vector<std::function<void()>> asks{
      [&] { prompts.ShowMessage(&owner, "Поле пусто"); },
      [&] { prompts.ShowError(&owner, "File not found."); },
      [&] { prompts.AskReplace(&owner, "t.dat"); },
  };
  for (const auto& ask : asks) {
    // Other is made active before each prompt, so a later activation of owner shows that closing
    // the box moved the keyboard, not that it stayed where it was.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The zero-delay timer can only fire once an event loop runs, which here is the one the prompt
    // waits in inside ask(). If no modal widget is active at that moment, nothing is pressed.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      if (box) QTest::keyClick(box, Qt::Key_Escape);
    });
    ask();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
  }
}

TEST(Prompts, SaveChangesQuestionOffersYesNoCancelInThatOrder) {
  auto box = MakeSaveChangesBox();
  EXPECT_EQ(box->parentWidget(), nullptr) << "centred on the screen";
  EXPECT_EQ(box->windowTitle(), "Information");
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->text(), "Файл изменен! Хотите сохранить?");
  Show(*box);
  // The ampersand in "&Yes" and "&No" marks the keyboard letter, which the "letter N" case below
  // relies on.
  EXPECT_EQ(ButtonsInOrder(*box), (QStringList{"&Yes", "&No", "Cancel"}));
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), "&Yes");
  const QRect screen = box->screen()->availableGeometry();
  // The centres may differ by up to 2 pixels in all, so rounding an odd size in halves still
  // passes, e.g. an offset of (1, 1) has length 2.
  EXPECT_LE((box->frameGeometry().center() - screen.center()).manhattanLength(), 2);
  box->hide();
}

TEST(Prompts, SaveChangesAnswers) {
  struct TCase {
    const char* How;
    std::function<void(QMessageBox&)> Do;
    TAnswer Answer;
  };
  // Each closure clicks every button whose text equals the given one, ampersand included. A text
  // that matches no button clicks nothing, and the wait for the box to hide then fails.
  auto press = [](const char* text) {
    return [text](QMessageBox& b) {
      for (QAbstractButton* x : b.buttons())
        if (x->text() == text) QTest::mouseClick(x, Qt::LeftButton);
    };
  };
  const std::vector<TCase> cases{
      {"Yes", press("&Yes"), TAnswer::Yes},
      {"No", press("&No"), TAnswer::No},
      {"Cancel", press("Cancel"), TAnswer::Cancel},
      {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, TAnswer::Yes},
      {"Esc", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, TAnswer::Cancel},
      {"close box", [](QMessageBox& b) { b.close(); }, TAnswer::Cancel},
      {"letter N", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_N); }, TAnswer::No},
  };
  for (const TCase& c : cases) {
    // Each case gets a new box, because every action in the table ends the box it acts on.
    auto box = MakeSaveChangesBox();
    Show(*box);
    c.Do(*box);
    // The test polls until the box is hidden rather than assuming the action hid it at once, and
    // How labels any failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); })) << c.How;
    // The table maps Return to Yes, which is the default button, and maps Escape and the close box
    // to Cancel.
    EXPECT_EQ(AnswerOf(*box), c.Answer) << c.How;
  }
}

TEST(Prompts, ReplaceQuestionNamesTheFileAndKeepsItByDefault) {
  QWidget owner;
  // A full path is given, but the next check only asks that the text contain the base name.
  auto box = MakeReplaceBox(&owner, "/tmp/some/table.dat");
  EXPECT_EQ(box->parentWidget(), &owner);
  EXPECT_EQ(box->windowTitle(), "hashlab");
  EXPECT_TRUE(box->text().contains("table.dat"));
  Show(*box);
  EXPECT_EQ(ButtonsInOrder(*box), (QStringList{"Да", "Нет"}));
  EXPECT_EQ(box->defaultButton()->text(), "Нет");
  // "Нет" is the default button, so Return answers no and the file is kept.
  QTest::keyClick(box.get(), Qt::Key_Return);
  EXPECT_FALSE(ReplaceAllowed(*box));

  auto yes = MakeReplaceBox(&owner, "t.dat");
  Show(*yes);
  // The yes answer is given by clicking the button whose text is "Да", not by a key.
  for (QAbstractButton* b : yes->buttons())
    if (b->text() == "Да") QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(ReplaceAllowed(*yes));
}

TEST(Prompts, ChangedOnDiskQuestionNamesTheFileAndKeepsItByDefault) {
  QWidget owner;
  auto box = MakeReplaceChangedBox(&owner, "/tmp/some/table.dat");
  EXPECT_EQ(box->parentWidget(), &owner);
  EXPECT_EQ(box->windowTitle(), "hashlab");
  // The exact text holds only the base name, with no trace of the /tmp/some folder.
  EXPECT_EQ(box->text(), "Файл «table.dat» изменён на диске после открытия или сохранения. Заменить его?");
  Show(*box);
  EXPECT_EQ(ButtonsInOrder(*box), (QStringList{"Да", "Нет"}));
  EXPECT_EQ(box->defaultButton()->text(), "Нет");
  // Escape also ends in no replacing, the same as Return does for the replace box above.
  QTest::keyClick(box.get(), Qt::Key_Escape);
  EXPECT_FALSE(ReplaceAllowed(*box));

  auto yes = MakeReplaceChangedBox(&owner, "t.dat");
  Show(*yes);
  for (QAbstractButton* b : yes->buttons())
    if (b->text() == "Да") QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(ReplaceAllowed(*yes));
}

TEST(Prompts, ErrorReportHasTheStopIconAndOneOk) {
  QWidget owner;
  auto box = MakeErrorBox(&owner, "File not found.");
  EXPECT_EQ(box->parentWidget(), &owner);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->windowTitle(), "hashlab");
  EXPECT_EQ(box->text(), "File not found.");
  ASSERT_EQ(box->buttons().size(), 1);
  EXPECT_EQ(box->buttons().first()->text(), "OK");
}

TEST(Prompts, AboutBoxHasNoOwnerAndTheInformationIcon) {
  auto box = MakeAboutBox("О порграмме", "a\nb");
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(box->windowTitle(), "О порграмме");
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->text(), "a\nb");
  ASSERT_EQ(box->buttons().size(), 1);
  EXPECT_EQ(box->buttons().first()->text(), "OK");
  Show(*box);
  QTest::keyClick(box.get(), Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
}

TEST(Prompts, FileDialogsTakeAnyNameAndLeaveReplacingToTheCaller) {
  QWidget owner;
  // The fields are, in order, the mode, the title, the filter, the file name, the filter chosen
  // last and the last folder, as the later tests name them.
  TFileDialog open{TFileDialog::Open, "Открытие файла", "Файлы с данными (*.dat)", "/tmp/x/t.dat", {}, {}};
  auto o = MakeFileDialog(&owner, open);
  EXPECT_EQ(o->windowTitle(), "Открытие файла");
  // The dialog's own filter first and chosen, then every file.
  EXPECT_EQ(o->nameFilters(), (QStringList{"Файлы с данными (*.dat)", "Все файлы (*)"}));
  EXPECT_EQ(o->selectedNameFilter(), "Файлы с данными (*.dat)");
  EXPECT_EQ(o->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(o->fileMode(), QFileDialog::AnyFile) << "a missing name is reported, not refused";

  // The title is left empty here, and no check is made on it.
  TFileDialog save{TFileDialog::Save, "", "Файлы с даными (*.dat)", "", {}, {}};
  auto s = MakeFileDialog(&owner, save);
  EXPECT_EQ(s->nameFilters(), (QStringList{"Файлы с даными (*.dat)", "Все файлы (*)"}));
  EXPECT_EQ(s->selectedNameFilter(), "Файлы с даными (*.dat)");
  EXPECT_EQ(s->acceptMode(), QFileDialog::AcceptSave);
  // The dialog is set not to ask about overwriting and has no default suffix, so replacing a file
  // and adding an extension are left to the caller.
  EXPECT_TRUE(s->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(s->defaultSuffix().isEmpty());
}

TEST(Prompts, FileDialogStartsOnTheFilterChosenLastWhenItIsItsOwn) {
  QWidget owner;
  // The ";;" splits the filter into two entries, and "Все файлы (*)" is added after them, giving
  // the three entries checked below.
  TFileDialog picture{TFileDialog::Save, "Сохранение рисунка", "Рисунок PNG (*.png);;Рисунок SVG (*.svg)", "",
                      "Рисунок SVG (*.svg)", {}};
  auto d = MakeFileDialog(&owner, picture);
  EXPECT_EQ(d->nameFilters(), (QStringList{"Рисунок PNG (*.png)", "Рисунок SVG (*.svg)", "Все файлы (*)"}));
  EXPECT_EQ(d->selectedNameFilter(), "Рисунок SVG (*.svg)");
  // Every file was a look around: the next showing starts on the first again.
  picture.SelectedFilter = AllFilesFilter;
  // With AllFilesFilter as the last choice, the dialog falls back to the first of its own filters,
  // here PNG.
  EXPECT_EQ(MakeFileDialog(&owner, picture)->selectedNameFilter(), "Рисунок PNG (*.png)");
}

TEST(Prompts, FileDialogStartsInTheFirstFolderThatExists) {
  QTemporaryDir dir, last;
  ASSERT_TRUE(dir.isValid() && last.isValid());
  // The "gone" folder is never made, so both a file in it and the folder itself count as missing.
  const QString gone = dir.filePath("gone");
  struct TCase {
    const char* What;
    QString FileName, Folder, Start;
  };
  // The folder is picked in this order: the file's folder if it exists, even when the file does
  // not, then the last folder, then the working folder.
  const std::vector<TCase> cases{
      {"the file's folder", dir.filePath("t.dat"), last.path(), dir.path()},
      {"the file's folder, also when the file is missing", dir.filePath("new.dat"), "", dir.path()},
      {"the last folder, the file's is gone", gone + "/t.dat", last.path(), last.path()},
      {"the last folder, no file yet", "", last.path(), last.path()},
      {"the working folder, both gone", gone + "/t.dat", gone, QDir::currentPath()},
      {"the working folder, nothing known", "", "", QDir::currentPath()},
  };
  QWidget owner;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TFileDialog dialog{TFileDialog::Save, "", "Файлы с даными (*.dat)", c.FileName, {}, c.Folder};
    // The helper and the dialog built from the same description must agree on the folder.
    EXPECT_EQ(StartFolder(dialog), c.Start);
    auto d = MakeFileDialog(&owner, dialog);
    EXPECT_EQ(d->directory().absolutePath(), c.Start);
    // The name itself is kept, in whatever folder the dialog starts.
    if (!c.FileName.isEmpty()) {
      ASSERT_EQ(d->selectedFiles().size(), 1);
      EXPECT_EQ(QFileInfo(d->selectedFiles().first()).fileName(), QFileInfo(c.FileName).fileName());
    }
  }
}

// The file dialog's list, as it shows the temporary folder.
class TFileList : public ::testing::Test {
 protected:
  // The set-up makes a folder and two files, three entries in all, and opens a dialog on table.dat
  // in that temporary folder.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("папка"));
    Write("tiny.txt", 3);
    Write("table.dat", 36423);
    const TFileDialog open{TFileDialog::Open, "Открытие файла", "Файлы с данными (*.dat)", dir.filePath("table.dat"),
                           {}, {}};
    d = MakeFileDialog(&owner, open);
    // The filter is switched to all files so that tiny.txt, which the .dat filter does not match,
    // is listed by the proxy.
    d->selectNameFilter(AllFilesFilter);
    ASSERT_NE(d->proxyModel(), nullptr);
    // The cast gives null if the proxy's source is not a QFileSystemModel, and the assert stops
    // the fixture there.
    files = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
    ASSERT_NE(files, nullptr);
    // QFileSystemModel reads folders in the background, so rows appear later. The wait is for all
    // three entries in the source model.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) == 3; }));
  }
  void Write(const char* name, int size) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds size bytes of 'x'. It is closed and flushed when f goes out of scope.
    f.write(QByteArray(size, 'x'));
  }
  // What the list shows in a column for a name.
  QString Shown(const char* name, int column) const {
    // The path is turned into a source index, then into the proxy's index, and the sibling gives
    // the wanted column. The tests use column 1 for size, 2 for type and 3 for date.
    const QModelIndex at = d->proxyModel()->mapFromSource(files->index(dir.filePath(name)));
    return at.sibling(at.row(), column).data().toString();
  }

  // Members are destroyed in reverse order, so the dialog goes before owner and the temporary
  // folder is removed last.
  QTemporaryDir dir;
  QWidget owner;
  std::unique_ptr<QFileDialog> d;
  // This model is not owned here; it belongs to the dialog's proxy.
  QFileSystemModel* files = nullptr;
};

TEST_F(TFileList, SizesDatesAndTypesAreRussianWhateverTheSystemsLocale) {
  // The checks rely on the default locale being Russian, set by the program rather than by the
  // system.
  EXPECT_EQ(QLocale().language(), QLocale::Russian);
  EXPECT_EQ(Shown("tiny.txt", 1), "3 байта");
  // 36423 bytes / 1024 = 35.569…, which rounds to two decimals with a Russian comma: "35,57 кБ".
  EXPECT_EQ(Shown("table.dat", 1), "35,57 кБ");
  EXPECT_EQ(Shown("папка", 1), "");
  EXPECT_EQ(Shown("папка", 2), "Папка");
  const QDateTime when = QFileInfo(dir.filePath("table.dat")).lastModified();
  // The time is compared through the locale's short format, because the file's time depends on
  // when the set-up wrote it.
  EXPECT_EQ(Shown("table.dat", 3), QLocale(QLocale::Russian).toString(when, QLocale::ShortFormat));
  // A type word from the MIME data, in Russian too: no Latin letters.
  EXPECT_FALSE(Shown("table.dat", 2).contains(QRegularExpression("[A-Za-z]"))) << Shown("table.dat", 2).toStdString();
}

TEST_F(TFileList, ColumnsAndPlacesAreWholeAtTheStartSize) {
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  // "treeView" and "sidebar" are object names inside Qt's own widget file dialog, and the asserts
  // fail if they are not found.
  auto* view = d->findChild<QTreeView*>("treeView");
  ASSERT_NE(view, nullptr);
  const QHeaderView* header = view->header();
  const QFontMetrics fm(view->font());
  // Column 0, the names, is skipped here and checked against thirty average letters below. Every
  // other cell, plus 8 pixels, and its header text must fit the column.
  for (int c = 1; c < header->count(); ++c) {
    for (const char* name : {"tiny.txt", "table.dat", "папка"})
      EXPECT_LE(fm.horizontalAdvance(Shown(name, c)) + 8, header->sectionSize(c)) << name << " " << c;
    EXPECT_LE(header->fontMetrics().horizontalAdvance(header->model()->headerData(c, Qt::Horizontal).toString()),
              header->sectionSize(c)) << c;
  }
  // All four columns in view, the names with room for some thirty letters.
  EXPECT_LE(header->length(), view->viewport()->width());
  EXPECT_GE(header->sectionSize(0), 30 * fm.averageCharWidth());
  auto* places = d->findChild<QListView*>("sidebar");
  ASSERT_NE(places, nullptr);
  // The widest entry in the places list must fit its viewport, so no place name is cut.
  EXPECT_LE(places->sizeHintForColumn(0), places->viewport()->width());
  d->hide();
}

TEST(Prompts, QtsOwnWidgetsWriteNumbersAndDatesInRussian) {
  QDoubleSpinBox number;
  number.setValue(1.5);
  // QDoubleSpinBox shows two decimals by default, and the Russian locale writes 1.5 as "1,50".
  EXPECT_EQ(number.text(), "1,50");
  QDateTimeEdit when(QDateTime(QDate(2024, 12, 16), QTime(9, 5)));
  EXPECT_EQ(when.locale().language(), QLocale::Russian);
  // The expected text is built with the widget's own display format, so the test does not fix the
  // format, only that it is written in Russian.
  EXPECT_EQ(when.text(), QLocale(QLocale::Russian).toString(when.dateTime(), when.displayFormat()));
}

}  // namespace
