// End to end: the real binary under Xvfb, killed with SIGKILL at random moments of
// shots that bring reward dialogs, question blocks, coins and 4096 clears. After every
// kill the next start comes up with the file's coins, props, queue, grid and score, and
// offers every reward the file still owes before play goes on. The moment of a kill is
// random and counted in the game's own time (fixed frames, a "kill" line of its script),
// so a slow or busy machine kills at the same moment; what must hold after it does not
// depend on it.
// MERGEWALL_LONG_KILL=1 plays many more rounds (by hand).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e_run.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCoin = 10001, kQuestion = 10002;

// An X server of the test's own, so the game's process id is known and can be killed.
class OwnDisplay {
 public:
  OwnDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::close(fds[0]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char buf[16] = {};
    std::string number;
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    ::close(fds[0]);
    number.erase(std::remove(number.begin(), number.end(), '\n'), number.end());
    if (!number.empty()) _display = ":" + number;
  }
  ~OwnDisplay() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    ::waitpid(_pid, nullptr, 0);
  }
  const std::string& Display() const { return _display; }

 private:
  pid_t _pid = -1;
  std::string _display;
};

std::string gameCommand(const std::string& display, const fs::path& dir, unsigned seed, const std::string& args) {
  return std::string("DISPLAY=") + display + " SDL_AUDIODRIVER=dummy " + MERGEWALL_CHILD_ENV + " exec '" +
         MERGEWALL_BINARY + "' --window 540x960 --frame-step 0.0166667 --seed " + std::to_string(seed) +
         " --data-dir '" + dir.string() + "' " + args + " >>'" + (dir / "log.txt").string() + "' 2>&1";
}

PlayerData readRecord(const fs::path& dir, LoadStatus& status) {
  PlayerData data;
  status = LoadRecord(dir / "pdf" / "pd.dat", "test",
                      [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  return data;
}

void writeRecord(const fs::path& dir, const PlayerData& data) {
  fs::create_directories(dir / "pdf");
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(data), "test"));
}

// A wall where every shot earns: question blocks, coins and 2048s; the queue brings
// doubles (a 2048 doubled clears the wall), bombs and a clear-all between numbers.
void makeRich(PlayerData& data, std::mt19937& random) {
  const int kinds[] = {kQuestion, kCoin, 10, kQuestion, 9, kCoin};
  data.gameData.grids.assign(54, -1);
  for (int i = 0; i < 30; ++i)
    data.gameData.grids[static_cast<std::size_t>(i)] = kinds[std::uniform_int_distribution<int>(0, 5)(random)];
  data.gameData.mt = 10;
  data.gameData.end = false;
  data.gameData.fireNums = {10106, 0, 10101, 1, 10104, 2, 10106, 3, 0, 10101};
}

// Shots spread over the wall, each followed by a tap where the reward dialog's claim
// button stands (a tap there with no dialog up is one more shot).
std::string shotsScript(std::mt19937& random) {
  std::string s;
  for (double t = 2.7; t < 200; t += 1.4) {
    const int dx = std::uniform_int_distribution<int>(-70, 70)(random);
    const int dy = std::uniform_int_distribution<int>(-45, 45)(random);
    auto at = [](double when, const char* what, int x, int y) {
      return std::to_string(when) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    s += at(t, "down", 270, 560) + at(t + 0.1, "move", 270 + dx / 2, 560 + dy / 2) +
         at(t + 0.2, "move", 270 + dx, 560 + dy) + at(t + 0.3, "up", 270 + dx, 560 + dy);
    s += at(t + 0.9, "down", 375, 695) + at(t + 0.95, "up", 375, 695);
  }
  return s;
}

// Whether the child ended by SIGKILL. A run that never gets there (a hang) is ended after
// a bound far past any machine's pace, and fails.
bool endsKilled(pid_t pid) {
  int status = 0;
  for (int waited = 0; waited < 600 * 100; ++waited) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ::usleep(10 * 1000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return false;
}

nlohmann::json owedJson(const PlayerData& data) {
  nlohmann::json list = nlohmann::json::array();
  for (const OwedReward& r : data.owed) list.push_back({{"got", r.got ? 1 : 0}, {"block", r.block}, {"type", r.type}});
  return list;
}

TEST(KillEndToEnd, AfterEveryKillTheNextStartHasTheFilesGameAndOffersWhatItStillOwes) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  const bool longRun = std::getenv("MERGEWALL_LONG_KILL") != nullptr;
  const int rounds = longRun ? 80 : 8;
  const OwnDisplay x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const fs::path dir = ScratchDir() / ("mw_kill_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(2027);

  PlayerData start;
  start.guided = true;
  start.coin = 900;
  makeRich(start, random);
  writeRecord(dir, start);
  int killedWithOwed = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", see " + (dir / "log.txt").string());
    // Anywhere in the start, a flight, a replay, a dialog or a save of about ten shots.
    const double killAt = std::uniform_int_distribution<int>(150, 1600)(random) / 100.0;
    std::ofstream(dir / "script.txt") << shotsScript(random) << killAt << " kill\n";
    const std::string play =
        gameCommand(x.Display(), dir, static_cast<unsigned>(round), "--script '" + (dir / "script.txt").string() + "'");
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", play.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(endsKilled(pid)) << "the game did not kill itself at " << killAt << " s";

    LoadStatus status{};
    const PlayerData killed = readRecord(dir, status);
    ASSERT_EQ(status, LoadStatus::Loaded) << "a kill left no readable record";
    killedWithOwed += !killed.owed.empty();

    // The next start, up to the moment after its entrance: the dialog of what is owed.
    const fs::path state = dir / "state.json";
    fs::remove(state);
    const std::string look = gameCommand(x.Display(), dir, 1, "--quit-after 3.1 --dump-state '" + state.string() + "'");
    ASSERT_EQ(e2e::ExitStatus(look, dir), 0);
    std::ifstream in(state);
    const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(s.is_object());
    ASSERT_EQ(s.value("screen", ""), "Game");
    EXPECT_EQ(s["coin"], killed.coin);
    EXPECT_EQ(s["props"]["BOMB"], killed.bombCnt);
    EXPECT_EQ(s["props"]["HORIZONTAL"], killed.horiCnt);
    EXPECT_EQ(s["props"]["VERTICAL"], killed.vertCnt);
    EXPECT_EQ(s["owedRewards"], owedJson(killed)) << "the start offers what the file owes, in order";
    if (!killed.gameData.grids.empty() && !killed.gameData.end) {
      EXPECT_EQ(s["grid"].get<std::vector<int>>(), killed.gameData.grids);
      EXPECT_EQ(s["score"], killed.gameData.score);
      EXPECT_EQ(s["fireQueue"].get<std::vector<int>>(), killed.gameData.fireNums);
    }
    const std::vector<std::string> dialogs = s["openDialogs"];
    if (!killed.owed.empty()) {
      EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "GotDiag"), dialogs.end()) << "the reward dialog is up";
      EXPECT_NE(s["fireState"], "READY") << "play waits for the rewards";
    }
    // The look changed nothing the player owns (an ended game is put away): what is
    // owed stays owed until claimed.
    const PlayerData looked = readRecord(dir, status);
    ASSERT_EQ(status, LoadStatus::Loaded);
    EXPECT_EQ(looked.coin, killed.coin);
    EXPECT_EQ(looked.owed, killed.owed);
    EXPECT_EQ(looked.bombCnt + looked.horiCnt + looked.vertCnt, killed.bombCnt + killed.horiCnt + killed.vertCnt);
    if (!killed.gameData.end) {
      EXPECT_EQ(looked.gameData, killed.gameData);
    }

    // Every few rounds the wall is made rich again; coins, props and owed rewards stay.
    if (round % 3 == 2 || looked.gameData.grids.empty() || looked.gameData.end) {
      PlayerData next = looked;
      makeRich(next, random);
      writeRecord(dir, next);
    }
  }
  // The kills met rewards that were owed: the path under test was taken.
  if (longRun) {
    EXPECT_GT(killedWithOwed, 0);
  }
  std::cout << "kill rounds " << rounds << ", kills with rewards owed " << killedWithOwed << "\n";
  fs::remove_all(dir);
}

}  // namespace
