#include "app/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

// Locks on one folder exclude each other (flock holds per open file, so this shows
// within one process what a second process meets); another folder is free; the lock
// is taken again once dropped.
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
