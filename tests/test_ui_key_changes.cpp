// The add, find and delete dialogs with a key the table cannot hold as
// typed: the command works on the key as it entered the table, and the main
// window's status bar says what was changed and how.
#include <tuple>

#include "tests/ui_support.h"
#include "text/TextChanges.h"
#include "ui/StatusTexts.h"

namespace {

using TKeyChanges = TUiTest;

// The words for a key as the dialogs enter it.
QString ChangesOf(const QString& typed) {
  return QString::fromStdString(ChangesText(ToTableText(typed.toStdString())));
}

TEST_F(TKeyChanges, EachDialogSaysWhatEnteringChangedAndThePlainKeySaysNothing) {
  const QString party = QStringLiteral("\U0001F389");  // no Windows-1251 character
  const QString grin = QStringLiteral("\U0001F600");
  ASSERT_FALSE(ChangesOf(party).isEmpty());
  FormMain->N3->trigger();
  FormAdd->Edit1->setText(grin);
  Type(FormAdd->Edit2, "smile");
  Press(FormAdd->Button1);
  EXPECT_TRUE(ProbeText().startsWith(KeyChangedLine(ChangesOf(grin)))) << ProbeText().toStdString();
  EXPECT_TRUE(FormMain->ProbeLabel->toolTip().contains(ChangesOf(grin)));
  // What the table holds is the changed key.
  EXPECT_GE(HTable->IndexOf(Str255::From("?")), 0);

  // Another character lost the same way finds, and deletes, that record:
  // the status bar tells why.
  FormMain->N5->trigger();
  FormFind->Edit1->setText(party);
  Press(FormFind->Button1);
  EXPECT_EQ(prompts.Messages().back(), "Найденная запись: smile");
  EXPECT_TRUE(ProbeText().startsWith(KeyChangedLine(ChangesOf(party)))) << ProbeText().toStdString();

  FormMain->N7->trigger();
  FormDel->Edit1->setText(party);
  Press(FormDel->Button1);
  EXPECT_EQ(prompts.Messages().back(), "Удалено");
  EXPECT_TRUE(ProbeText().startsWith(KeyChangedLine(ChangesOf(party)))) << ProbeText().toStdString();

  // A key that enters as typed gets the probe words alone.
  Add("plain", "x");
  EXPECT_FALSE(ProbeText().contains(KeyChangedLine(QString()))) << ProbeText().toStdString();
  EXPECT_TRUE(ProbeText().contains("plain"));
}

TEST_F(TKeyChanges, AKeyPastTheLimitIsCutAndTheCutIsToldInEveryDialog) {
  const QString longKey(300, QLatin1Char('k'));
  const QString words = ChangesOf(longKey);
  ASSERT_TRUE(words.contains("45")) << words.toStdString();  // 300 - 255 bytes
  FormMain->N3->trigger();
  FormAdd->Edit1->setText(longKey);
  Type(FormAdd->Edit2, "long");
  Press(FormAdd->Button1);
  EXPECT_TRUE(ProbeText().startsWith(KeyChangedLine(words))) << ProbeText().toStdString();
  EXPECT_GE(HTable->IndexOf(Str255::From(std::string(255, 'k'))), 0);

  for (auto [open, edit, button, answer] :
       {std::tuple{FormMain->N5, FormFind->Edit1, FormFind->Button1, QStringLiteral("Найденная запись: long")},
        std::tuple{FormMain->N7, FormDel->Edit1, FormDel->Button1, QStringLiteral("Удалено")}}) {
    open->trigger();
    edit->setText(longKey);
    Press(button);
    EXPECT_EQ(prompts.Messages().back(), answer);
    EXPECT_TRUE(ProbeText().startsWith(KeyChangedLine(words))) << ProbeText().toStdString();
  }
  EXPECT_LT(HTable->IndexOf(Str255::From(std::string(255, 'k'))), 0);
}

}  // namespace
