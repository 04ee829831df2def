// The window tests run on Qt's offscreen platform: no display is needed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/AppSetup.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says so each time a window is raised or sized by
// hint; that is the platform's limit, not a finding of a test.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  defaultHandler(type, context, message);
}

// Every test starts from no settings, as a first run does: what one test's
// windows remember is not where the next one's open.
class TFreshSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { QSettings().clear(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The settings the windows keep go to a folder of this run, never to the
  // user's own.
  const QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  defaultHandler = qInstallMessageHandler(QuietHandler);
  QApplication app(argc, argv);
  // As the program sets itself up: the tests see what a person sees.
  SetUpApplication();
  if (QApplication::organizationName().isEmpty()) QApplication::setOrganizationName(QStringLiteral("hashlab"));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshSettings);
  return RUN_ALL_TESTS();
}
