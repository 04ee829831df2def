// Locks that do not come, and files swapped for others between a load and
// its save: provoked with real processes and real renames.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/FileLock.h"
#include "files/SafeSave.h"
#include "hash/TableFile.h"
#include "hash/UHash.h"
#include "tests/LockHolder.h"
#include "tests/RecordingView.h"
#include "tests/TempDir.h"

namespace {
namespace locks {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ---- a lock that does not come

struct TNotices {
  std::vector<std::pair<std::string, long>> heard;
  TLockWait Wait(std::chrono::milliseconds limit) {
    TLockWait w;
    w.Limit = limit;
    w.NoticeAfter = 20ms;
    w.OnWaiting = [this](const std::string& path, long holder) { heard.emplace_back(path, holder); };
    return w;
  }
};

class BusyFile : public testing::Test {
 protected:
  void SetUp() override { WriteBytes(path, std::string(36423, '\0')); }
  TTempDir dir;
  const std::string path = dir / "t.dat";
};

TEST_F(BusyFile, AWaitEndsInTimeNamingTheHolder) {
  const TLockHolder holder(path, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  TNotices notices;
  try {
    const TFileLock lock(path, TFileLock::Exclusive, notices.Wait(200ms));
    ADD_FAILURE() << "locked a file another process holds";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Reason(), EInOutError::Busy);
    EXPECT_EQ(e.Detail(), holder.Pid());
    EXPECT_EQ(e.Path(), path);
  }
  ASSERT_EQ(notices.heard.size(), 1u);
  EXPECT_EQ(notices.heard[0], std::make_pair(path, static_cast<long>(holder.Pid())));
  EXPECT_EQ(LockHolderOf(path), holder.Pid());
  // Readers are kept out by a writer too.
  EXPECT_THROW(TFileLock(path, TFileLock::Shared, notices.Wait(0ms)), EInOutError);
  EXPECT_THROW(TFileLock::IfPresent(path, TFileLock::Exclusive, notices.Wait(0ms)), EInOutError);
}

TEST_F(BusyFile, NoWaitAndATryTakeNoTime) {
  const TLockHolder holder(path, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  TNotices notices;
  EXPECT_THROW(TFileLock(path, TFileLock::Exclusive, notices.Wait(0ms)), EInOutError);
  EXPECT_TRUE(notices.heard.empty());
  EXPECT_FALSE(TFileLock::Try(path, TFileLock::Exclusive).has_value());
  EXPECT_FALSE(TFileLock::Try(path, TFileLock::Shared).has_value());
  // What is no file is still said as such, busy or not.
  EXPECT_THROW(TFileLock::Try(dir / "absent.dat", TFileLock::Shared), EInOutError);
}

TEST_F(BusyFile, ReadersShareAndAWriterWaitsForThem) {
  const TLockHolder reader(path, LOCK_SH);
  ASSERT_TRUE(reader.Held());
  EXPECT_TRUE(TFileLock::Try(path, TFileLock::Shared).has_value());
  EXPECT_FALSE(TFileLock::Try(path, TFileLock::Exclusive).has_value());
  EXPECT_EQ(LockHolderOf(path), reader.Pid());
}

TEST_F(BusyFile, ALockLetGoWhileWaitingIsTaken) {
  TLockHolder holder(path, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  TLockWait wait;
  wait.Limit = 60s;  // far longer than the test: the lock comes first
  wait.NoticeAfter = 10ms;
  bool heard = false;
  wait.OnWaiting = [&](const std::string&, long) {
    heard = true;
    holder.Release();
  };
  const TFileLock lock(path, TFileLock::Exclusive, wait);
  EXPECT_TRUE(heard);
  EXPECT_TRUE(lock.Held());
  EXPECT_FALSE(TFileLock::Try(path, TFileLock::Exclusive).has_value());  // ours now
}

TEST_F(BusyFile, ACancelledWaitEndsAtOnce) {
  const TLockHolder holder(path, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  std::atomic<bool> cancel{false};
  TLockWait wait;
  wait.Limit = 3600s;  // only the cancel can end it
  wait.NoticeAfter = 10ms;
  wait.Cancel = &cancel;
  std::thread canceller;
  wait.OnWaiting = [&](const std::string&, long) {
    canceller = std::thread([&] { cancel = true; });
  };
  try {
    const TFileLock lock(path, TFileLock::Exclusive, wait);
    ADD_FAILURE() << "locked a file another process holds";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Reason(), EInOutError::Busy);
    EXPECT_EQ(e.Detail(), holder.Pid());
  }
  canceller.join();
}

// ---- a file swapped between the load and the save

class SwappedFile : public testing::Test {
 protected:
  // A table file with the one record key -> "v".
  std::string TableFile(const std::string& name, const std::string& key) {
    TRecordingView v;
    THTable t(v, 1, 0);
    EXPECT_TRUE(t.Insert(Rec(key, "v")));
    t.SaveToFile(dir / name);
    return dir / name;
  }
  // The keys of the full slots of a table file.
  static std::vector<std::string> KeysOf(const std::string& path) {
    TRecordingView v;
    THTable t(v, 1, 0);
    t.LoadFromFile(path);
    std::vector<std::string> keys;
    for (const THSlot& s : t.Slots)
      if (s.State == ssFull) keys.push_back(s.Key.Text());
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // Adds "k" to the table file, first doing what `meanwhile` does on the
  // first try; returns how many tries it took.
  int AddK(const std::function<void(int call)>& meanwhile) {
    TRecordingView v;
    THTable table(v, 1, 0);
    int calls = 0;
    UpdateTableFile(table, path, TLockWait{}, [&](THTable& t) {
      meanwhile(calls++);
      return t.Insert(Rec("k", "v"));
    });
    return calls;
  }
  std::vector<std::string> Temps() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind(".hashlab-", 0) == 0) left.push_back(e.path().string());
    return left;
  }

  TTempDir dir;
  const std::string path = TableFile("t.dat", "a");
};

TEST_F(SwappedFile, AFileMovedOverItGetsTheChangeInstead) {
  const std::string other = TableFile("other.dat", "b");
  const int tries = AddK([&](int call) {
    if (call == 0) fs::rename(other, path);  // mv other.dat t.dat
  });
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(KeysOf(path), (std::vector<std::string>{"b", "k"}));
  EXPECT_EQ(Temps(), std::vector<std::string>{});
}

TEST_F(SwappedFile, AFileMadeALinkIsNotWrittenThroughTheLinkWithWhatWasLoaded) {
  const std::string other = TableFile("other.dat", "b");
  const int tries = AddK([&](int call) {
    if (call != 0) return;
    fs::rename(path, dir / "kept.dat");
    fs::create_symlink("other.dat", path);
  });
  EXPECT_EQ(tries, 2);
  // The link's file got the record on its own records; the file moved away
  // was never written.
  EXPECT_EQ(KeysOf(other), (std::vector<std::string>{"b", "k"}));
  EXPECT_EQ(KeysOf(dir / "kept.dat"), std::vector<std::string>{"a"});
  EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(SwappedFile, ASwapJustBeforeTheRenameIsSeen) {
  const std::string other = TableFile("other.dat", "b");
  fs::create_hard_link(path, dir / "also.dat");  // rewritten in place, not replaced
  bool swapped = false;
  SetSaveHookForTests([&](const std::string& saving) {
    EXPECT_EQ(saving, path);
    if (!std::exchange(swapped, true)) fs::rename(other, path);
  });
  const int tries = AddK([](int) {});
  SetSaveHookForTests(nullptr);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(KeysOf(path), (std::vector<std::string>{"b", "k"}));
  EXPECT_EQ(KeysOf(dir / "also.dat"), std::vector<std::string>{"a"});  // the loaded file, untouched
  EXPECT_EQ(Temps(), std::vector<std::string>{});
}

TEST_F(SwappedFile, AFileSwappedEveryTimeIsAFailureThatSavesNothing) {
  int swaps = 0;
  try {
    AddK([&](int) {
      const std::string fresh = TableFile("fresh" + std::to_string(swaps++) + ".dat", "c");
      fs::rename(fresh, path);
    });
    ADD_FAILURE() << "reported a save that never landed";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Reason(), EInOutError::Replaced);
    EXPECT_EQ(e.Detail(), TableUpdateTries);
    EXPECT_EQ(e.Path(), path);
  }
  EXPECT_EQ(swaps, TableUpdateTries);
  EXPECT_EQ(KeysOf(path), std::vector<std::string>{"c"});
  EXPECT_EQ(Temps(), std::vector<std::string>{});
}

TEST_F(SwappedFile, AFileLeftAloneIsSavedOnce) {
  EXPECT_EQ(AddK([](int) {}), 1);
  EXPECT_EQ(KeysOf(path), (std::vector<std::string>{"a", "k"}));
}

}  // namespace locks
}  // namespace
