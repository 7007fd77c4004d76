// Records that are not plain files, cannot be read, or cannot be written: the store plays
// on in memory, nothing the player owns is replaced, and saving resumes once it can.
#include <gmock/gmock.h>
#include <signal.h>
#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <sys/mount.h>
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "save/file_io.h"
#include "save/record_file.h"
#include "save_fixture.h"

namespace {

using ::testing::HasSubstr;

std::string goodRecord(std::int32_t coin) {
  PlayerData data;
  data.coin = coin;
  data.guided = true;
  return EncodeRecord(ToJson(data));
}

// What is at a path, told apart well enough to see that nothing changed it.
std::string snapshot(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) return "folder of " + std::to_string(std::distance(fs::directory_iterator(path), {}));
  if (S_ISFIFO(st.st_mode)) return "pipe";
  return "file " + std::to_string(st.st_mode & 07777) + " " + ReadBytes(path);
}

// Holds a resource limit for the scope, as a fault the test injects.
class Limit {
 public:
  Limit(int resource, rlim_t soft) : _resource(resource) {
    ::getrlimit(resource, &_saved);
    rlimit lowered = _saved;
    lowered.rlim_cur = soft;
    ::setrlimit(resource, &lowered);
  }
  ~Limit() { ::setrlimit(_resource, &_saved); }
  Limit(const Limit&) = delete;
  Limit& operator=(const Limit&) = delete;

 private:
  int _resource;
  rlimit _saved{};
};

// The lowest free descriptor number: a limit of it makes the next open fail.
rlim_t nextDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return static_cast<rlim_t>(fd);
}

using OddFileTest = SaveTest;

TEST_F(OddFileTest, AFileThatCannotBeReadIsNeverSavedOver) {
  const fs::path file = DataMgr::pdFile();
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* says;
    bool needsNonRoot = false;
  };
  const std::vector<Case> cases = {
      {"a folder", [&] { WriteBytes(file / "kept", "x"); }, "not a regular file"},
#ifndef __EMSCRIPTEN__  // the browser's file system has no pipes
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
#endif
      {"a link to a good record",
       [&] {
         WriteBytes(fs::path(file) += ".real", goodRecord(900));
         fs::create_symlink("pd.dat.real", file);
       },
       "symbolic link"},
      {"no permission",
       [&] {
         WriteBytes(file, goodRecord(900));
         fs::permissions(file, fs::perms::none);
       },
       "Permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads it anyway; the open failure below stands in
    fresh();
    errors.clear();
    fs::remove_all(DataMgr::pdDir());
    fs::create_directories(DataMgr::pdDir());
    c.make();
    const std::string before = snapshot(file);

    EXPECT_EQ(DataMgr::Inst().data, PlayerData{});
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr("cannot read"));
    EXPECT_THAT(errors.front(), HasSubstr(c.says));
    EXPECT_TRUE(SaveStatus::Failing());

    DataMgr::Inst().AddCoin(50, true);
    DataMgr::Inst().Guided(true);
    DataMgr::Clear();
    EXPECT_EQ(snapshot(file), before);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    EXPECT_FALSE(fs::exists(bad(file)));
    EXPECT_TRUE(SaveStatus::Failing());
  }
}

// A first open that fails (here: no descriptor left, EMFILE) is no proof that the file is
// empty: the good record on disk must survive the run that could not read it.
TEST_F(OddFileTest, AFailedOpenOfAGoodRecordNamesTheErrorAndKeepsTheRecord) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's C library has no descriptor limit to lower";
#endif
  // The same path through a folder first: a sanitizer's type checks need descriptors the
  // first time they meet a type, and must not meet one for the first time under the limit.
  fs::create_directories(DataMgr::pdFile());
  DataMgr::Inst();
  fresh();
  fs::remove(DataMgr::pdFile());
  errors.clear();
  const std::string record = goodRecord(900);
  WriteBytes(DataMgr::pdFile(), record);
  {
    const Limit noMoreFiles(RLIMIT_NOFILE, nextDescriptor());
    DataMgr::Inst();
  }
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), HasSubstr(std::strerror(EMFILE)));
  EXPECT_EQ(DataMgr::Inst().Coin(), PlayerData{}.coin);
  DataMgr::Inst().AddCoin(5, true);
  DataMgr::Inst().Reset();
  EXPECT_EQ(ReadBytes(DataMgr::pdFile()), record);
  EXPECT_TRUE(SaveStatus::Failing());

  DataMgr::destroy();  // the next run reads it
  EXPECT_EQ(DataMgr::Inst().Coin(), 900);
}

TEST_F(OddFileTest, AHugeFileIsMovedAsideNotLoadedOrCopied) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's files live in memory: no sparse files";
#endif
  constexpr std::uintmax_t k64GiB = std::uintmax_t{64} << 30;
  fs::create_directories(DataMgr::pdDir());
  { std::ofstream(DataMgr::pdFile()) << "x"; }
  std::error_code ec;
  fs::resize_file(DataMgr::pdFile(), k64GiB, ec);  // sparse: no disk is used
  if (ec) GTEST_SKIP() << "this file system has no 64 GiB sparse files: " << ec.message();

  EXPECT_EQ(DataMgr::Inst().data, PlayerData{});
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), HasSubstr("over"));
  EXPECT_FALSE(fs::exists(DataMgr::pdFile()));
  EXPECT_EQ(fs::file_size(bad(DataMgr::pdFile())), k64GiB);
  EXPECT_FALSE(SaveStatus::Failing());
  DataMgr::Inst().AddCoin(5, true);
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().Coin(), PlayerData{}.coin + 5);
  fs::remove(bad(DataMgr::pdFile()));
}

// Whatever is at the temporary file's place, the save never writes through it, and a
// leftover never stops saving for good.
TEST_F(OddFileTest, TheTemporaryFileIsMadeAfreshWhateverIsThere) {
  const fs::path temp = fs::path(DataMgr::pdFile()) += ".tmp";
  const fs::path victim = DataMgr::pdDir() / "victim";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"a link to another file",
       [&] {
         WriteBytes(victim, "mine");
         fs::create_symlink(victim, temp);
       },
       [&] { EXPECT_EQ(ReadBytes(victim), "mine"); }},
      {"a dangling link", [&] { fs::create_symlink(victim, temp); }, [&] { EXPECT_FALSE(fs::exists(victim)); }},
      {"a crash's half-written file", [&] { WriteBytes(temp, "half"); }, [] {}},
      {"a folder",
       [&] { WriteBytes(temp / "inside", "kept"); },
       [&] { EXPECT_EQ(ReadBytes(fs::path(temp) += ".stale/inside"), "kept"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    fs::remove_all(DataMgr::pdDir());
    fs::create_directories(DataMgr::pdDir());
    c.make();
    DataMgr::Inst().AddCoin(7, true);
    EXPECT_FALSE(SaveStatus::Failing()) << SaveStatus::Reason();
    c.check();
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    DataMgr::destroy();
    EXPECT_EQ(DataMgr::Inst().Coin(), PlayerData{}.coin + 7);
  }
}

// The file a save replaces is a regular file or nothing: a link (live or dangling), a pipe
// or a folder at its name is refused and left as it is, and so is a link at the last name
// a stale temporary folder could be moved aside to.
TEST_F(OddFileTest, ASaveReplacesOnlyARegularFile) {
  fs::create_directories(DataMgr::pdDir());
  const fs::path dir = DataMgr::pdDir(), victim = dir / "victim";
  WriteBytes(victim, "mine");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"link", [&](const fs::path& at) { fs::create_symlink(victim, at); }, "is a symbolic link"},
      {"dangling", [&](const fs::path& at) { fs::create_symlink(dir / "gone", at); }, "is a symbolic link"},
#ifndef __EMSCRIPTEN__
      {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is a pipe"},
#endif
      {"folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path at = dir / c.name;
    c.make(at);
    const std::string before = snapshot(at);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(at, "new", error));
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(snapshot(at), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(at) += ".tmp")));
  }
  EXPECT_EQ(ReadBytes(victim), "mine");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "gone")));

  const fs::path file = dir / "record", temp = dir / "record.tmp";
  fs::create_directories(temp / "inside");
  for (const char* stale : {".stale", ".stale.1", ".stale.2", ".stale.3", ".stale.4"})
    fs::create_symlink(victim, fs::path(temp) += stale);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "new", error));
  EXPECT_THAT(error, HasSubstr("is a symbolic link"));
  EXPECT_TRUE(fs::is_symlink(fs::path(temp) += ".stale.4"));
  EXPECT_TRUE(fs::is_directory(temp / "inside"));
  EXPECT_EQ(ReadBytes(victim), "mine");
}

// A disk that fills during play and empties again: `fill` takes the room, `free` gives it
// back, and a failed write says `says`.
void expectFullDiskRecovery(std::vector<std::string>& errors, const std::function<void()>& fill,
                            const std::function<void()>& free, const char* says) {
  auto& store = DataMgr::Inst();
  store.AddCoin(700, true);
  ASSERT_FALSE(SaveStatus::Failing());
  const std::string before = ReadBytes(DataMgr::pdFile());
  errors.clear();

  fill();
  store.AddCoin(5, true);
  store.AddBomb(1, true);
  EXPECT_TRUE(SaveStatus::Failing());
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), HasSubstr("DataMgr.SaveGame failed"));
  EXPECT_THAT(errors.front(), HasSubstr(says));
  EXPECT_EQ(ReadBytes(DataMgr::pdFile()), before);
  EXPECT_FALSE(fs::exists(fs::path(DataMgr::pdFile()) += ".tmp"));

  free();
  store.AddCoin(5, true);  // the next save point
  EXPECT_FALSE(SaveStatus::Failing()) << SaveStatus::Reason();
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().Coin(), 910);
  EXPECT_EQ(DataMgr::Inst().BombCnt(), 1);
}

// Without root: a file size limit makes every record write fail as a full disk does.
TEST_F(OddFileTest, AFullDiskByAFileSizeLimit) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's C library has no file size limit";
#endif
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
  std::optional<Limit> limit;
  expectFullDiskRecovery(errors, [&] { limit.emplace(RLIMIT_FSIZE, 16); }, [&] { limit.reset(); },
                         std::strerror(EFBIG));
  ::signal(SIGXFSZ, oldHandler);
}

// As root (CI): a real 64 KiB file system as the records' folder, filled to the last byte.
TEST_F(OddFileTest, AFullDiskOnASmallTmpfs) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser mounts no file systems";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no mount namespace of our own here: " << std::strerror(errno);
  const fs::path dir = DataMgr::pdDir();
  fs::create_directories(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  const fs::path filler = dir / "filler";
  const auto fill = [&] {
    std::FILE* f = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  };
  expectFullDiskRecovery(errors, fill, [&] { fs::remove(filler); }, std::strerror(ENOSPC));
  DataMgr::destroy();
  ::umount2(dir.c_str(), MNT_DETACH);
#endif
}

// The data folder removed (and perhaps made again, where a second game may now run):
// this game writes nothing more, and never makes the folder again itself.
TEST_F(OddFileTest, ARemovedDataFolderStopsSavingForTheRun) {
  const fs::path root = PersistentDataPath();
  for (const bool madeAgain : {false, true}) {
    SCOPED_TRACE(madeAgain ? "made again" : "gone");
#ifdef __EMSCRIPTEN__
    // The browser's C library looks a descriptor up by its path, so a folder made again
    // looks the same; nothing there removes the game's folder while it runs.
    if (madeAgain) continue;
#endif
    fresh();
    errors.clear();
    DataMgr::Inst().AddCoin(700, true);
    AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, true);
    fs::remove_all(root);
    if (madeAgain) fs::create_directories(root);

    DataMgr::Inst().AddCoin(5, true);
    AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, true);
    EXPECT_TRUE(SaveStatus::Failing());
    EXPECT_TRUE(SaveStatus::WritesBlocked());
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(root.string()));
    EXPECT_EQ(fs::exists(root), madeAgain);
    EXPECT_FALSE(fs::exists(DataMgr::pdDir()));
    fs::create_directories(root);
  }
}

}  // namespace
