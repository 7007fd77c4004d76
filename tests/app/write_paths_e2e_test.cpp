// End to end: something else than a regular file at each path the game writes: a link to
// a file outside the data folder, a link that dangles, a pipe, a device, a folder. The
// game never writes through it nor replaces it, and nothing outside the data folder
// changes. Files named on the command line are refused before the run with exit 2 and the
// reason; a link at the lock file stops the start; in the data folder the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "after_splash.h"
#include "e2e_run.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "small_disk.h"

namespace fs = std::filesystem;

namespace {

const std::string kBinary = std::string("timeout 300 '") + MERGEWALL_BINARY + "'";

enum class Kind { Link, Dangling, Pipe, Device, Folder };
constexpr Kind kKinds[] = {Kind::Link, Kind::Dangling, Kind::Pipe, Kind::Device, Kind::Folder};

const char* name(Kind k) {
  switch (k) {
    case Kind::Link: return "link";
    case Kind::Dangling: return "dangling_link";
    case Kind::Pipe: return "pipe";
    case Kind::Device: return "device";
    case Kind::Folder: return "folder";
  }
  return "?";
}

void PrintTo(Kind k, std::ostream* os) { *os << name(k); }

// What the game says of each.
const char* says(Kind k) {
  switch (k) {
    case Kind::Link:
    case Kind::Dangling: return "is a symbolic link";
    case Kind::Pipe: return "is a pipe";
    case Kind::Device: return "is a device";
    case Kind::Folder: return "is a folder";
  }
  return "?";
}

// Only root may make a device node; a test that needs one skips without it.
bool canMakeDevices() { return ::geteuid() == 0; }

// Puts `kind` at `at`; a link points into `outside`, at a file of its own (or at none).
void plant(const fs::path& at, Kind kind, const fs::path& outside) {
  fs::create_directories(at.parent_path());
  const fs::path target = outside / (at.filename().string() + "." + name(kind));
  switch (kind) {
    case Kind::Link:
      std::ofstream(target) << "theirs";
      fs::create_symlink(target, at);
      return;
    case Kind::Dangling: fs::create_symlink(target, at); return;
    case Kind::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at; return;
    case Kind::Device: ASSERT_EQ(::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << at; return;  // as /dev/null
    case Kind::Folder:
      fs::create_directories(at / "inside");
      std::ofstream(at / "inside" / "keep") << "mine";
      return;
  }
}

// What is at a path, told apart well enough to see that nothing changed it.
std::string describe(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISCHR(st.st_mode)) return "device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
  if (S_ISDIR(st.st_mode)) {
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(path)) entries.push_back(e.path().filename().string() + ": " + describe(e.path()));
    std::sort(entries.begin(), entries.end());
    std::string out = "folder {";
    for (const auto& e : entries) out += e + "; ";
    return out + "}";
  }
  return "file " + e2e::ReadFile(path);
}

// A wall of rows of twos: wherever the two lands it meets its equal, and the shot is saved.
PlayerData readyToShoot() {
  PlayerData data;
  data.coin = 900;
  data.scoreBest = 777;
  data.guided = true;
  data.gameData.grids.assign(54, -1);
  for (int i = 0; i < 24; ++i) data.gameData.grids[std::size_t(i)] = (i / 6 + i % 6) % 2;
  data.gameData.fireNums = {0, 3, 4, 5};
  return data;
}

const char* kShot = "1.0 down 270 560\n1.1 move 272 562\n1.2 move 270 560\n1.3 up 270 560\n";

class WritePathsEndToEnd : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (GetParam() == Kind::Device && !canMakeDevices()) GTEST_SKIP() << "making a device node needs root";
    dir = e2e::FreshDir(std::string("write_paths_") + name(GetParam()));
    data = dir / "data";
    outside = dir / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
  }
  void TearDown() override {
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir);
  }

  fs::path dir, data, outside;
};

// The files of the data folder the game writes while it plays. A damaged ads.dat makes it
// keep a copy, and every name that copy may take is planted; pd.dat's temporary file is
// moved aside (a link there is only unlinked) and the shot is saved all the same.
TEST_P(WritePathsEndToEnd, TheGamePlaysOnAndWritesThroughNothingInItsDataFolder) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Kind kind = GetParam();
  ASSERT_TRUE(SaveRecord(data / "pdf" / "pd.dat", ToJson(readyToShoot()), "test"));
  std::ofstream(data / "pdf" / "ads.dat") << "not a record";
  std::vector<fs::path> kept{data / "mergewall.log", data / "desktop.json"};
  for (const char* bad : {"ads.dat.bad", "ads.dat.bad.1", "ads.dat.bad.2", "ads.dat.bad.3", "ads.dat.bad.4"})
    kept.push_back(data / "pdf" / bad);
  const fs::path temp = data / "pdf" / "pd.dat.tmp";
  for (const fs::path& at : kept) plant(at, kind, outside);
  plant(temp, kind, outside);
  std::vector<std::string> before;
  for (const fs::path& at : kept) before.push_back(describe(at));
  const std::string tempBefore = describe(temp), outsideBefore = describe(outside);

  const fs::path state = dir / "state.json", script = dir / "script.txt";
  std::ofstream(script) << Shifted(kShot);
  const std::string cmd = e2e::UnderXvfb(kBinary + " --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
                                         data.string() + "' --script '" + script.string() + "' --quit-after " +
                                         std::to_string(kGameFrom + 4) + " --dump-state '" + state.string() + "'") +
                          " >'" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(e2e::ExitStatus(cmd), 0) << e2e::ReadFile(dir / "log.txt");
  const std::string log = e2e::ReadFile(dir / "log.txt");

  const nlohmann::json s = nlohmann::json::parse(e2e::ReadFile(state), nullptr, false);
  EXPECT_EQ(s.value("screen", ""), "Game");
  EXPECT_GT(s.value("score", 0), 0) << "the shot was not played";
  PlayerData saved;
  EXPECT_EQ(LoadRecord(data / "pdf" / "pd.dat", "test", [&](const Json& j, std::string& why) { return ReadPlayerData(j, saved, why); }),
            LoadStatus::Loaded);
  EXPECT_EQ(saved.gameData.score, s.value("score", -1)) << "the shot's save did not land";

  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(describe(kept[i]), before[i]) << kept[i];
  if (kind == Kind::Link || kind == Kind::Dangling) {
    EXPECT_EQ(describe(temp), "nothing") << "a link at the temporary file is unlinked, never written through";
  } else {
    EXPECT_EQ(describe(fs::path(temp) += ".stale"), tempBefore) << "what stood at the temporary file is kept aside";
  }
  EXPECT_EQ(describe(outside), outsideBefore) << "something outside the data folder changed";

  // Said once each: the log file is not kept, the settings are not saved over it.
  const std::string logLine = "the log file is not kept (" + (data / "mergewall.log").string() + " " + says(kind);
  EXPECT_NE(log.find(logLine), std::string::npos) << log;
  EXPECT_EQ(log.find(logLine), log.rfind(logLine)) << "said more than once";
  EXPECT_NE(log.find("desktop settings not saved: " + (data / "desktop.json").string() + " " + says(kind)), std::string::npos)
      << log;
  EXPECT_NE(log.find("cannot keep the damaged file: " + (data / "pdf" / "ads.dat.bad.4").string() + " " + says(kind)),
            std::string::npos)
      << log;
}

// The lock file: never opened through a link (a dangling one would make its target), nor
// anything else than a regular file. The start stops, before any window, with the reason.
TEST_P(WritePathsEndToEnd, ALockFileThatIsNotAFileStopsTheStart) {
  const Kind kind = GetParam();
  plant(data / "mergewall.lock", kind, outside);
  const std::string before = describe(data / "mergewall.lock"), outsideBefore = describe(outside);
  const e2e::Run run = e2e::RunCommand("env -u DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " " + kBinary +
                                           " --data-dir '" + data.string() + "'",
                                       dir / "log.txt");
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_NE(run.log.find("cannot make the lock file: " + (data / "mergewall.lock").string() + " " + says(kind)),
            std::string::npos)
      << run.log;
  EXPECT_EQ(describe(data / "mergewall.lock"), before);
  EXPECT_EQ(describe(outside), outsideBefore);
}

// --dump-state, --url-log and --screenshot name files the run writes: each is looked at
// first and refused with exit 2 and the reason, before any window, and left as it is.
TEST_P(WritePathsEndToEnd, AnOutputFileThatIsNotAFileIsRefusedBeforeTheRun) {
  const Kind kind = GetParam();
  struct Output {
    const char* option;
    const char* file;
  };
  for (const Output& o : {Output{"--dump-state", "state.json"}, Output{"--url-log", "urls.txt"},
                          Output{"--screenshot", "shot.png"}}) {
    SCOPED_TRACE(o.option);
    const fs::path at = dir / "work" / o.file;
    plant(at, kind, outside);
    const std::string before = describe(at), outsideBefore = describe(outside);
    const std::string value = std::string(o.option) == "--screenshot" ? "1:'" + at.string() + "'" : "'" + at.string() + "'";
    const e2e::Run run = e2e::RunCommand("env -u DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " " + kBinary +
                                             " --data-dir '" + data.string() + "' " + o.option + " " + value,
                                         dir / "log.txt");
    EXPECT_EQ(run.exitCode, 2) << run.log;
    EXPECT_NE(run.log.find(std::string(o.option) + ": " + at.string() + " " + says(kind)), std::string::npos) << run.log;
    EXPECT_EQ(describe(at), before);
    EXPECT_EQ(describe(outside), outsideBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WritePathsEndToEnd, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(name(info.param)); });

// A data folder whose pdf/ is a link is the player's own arrangement: the records are read
// and saved through it.
TEST(WritePathsEndToEnd, ADataFolderWhosePdfIsALinkSavesThroughIt) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = e2e::FreshDir("write_paths_pdf_link");
  fs::create_directories(dir / "data");
  ASSERT_TRUE(SaveRecord(dir / "elsewhere" / "pd.dat", ToJson(readyToShoot()), "test"));
  fs::create_directory_symlink(dir / "elsewhere", dir / "data" / "pdf");
  const fs::path script = dir / "script.txt";
  std::ofstream(script) << Shifted(kShot);
  const std::string cmd = e2e::UnderXvfb(kBinary + " --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
                                         (dir / "data").string() + "' --script '" + script.string() + "' --quit-after " +
                                         std::to_string(kGameFrom + 4)) +
                          " >'" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(e2e::ExitStatus(cmd), 0) << e2e::ReadFile(dir / "log.txt");
  PlayerData saved;
  EXPECT_EQ(LoadRecord(dir / "elsewhere" / "pd.dat", "test", [&](const Json& j, std::string& why) { return ReadPlayerData(j, saved, why); }),
            LoadStatus::Loaded);
  EXPECT_GT(saved.gameData.score, 0) << "the shot was not saved through the link";
  EXPECT_TRUE(fs::is_symlink(dir / "data" / "pdf"));
  fs::remove_all(dir);
}

// A --url-log on a disk that is full: the address the settings' privacy link asks for
// cannot be written, and the run ends there with exit 1 and the reason, long before the
// minute it was asked to play.
TEST(WritePathsEndToEnd, AnAddressThatCannotBeWrittenEndsTheRun) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; the launcher's unit test covers a file size limit";
  const fs::path dir = e2e::FreshDir("write_paths_url_log_full");
  const SmallDisk disk(dir / "full");
  if (!disk.error().empty()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
  ASSERT_TRUE(SaveRecord(dir / "data" / "pdf" / "pd.dat", ToJson(readyToShoot()), "test"));
  const fs::path urls = dir / "full" / "urls.txt", script = dir / "script.txt";
  std::ofstream{urls};
  disk.Fill();
  std::ofstream(script) << Shifted("1.0 key Escape\n1.5 click GameUI/SettingLayer/privacy\n");
  const std::string cmd = e2e::UnderXvfb(kBinary + " --log --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
                                         (dir / "data").string() + "' --script '" + script.string() +
                                         "' --quit-after 60 --url-log '" + urls.string() + "'") +
                          " >'" + (dir / "log.txt").string() + "' 2>&1";
  EXPECT_EQ(e2e::ExitStatus(cmd), 1);
  const std::string log = e2e::ReadFile(dir / "log.txt");
  EXPECT_NE(log.find("--url-log: cannot write " + urls.string() + ": No space left"), std::string::npos) << log;
  // Ended at the click, some 3.5 s of game time in: the frames counted say so.
  const auto at = log.find("frames after warm-up: ");
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_LT(std::stol(log.substr(at + 22)), 60 * 10) << log.substr(at, 60);
}

}  // namespace
