// Memory over a long session: the program's windows driven offscreen
// through 10,000 commands as a person gives them (adds, finds and deletes
// through their dialogs, clears, saves and opens, small experiments in their
// window, draws in the analysis window), and the heap that the session holds
// afterwards, per command, beside what it held before them. A session that
// keeps nothing per command stays near 0 bytes a command; anything that
// grows with use (a list, a cache, a history) shows here.
//
//   build/release/bin/bench_session        (QT_QPA_PLATFORM=offscreen is set if unset)
//   HASHLAB_SESSION_COMMANDS=2000 heaptrack build/release/bin/bench_session
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "app/AppSetup.h"
#include "ui/Forms.h"
#include "ui/Prompts.h"
#include "ui/SeedEdit.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormMain.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// Answers every question at once and keeps nothing: no list of what it was
// asked, which would itself grow with the session.
class TQuietPrompts : public TPrompts {
 public:
  QString File;
  void ShowMessage(QWidget*, const QString&) override {}
  TAnswer AskSaveChanges() override { return TAnswer::No; }
  bool AskReplace(QWidget*, const QString&) override { return true; }
  bool AskReplaceChanged(QWidget*, const QString&) override { return true; }
  bool AskRetryBusy(QWidget*, const QString&, long) override { return false; }
  void ShowError(QWidget*, const QString&) override {}
  void ShowAbout(const QString&, const QString&) override {}
  std::optional<QString> AskText(QWidget*, const QString&, int) override { return std::nullopt; }
  bool Execute(QWidget*, TFileDialog& dialog) override {
    dialog.FileName = File;
    return true;
  }
};

// The heap in use: what malloc handed out and has not had back.
std::int64_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

// The process's anonymous resident memory, in KiB.
std::int64_t AnonKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::stoll(line.substr(8));
  return 0;
}

void Settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// Command k of the session, the same each run.
void Command(std::int64_t k) {
  const QString key = QStringLiteral("ключ%1").arg(k % 97);
  switch (k % 20) {
    case 0: case 2: case 4: case 6: case 8: case 10: case 12:
      FormMain->N3->trigger();
      FormAdd->Edit1->setText(key);
      FormAdd->Edit2->setText(QStringLiteral("запись %1").arg(k));
      FormAdd->Button1->click();
      break;
    case 1: case 5: case 9: case 13:
      FormMain->N5->trigger();
      FormFind->Edit1->setText(key);
      FormFind->Button1->click();
      break;
    case 3: case 7: case 11: case 15:
      FormMain->N7->trigger();
      FormDel->Edit1->setText(QStringLiteral("ключ%1").arg((k + 40) % 97));
      FormDel->Button1->click();
      break;
    case 14:
      FormMain->MSaveAs->trigger();
      break;
    case 16:
      FormMain->MOpen->trigger();
      break;
    case 17:
      FormMain->N6->trigger();
      break;
    case 18: {
      FormMain->MExperiments->trigger();
      FormExperiments->TrialsEdit->setValue(5);
      FormExperiments->ClockSeedBox->setChecked(false);
      FormExperiments->SeedEdit->setText(QString::number(k));
      FormExperiments->RunButton->click();
      while (FormExperiments->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      Settle();
      FormExperiments->close();
      break;
    }
    case 19:
      FormMain->MAnalysis->trigger();
      FormAnalysis->DrawButton->click();
      Settle();
      FormAnalysis->close();
      break;
  }
  Settle();
}

constexpr std::int64_t kWarmUp = 1000;

// 10,000 unless HASHLAB_SESSION_COMMANDS says otherwise: two runs of
// different lengths under a heap profiler show what grows with them.
std::int64_t Commands() {
  const QByteArray given = qgetenv("HASHLAB_SESSION_COMMANDS");
  bool ok = false;
  const qlonglong n = given.toLongLong(&ok);
  return ok && n > 0 ? n : 10000;
}

void BM_SessionHeapPerCommand(benchmark::State& state) {
  QTemporaryDir dir;
  TQuietPrompts prompts;
  prompts.File = dir.filePath(QStringLiteral("session.dat"));
  SetPrompts(&prompts);
  CreateForms();
  FormMain->show();
  for (int i = 0; i < 20; ++i) Settle();
  // Every window made and every cache filled once before the count.
  std::int64_t k = 0;
  for (; k < kWarmUp; ++k) Command(k);
  const std::int64_t commands = Commands();
  for (auto _ : state) {
    const std::int64_t heap = HeapInUse(), anon = AnonKiB();
    for (std::int64_t n = 0; n < commands; ++n) Command(k++);
    state.counters["heap_bytes_per_command"] =
        static_cast<double>(HeapInUse() - heap) / static_cast<double>(commands);
    state.counters["anon_bytes_per_command"] =
        1024.0 * static_cast<double>(AnonKiB() - anon) / static_cast<double>(commands);
    state.counters["heap_MiB_after"] = static_cast<double>(HeapInUse()) / (1 << 20);
  }
  DestroyForms();
  SetPrompts(nullptr);
}
BENCHMARK(BM_SessionHeapPerCommand)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetUpApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
