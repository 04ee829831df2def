// What the windows share beneath their own parts: work off the window's
// thread, the seed field, and the export of a file in one of its formats.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/KeyTyping.h"
#include "tests/ScriptedPrompts.h"
#include "ui/BackgroundJob.h"
#include "ui/ExportFile.h"
#include "ui/SeedEdit.h"

namespace plumbing_ui_test {

// Upper bound for every wait on another thread, so a hang fails the test instead of blocking the
// run.
constexpr int kWaitMs = 10000;

// ---------------------------------------------------------------------------
// Work off the window's thread

TEST(BackgroundJob, ProgressComesWhileItRunsAndTheResultOnTheOwnersThread) {
  TBackgroundJob job;
  job.SetProgressInterval(5);
  std::atomic<int> ticks{0};
  // Atomic because the work reads it on its own thread while Progress increments it.
  QObject::connect(&job, &TBackgroundJob::Progress, [&] { ++ticks; });
  std::atomic<bool> workOffThread{false};
  QThread* resultThread = nullptr;
  // Starts true, so a false at the end proves Running() was already false inside the result
  // callback.
  bool runningAtResult = true;
  int result = 0;
  ASSERT_TRUE(job.Start<int>(
      [&] {
        workOffThread = QThread::currentThread() != qApp->thread();
        // Ends only once the window has looked at its progress twice.
        while (ticks < 2) QThread::msleep(1);
        return 42;
      },
      {},
      [&](std::future<int> r) {
        resultThread = QThread::currentThread();
        runningAtResult = job.Running();
        // get yields the work's value, or rethrows what the work threw.
        result = r.get();
      }));
  EXPECT_TRUE(job.Running());
  // One job at a time.
  EXPECT_FALSE(job.Start<int>([] { return 0; }, {}, [](std::future<int>) { ADD_FAILURE() << "second job"; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return result != 0; }, kWaitMs));
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(workOffThread);
  EXPECT_EQ(resultThread, qApp->thread());
  EXPECT_FALSE(runningAtResult);
  // No progress once it has ended.
  const int after = ticks;
  QTest::qWait(30);
  // Thirty milliseconds after the result, no tick has been added.
  EXPECT_EQ(ticks, after);
}

TEST(BackgroundJob, StopAsksTheWorkToEndAndWhatItThrowsComesBack) {
  TBackgroundJob job;
  std::atomic<bool> stop{false};
  std::string error;
  bool done = false;
  ASSERT_TRUE(job.Start<int>(
      [&]() -> int {
        while (!stop) QThread::msleep(1);
        // The throw travels in the future and comes out of r.get() in the result callback.
        throw std::runtime_error("stopped");
      },
      [&] { stop = true; },
      [&](std::future<int> r) {
        done = true;
        try {
          r.get();
        } catch (const std::runtime_error& e) {
          error = e.what();
        }
      }));
  // Stop calls the stop function given to Start, which sets the flag that ends the loop.
  job.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
  EXPECT_EQ(error, "stopped");
  EXPECT_FALSE(job.Running());
  // And another job may start.
  bool again = false;
  // A finished job object accepts a new Start.
  ASSERT_TRUE(job.Start<int>([] { return 1; }, {}, [&](std::future<int> r) { again = r.get() == 1; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return again; }, kWaitMs));
}

TEST(BackgroundJob, AJobRunningWhenItsOwnerGoesIsStoppedAndWaitedForAndTellsNothing) {
  auto job = std::make_unique<TBackgroundJob>();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  // The flags are shared pointers copied into the lambdas, so they stay alive for as long as the
  // work thread uses them.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  bool told = false;
  ASSERT_TRUE(job->Start<int>(
      [stop, ended] {
        while (!*stop) QThread::msleep(1);
        *ended = true;
        return 0;
      },
      [stop] { *stop = true; }, [&](std::future<int>) { told = true; }));
  // Destroying the job while its work loops must call the stop function and wait, so ended is
  // already true on the next line.
  job.reset();
  EXPECT_TRUE(*ended) << "waited for";
  // Delivers any result that was queued, and the owner's callback must still not run.
  QApplication::processEvents();
  EXPECT_FALSE(told);
}

// ---------------------------------------------------------------------------
// The seed field

TEST(SeedEdit, ReadsThirtyTwoBitsAndNothingElse) {
  TSeedEdit edit;
  const struct {
    const char* Text;
    std::optional<std::uint32_t> Seed;
  } cases[] = {{"", std::nullopt},          {"0", 0u},
               {"17", 17u},                 {"0042", 42u},
               {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    edit.setText(QString::fromLatin1(c.Text));
    EXPECT_EQ(edit.Seed(), c.Seed);
    // IsEmpty follows the text alone, so "4294967296" is not empty but still has no seed.
    EXPECT_EQ(edit.IsEmpty(), std::string(c.Text).empty());
  }
  edit.SetSeed(4294967295u);
  EXPECT_EQ(edit.text(), "4294967295");
  EXPECT_EQ(TSeedEdit::RangeWords(), "целое число от 0 до 4294967295");
}

TEST(SeedEdit, TakesOnlyDigitsAndTenOfThemAsTyped) {
  TSeedEdit edit;
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  // Minus, space and letter are refused as keys, leaving only the digits.
  TypeKeys(&edit, "1-2 a3");
  EXPECT_EQ(edit.text(), "123");
  TypeKeys(&edit, "123456789012");
  // At most ten digits are kept, as many as 4294967295 has.
  EXPECT_EQ(edit.text(), "1234567890");
  // Digits of other scripts are no seed either.
  TypeKeys(&edit, QStringLiteral("٣4"));
  // The Arabic-Indic three is a digit to Unicode, but the field refuses it.
  EXPECT_EQ(edit.text(), "4");
}

// ---------------------------------------------------------------------------
// Exports

class TExportFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Any prompt the test did not script is reported as a failure.
    prompts.Unexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    previous = SetPrompts(&prompts);
  }
  // Puts back the prompts that were there before, for the tests that follow.
  void TearDown() override { SetPrompts(previous); }

  // Three formats whose writers say which was asked for.
  std::vector<TExportFormat> Formats() {
    std::vector<TExportFormat> formats;
    for (const char* suffix : {"aa", "bb", "cc"}) {
      const QString s = QString::fromLatin1(suffix);
      // For "aa" the filter is "AA (*.aa)". The writer records its suffix in written and returns
      // it as the file's bytes, so written shows which writers ran.
      formats.push_back({s.toUpper() + QStringLiteral(" (*.") + s + QLatin1Char(')'), s, [this, s] {
                           written << s;
                           return s.toLatin1();
                         }});
    }
    return formats;
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    // An empty array for a missing file, so the comparison fails instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  TScriptedPrompts prompts;
  TPrompts* previous = nullptr;
  QStringList written;
};

TEST_F(TExportFormats, TheFormatChosenIsTheOneWrittenByItsOwnWriter) {
  struct TCase {
    const char* Name;
    const char* Filter;  // chosen in the dialog
    const char* File;    // written
    const char* Bytes;
  };
  // The rows in order: the name's suffix wins over the filter; a name without a suffix takes the
  // filter's; with no match and no filter, the first format's suffix is appended (z.txt.aa); and
  // the suffix is matched whatever its case, keeping the name as typed.
  const TCase cases[] = {
      {"x.bb", "AA (*.aa)", "x.bb", "bb"},   // the name's suffix wins
      {"y", "CC (*.cc)", "y.cc", "cc"},      // else the filter's
      {"z.txt", "", "z.txt.aa", "aa"},       // else the first
      {"w.CC", "BB (*.bb)", "w.CC", "cc"},   // in any case
  };
  TFileDialog dialog;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    written.clear();
    // Each case scripts the answer to exactly one file dialog: a path and a chosen filter.
    prompts.FileNames.push_back(dir.filePath(QString::fromLatin1(c.Name)));
    prompts.Filters.push_back(QString::fromLatin1(c.Filter));
    ASSERT_TRUE(ExportFile(nullptr, dialog, Formats()));
    EXPECT_EQ(written, QStringList{QString::fromLatin1(c.Bytes)}) << "only the chosen format is made";
    EXPECT_EQ(Read(dir.filePath(QString::fromLatin1(c.File))), QByteArray(c.Bytes));
  }
  // The dialog offered every format's filter, joined by ";;" in the order given.
  EXPECT_EQ(prompts.Of(TPromptCall::FileDialog).back().Dialog.Filter, "AA (*.aa);;BB (*.bb);;CC (*.cc)");
}

TEST(ExportFormatLists, PictureIsPngThenSvgAndNumbersCsv) {
  const std::vector<TExportFormat> pictures =
      PictureFormats([] { return QByteArray("png"); }, [] { return QByteArray("svg"); });
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].Filter, "Рисунок PNG (*.png)");
  EXPECT_EQ(pictures[0].Suffix, "png");
  EXPECT_EQ(pictures[0].Bytes(), "png");
  EXPECT_EQ(pictures[1].Filter, "Рисунок SVG (*.svg)");
  EXPECT_EQ(pictures[1].Suffix, "svg");
  EXPECT_EQ(pictures[1].Bytes(), "svg");
  const std::vector<TExportFormat> numbers = CsvFormats([] { return QByteArray("csv"); });
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].Filter, "Числа CSV (*.csv)");
  EXPECT_EQ(numbers[0].Bytes(), "csv");
}

}  // namespace plumbing_ui_test
