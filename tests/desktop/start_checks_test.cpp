#include "desktop/start_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const auto dir = fs::temp_directory_path() / ("mw_start_checks_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

// Only a regular file of bounded size is read; the rest is refused without waiting.
TEST(StartChecks, OnlySmallRegularFilesAreRead) {
  const auto dir = freshDir("read");
  std::ofstream(dir / "ok.txt") << "1 quit\n";
  std::ofstream(dir / "big.txt") << std::string(101, 'x');
  std::string error;
  EXPECT_EQ(ReadSmallFile(dir / "ok.txt", 100, error), std::optional<std::string>("1 quit\n"));
  struct Case {
    fs::path file;
    const char* says;
  };
  std::vector<Case> cases = {
      {"/dev/zero", "not a regular file"}, {dir, "a folder"},
      {dir / "big.txt", "larger than 100"}, {dir / "missing", "cannot read"},
  };
#ifndef __EMSCRIPTEN__  // node's file layer makes no pipes: its mkfifo leaves a plain file
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, "not a regular file"});
#endif
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(ReadSmallFile(c.file, 100, error)) << c.file;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
  }
}

TEST(StartChecks, TheDataFolderMustTakeNewFiles) {
  const auto dir = freshDir("data");
  std::ofstream(dir / "a_file") << "the player's";
  std::ofstream(dir / "save.dat") << "coins";
  struct Case {
    fs::path folder;
    bool ok;
    const char* says;
  };
  const Case cases[] = {
      {dir, true, ""},
      {dir / "new" / "deeper", true, ""},
      {dir / "a_file", false, "is a file"},
      {dir / "a_file" / "under", false, "cannot create"},
      {"/proc", false, "cannot write"},  // refused even to root
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CheckDataFolder(c.folder, error), c.ok) << c.folder << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.folder << ": " << error;
  }
  EXPECT_TRUE(fs::is_directory(dir / "new" / "deeper"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3) << "only the made folder is new";
  std::ifstream save(dir / "save.dat");
  std::string kept;
  save >> kept;
  EXPECT_EQ(kept, "coins");
}

TEST(StartChecks, TheResourceFolderMustBeAFolder) {
  const auto dir = freshDir("res");
  std::ofstream(dir / "f") << "x";
  std::string error;
  EXPECT_TRUE(CheckResourceFolder(dir, error));
  EXPECT_FALSE(CheckResourceFolder(dir / "none", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_NE(error.find((dir / "none").string()), std::string::npos) << error;
  EXPECT_FALSE(CheckResourceFolder(dir / "f", error));
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

TEST(StartChecks, AHeadlessDriverIsAProblemUnlessAskedFor) {
  struct Case {
    const char* inUse;
    const char* asked;
    bool problem;
  };
  const Case cases[] = {
      {"x11", "", false},           {"wayland", "", false},        {"offscreen", "", true}, {"dummy", "x11", true},
      {"offscreen", "offscreen", false}, {"dummy", "dummy", false}, {"offscreen", "x11,offscreen", false},
  };
  for (const Case& c : cases) {
    const std::string p = NoDisplayProblem(c.inUse, c.asked);
    EXPECT_EQ(!p.empty(), c.problem) << c.inUse << " / " << c.asked << ": " << p;
    if (c.problem) EXPECT_NE(p.find("no display"), std::string::npos) << p;
  }
}

TEST(StartChecks, SwitchesReadTheUsualWords) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  const Case cases[] = {{"1", true},   {"yes", true},  {"TRUE", true}, {"On", true},        {"0", false},
                        {"no", false}, {"off", false}, {"", false},    {"maybe", std::nullopt}, {"2", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseSwitch(c.text), c.value) << c.text;
}
