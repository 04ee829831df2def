#include "app/Platform.h"

#include "text/Lang.h"
#include "text/RussianWords.h"

#include <langinfo.h>
#include <strings.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool HasArgument(int argc, char** argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == wanted) return true;
  return false;
}

bool WaylandPluginInstalled() {
  // Before the application exists these are Qt's own plug-in folder and
  // those of QT_PLUGIN_PATH, where Qt will look.
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir platforms(path + QStringLiteral("/platforms"));
    if (!platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

bool Utf8Codeset() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// Qt 6 takes every 8-bit string, file names included, as UTF-8, but Qt 6.4
// leaves the C library in the locale it finds. In the C locale of a bare
// environment Xlib then writes the window's WM_NAME as Latin-1, which window
// lists and tools that read that property show garbled. The same locale with
// UTF-8 characters, or else C.UTF-8, changes nothing else.
void UseUtf8Characters() {
  if (std::setlocale(LC_ALL, "") == nullptr || Utf8Codeset()) return;
  std::string name = std::setlocale(LC_CTYPE, nullptr);
  name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
  if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr) {
    name = "C.UTF-8";
    if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr) return;
  }
  // The application sets the locale again from the environment.
  ::setenv(IsSet("LC_ALL") ? "LC_ALL" : "LC_CTYPE", name.c_str(), 1);
}

}  // namespace

std::string NoDisplayReason(const TDisplayEnv& env) {
  if (env.PlatformChosen || env.X11 || (env.Wayland && env.WaylandPlugin)) return {};
  const std::string without = Tr("Platform", "; без экрана работает hashlab-cli (hashlab-cli --help)");
  if (env.Wayland)
    return Tr("Platform",
              "hashlab: для Wayland нет модуля Qt (пакет qt6-wayland), а для XWayland не задан DISPLAY") +
           without;
  return Tr("Platform", "hashlab: нет графического экрана: не заданы DISPLAY, WAYLAND_DISPLAY и QT_QPA_PLATFORM") +
         without;
}

std::string PlatformList(const TDisplayEnv& env) {
  if (env.PlatformChosen || !env.Wayland) return {};
  // Without the plug-in Qt would try it first anyway and warn that it is
  // missing; XWayland needs no warning.
  if (!env.WaylandPlugin) return env.X11 ? "xcb" : "";
  return env.X11 ? "wayland;xcb" : "wayland";
}

std::optional<int> PrepareStart(int argc, char** argv) {
  if (HasArgument(argc, argv, "--version")) {
    std::fputs(VersionText("hashlab").c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  UseUtf8Characters();
  TDisplayEnv env;
  env.X11 = IsSet("DISPLAY");
  env.Wayland = IsSet("WAYLAND_DISPLAY");
  // Qt reads its own option with one dash or two.
  env.PlatformChosen = IsSet("QT_QPA_PLATFORM") || HasArgument(argc, argv, "-platform") ||
                       HasArgument(argc, argv, "--platform");
  env.WaylandPlugin = env.Wayland && !env.PlatformChosen && WaylandPluginInstalled();
  if (const std::string reason = NoDisplayReason(env); !reason.empty()) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  if (const std::string list = PlatformList(env); !list.empty()) ::setenv("QT_QPA_PLATFORM", list.c_str(), 1);
  return std::nullopt;
}
