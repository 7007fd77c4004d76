#include "desktop/instance_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

// Locks on one folder exclude each other, within one process too; another folder is
// free; the lock is taken again once dropped.
TEST(InstanceLock, OneHolderPerFolder) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "flock does nothing in the browser's C library: every lock is granted";
#endif
  const auto base = std::filesystem::temp_directory_path() / ("mw_instance_lock_" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "a");
  std::filesystem::create_directories(base / "b");
  std::string error;
  auto first = InstanceLock::Take(base / "a", error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(InstanceLock::Take(base / "a", error).has_value());
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_TRUE(InstanceLock::Take(base / "b", error).has_value()) << error;
  first.reset();
  EXPECT_TRUE(InstanceLock::Take(base / "a", error).has_value()) << error;
  EXPECT_FALSE(InstanceLock::Take(base / "missing", error).has_value());
  EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
}

// The lock file is never opened through a link: a dangling one would create its target
// outside the folder, a live one would lock (and keep open) someone else's file.
TEST(InstanceLock, ALinkAtTheLockFileIsRefusedAndItsTargetLeftAlone) {
  const auto base = std::filesystem::temp_directory_path() / ("mw_instance_link_" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "dangling");
  std::filesystem::create_directories(base / "live");
  std::ofstream(base / "theirs") << "x";
  std::filesystem::create_symlink(base / "elsewhere", base / "dangling" / "mergewall.lock");
  std::filesystem::create_symlink(base / "theirs", base / "live" / "mergewall.lock");
  for (const char* folder : {"dangling", "live"}) {
    std::string error;
    EXPECT_FALSE(InstanceLock::Take(base / folder, error).has_value()) << folder;
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(base / "elsewhere")));
  EXPECT_EQ(std::filesystem::file_size(base / "theirs"), 1u);
  std::filesystem::remove_all(base);
}

// A child forked while the game runs (a library's helper that may never end) must not
// keep the folder locked once the game is gone, nor let a second game in while it runs.
TEST(InstanceLock, AForkedChildDoesNotHoldTheLock) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser has no fork";
#endif
  const auto dir = std::filesystem::temp_directory_path() / ("mw_instance_fork_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  auto game = InstanceLock::Take(dir, error);
  ASSERT_TRUE(game) << error;
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  const pid_t helper = ::fork();
  ASSERT_GE(helper, 0);
  if (helper == 0) {
    ::close(release[1]);
    char c;
    while (::read(release[0], &c, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(release[0]);
  // Another process sees the folder held by the game itself.
  const pid_t owner = ::getpid();
  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    const int fd = ::open((dir / "mergewall.lock").c_str(), O_RDWR);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool heldByOwner = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_WRLCK && probe.l_pid == owner;
    ::_exit(heldByOwner ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process does not see the game's lock";
  game.reset();
  EXPECT_TRUE(InstanceLock::Take(dir, error).has_value()) << "the forked helper still holds the lock: " << error;
  ::close(release[1]);
  ASSERT_EQ(::waitpid(helper, &status, 0), helper);
  std::filesystem::remove_all(dir);
}
