// The table file: its bytes, round trips, and every failure provoked for real.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "RecordingView.h"
#include "TempDir.h"
#include "UHash.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSlot = sizeof(THSlot);

std::string ImageOf(const THTable& table) {
  const auto image = table.Image();
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

bool IsRoot() { return ::geteuid() == 0; }

class TableFileTest : public testing::Test {
 public:
  void SetUp() override { table.Clear(); }

  // A few records, one of them deleted, some with bytes above 127.
  void Fill() {
    ASSERT_TRUE(table.Insert(Rec("abc", "info")));
    ASSERT_TRUE(table.Insert(Rec("N", "second of home 7")));
    ASSERT_TRUE(table.Insert(Rec("\xCA\xEB\xFE\xF7", "\xC8\xED\xF4\xEE")));  // "Ключ", "Инфо"
    ASSERT_TRUE(table.Insert(Rec("F", "gone")));
    ASSERT_TRUE(table.Delete(Str255::From("F")));
  }

  TTempDir dir;
  TRecordingView view;
  THTable table{view, 1, 0};
};

TEST_F(TableFileTest, ANewOrClearedTableSavesAsZeros) {
  TRecordingView otherView;
  const THTable fresh(otherView, 1, 0);
  fresh.SaveToFile(dir / "new.dat");
  table.SaveToFile(dir / "cleared.dat");  // constructed, then cleared
  EXPECT_EQ(ReadBytes(dir / "new.dat"), std::string(36423, '\0'));
  EXPECT_EQ(ReadBytes(dir / "cleared.dat"), std::string(36423, '\0'));
}

TEST_F(TableFileTest, SavedBytesAreTheSlotImages) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  const std::string file = ReadBytes(dir / "t.dat");
  ASSERT_EQ(file.size(), 36423u);
  EXPECT_EQ(file, ImageOf(table));
  const std::string slot7 = file.substr(7 * kSlot, kSlot);
  EXPECT_EQ(slot7.substr(0, 4), "\x03" "abc");
  EXPECT_EQ(slot7.substr(256, 5), "\x04" "info");
  EXPECT_EQ(slot7[512], '\x01');
  const std::string slot70 = file.substr(70 * kSlot, kSlot);
  EXPECT_EQ(slot70.substr(0, 2), "\x01" "F");
  EXPECT_EQ(slot70[512], '\x02');  // deleted, with its text
  EXPECT_EQ(file.substr(9 * kSlot, kSlot), std::string(kSlot, '\0'));
}

TEST_F(TableFileTest, ClearLeavesOldCharactersThatASaveWrites) {
  ASSERT_TRUE(table.Insert(Rec("abc", "info")));
  table.Clear();
  table.SaveToFile(dir / "t.dat");
  std::string want(36423, '\0');
  want.replace(7 * kSlot + 1, 3, "abc");
  want.replace(7 * kSlot + 257, 4, "info");
  EXPECT_EQ(ReadBytes(dir / "t.dat"), want);
}

TEST_F(TableFileTest, SaveThenLoadGivesTheSameTableAndGrid) {
  Fill();
  WriteBytes(dir / "t.dat", std::string(50000, 'x'));  // an older, longer file
  table.SaveToFile(dir / "t.dat");
  EXPECT_EQ(fs::file_size(dir / "t.dat"), 36423u);

  TRecordingView otherView;
  THTable other(otherView, 1, 0);
  other.LoadFromFile(dir / "t.dat");
  EXPECT_EQ(ImageOf(other), ImageOf(table));
  EXPECT_EQ(otherView.Cells, view.Cells);
  EXPECT_EQ(otherView.Cells[70][0], "F");
  EXPECT_EQ(otherView.Cells[70][2], "deleted");
  THRecord r{};
  EXPECT_FALSE(other.Find(Str255::From("F"), r));  // searches skip it
  EXPECT_TRUE(other.Find(Str255::From("N"), r));
  EXPECT_EQ(r.Info.View(), "second of home 7");
}

TEST_F(TableFileTest, AZeroFileLoadsAsAnEmptyTable) {
  Fill();
  WriteBytes(dir / "t.dat", std::string(36423, '\0'));
  table.LoadFromFile(dir / "t.dat");
  for (int row = 0; row < TableSize; ++row) {
    EXPECT_EQ(view.Cells[row][0], "");
    EXPECT_EQ(view.Cells[row][1], "");
    EXPECT_EQ(view.Cells[row][2], "free");
  }
}

TEST_F(TableFileTest, BytesAfterTheLastRecordAreIgnored) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  WriteBytes(dir / "long.dat", ReadBytes(dir / "t.dat") + std::string(40, '\xEE'));
  TRecordingView otherView;
  THTable other(otherView, 1, 0);
  other.LoadFromFile(dir / "long.dat");
  EXPECT_EQ(ImageOf(other), ImageOf(table));
}

TEST_F(TableFileTest, AStateByteThatIsNoStateLoadsAsItIs) {
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));  // row 7 shows "full"
  std::string file(36423, '\0');
  file.replace(7 * kSlot, 4, "\x03" "key");
  file.replace(7 * kSlot + 256, 5, "\x04" "info");
  file[7 * kSlot + 512] = '\x03';
  WriteBytes(dir / "t.dat", file);
  table.LoadFromFile(dir / "t.dat");
  EXPECT_EQ(table.Slots[7].State, 3);
  EXPECT_EQ(view.Cells[7][0], "key");
  EXPECT_EQ(view.Cells[7][1], "info");
  EXPECT_EQ(view.Cells[7][2], "full");
}

// Root may open a read-only file for writing, so as root the load runs in a
// child that has given up root: a load that asks for write access fails there.
bool LoadsAsAnOrdinaryUser(const std::string& path, const std::string& want) {
  if (!IsRoot()) {
    TRecordingView v;
    THTable t(v, 1, 0);
    t.LoadFromFile(path);
    return ImageOf(t) == want;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    try {
      TRecordingView v;
      THTable t(v, 1, 0);
      t.LoadFromFile(path);
      ok = ok && ImageOf(t) == want;
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(TableFileTest, AReadOnlyFileLoads) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  ASSERT_EQ(::chmod((dir / "t.dat").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_TRUE(LoadsAsAnOrdinaryUser(dir / "t.dat", ImageOf(table)));
  EXPECT_EQ(ModeOf(dir / "t.dat"), 0444u);
}

TEST_F(TableFileTest, AReplacedFileKeepsItsPermissionBits) {
  for (const unsigned mode : {0600u, 0640u, 0604u, 0664u, 0755u}) {
    WriteBytes(dir / "t.dat", "old");
    ASSERT_EQ(::chmod((dir / "t.dat").c_str(), mode), 0);
    table.SaveToFile(dir / "t.dat");
    EXPECT_EQ(ModeOf(dir / "t.dat"), mode);
    EXPECT_EQ(fs::file_size(dir / "t.dat"), 36423u);
  }
}

TEST_F(TableFileTest, ANewFileGetsTheUmasksMode) {
  for (const mode_t mask : {022, 077, 027}) {
    const mode_t old = ::umask(mask);
    const std::string name = dir / ("t" + std::to_string(mask) + ".dat");
    table.SaveToFile(name);
    ::umask(old);
    EXPECT_EQ(ModeOf(name), 0666u & ~mask);
  }
}

TEST_F(TableFileTest, ASaveThroughALinkReplacesTheFileItNames) {
  WriteBytes(dir / "real.dat", "old");
  fs::create_symlink("real.dat", dir / "link.dat");
  table.SaveToFile(dir / "link.dat");
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadBytes(dir / "real.dat"), std::string(36423, '\0'));
}

TEST_F(TableFileTest, ASaveLeavesNothingElseInTheFolder) {
  table.SaveToFile(dir / "t.dat");
  table.SaveToFile(dir / "t.dat");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"t.dat"}));
}

TEST(InOutError, SystemErrorsMapToTheFixedTexts) {
  TTempDir dir;
  const std::string inDir = dir / "t.dat", inNoDir = dir / "no/t.dat";
  struct {
    int err;
    const std::string& path;
    EInOutError::TKind kind;
    const char* text;
  } const cases[] = {
      {ENOENT, inDir, EInOutError::FileNotFound, "File not found"},
      {ENOENT, inNoDir, EInOutError::InvalidFilename, "Invalid filename"},
      {ENOTDIR, inDir, EInOutError::InvalidFilename, "Invalid filename"},
      {ENAMETOOLONG, inDir, EInOutError::InvalidFilename, "Invalid filename"},
      {EACCES, inDir, EInOutError::AccessDenied, "File access denied"},
      {EROFS, inDir, EInOutError::AccessDenied, "File access denied"},
      {ENOSPC, inDir, EInOutError::DiskFull, "Disk full"},
      {EFBIG, inDir, EInOutError::DiskFull, "Disk full"},
      {EIO, inDir, EInOutError::Other, "I/O error 5"},
      {EMFILE, inDir, EInOutError::Other, "I/O error 24"},
  };
  for (const auto& c : cases) {
    const EInOutError e = EInOutError::FromErrno(c.err, c.path);
    EXPECT_EQ(e.Kind(), c.kind) << c.err;
    EXPECT_STREQ(e.what(), c.text);
    EXPECT_EQ(e.Code(), c.err);
  }
}

// Keeps writes to files below a size for as long as it lives, with the signal
// that would end the process ignored, so that a write comes back short.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
  bool ok_ = false;
};

struct TFailCase {
  const char* name;
  bool save;
  const char* text;
  // Makes what the case needs in the folder; returns the file name to use.
  std::function<std::string(const TTempDir&)> prepare;
  bool rootPassesIt = false;  // a permission check that root is not held to
  rlim_t sizeLimit = 0;
};

// Failure messages name the case.
void PrintTo(const TFailCase& c, std::ostream* os) { *os << c.name; }

// An older file that a failed save must leave exactly as it was.
std::string OldFile(const TTempDir& d, mode_t mode) {
  const std::string name = d / "old.dat";
  std::string bytes(36423, '\0');
  for (std::size_t n = 0; n < bytes.size(); ++n) bytes[n] = static_cast<char>(n * 7);
  WriteBytes(name, bytes);
  ::chmod(name.c_str(), mode);
  return name;
}

std::string MakeFile(const TTempDir& d, std::size_t size) {
  WriteBytes(d / "t.dat", std::string(size, '\x01'));
  return d / "t.dat";
}

std::string MakeFifo(const TTempDir& d) {
  if (::mkfifo((d / "fifo").c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
  return d / "fifo";
}

std::string MakeFolder(const TTempDir& d, mode_t mode) {
  fs::create_directory(d / "sub");
  ::chmod((d / "sub").c_str(), mode);
  return d / "sub";
}

const TFailCase kFailCases[] = {
    {"LoadFromAMissingFolder", false, "Invalid filename", [](const TTempDir& d) { return d / "no/t.dat"; }},
    {"SaveIntoAMissingFolder", true, "Invalid filename", [](const TTempDir& d) { return d / "no/t.dat"; }},
    {"LoadThroughAFile", false, "Invalid filename",
     [](const TTempDir& d) { return MakeFile(d, 36423) + "/t.dat"; }},
    {"SaveThroughAFile", true, "Invalid filename",
     [](const TTempDir& d) { return MakeFile(d, 36423) + "/t.dat"; }},
    {"LoadAnEmptyName", false, "Invalid filename", [](const TTempDir&) { return std::string(); }},
    {"SaveAnEmptyName", true, "Invalid filename", [](const TTempDir&) { return std::string(); }},
    {"SaveANameWithANul", true, "Invalid filename",
     [](const TTempDir& d) { return d / "t.dat" + std::string(1, '\0') + "x"; }},
    {"LoadANameWithANul", false, "Invalid filename",
     [](const TTempDir& d) { return MakeFile(d, 36423) + std::string(1, '\0') + "x"; }},
    {"LoadAMissingFile", false, "File not found", [](const TTempDir& d) { return d / "t.dat"; }},
    {"SaveOverAReadOnlyFile", true, "File access denied", [](const TTempDir& d) { return OldFile(d, 0444); }},
    {"LoadAnUnreadableFile", false, "File access denied",
     [](const TTempDir& d) { return OldFile(d, 0); }, true},
    {"SaveIntoAReadOnlyFolder", true, "File access denied",
     [](const TTempDir& d) { return MakeFolder(d, 0555) + "/t.dat"; }, true},
    {"LoadAFolder", false, "File access denied", [](const TTempDir& d) { return MakeFolder(d, 0755); }},
    {"SaveOverAFolder", true, "File access denied", [](const TTempDir& d) { return MakeFolder(d, 0755); }},
    {"LoadAFifo", false, "File access denied", MakeFifo},
    {"SaveOverAFifo", true, "File access denied", MakeFifo},
    {"LoadADevice", false, "File access denied", [](const TTempDir&) { return std::string("/dev/null"); }},
    {"SaveOverADevice", true, "File access denied", [](const TTempDir&) { return std::string("/dev/null"); }},
    {"LoadAnEmptyFile", false, "Read beyond end of file", [](const TTempDir& d) { return MakeFile(d, 0); }},
    {"LoadSeventyRecords", false, "Read beyond end of file",
     [](const TTempDir& d) { return MakeFile(d, 70 * kSlot); }},
    {"LoadAFileOneByteShort", false, "Read beyond end of file",
     [](const TTempDir& d) { return MakeFile(d, 36422); }},
    {"SaveOverAFileWithTheDiskFull", true, "Disk full", [](const TTempDir& d) { return OldFile(d, 0644); },
     false, 20000},
    {"SaveANewFileWithTheDiskFull", true, "Disk full", [](const TTempDir& d) { return d / "t.dat"; }, false,
     513},
};

// Every file below the folder with its kind, mode and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + ":";
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR)) what += ReadBytes(e.path().string());
    files[fs::relative(e.path(), root).string()] = what;
  }
  return files;
}

class FileFailure : public TableFileTest, public testing::WithParamInterface<TFailCase> {};

TEST_P(FileFailure, ReportsItsTextAndLosesNothing) {
  const TFailCase& c = GetParam();
  if (c.rootPassesIt && IsRoot()) GTEST_SKIP() << "root passes this permission check";
  Fill();
  const std::string name = c.prepare(dir);
  const std::string slots = ImageOf(table);
  const auto cells = view.Cells;
  const std::size_t writes = view.Log.size();
  const auto files = Snapshot(dir.Path());

  std::string text = "(no error)";
  {
    std::unique_ptr<TFileSizeLimit> limit;
    if (c.sizeLimit != 0) {
      limit = std::make_unique<TFileSizeLimit>(c.sizeLimit);
      ASSERT_TRUE(limit->Ok());
    }
    ::alarm(10);  // a load that blocks would hang here; end the test instead
    try {
      if (c.save)
        table.SaveToFile(name);
      else
        table.LoadFromFile(name);
    } catch (const EInOutError& e) {
      text = e.what();
    }
    ::alarm(0);
  }
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(ImageOf(table), slots);
  EXPECT_EQ(view.Cells, cells);
  EXPECT_EQ(view.Log.size(), writes) << "the grid was redrawn";
  EXPECT_EQ(Snapshot(dir.Path()), files) << "a file was changed, left behind or lost";
}

INSTANTIATE_TEST_SUITE_P(Rows, FileFailure, testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
