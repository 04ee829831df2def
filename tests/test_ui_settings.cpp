// The settings kept between runs: what a person chose comes back at the next
// start, the very first start is as ever, --reset-settings forgets all, and a
// settings file that cannot be read or written is said once and harms
// nothing. Each run is the program's: the settings started, the windows made.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include "app/CommandLine.h"
#include "tests/ui_support.h"
#include "ui/ProbePlayer.h"
#include "ui/Settings.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"

namespace {

class TKeptSettings : public TUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    pace = TProbePlayer::Pace();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QCoreApplication::setOrganizationName(QStringLiteral("hashlab"));
    TUiTest::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's windows were made before any settings, as a test's are.
    DestroyForms();
    Start();
  }
  void TearDown() override {
    TUiTest::TearDown();
    StopSettings();
    SetSettingsNote({});
    QCoreApplication::setOrganizationName(QString());
    TProbePlayer::SetPace(pace);
  }

  // A start of the program: the settings read, the windows made.
  void Start(bool reset = false) {
    // The pace is the run's: a new run starts on the first one.
    TProbePlayer::SetPace(pace);
    StartSettings(reset);
    CreateForms();
    FormMain->KeepChoices();
    SetSettingsNote([this](const QString& line, const QString&) { notes << line; });
    FormMain->show();
  }
  // The program closed and started again.
  void Restart(bool reset = false) {
    FormMain->close();
    DestroyForms();
    StopSettings();
    Start(reset);
  }

  QString ConfigFile() const { return config.filePath(QStringLiteral("hashlab/hashlab.conf")); }

  QTemporaryDir config;
  QStringList notes;
  int pace = 0;
};

// Every kept choice changed from its first look, in each window.
void ChangeEveryChoice() {
  FormMain->MSlotNumbers->setChecked(true);
  FormMain->MStateColours->setChecked(true);
  FormMain->MStep->setChecked(true);
  FormMain->MPace->actions().last()->trigger();
  FormMain->MExperiments->trigger();
  FormExperiments->HomeBox->setCurrentIndex(2);
  FormExperiments->QuadraticButton->setChecked(true);
  FormExperiments->C1Edit->setValue(FormExperiments->C1Edit->value() + 2);
  FormExperiments->TrialsEdit->setValue(FormExperiments->TrialsEdit->value() + 7);
  FormExperiments->LogScaleBox->toggle();
  FormExperiments->UniformEstimatesBox->toggle();
  FormMain->MExercises->trigger();
  FormExercises->KindBox->setCurrentIndex(2);
  FormExercises->TableBox->setCurrentIndex(1);
  FormMain->MAnalysis->trigger();
  FormAnalysis->CountBox->setValue(300);
  FormAnalysis->FunctionBoxes[1]->toggle();
  FormAnalysis->ReferenceBoxes[2]->toggle();
}

// What ChangeEveryChoice changed, as the windows show it.
struct TChoices {
  bool SlotNumbers, StateColours, Step;
  int Pace;
  int Home;
  bool Quadratic;
  int C1, Trials;
  bool LogScale, Uniform;
  int Kind, Level, Table;
  int Count;
  bool Function1, Reference2;
  bool operator==(const TChoices&) const = default;
};

TChoices ChoicesShown() {
  FormMain->MExperiments->trigger();
  FormMain->MExercises->trigger();
  FormMain->MAnalysis->trigger();
  return {FormMain->MSlotNumbers->isChecked(),
          FormMain->MStateColours->isChecked(),
          FormMain->MStep->isChecked(),
          TProbePlayer::Pace(),
          FormExperiments->HomeBox->currentIndex(),
          FormExperiments->QuadraticButton->isChecked(),
          FormExperiments->C1Edit->value(),
          FormExperiments->TrialsEdit->value(),
          FormExperiments->LogScaleBox->isChecked(),
          FormExperiments->UniformEstimatesBox->isChecked(),
          FormExercises->KindBox->currentIndex(),
          FormExercises->LevelBox->currentIndex(),
          FormExercises->TableBox->currentIndex(),
          FormAnalysis->CountBox->value(),
          FormAnalysis->FunctionBoxes[1]->isChecked(),
          FormAnalysis->ReferenceBoxes[2]->isChecked()};
}

TEST_F(TKeptSettings, ChoicesComeBackAtTheNextStart) {
  const TChoices first = ChoicesShown();
  ChangeEveryChoice();
  FormExercises->LevelBox->setCurrentIndex(1);
  const TChoices changed = ChoicesShown();
  ASSERT_NE(changed, first);
  ASSERT_TRUE(QDir(dir.path()).mkpath("saved"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("opened"));
  prompts.FileNames.push_back(Path("saved/t.dat"));
  FormMain->MSaveAs->trigger();
  QFile::copy(Path("saved/t.dat"), Path("opened/t.dat"));
  prompts.FileNames.push_back(Path("opened/t.dat"));
  FormMain->MOpen->trigger();

  Restart();
  EXPECT_EQ(ChoicesShown(), changed);
  EXPECT_TRUE(FormMain->SGMain->SlotNumbersShown()) << "the option is applied, not only ticked";
  // Each file dialog starts in the folder it was last in.
  EXPECT_EQ(QDir(FormMain->Session().OpenDialog.Folder), QDir(Path("opened")));
  EXPECT_EQ(QDir(FormMain->Session().SaveDialog.Folder), QDir(Path("saved")));
  EXPECT_TRUE(QFileInfo(ConfigFile()).isFile());
  EXPECT_TRUE(notes.isEmpty()) << notes.join('\n').toStdString();

  // The defaults chosen again are kept as well.
  FormMain->MSlotNumbers->setChecked(false);
  FormExperiments->LinearButton->setChecked(true);
  Restart();
  EXPECT_FALSE(FormMain->MSlotNumbers->isChecked());
  FormMain->MExperiments->trigger();
  EXPECT_TRUE(FormExperiments->LinearButton->isChecked());
  EXPECT_FALSE(FormExperiments->QuadraticButton->isChecked());
}

TEST_F(TKeptSettings, TheVeryFirstStartLooksAsWithoutSettings) {
  // This run started with no file; a run without settings at all is the yardstick.
  const TChoices kept = ChoicesShown();
  FormMain->close();
  DestroyForms();
  StopSettings();
  CreateForms();
  FormMain->show();
  EXPECT_EQ(ChoicesShown(), kept);
  EXPECT_FALSE(FormMain->MStep->isChecked());
  EXPECT_FALSE(FormMain->SGMain->SlotNumbersShown());
  EXPECT_TRUE(notes.isEmpty());
  FormMain->close();
  DestroyForms();
  Start();  // for the fixture's end
}

TEST_F(TKeptSettings, ResetForgetsEverythingWindowPlacesToo) {
  const TChoices first = ChoicesShown();
  ChangeEveryChoice();
  // Another part of the program's, such as a window's place.
  KeptSettings()->setValue(QStringLiteral("places/FormMain"), QRect(1, 2, 3, 4));
  Restart(true);
  EXPECT_EQ(ChoicesShown(), first);
  QSettings file(ConfigFile(), QSettings::IniFormat);
  EXPECT_FALSE(file.contains(QStringLiteral("places/FormMain")));
  EXPECT_FALSE(file.contains(QStringLiteral("research/MSlotNumbers")));
  EXPECT_TRUE(notes.isEmpty());
}

TEST(ResetSettingsOption, IsReadBesideTheOthers) {
  const TCommandLine reset = ReadCommandLine({"hashlab", "--reset-settings", "--seed", "3"});
  EXPECT_TRUE(reset.ResetSettings);
  EXPECT_EQ(reset.Seed, 3u);
  EXPECT_TRUE(reset.Error.isEmpty());
  EXPECT_FALSE(ReadCommandLine({"hashlab", "--seed", "3"}).ResetSettings);
  EXPECT_TRUE(CommandLineHelp().contains("--reset-settings"));
}

struct TBrokenCase {
  const char* Name;
  // Breaks the settings' place under the config folder; what must stay there.
  std::function<void(const QString& config)> Break;
  std::function<void(const QString& config)> StillThere;
  const char* Note;
};

class TBrokenSettings : public TKeptSettings, public ::testing::WithParamInterface<TBrokenCase> {};

// Root reads and writes any file whatever its mode, so each breakage is one
// the kernel refuses to everybody.
TEST_P(TBrokenSettings, SaidOnceAndTheProgramGoesOn) {
  const TBrokenCase& c = GetParam();
  FormMain->close();
  DestroyForms();
  StopSettings();
  // What the run so far kept (the windows' places as they closed) goes, so
  // that the breakage is all there is.
  ASSERT_TRUE(QDir(config.filePath(QStringLiteral("hashlab"))).removeRecursively());
  c.Break(config.path());
  notes.clear();
  Start();
  ChangeEveryChoice();
  FormMain->MSlotNumbers->toggle();
  FormMain->MSlotNumbers->toggle();
  // The windows work with their choices for the run.
  EXPECT_TRUE(FormMain->SGMain->SlotNumbersShown());
  EXPECT_TRUE(FormMain->MStep->isChecked());
  ASSERT_EQ(notes.size(), 1) << notes.join('\n').toStdString();
  EXPECT_TRUE(notes[0].startsWith(QString::fromUtf8(c.Note))) << notes[0].toStdString();
  Restart();
  c.StillThere(config.path());
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Its length from the literal itself: a count given by hand read past its end.
const char kGarbageBytes[] = "[research\nMSlot\x01Numbers=\xff\xfe\n\x00\x00=";
const QByteArray kGarbage(kGarbageBytes, sizeof kGarbageBytes - 1);

INSTANTIATE_TEST_SUITE_P(
    EachBreakage, TBrokenSettings,
    ::testing::Values(
        TBrokenCase{"FolderInPlaceOfTheFile",
                    [](const QString& config) { ASSERT_TRUE(QDir(config).mkpath("hashlab/hashlab.conf")); },
                    [](const QString& config) { EXPECT_TRUE(QFileInfo(config + "/hashlab/hashlab.conf").isDir()); },
                    "Настройки не прочитаны"},
        TBrokenCase{"FileInPlaceOfTheFolder",
                    [](const QString& config) {
                      WriteFile(config + "/hashlab", "mine");
                    },
                    [](const QString& config) {
                      QFile f(config + "/hashlab");
                      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                      EXPECT_EQ(f.readAll(), "mine");
                    },
                    "Настройки не сохраняются"},
        TBrokenCase{"GarbageInTheFile",
                    [](const QString& config) {
                      QDir(config).mkpath("hashlab");
                      WriteFile(config + "/hashlab/hashlab.conf", kGarbage);
                    },
                    [](const QString& config) {
                      QFile f(config + "/hashlab/hashlab.conf");
                      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                      EXPECT_EQ(f.readAll(), kGarbage) << "not written over";
                    },
                    "Настройки не прочитаны"}),
    [](const ::testing::TestParamInfo<TBrokenCase>& info) { return std::string(info.param.Name); });

}  // namespace
