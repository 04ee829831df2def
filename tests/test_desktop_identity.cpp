// The window icon and the desktop file name the program sets at start-up.
#include "app/DesktopIdentity.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <string>
#include <vector>

namespace {

int argc = 1;
char arg0[] = "test_desktop_identity";
char* argv[] = {arg0, nullptr};

std::vector<std::string> warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text.toStdString());
}

class DesktopIdentity : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app = new QGuiApplication(argc, argv);
    SetDesktopIdentity();
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  static QGuiApplication* app;
};
QGuiApplication* DesktopIdentity::app = nullptr;

// The shell finds the menu entry (and so the icon) of a window by this name;
// a mismatch shows a generic icon and a separate entry in the task bar.
TEST_F(DesktopIdentity, DesktopFileNameIsTheInstalledEntry) {
  EXPECT_EQ((QGuiApplication::desktopFileName() + QStringLiteral(".desktop")).toStdString(),
            QFileInfo(QStringLiteral(HASHLAB_DESKTOP_ENTRY)).fileName().toStdString());
  EXPECT_TRUE(QFile::exists(QStringLiteral(HASHLAB_DESKTOP_ENTRY)));
}

// Qt draws SVG Tiny only; anything else in the picture is dropped with a
// warning and the icon comes out partly or wholly blank.
TEST_F(DesktopIdentity, IconIsCompiledInAndRendersWithoutWarnings) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(":/hashlab/hashlab.svg")));
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
  QSvgRenderer renderer(QStringLiteral(":/hashlab/hashlab.svg"));
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(renderer.isValid());
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// At every size the theme gets, the window icon is drawn at exactly that size
// and is a picture, not an empty square.
TEST_F(DesktopIdentity, WindowIconDrawsAtEveryThemeSize) {
  const QIcon icon = QGuiApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));
    int opaque = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (qAlpha(image.pixel(x, y)) > 128) ++opaque;
    EXPECT_GT(opaque, size * size / 4);
    EXPECT_LT(opaque, size * size);
  }
}

}  // namespace
