// Any bytes as a table file: a load either takes the first 36,423 bytes or
// fails and leaves the table and its view exactly as they were; a loaded
// table saved again gives the same bytes back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hash/UHash.h"

namespace {

// Keeps every cell at row * 3 + col, so the whole view can be compared before and after a load.
class TCopyView : public TCellView {
 public:
  std::vector<std::string> Cells = std::vector<std::string>(3 * TableSize);
  void SetCell(int col, int row, std::string_view text) override {
    Cells[static_cast<std::size_t>(row * 3 + col)] = std::string(text);
  }
};

// The process id keeps parallel fuzzing jobs from sharing files; TMPDIR, when set, replaces /tmp.
std::string TempPath(const char* tag) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/hashlab-fuzz-" + tag + "-" + std::to_string(::getpid());
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once per process and reused for every input.
  static const std::string in = TempPath("in");
  static const std::string out = TempPath("out");
  {
    std::ofstream f(in, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  TCopyView view;
  THTable table(view, 1, 0);
  // One record goes in first, so a failed load that touched the slots or the view shows up as a
  // difference.
  table.Clear();
  THRecord r{};
  r.Key.Assign("before");
  r.Info.Assign("load");
  table.Insert(r);
  const auto before = table.Image();
  const auto cellsBefore = view.Cells;

  try {
    table.LoadFromFile(in);
  } catch (const EInOutError& e) {
    // A failure is allowed only for a file shorter than TableFileSize, and only as ReadBeyondEnd.
    Check(size < TableFileSize, "a complete file failed to load");
    Check(e.Kind() == EInOutError::ReadBeyondEnd, "a short file failed with another error");
    Check(table.Image() == before, "a failed load changed the slots");
    Check(view.Cells == cellsBefore, "a failed load changed the view");
    return 0;
  }
  Check(size >= TableFileSize, "a short file loaded");
  const auto image = table.Image();
  // Only the first TableFileSize bytes count; trailing bytes past them are ignored.
  Check(std::memcmp(image.data(), data, TableFileSize) == 0, "the slots differ from the file");

  table.SaveToFile(out);
  std::ifstream f(out, std::ios::binary);
  const std::vector<char> saved((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Saving writes exactly TableFileSize bytes, equal to that loaded prefix, so load and save
  // round-trip.
  Check(saved.size() == TableFileSize, "the saved file has another size");
  Check(std::memcmp(saved.data(), data, TableFileSize) == 0, "the saved file differs from the loaded one");
  return 0;
}
