// Links and files planted by another user in a shared sticky folder: a save
// goes where the system would let an open go, and nowhere else.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/FileLock.h"
#include "files/SafeSave.h"
#include "hash/UHash.h"
#include "tests/OtherUser.h"
#include "tests/TempDir.h"

namespace {
namespace planted {

namespace fs = std::filesystem;
using other_user::AsNobody;
using other_user::TProtection;

// A folder any user may reach, holding a shared sticky one (as /tmp is) and
// root's own file beside it.
class PlantedLinks : public testing::Test {
 protected:
  void SetUp() override {
    if (!other_user::IsRoot()) GTEST_SKIP() << "needs root, to act as root and as another user";
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteBytes(secret, "root's own");
    ASSERT_EQ(::chmod(secret.c_str(), 0644), 0);
  }

  // A link made by nobody in the shared folder.
  void Plant(const std::string& name, const std::string& to) {
    ASSERT_TRUE(AsNobody([&] { return ::symlink(to.c_str(), (shared + "/" + name).c_str()) == 0; }));
  }

  // What a save of an empty table as root makes of path: its error text.
  static std::string SaveAsRoot(const std::string& path) {
    try {
      TNullView view;
      THTable(view, 1, 0).SaveToFile(path);
      return "saved";
    } catch (const EInOutError& e) {
      return e.what();
    }
  }

  TTempDir dir;
  const std::string shared = dir / "shared";
  const std::string secret = dir / "secret.dat";
};

TEST_F(PlantedLinks, ALinkTheSystemWillNotFollowIsNotFollowed) {
  const TProtection links("protected_symlinks", 1);
  if (!links.Ok()) GTEST_SKIP() << links.Why();
  Plant("evil.dat", secret);
  // The system refuses it, as cat would.
  errno = 0;
  EXPECT_LT(::open((shared + "/evil.dat").c_str(), O_RDONLY), 0);
  EXPECT_EQ(errno, EACCES);

  EXPECT_EQ(SaveAsRoot(shared + "/evil.dat"), "File access denied");
  try {
    SaveFileSafely(shared + "/evil.dat", "overwritten");
    ADD_FAILURE() << "saved through the planted link";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Path(), shared + "/evil.dat");
    EXPECT_EQ(e.Code(), EACCES);
  }
  EXPECT_EQ(ReadBytes(secret), "root's own");
  EXPECT_TRUE(fs::is_symlink(shared + "/evil.dat"));
  // Loading and locking go through the system's own open, refused alike.
  TNullView view;
  THTable table(view, 1, 0);
  EXPECT_THROW(table.LoadFromFile(shared + "/evil.dat"), EInOutError);
  EXPECT_THROW(TFileLock(shared + "/evil.dat", TFileLock::Exclusive), EInOutError);
  EXPECT_EQ(ReadBytes(secret), "root's own");
}

TEST_F(PlantedLinks, ALinkToAMissingFileMakesNothingWhereTheSystemWouldNot) {
  const TProtection links("protected_symlinks", 1);
  if (!links.Ok()) GTEST_SKIP() << links.Why();
  const std::string chosen = dir / "chosen.dat";  // where the attacker wants a file of root's
  Plant("dangling.dat", chosen);
  EXPECT_EQ(SaveAsRoot(shared + "/dangling.dat"), "File access denied");
  EXPECT_FALSE(fs::exists(fs::symlink_status(chosen)));
  EXPECT_TRUE(fs::is_symlink(shared + "/dangling.dat"));
  // Nothing else was left in either folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

TEST_F(PlantedLinks, ALinkTheSystemFollowsIsFollowedAsBefore) {
  const TProtection links("protected_symlinks", 1);
  if (!links.Ok()) GTEST_SKIP() << links.Why();
  // Root's own links in the shared folder, and nobody's link in a folder of
  // nobody's own, are the system's to follow.
  ASSERT_EQ(::symlink(secret.c_str(), (shared + "/mine.dat").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "new.dat").c_str(), (shared + "/mine-new.dat").c_str()), 0);
  EXPECT_EQ(SaveAsRoot(shared + "/mine.dat"), "saved");
  EXPECT_EQ(ReadBytes(secret), std::string(36423, '\0'));
  EXPECT_EQ(SaveAsRoot(shared + "/mine-new.dat"), "saved");
  EXPECT_EQ(ReadBytes(dir / "new.dat"), std::string(36423, '\0'));
  EXPECT_TRUE(fs::is_symlink(shared + "/mine.dat"));
  EXPECT_TRUE(fs::is_symlink(shared + "/mine-new.dat"));

  const std::string own = dir / "nobodys";
  ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
  ASSERT_EQ(::chown(own.c_str(), other_user::kNobody, other_user::kNobody), 0);
  ASSERT_TRUE(AsNobody([&] { return ::symlink("target.dat", (own + "/link.dat").c_str()) == 0; }));
  WriteBytes(own + "/target.dat", "old");
  EXPECT_EQ(SaveAsRoot(own + "/link.dat"), "saved");
  EXPECT_EQ(ReadBytes(own + "/target.dat"), std::string(36423, '\0'));
}

TEST_F(PlantedLinks, AFileOfSomeoneElsesInTheSharedFolderIsRefusedWhereTheSystemRefusesIt) {
  const TProtection regular("protected_regular", 1);
  if (!regular.Ok()) GTEST_SKIP() << regular.Why();
  const std::string theirs = shared + "/theirs.dat";
  ASSERT_TRUE(AsNobody([&] {
    const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    return fd >= 0 && ::write(fd, "nobody's", 8) == 8 && ::close(fd) == 0;
  }));
  // Root's data would have become a file of nobody's.
  EXPECT_EQ(SaveAsRoot(theirs), "File access denied");
  EXPECT_EQ(ReadBytes(theirs), "nobody's");
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, other_user::kNobody);
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

}  // namespace planted
}  // namespace
