/*
 * Loads the chart-painting plug-in at most once per process and turns its C-style drawing calls
 * into strings or C++ exceptions. LoadedPlugin finds the plug-in beside the running executable,
 * opens it with dlopen, and accepts only a plug-in whose entry point returns a table with the
 * expected Version. Each TChartPictures starts one plug-in session when it is built and stops it
 * when destroyed. Every picture call hands the plug-in its input, the Append sink with a
 * std::string, and an error buffer. Delivered then turns the returned status into the bytes or an
 * exception.
 */
#include "cli/ChartImage.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "lab/Experiment.h"
#include "lab/TableExperiment.h"
#include "render/ChartPlugin.h"

namespace cli {

namespace {

const char* const kUnloadable = "Не удалось загрузить модуль рисования графиков (нужен для --png и --svg)";

// The folder of the running executable, links resolved, with its '/'.
std::string ExecutableFolder() {
  std::vector<char> path(4096);
  for (;;) {
    // readlink neither adds a terminating null nor reports truncation, so a result that fills the
    // whole buffer may have been cut; the buffer is doubled and the call repeated.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      const std::string exe(path.data(), static_cast<std::size_t>(n));
      // Keeps everything up to and including the last '/', for example "/opt/x/bin/hashlab-cli"
      // gives "/opt/x/bin/".
      return exe.substr(0, exe.rfind('/') + 1);
    }
    path.resize(path.size() * 2);
  }
}

// Loaded once, and never unloaded: Qt's libraries stay until the end.
const THashlabChartPlugin& LoadedPlugin() {
  // A function-local static, so the lambda runs on the first call only; if it throws, the
  // initialisation counts as unfinished and the next call tries again.
  static const THashlabChartPlugin* const plugin = [] {
    const std::string path = ChartPluginPath();
    // Never a name the loader would look up elsewhere, the working folder included.
    if (path.empty() || path.front() != '/')
      throw TChartError(std::string(kUnloadable) + ": не найдена папка самой программы.");
    // RTLD_NOW resolves every symbol now, so a broken plug-in fails here rather than partway
    // through drawing; RTLD_LOCAL keeps its symbols from resolving later loads.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw TChartError(std::string(kUnloadable) + ": " + ::dlerror() + '.');
    const auto entry =
        reinterpret_cast<THashlabChartPluginEntry>(::dlsym(module, HASHLAB_CHART_PLUGIN_SYMBOL));
    const THashlabChartPlugin* found = entry != nullptr ? entry() : nullptr;
    // A missing entry point, a null table or a different Version is refused, because the table's
    // layout might then not match this program's.
    if (found == nullptr || found->Version != HashlabChartPluginVersion)
      throw TChartError(std::string(kUnloadable) + ": " + path +
                        " - модуль другой версии, чем hashlab-cli.");
    return found;
  }();
  return *plugin;
}

// The sink the plug-in calls with each piece of output; context is the std::string passed beside
// it, and pieces are appended in call order.
void Append(void* context, const char* bytes, std::size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
}

}  // namespace

std::string ChartPluginPath() {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  // lexically_normal removes "." and ".." components without touching the filesystem, so the
  // result stays absolute.
  return std::filesystem::path(folder + HASHLAB_CHART_PLUGIN).lexically_normal().string();
}

// plugin_ is declared before session_, so it is bound first and Start runs on the loaded plug-in;
// when the constructor throws, the destructor does not run, so Stop is never called on a null
// session.
TChartPictures::TChartPictures() : plugin_(LoadedPlugin()), session_(plugin_.Start()) {
  if (session_ == nullptr) throw TChartError("Не удалось начать рисование графика.");
}

TChartPictures::~TChartPictures() { plugin_.Stop(session_); }

std::string TChartPictures::Png(int W, int H, const TChartData& data) const {
  return Draw(HashlabPng, W, H, data);
}

std::string TChartPictures::Svg(int W, int H, const TChartData& data) const {
  return Draw(HashlabSvg, W, H, data);
}

std::string TChartPictures::ExperimentPng(const TExperimentResult& r, bool clipped, int W,
                                          int H) const {
  return DrawExperiment(HashlabPng, r, clipped, W, H);
}

std::string TChartPictures::ExperimentSvg(const TExperimentResult& r, bool clipped, int W,
                                          int H) const {
  return DrawExperiment(HashlabSvg, r, clipped, W, H);
}

namespace {

// What a status of the plug-in means for the caller.
std::string Delivered(int status, std::string bytes, const char* error) {
  switch (status) {
    case HashlabDrawn:
      return bytes;
    case HashlabOutOfMemory:
      throw std::bad_alloc();
    default:
      throw TChartError(std::string("Не удалось нарисовать график: ") + error + '.');
  }
}

}  // namespace

std::string TChartPictures::DrawExperiment(int format, const TExperimentResult& r, bool clipped,
                                           int W, int H) const {
  // home is 1, 2 or 3 for the table hash function the experiment used, and 0 when Setup.Home is
  // none of them.
  const THashFunc homes[] = {THTable::Hash1, THTable::Hash2, THTable::Hash3};
  int home = 0;
  for (int k = 0; k < 3; ++k)
    if (r.Setup.Home == homes[k]) home = k + 1;
  std::string bytes;
  // Starts as an empty string, so Delivered's message stays well formed even if the plug-in writes
  // no text.
  char error[512] = "";
  const int status = plugin_.DrawExperiment(
      session_, &r, sizeof r, home, clipped ? HashlabClippedScale : HashlabLogScale, W, H, format,
      &Append, &bytes, error, sizeof error);
  return Delivered(status, std::move(bytes), error);
}

std::string TChartPictures::TableExperimentPicture(bool png, const TTableExperiment& e, int kind, bool clipped,
                                                   int W, int H) const {
  std::string bytes;
  char error[512] = "";
  const int status = plugin_.DrawTableExperiment(session_, &e, sizeof e, kind,
                                                 clipped ? HashlabClippedScale : HashlabLogScale, W, H,
                                                 png ? HashlabPng : HashlabSvg, &Append, &bytes, error,
                                                 sizeof error);
  return Delivered(status, std::move(bytes), error);
}

std::string TChartPictures::Draw(int format, int W, int H, const TChartData& data) const {
  // Each row of chart.Counts must be exactly one TBucketCounts, so the memcpy below copies whole
  // rows and nothing more.
  static_assert(sizeof THashlabChart::Counts[0] == sizeof(TBucketCounts));
  // Value-initialised, so fields not set below are zero.
  THashlabChart chart{};
  chart.Width = W;
  chart.Height = H;
  for (std::size_t f = 0; f < 3; ++f) {
    std::memcpy(chart.Counts[f], data.Counts[f].data(), sizeof chart.Counts[f]);
    chart.Expected[f] = data.Expected[f];
  }
  chart.Ideal = data.Ideal;
  std::string bytes;
  char error[512] = "";
  const int status = plugin_.Draw(session_, &chart, format, &Append, &bytes, error, sizeof error);
  return Delivered(status, std::move(bytes), error);
}

}  // namespace cli
