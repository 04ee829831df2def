// What the program's start-up leaves until after the main window's first
// paint, and what it never loads for a window that does not show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTest>
#include <chrono>
#include <string>

#include "ui/Forms.h"
#include "ui/TFormMain.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// The image-format plug-ins this process has loaded, by their file names.
std::string LoadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return "?";
  const QByteArray all = maps.readAll();
  std::string found;
  for (const char* name : {"libqgif.so", "libqico.so", "libqjpeg.so", "libqsvg.so"})
    if (all.contains(QByteArray("imageformats/") + name)) found += std::string(name) + " ";
  return found;
}

// Waits, with a bound, until done() holds.
template <typename Done>
bool Within(int seconds, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) QTest::qWait(10);
  return done();
}

TEST(StartUp, TheDialogsAndTheIconComeAfterTheFirstPaintAndNoImagePlugInLoads) {
  // In a process of its own (as ctest runs each test) nothing else has
  // loaded them yet; after other tests in the same process it cannot tell.
  if (!LoadedImagePlugins().empty()) GTEST_SKIP() << "loaded earlier in this process";
  const bool iconBefore = !QGuiApplication::windowIcon().isNull();

  CreateForms(TDialogs::AfterFirstPaint);
  EXPECT_EQ(FormAdd, nullptr);
  FormMain->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormMain));
  ASSERT_TRUE(Within(20, [] { return FormAdd != nullptr; }));
  EXPECT_NE(FormEdit, nullptr);
  EXPECT_NE(FormFind, nullptr);
  EXPECT_NE(FormDel, nullptr);
  if (!iconBefore) {
    EXPECT_TRUE(Within(20, [] { return !QGuiApplication::windowIcon().isNull(); }));
  }
  // The grid, the tool bar and the menus are drawn without any of them.
  FormMain->repaint();
  EXPECT_EQ(LoadedImagePlugins(), "");
  DestroyForms();
  EXPECT_EQ(FormAdd, nullptr);
}

TEST(StartUp, ACommandBeforeTheDialogsAreMadeMakesThemFirst) {
  CreateForms(TDialogs::AfterFirstPaint);
  ASSERT_EQ(FormAdd, nullptr);
  // Insert pressed before the window was ever painted.
  FormMain->N3->trigger();
  ASSERT_NE(FormAdd, nullptr);
  EXPECT_TRUE(FormAdd->isVisible());
  FormAdd->close();
  DestroyForms();
}

}  // namespace
