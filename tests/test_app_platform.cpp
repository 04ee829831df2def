// Which window system the program asks Qt for, and when it refuses to start,
// for every mix of what the environment offers.
#include <gtest/gtest.h>

#include <string>

#include "app/Platform.h"

namespace {

struct TCase {
  const char* What;
  TDisplayEnv Env;
  std::string Platform;  // QT_QPA_PLATFORM set by the program; "" leaves Qt's choice
  const char* Missing;   // in the refusal; nullptr: the program starts
};

const TCase Cases[] = {
    // {X11, Wayland, PlatformChosen, WaylandPlugin}
    {"nothing at all", {false, false, false, false}, "", "DISPLAY, WAYLAND_DISPLAY и QT_QPA_PLATFORM"},
    {"X11", {true, false, false, false}, "", nullptr},
    {"Wayland with its plug-in", {false, true, false, true}, "wayland", nullptr},
    {"Wayland and XWayland with the plug-in", {true, true, false, true}, "wayland;xcb", nullptr},
    {"Wayland and XWayland without the plug-in", {true, true, false, false}, "xcb", nullptr},
    {"Wayland without the plug-in or XWayland", {false, true, false, false}, "", "qt6-wayland"},
    {"a platform named, nothing else", {false, false, true, false}, "", nullptr},
    {"a platform named on Wayland", {true, true, true, false}, "", nullptr},
};

TEST(AppPlatform, ChoosesOrRefusesForEachEnvironment) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(PlatformList(c.Env), c.Platform);
    const std::string reason = NoDisplayReason(c.Env);
    if (c.Missing == nullptr) {
      EXPECT_EQ(reason, "");
      continue;
    }
    EXPECT_NE(reason.find(c.Missing), std::string::npos) << reason;
    // One line that names the way out.
    EXPECT_NE(reason.find("hashlab-cli"), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
  }
}

}  // namespace
