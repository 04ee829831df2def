// The table core, each operation beside the floor it cannot beat:
//   BM_Display, BM_Insert, BM_Delete     vs  BM_Floor_213CellWrites
//   BM_LoadFromFile                       vs  BM_Floor_RawReadStatCopy36423
//   BM_SaveToFile                         vs  BM_Floor_RawWriteFsyncRenameFsyncDir
// and those two floors beside the bare read and write, for what the load's
// and the save's promises cost by themselves.
//   BM_<op>_Traced                        vs  BM_<op>
// Files go to a fresh folder under $HASHLAB_BENCH_DIR, or else the system's
// temporary folder; what that folder lives on decides the file timings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/SinkView.h"
#include "hash/UHash.h"

namespace {

// The view as the table sees it: through the interface, with the compiler
// unable to tell which class it is and so unable to skip the virtual call.
TCellView& Opaque(TSinkView& view) {
  TCellView* p = &view;
  benchmark::DoNotOptimize(p);
  return *p;
}

THRecord Rec(std::string_view key, std::string_view info) {
  return THRecord{Str255::From(key), Str255::From(info)};
}

// Half the slots full, with realistic keys and infos.
struct TFilledTable {
  TSinkView view;
  THTable table{Opaque(view), 1, 0};
  TFilledTable() {
    table.Clear();
    for (int n = 0; n < 36; ++n)
      table.Insert(Rec("record key " + std::to_string(n), "the info text of record " + std::to_string(n)));
  }
};

// A key already stored, and the slot it occupies.
const Str255 kStoredKey = Str255::From("record key 17");

// A table in which no slot is free: a search for an absent key makes 71 probes.
struct TNoFreeSlotTable : TFilledTable {
  TNoFreeSlotTable() {
    for (int n = 36; n < TableSize; ++n) table.Insert(Rec("record key " + std::to_string(n), "x"));
    for (int n = 0; n < TableSize; n += 2) table.Delete(Str255::From("record key " + std::to_string(n)));
  }
};

void BM_Display(benchmark::State& state) {
  TFilledTable t;
  for (auto _ : state) t.table.Display();
  state.SetItemsProcessed(state.iterations() * 3 * TableSize);
}
BENCHMARK(BM_Display);

// The same 213 texts as a redraw writes, taken ready-made from an array and
// written a row at a time, three calls a row, as a redraw makes them. (One
// call in a loop over all 213 cells runs slower on some processors than the
// redraw itself, which no floor may do.)
void BM_Floor_213CellWrites(benchmark::State& state) {
  TFilledTable t;
  std::vector<std::string_view> texts;
  for (int row = 0; row < TableSize; ++row) {
    const THSlot& s = t.table.Slots[static_cast<std::size_t>(row)];
    texts.push_back(s.Key.View());
    texts.push_back(s.Info.View());
    texts.push_back(StateText(s.State));
  }
  TCellView& view = Opaque(t.view);
  for (auto _ : state) {
    const std::string_view* text = texts.data();
    for (int row = 0; row < TableSize; ++row, text += 3) {
      view.SetCell(0, row, text[0]);
      view.SetCell(1, row, text[1]);
      view.SetCell(2, row, text[2]);
    }
  }
  state.SetItemsProcessed(state.iterations() * 3 * TableSize);
}
BENCHMARK(BM_Floor_213CellWrites);

// An insert that probes past two full slots; the slot is freed again after
// each one, so that every iteration does the same work.
template <bool traced>
void BM_Insert(benchmark::State& state) {
  TFilledTable t;
  const THRecord r = Rec("new key", "new info");
  TProbeTrace trace;
  t.table.Insert(r, &trace);
  const std::size_t slot = static_cast<std::size_t>(trace.back());
  t.table.Slots[slot].State = ssFree;
  state.counters["probes"] = static_cast<double>(trace.size());
  for (auto _ : state) {
    if constexpr (traced) {
      trace.clear();
      benchmark::DoNotOptimize(t.table.Insert(r, &trace));
    } else {
      benchmark::DoNotOptimize(t.table.Insert(r));
    }
    t.table.Slots[slot].State = ssFree;
  }
}
BENCHMARK(BM_Insert<false>)->Name("BM_Insert");
BENCHMARK(BM_Insert<true>)->Name("BM_Insert_Traced");

template <bool traced>
void BM_Delete(benchmark::State& state) {
  TFilledTable t;
  const std::size_t slot = static_cast<std::size_t>(t.table.IndexOf(kStoredKey));
  TProbeTrace trace;
  for (auto _ : state) {
    if constexpr (traced) {
      trace.clear();
      benchmark::DoNotOptimize(t.table.Delete(kStoredKey, &trace));
    } else {
      benchmark::DoNotOptimize(t.table.Delete(kStoredKey));
    }
    t.table.Slots[slot].State = ssFull;
  }
}
BENCHMARK(BM_Delete<false>)->Name("BM_Delete");
BENCHMARK(BM_Delete<true>)->Name("BM_Delete_Traced");

// Arg 0: a stored key; arg 1: an absent key in a table with no free slot.
template <bool traced>
void BM_IndexOf(benchmark::State& state) {
  TNoFreeSlotTable t;
  const bool absent = state.range(0) != 0;
  const Str255 key = absent ? Str255::From("absent key") : Str255::From("record key 17");
  TProbeTrace trace;
  t.table.IndexOf(key, &trace);
  state.counters["probes"] = static_cast<double>(trace.size());
  for (auto _ : state) {
    if constexpr (traced) {
      trace.clear();
      benchmark::DoNotOptimize(t.table.IndexOf(key, &trace));
    } else {
      benchmark::DoNotOptimize(t.table.IndexOf(key));
    }
  }
}
BENCHMARK(BM_IndexOf<false>)->Name("BM_IndexOf")->Arg(0)->Arg(1);
BENCHMARK(BM_IndexOf<true>)->Name("BM_IndexOf_Traced")->Arg(0)->Arg(1);

template <bool traced>
void BM_Find(benchmark::State& state) {
  TFilledTable t;
  THRecord out{};
  TProbeTrace trace;
  for (auto _ : state) {
    if constexpr (traced) {
      trace.clear();
      benchmark::DoNotOptimize(t.table.Find(kStoredKey, out, &trace));
    } else {
      benchmark::DoNotOptimize(t.table.Find(kStoredKey, out));
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Find<false>)->Name("BM_Find");
BENCHMARK(BM_Find<true>)->Name("BM_Find_Traced");

// Arg: the key's length in bytes, all above 127.
template <std::uint8_t (*hash)(const Str255&)>
void BM_Hash(benchmark::State& state) {
  std::string text(static_cast<std::size_t>(state.range(0)), '\0');
  for (std::size_t n = 0; n < text.size(); ++n) text[n] = static_cast<char>(0xC0 + n % 64);
  Str255 key = Str255::From(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(hash(key));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Hash<THTable::Hash1>)->Name("BM_Hash1")->Arg(8)->Arg(255);
BENCHMARK(BM_Hash<THTable::Hash2>)->Name("BM_Hash2")->Arg(8)->Arg(255);
BENCHMARK(BM_Hash<THTable::Hash3>)->Name("BM_Hash3")->Arg(8)->Arg(255);

// A fresh folder for the file benchmarks, removed at exit.
class TBenchDir {
 public:
  TBenchDir() {
    const char* base = std::getenv("HASHLAB_BENCH_DIR");
    std::string name = ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                       "hashlab-bench-XXXXXX";
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TBenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool Ok() const { return !path_.empty(); }
  std::string File(const char* name) const { return (path_ / name).string(); }
  std::string Folder() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TBenchDir& BenchDir() {
  static TBenchDir dir;
  return dir;
}

void BM_LoadFromFile(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const std::string path = BenchDir().File("load.dat");
  t.table.SaveToFile(path);
  for (auto _ : state) {
    try {
      t.table.LoadFromFile(path);
    } catch (const EInOutError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_LoadFromFile);

void BM_Floor_RawRead36423(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const std::string path = BenchDir().File("raw-read.dat");
  t.table.SaveToFile(path);
  std::array<std::uint8_t, TableFileSize> buffer;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(buffer.size())) {
      state.SkipWithError("short read");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_Floor_RawRead36423);

// The same, with what a load promises besides: it refuses what is not a plain
// file (one more system call) and changes no slot unless the whole file was
// read (so it reads into a buffer of its own, then copies).
void BM_Floor_RawReadStatCopy36423(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const std::string path = BenchDir().File("raw-read-copy.dat");
  t.table.SaveToFile(path);
  for (auto _ : state) {
    std::array<std::uint8_t, TableFileSize> buffer;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (!file || n != static_cast<ssize_t>(buffer.size())) {
      state.SkipWithError("short read");
      break;
    }
    std::memcpy(t.table.Slots.data(), buffer.data(), buffer.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_Floor_RawReadStatCopy36423);

void BM_SaveToFile(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const std::string path = BenchDir().File("save.dat");
  for (auto _ : state) {
    try {
      t.table.SaveToFile(path);
    } catch (const EInOutError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_SaveToFile)->UseRealTime();

// What any save that never destroys the old file must do at the least.
void BM_Floor_RawWriteFsyncRename(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const auto image = t.table.Image();
  const std::string path = BenchDir().File("raw-write.dat"), temp = path + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = fd >= 0 && ::write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
      state.SkipWithError("raw write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_Floor_RawWriteFsyncRename)->UseRealTime();

// The same, and the rename made durable too: what a save must do at the least
// when, once it returns, a crash may lose neither the old file nor the new.
void BM_Floor_RawWriteFsyncRenameFsyncDir(benchmark::State& state) {
  if (!BenchDir().Ok()) return state.SkipWithError("no folder for the files");
  TFilledTable t;
  const auto image = t.table.Image();
  const std::string folder = BenchDir().Folder();
  const std::string path = BenchDir().File("raw-durable.dat"), temp = path + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!ok) {
      state.SkipWithError("raw write failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TableFileSize));
}
BENCHMARK(BM_Floor_RawWriteFsyncRenameFsyncDir)->UseRealTime();

}  // namespace
