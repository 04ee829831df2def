// The desktop program: seeds the random generator, makes the windows and
// runs until the main window is closed.
#include <QApplication>
#include <chrono>
#include <cstdint>
#include <random>

#include "Forms.h"
#include "TFormMain.h"

namespace {

void SeedFromClock(TRandom& rng) {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  rng.seed(seed);
}

}  // namespace

int main(int argc, char* argv[]) {
  SeedFromClock(RandomGen);

  QApplication app(argc, argv);
  SetUpApplication();

  CreateForms();
  FormMain->show();
  const int status = QApplication::exec();
  DestroyForms();
  return status;
}
