// The table file: its bytes, round trips, and every failure provoked for real.
#include <gtest/gtest.h>
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "files/SafeSave.h"
#include "hash/UHash.h"
#include "tests/RecordingView.h"
#include "tests/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Bytes per slot, both in memory and in the file; a file holds 71 of them, which is 36423 bytes.
constexpr std::size_t kSlot = sizeof(THSlot);

// The table's image as a string, so it compares directly with file contents.
std::string ImageOf(const THTable& table) {
  const auto image = table.Image();
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Root passes permission checks, so several tests skip or drop root in a child process.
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
    // The deleted "F" keeps its key and info in slot 70 with state 2, and both are saved.
    ASSERT_TRUE(table.Delete(Str255::From("F")));
  }

  TTempDir dir;
  TRecordingView view;
  THTable table{view, 1, 0};
};

TEST_F(TableFileTest, ANewOrClearedTableSavesAsZeros) {
  TRecordingView otherView;
  const THTable fresh(otherView, 1, 0);
  // SaveToFile works on a const table. A table that never held characters saves as zeros, whether
  // it was only constructed or also cleared.
  fresh.SaveToFile(dir / "new.dat");
  table.SaveToFile(dir / "cleared.dat");  // constructed, then cleared
  // 36423 = 71 slots × 513 bytes.
  EXPECT_EQ(ReadBytes(dir / "new.dat"), std::string(36423, '\0'));
  EXPECT_EQ(ReadBytes(dir / "cleared.dat"), std::string(36423, '\0'));
}

TEST_F(TableFileTest, SavedBytesAreTheSlotImages) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  const std::string file = ReadBytes(dir / "t.dat");
  ASSERT_EQ(file.size(), 36423u);
  EXPECT_EQ(file, ImageOf(table));
  // Slot 7 holds length 3 and "abc", then at 256 length 4 and "info", then state 1 (full) at 512.
  const std::string slot7 = file.substr(7 * kSlot, kSlot);
  EXPECT_EQ(slot7.substr(0, 4), "\x03" "abc");
  EXPECT_EQ(slot7.substr(256, 5), "\x04" "info");
  EXPECT_EQ(slot7[512], '\x01');
  const std::string slot70 = file.substr(70 * kSlot, kSlot);
  EXPECT_EQ(slot70.substr(0, 2), "\x01" "F");
  EXPECT_EQ(slot70[512], '\x02');  // deleted, with its text
  // Slot 9 was never written, so all its bytes are zero.
  EXPECT_EQ(file.substr(9 * kSlot, kSlot), std::string(kSlot, '\0'));
}

// Clear zeroes the lengths but not the characters, so the file carries "abc" and "info" behind
// zero lengths in slot 7.
TEST_F(TableFileTest, ClearLeavesOldCharactersThatASaveWrites) {
  ASSERT_TRUE(table.Insert(Rec("abc", "info")));
  table.Clear();
  table.SaveToFile(dir / "t.dat");
  std::string want(36423, '\0');
  // 7 × 513 + 1 = 3592: the first key character of slot 7; 257 further on is the first info
  // character.
  want.replace(7 * kSlot + 1, 3, "abc");
  want.replace(7 * kSlot + 257, 4, "info");
  EXPECT_EQ(ReadBytes(dir / "t.dat"), want);
}

TEST_F(TableFileTest, SaveThenLoadGivesTheSameTableAndGrid) {
  Fill();
  // The older file is 50000 bytes; the save must leave exactly 36423, with no old tail.
  WriteBytes(dir / "t.dat", std::string(50000, 'x'));  // an older, longer file
  table.SaveToFile(dir / "t.dat");
  EXPECT_EQ(fs::file_size(dir / "t.dat"), 36423u);

  TRecordingView otherView;
  THTable other(otherView, 1, 0);
  other.LoadFromFile(dir / "t.dat");
  EXPECT_EQ(ImageOf(other), ImageOf(table));
  // The load redraws the second view until it matches the first one cell for cell.
  EXPECT_EQ(otherView.Cells, view.Cells);
  EXPECT_EQ(otherView.Cells[70][0], "F");
  EXPECT_EQ(otherView.Cells[70][2], "deleted");
  THRecord r{};
  EXPECT_FALSE(other.Find(Str255::From("F"), r));  // searches skip it
  EXPECT_TRUE(other.Find(Str255::From("N"), r));
  EXPECT_EQ(r.Info.View(), "second of home 7");
}

// A file of zeros replaces what Fill stored, and every row shows empty text and "free".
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

// Forty bytes past the 36423 the table needs; the load reads only those and ignores the rest.
TEST_F(TableFileTest, BytesAfterTheLastRecordAreIgnored) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  WriteBytes(dir / "long.dat", ReadBytes(dir / "t.dat") + std::string(40, '\xEE'));
  TRecordingView otherView;
  THTable other(otherView, 1, 0);
  other.LoadFromFile(dir / "long.dat");
  EXPECT_EQ(ImageOf(other), ImageOf(table));
}

// The state byte 3 is kept as loaded, and its cell keeps the earlier "full", as SetImage does.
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
  // Without root, the permission bits already apply, so the load runs in this process.
  if (!IsRoot()) {
    TRecordingView v;
    THTable t(v, 1, 0);
    t.LoadFromFile(path);
    return ImageOf(t) == want;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is dropped first, because after setuid the process could no longer change its
    // group.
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
  // True only if the child ran, exited normally and reported success.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(TableFileTest, AReadOnlyFileLoads) {
  Fill();
  table.SaveToFile(dir / "t.dat");
  // Read-only for everyone; a load that opened the file for writing would fail.
  ASSERT_EQ(::chmod((dir / "t.dat").c_str(), 0444), 0);
  // Lets the unprivileged child reach the file through the folder.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_TRUE(LoadsAsAnOrdinaryUser(dir / "t.dat", ImageOf(table)));
  // The load leaves the file's mode as it was.
  EXPECT_EQ(ModeOf(dir / "t.dat"), 0444u);
}

TEST_F(TableFileTest, AReplacedFileKeepsItsPermissionBits) {
  // Over an existing file the save keeps that file's mode, for each mode tried.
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
    // A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600 and 027 gives 0640.
    EXPECT_EQ(ModeOf(name), 0666u & ~mask);
  }
}

// The save writes the file the link names, and the link stays a link.
TEST_F(TableFileTest, ASaveThroughALinkReplacesTheFileItNames) {
  WriteBytes(dir / "real.dat", "old");
  fs::create_symlink("real.dat", dir / "link.dat");
  table.SaveToFile(dir / "link.dat");
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadBytes(dir / "real.dat"), std::string(36423, '\0'));
}

// Two saves in a row leave only the target, with no temporary file behind.
TEST_F(TableFileTest, ASaveLeavesNothingElseInTheFolder) {
  table.SaveToFile(dir / "t.dat");
  table.SaveToFile(dir / "t.dat");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"t.dat"}));
}

// Each errno maps to a kind and a fixed text. ENOENT is "File not found" when the folder exists
// and "Invalid filename" when it does not. Codes with no mapping give "I/O error" and the number,
// and Code keeps the errno.
TEST(InOutError, SystemErrorsMapToTheFixedTexts) {
  TTempDir dir;
  const std::string inDir = dir / "t.dat", inNoDir = dir / "no/t.dat";
  struct {
    int err;
    // A reference to inDir or inNoDir, both of which outlive the array.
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
      {ENXIO, inDir, EInOutError::AccessDenied, "File access denied"},  // a socket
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
  // Under RLIMIT_FSIZE a write past the limit raises SIGXFSZ, which ends the process by default.
  // With the signal ignored, the write instead comes back short or fails.
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // The old handler is kept so the destructor can put it back.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    // Ok reports whether the limit was set; the test asserts on it before relying on the limit.
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  // The old limit comes back before the handler, so no write under the lowered limit can raise the
  // signal with its default action restored.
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
  // Zero means no file-size limit for the case.
  rlim_t sizeLimit = 0;
};

// Failure messages name the case.
void PrintTo(const TFailCase& c, std::ostream* os) { *os << c.name; }

// An older file that a failed save must leave exactly as it was.
std::string OldFile(const TTempDir& d, mode_t mode) {
  // The bytes n × 7 give a pattern with nonzero bytes, unlike a saved empty table, so any partial
  // overwrite would show.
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

// Opening a fifo for reading blocks until a writer comes; the alarm in the test ends a load that
// would wait.
std::string MakeFifo(const TTempDir& d) {
  if (::mkfifo((d / "fifo").c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
  return d / "fifo";
}

std::string MakeSocket(const TTempDir& d) {
  const std::string name = d / "socket";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must hold the name and its terminating NUL.
  if (fd < 0 || name.size() >= sizeof addr.sun_path) throw std::runtime_error("socket");
  std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);
  // Binding creates the socket file at the path, and it stays there after the descriptor is
  // closed.
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  if (!bound) throw std::runtime_error("bind");
  return name;
}

// A small old file with a second name: a save rewrites it in place.
std::string HardLinkedFile(const TTempDir& d) {
  // 1000 bytes with a second name, so the file has two links.
  WriteBytes(d / "linked.dat", std::string(1000, '\x07'));
  fs::create_hard_link(d / "linked.dat", d / "other name.dat");
  return d / "linked.dat";
}

std::string MakeFolder(const TTempDir& d, mode_t mode) {
  fs::create_directory(d / "sub");
  ::chmod((d / "sub").c_str(), mode);
  return d / "sub";
}

// 20000 bytes is below 36423, so a save over an old file is cut short. 513 bytes, a single slot,
// does the same for a new file. Seventy slots, 35910 bytes, is one slot short of a full file.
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
    {"LoadASocket", false, "File access denied", MakeSocket},
    {"SaveOverASocket", true, "File access denied", MakeSocket},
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
    // Rewritten in place, the old content is put back.
    {"SaveOverAHardLinkedFileWithTheDiskFull", true, "Disk full", HardLinkedFile, false, 20000},
    {"SaveThroughADanglingLinkIntoAMissingFolder", true, "Invalid filename",
     [](const TTempDir& d) {
       // The link points into folders that do not exist.
       fs::create_symlink("no/such/t.dat", d / "link.dat");
       return d / "link.dat";
     }},

};

// Every file below the folder with its kind, mode and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // lstat keeps links from being followed. Each entry records the mode and, for readable regular
  // files, the bytes; unreadable files compare by mode alone.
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
  // prepare runs after Fill, so the failed operation meets a table with contents.
  const std::string name = c.prepare(dir);
  const std::string slots = ImageOf(table);
  const auto cells = view.Cells;
  const std::size_t writes = view.Log.size();
  // The table bytes, the grid, the write count and the folder are all recorded before the call,
  // and all must be the same after it.
  const auto files = Snapshot(dir.Path());

  std::string text = "(no error)";
  {
    // The limit lives only in this block and is lifted before the folder is read again.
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
  // Only EInOutError is caught, so any other exception fails the test; "(no error)" stands if
  // nothing was thrown.
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(ImageOf(table), slots);
  EXPECT_EQ(view.Cells, cells);
  EXPECT_EQ(view.Log.size(), writes) << "the grid was redrawn";
  EXPECT_EQ(Snapshot(dir.Path()), files) << "a file was changed, left behind or lost";
}

INSTANTIATE_TEST_SUITE_P(Rows, FileFailure, testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a save keeps, and what a killed one leaves

std::vector<std::string> Names(const fs::path& folder) {
  // Sorted, because directory order is not fixed.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// Saves an empty table in a child that its file-size limit kills, by the
// limit's own signal, in the middle of writing: what a save killed at any
// moment leaves. Returns the child's process id.
pid_t KilledMidSave(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The child restores the signal's default action, so passing 20000 bytes kills it mid-write.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 20000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TNullView view;
    try {
      // The catch is never reached when the signal kills the child first; _exit then follows only
      // if the save ends some other way.
      THTable(view, 1, 0).SaveToFile(path);
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  // The child must have died by SIGXFSZ, not exited; its pid is returned to find what it left.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  return child;
}

// The name a save of process pid gives its temporary file number n.
std::string LeftBy(pid_t pid, int n) { return ".hashlab-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp"; }

// The names in the folder that the process's saves made.
std::vector<std::string> MadeBy(const fs::path& folder, pid_t pid) {
  std::vector<std::string> made;
  for (const std::string& name : Names(folder))
    if (name.rfind(".hashlab-" + std::to_string(pid) + "-", 0) == 0) made.push_back(name);
  return made;
}

TEST(KilledSave, LeavesItsTemporaryFileForTheOwnerAlone) {
  // With umask 022 a new file would get 0644, so the temporary file's 0600 does not come from the
  // umask.
  const mode_t oldMask = ::umask(022);
  struct {
    int mode;  // of the old file; -1: none
    unsigned temp;
  } const cases[] = {{-1, 0600}, {0600, 0600}, {0640, 0600}, {0644, 0600}, {0666, 0600}, {0200, 0200}};
  for (const auto& c : cases) {
    TTempDir d;
    const std::string target = d / "secret.dat";
    if (c.mode >= 0) {
      WriteBytes(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.mode)), 0);
    }
    const std::vector<std::string> made = MadeBy(d.Path(), KilledMidSave(target));
    ASSERT_EQ(made.size(), 1u) << c.mode;
    const std::string left = d / made[0];
    EXPECT_EQ(left.substr(left.size() - 4), ".tmp");
    EXPECT_EQ(ModeOf(left), c.temp) << c.mode;
    // The child was killed at the 20000-byte limit, so the temporary file holds exactly that much.
    EXPECT_EQ(fs::file_size(left), 20000u) << c.mode;
    if (c.mode >= 0) {
      EXPECT_EQ(ReadBytes(target), "old");
      EXPECT_EQ(ModeOf(target), static_cast<unsigned>(c.mode));
    } else {
      EXPECT_FALSE(fs::exists(target));
    }
  }
  ::umask(oldMask);
}

TEST(KilledSave, ALaterSaveRemovesWhatItLeftAndNothingElse) {
  TTempDir d;
  const std::string target = d / "t.dat";
  const pid_t dead = KilledMidSave(target);
  ASSERT_EQ(MadeBy(d.Path(), dead).size(), 1u);
  const std::string id = std::to_string(dead);
  // Entries that resemble leftovers but must survive: one of a live process, a .bak file, a
  // non-numeric counter, an extra suffix and a different prefix.
  std::vector<std::string> kept{
      LeftBy(1, 1),                      // a process that lives: init
      ".hashlab-" + id + "-7.bak",       // an old content kept for a person
      ".hashlab-" + id + "-x.tmp",       // no name of ours
      ".hashlab-" + id + "-8.tmp.old",   // nor this
      "t.dat.tmp" + id + "-1",           // nor this
  };
  for (const std::string& name : kept) WriteBytes(d / name, "x");
  // A folder under the dead process's exact temporary name must survive as well.
  kept.push_back(LeftBy(dead, 9));  // a folder
  fs::create_directory(d / kept.back());
  // Only root can give a file to another user.
  if (IsRoot()) {
    kept.push_back(LeftBy(dead, 10));  // someone else's
    WriteBytes(d / kept.back(), "x");
    ASSERT_EQ(::chown((d / kept.back()).c_str(), 65534, 65534), 0);
  }
  TNullView view;
  // A save by this process finds the dead process's temporary file and removes it, and that one
  // only.
  THTable(view, 1, 0).SaveToFile(target);
  kept.push_back("t.dat");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(d.Path()), kept);
}

TEST_F(TableFileTest, LongNamesAndPathsSaveAsTheyLoad) {
  Fill();
  // 241 'n' plus ".dat" gives a 245-byte name, so the save's temporary name in that folder must
  // still fit.
  const std::string longName = dir / (std::string(241, 'n') + ".dat");  // 245 bytes
  std::string deep = dir.Path().string();
  while (deep.size() + 2 * (1 + 200) + 6 <= 4085) deep += "/" + std::string(200, 'd');
  deep += "/" + std::string(4085 - 6 - deep.size() - 1, 'e');
  fs::create_directories(deep);
  const std::string deepFile = deep + "/t.dat";
  ASSERT_EQ(deepFile.size(), 4085u);
  for (const std::string& path : {longName, deepFile}) {
    SCOPED_TRACE(path.size());
    table.SaveToFile(path);
    table.SaveToFile(path);  // over the file it made
    TRecordingView otherView;
    THTable other(otherView, 1, 0);
    other.LoadFromFile(path);
    EXPECT_EQ(ImageOf(other), ImageOf(table));
    // After the saves, no temporary file may remain beside the long names.
    for (const std::string& name : Names(fs::path(path).parent_path()))
      EXPECT_NE(name.rfind(".hashlab-", 0), 0u) << "left behind: " << name;
  }
}

// With two links the save rewrites the file in place: the inode, the link count and mode 0640
// stay, and the 50000 old bytes are cut to 36423.
TEST_F(TableFileTest, AHardLinkedFileIsRewrittenInPlace) {
  Fill();
  const std::string path = dir / "t.dat", other = dir / "also.dat";
  WriteBytes(path, std::string(50000, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  fs::create_hard_link(path, other);
  const ino_t inode = InodeOf(path);
  table.SaveToFile(other);
  EXPECT_EQ(ReadBytes(path), ImageOf(table));
  EXPECT_EQ(ReadBytes(other), ImageOf(table));
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_EQ(fs::hard_link_count(path), 2u);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"also.dat", "t.dat"}));
}

TEST_F(TableFileTest, AFileOfSomeoneElsesIsRewrittenInPlaceAndStaysTheirs) {
  // Root is needed to own a file that the child, running as another user, then saves over.
  if (!IsRoot()) GTEST_SKIP() << "needs a file of another user";
  Fill();
  // A world-writable folder lets the child make temporary files, yet none may remain.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir / "theirs.dat";
  WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const ino_t inode = InodeOf(path);
  const pid_t child = ::fork();
  if (child == 0) {
    bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    try {
      table.SaveToFile(path);
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Written in place, the file keeps root as owner, and the inode shows it was not replaced.
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, 0u);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(ReadBytes(path), ImageOf(table));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"theirs.dat"}));
}

std::string AclText(const std::string& path, acl_type_t type) {
  const acl_t acl = ::acl_get_file(path.c_str(), type);
  // "(none)" when the path has no ACL of that type.
  if (acl == nullptr) return "(none)";
  // Numeric ids and comma separators give a text that compares exactly.
  char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
  std::string s = text ? text : "(none)";
  ::acl_free(text);
  ::acl_free(acl);
  return s;
}

bool SetAcl(const std::string& path, acl_type_t type, const char* text) {
  const acl_t acl = ::acl_from_text(text);
  const bool ok = acl != nullptr && ::acl_set_file(path.c_str(), type, acl) == 0;
  if (acl != nullptr) ::acl_free(acl);
  return ok;
}

std::string XattrOf(const std::string& path, const char* name) {
  char value[256];
  // An attribute value longer than 256 bytes fails the call and reads as "(none)".
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

TEST_F(TableFileTest, AReplacedFileKeepsItsAclAndExtendedAttributes) {
  Fill();
  const std::string path = dir / "t.dat";
  WriteBytes(path, "old");
  // A group may read it through the ACL, another group may write.
  if (!SetAcl(path, ACL_TYPE_ACCESS, "u::rw-,u:65534:r--,g::r--,g:65534:rw-,m::rw-,o::---") ||
      ::setxattr(path.c_str(), "user.origin", "field notes", 11, 0) != 0)
    GTEST_SKIP() << "no ACLs or user attributes on this file system";
  const std::string acl = AclText(path, ACL_TYPE_ACCESS);
  const unsigned mode = ModeOf(path);
  const ino_t inode = InodeOf(path);
  table.SaveToFile(path);
  // A single link lets the save replace the file with a new inode, yet the ACL, the mode and the
  // user attribute are carried over.
  EXPECT_NE(InodeOf(path), inode);  // replaced, not rewritten
  EXPECT_EQ(ReadBytes(path), ImageOf(table));
  EXPECT_EQ(AclText(path, ACL_TYPE_ACCESS), acl);
  EXPECT_EQ(ModeOf(path), mode);
  EXPECT_EQ(XattrOf(path, "user.origin"), "field notes");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"t.dat"}));
}

TEST_F(TableFileTest, ANewFileGetsWhatTheFoldersDefaultAclGives) {
  const std::string folder = dir / "shared";
  fs::create_directory(folder);
  // The default ACL gives group 65534 rwx on files created in the folder.
  if (!SetAcl(folder, ACL_TYPE_DEFAULT, "u::rwx,g::r-x,g:65534:rwx,m::rwx,o::r-x"))
    GTEST_SKIP() << "no ACLs on this file system";
  // What the system gives a file made the ordinary way.
  ::close(::open((folder + "/plain.dat").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  table.SaveToFile(folder + "/t.dat");
  // The saved file must carry the same ACL as one made by open with mode 0666.
  EXPECT_EQ(AclText(folder + "/t.dat", ACL_TYPE_ACCESS), AclText(folder + "/plain.dat", ACL_TYPE_ACCESS));
  EXPECT_NE(AclText(folder + "/t.dat", ACL_TYPE_ACCESS).find("group:65534:rwx,"), std::string::npos);
  // The 0666 create mode limits the mask to rw-, though the default ACL grants rwx.
  EXPECT_NE(AclText(folder + "/t.dat", ACL_TYPE_ACCESS).find("mask::rw-,"), std::string::npos);
  EXPECT_EQ(ModeOf(folder + "/t.dat"), ModeOf(folder + "/plain.dat"));
}

TEST_F(TableFileTest, ASaveThroughADanglingLinkCreatesTheFileItNames) {
  Fill();
  fs::create_directory(dir / "sub");
  struct {
    const char* name;
    std::function<void()> make;
    std::string link, file;
  } const cases[] = {
      {"a link", [&] { fs::create_symlink("real.dat", dir / "link.dat"); }, dir / "link.dat", dir / "real.dat"},
      {"a chain of links",
       [&] {
         fs::create_symlink("mid.dat", dir / "first.dat");
         fs::create_symlink("chained.dat", dir / "mid.dat");
       },
       dir / "first.dat", dir / "chained.dat"},
      {"a link in a folder", [&] { fs::create_symlink("../up.dat", dir / "sub/link.dat"); },
       dir / "sub/link.dat", dir / "up.dat"},
      {"an absolute link", [&] { fs::create_symlink(dir / "abs.dat", dir / "abs-link.dat"); },
       dir / "abs-link.dat", dir / "abs.dat"},
  };
  // Each save through a dangling link creates the file it names, and the link or chain of links
  // stays.
  for (const auto& c : cases) {
    c.make();
    table.SaveToFile(c.link);
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
    EXPECT_EQ(ReadBytes(c.file), ImageOf(table)) << c.name;
  }
  EXPECT_EQ(Names(dir.Path()),
            (std::vector<std::string>{"abs-link.dat", "abs.dat", "chained.dat", "first.dat", "link.dat",
                                      "mid.dat", "real.dat", "sub", "up.dat"}));
}

// A loop of links is reported as "Invalid filename", and no file is created.
TEST_F(TableFileTest, ALoopOfLinksIsABadNameAndStays) {
  fs::create_symlink("b.dat", dir / "a.dat");
  fs::create_symlink("a.dat", dir / "b.dat");
  try {
    table.SaveToFile(dir / "a.dat");
    ADD_FAILURE() << "saved through a loop";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
  EXPECT_TRUE(fs::is_symlink(dir / "a.dat"));
  EXPECT_TRUE(fs::is_symlink(dir / "b.dat"));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST(SafeSave, WritesExactlyTheBytesGiven) {
  TTempDir d;
  std::string binary(100000, 'y');
  binary[7] = '\0';
  // A long save, then shorter ones, an empty one and one with a NUL byte: each leaves exactly the
  // bytes given.
  for (const std::string& bytes : {std::string("longer than what follows"), std::string(), std::string("x"), binary}) {
    SaveFileSafely(d / "f", bytes);
    EXPECT_TRUE(ReadBytes(d / "f") == bytes) << bytes.size();
  }
  EXPECT_EQ(Names(d.Path()), std::vector<std::string>{"f"});
}

}  // namespace
