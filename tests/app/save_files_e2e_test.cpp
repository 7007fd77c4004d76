// End to end: the real game started on damaged and odd record files, and on a disk that
// fills up. Each run comes up as a game with what could be kept; a record that could not
// be read is on disk as it was afterwards; the player is told while saves fail.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "after_splash.h"
#include "e2e_support.h"
#include "save/file_io.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "scratch_dir.h"
#include "small_disk.h"

namespace fs = std::filesystem;

namespace {

fs::path pdFile(const fs::path& dir) { return dir / "pdf" / "pd.dat"; }
fs::path badFile(const fs::path& dir) { return fs::path(pdFile(dir)) += ".bad"; }

PlayerData goodPlayer() {
  PlayerData data;
  data.coin = 900;
  data.scoreBest = 777;
  data.guided = true;
  return data;
}

std::string stream(const Json& json) { return EncodeRecord(json); }

// What is at a path, told apart well enough to see that nothing changed it.
std::string snapshot(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (std::uintmax_t(st.st_size) > kRecordBytesMax) return "file of " + std::to_string(st.st_size) + " bytes";
  return "file " + std::to_string(st.st_mode & 07777) + " " + e2e::ReadFile(path);
}

nlohmann::json readState(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

// The game on the data folder `data` for `seconds` of play with `script`, its state at
// exit. Its script, output and state go to `work`, which may be another disk.
nlohmann::json play(const fs::path& data, const std::string& script = "", float seconds = 1,
                    const std::string& extra = "", const fs::path& work = {}) {
  const fs::path out = work.empty() ? data : work;
  const fs::path state = out / "state.json";
  const fs::path scriptFile = out / "script.txt";
  fs::remove(state);
  std::ofstream(scriptFile) << Shifted(script);
  // Bounded: a start that would wait for ever (a pipe read with blocking) fails instead.
  const std::string cmd = e2e::UnderXvfb("timeout 30 '" + std::string(MERGEWALL_BINARY) +
                                         "' --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" + data.string() +
                                         "' --script '" + scriptFile.string() + "' --quit-after " +
                                         std::to_string(kGameFrom + seconds) + " --dump-state '" + state.string() + "' " + extra) +
                          " >'" + (out / "log.txt").string() + "' 2>&1";
  EXPECT_EQ(e2e::ExitStatus(cmd), 0) << e2e::ReadFile(out / "log.txt");
  return readState(state);
}

struct OddFile {
  const char* name;
  std::function<void(const fs::path& pd)> make;
  std::int32_t coin;         // what the game shows
  bool failing;              // saveFailing: the file could not be read and is kept as it is
  bool badCopy = false;      // the damaged bytes are kept beside it
  bool needsNonRoot = false;
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

Json withValue(const char* key, const Json& value) {
  Json json = ToJson(goodPlayer());
  json[key] = value;
  return json;
}

const std::string kGood = stream(ToJson(goodPlayer()));

const OddFile kOddFiles[] = {
    {"no_file", [](const fs::path&) {}, 200, false},
    {"empty", [](const fs::path& pd) { writeFile(pd, ""); }, 200, false, true},
    {"garbage", [](const fs::path& pd) { writeFile(pd, "\x01\x02 not a record"); }, 200, false, true},
    {"truncated", [](const fs::path& pd) { writeFile(pd, kGood.substr(0, kGood.size() / 2)); }, 200, false, true},
    {"coin_as_text", [](const fs::path& pd) { writeFile(pd, stream(withValue("coin", "abc"))); }, 200, false, true},
    {"coin_with_a_fraction", [](const fs::path& pd) { writeFile(pd, stream(withValue("coin", 900.0))); }, 200, false, true},
    {"guided_as_a_number", [](const fs::path& pd) { writeFile(pd, stream(withValue("guided", 1))); }, 900, false, true},
    {"sparse_64_GiB",
     [](const fs::path& pd) {
       writeFile(pd, "x");
       fs::resize_file(pd, std::uintmax_t{64} << 30);
     },
     200, false, true},
    {"a_pipe", [](const fs::path& pd) { ASSERT_EQ(::mkfifo(pd.c_str(), 0600), 0); }, 200, true},
    {"a_folder", [](const fs::path& pd) { fs::create_directories(pd / "inside"); }, 200, true},
    {"a_link_to_a_good_record",
     [](const fs::path& pd) {
       writeFile(fs::path(pd) += ".real", kGood);
       fs::create_symlink("pd.dat.real", pd);
     },
     200, true},
    {"no_permission",
     [](const fs::path& pd) {
       writeFile(pd, kGood);
       fs::permissions(pd, fs::perms::none);
     },
     200, true, false, true},
    {"a_link_at_the_temporary_file",
     [](const fs::path& pd) {
       writeFile(pd, kGood);
       writeFile(pd.parent_path() / "victim", "mine");
       fs::create_symlink("victim", fs::path(pd) += ".tmp");
     },
     900, false},
};

class SaveFilesEndToEnd : public ::testing::TestWithParam<OddFile> {};

TEST_P(SaveFilesEndToEnd, TheGameComesUpWithWhatCouldBeKept) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const OddFile& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file; the unit tests inject an open failure";
  const fs::path dir = ScratchDir() / c.name;
  fs::create_directories(dir / "pdf");
  c.make(pdFile(dir));
  const std::string before = snapshot(pdFile(dir));
  const bool regular = fs::is_regular_file(fs::symlink_status(pdFile(dir)));
  const bool huge = regular && fs::file_size(pdFile(dir)) > kRecordBytesMax;
  const std::string bytes = regular && !huge ? e2e::ReadFile(pdFile(dir)) : "";

  const nlohmann::json state = play(dir);
  EXPECT_EQ(state.value("screen", ""), "Game");
  EXPECT_EQ(state.value("coin", -1), c.coin);
  EXPECT_EQ(state.value("saveFailing", !c.failing), c.failing);
  const std::string log = e2e::ReadFile(dir / "log.txt");
  if (c.failing) {
    EXPECT_EQ(snapshot(pdFile(dir)), before) << "a record that could not be read was changed";
    EXPECT_NE(e2e::ReadFile(dir / "mergewall.log").find("cannot read"), std::string::npos) << log;
  } else {
    PlayerData saved;
    EXPECT_EQ(LoadRecord(pdFile(dir), "test", [&](const Json& j, std::string& why) { return ReadPlayerData(j, saved, why); }),
              LoadStatus::Loaded);
    EXPECT_EQ(saved.coin, c.coin);
  }
  if (c.badCopy && huge) EXPECT_EQ(fs::file_size(badFile(dir)), std::uintmax_t{64} << 30);
  if (c.badCopy && !huge) EXPECT_EQ(e2e::ReadFile(badFile(dir)), bytes);
  if (!c.badCopy) EXPECT_FALSE(fs::exists(fs::symlink_status(badFile(dir))));
  if (fs::exists(dir / "pdf" / "victim")) EXPECT_EQ(e2e::ReadFile(dir / "pdf" / "victim"), "mine");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFilesEndToEnd, ::testing::ValuesIn(kOddFiles),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

// Where the notice stands on a 540 x 960 window: its dark red panel's left end.
constexpr glm::vec2 kNoticePixel{90, 126};

bool noticeShown(const fs::path& png) {
  const e2e::Shot shot = e2e::LoadShot(png);
  if (!shot.px) return false;
  const glm::ivec3 c = shot.at(kNoticePixel);
  return c.r > c.g + 40 && c.r > c.b + 30;
}

// Rows of twos: wherever the two lands it meets its equal, and the shot is saved.
PlayerData readyToShoot() {
  PlayerData data = goodPlayer();
  std::vector<int> cells(54, -1);
  for (int i = 0; i < 24; ++i) cells[std::size_t(i)] = (i / 6 + i % 6) % 2;
  data.gameData.grids = cells;
  data.gameData.fireNums = {0, 3, 4, 5};
  return data;
}

const char* kShot = "1.0 down 270 560\n1.1 move 272 562\n1.2 move 270 560\n1.3 up 270 560\n";

// A data folder on a disk that fills up during play: the shot's save fails, the notice
// shows, the game plays on and exits cleanly, and the old record stays whole; once there
// is room again, the next save lands and the notice is gone.
TEST(SaveFilesEndToEnd, AFullDiskShowsTheNoticeKeepsTheOldRecordAndTheNextSaveLands) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; the save tests cover a full disk by a file size limit";
  const fs::path dir = ScratchDir() / "full_disk";
  const SmallDisk disk(dir);
  if (!disk.error().empty()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
  ASSERT_TRUE(SaveRecord(pdFile(dir), ToJson(readyToShoot()), "test"));
  for (const char* kept : {"mergewall.lock", "mergewall.log", "desktop.json"}) writeFile(dir / kept, "");
  const std::string before = e2e::ReadFile(pdFile(dir));

  disk.Fill();
  const fs::path full = ScratchDir() / "full.png";
  const nlohmann::json failing =
      play(dir, kShot, 4, "--screenshot " + std::to_string(kGameFrom + 3) + ":'" + full.string() + "'", ScratchDir());
  EXPECT_EQ(failing.value("screen", ""), "Game");
  EXPECT_TRUE(failing.value("saveFailing", false));
  EXPECT_GT(failing.value("score", 0), 0) << "the shot was not played";
  EXPECT_EQ(e2e::ReadFile(pdFile(dir)), before);
  EXPECT_TRUE(noticeShown(full)) << "no notice in " << full;

  disk.Free();
  const fs::path room = ScratchDir() / "room.png";
  const nlohmann::json saved =
      play(dir, kShot, 4, "--screenshot " + std::to_string(kGameFrom + 3) + ":'" + room.string() + "'", ScratchDir());
  EXPECT_FALSE(saved.value("saveFailing", true));
  EXPECT_NE(e2e::ReadFile(pdFile(dir)), before);
  EXPECT_FALSE(noticeShown(room)) << "a notice in " << room;
  PlayerData after;
  EXPECT_EQ(LoadRecord(pdFile(dir), "test", [&](const Json& j, std::string& why) { return ReadPlayerData(j, after, why); }),
            LoadStatus::Loaded);
  EXPECT_EQ(after.gameData.score, saved.value("score", std::int64_t{-1}));
}

}  // namespace
