#include "ground/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ground/log_file_sink.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("mw_output_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// What may stand where a file is written: nothing, or a regular file. Everything else is
// refused with what it is, and left exactly as it was; a link's target is never touched.
TEST(OutputFile, OnlyANewOrRegularFileIsWritten) {
  const fs::path dir = freshDir("kinds");
  std::ofstream(dir / "target") << "theirs";
  std::ofstream(dir / "regular") << "an older, longer content";
  fs::create_symlink("target", dir / "link");
  fs::create_symlink("gone", dir / "dangling");
  fs::create_directories(dir / "folder");
#ifndef __EMSCRIPTEN__
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif
  struct Case {
    fs::path path;
    const char* says;  // empty: written
  };
  const Case cases[] = {
      {dir / "new", ""},
      {dir / "regular", ""},
      {dir / "link", "is a symbolic link"},
      {dir / "dangling", "is a symbolic link"},
      {dir / "folder", "is a folder"},
#ifndef __EMSCRIPTEN__
      {dir / "fifo", "is a pipe"},
#endif
      {"/dev/null", "is a device"},
      {dir / "no_folder" / "x", "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::string problem = OutputPathProblem(c.path);
    std::string error;
    const bool written = WriteOutputFile(c.path, "mine", error);
    EXPECT_EQ(written, *c.says == '\0') << error;
    if (written) {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(readFile(c.path), "mine") << "a regular file is replaced whole";
      continue;
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << "the reason names the file: " << error;
    // The check before a run says the same of what stands there (a missing folder is for the write to find).
    if (fs::exists(fs::symlink_status(c.path))) EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
  EXPECT_EQ(readFile(dir / "target"), "theirs");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "gone"))) << "a dangling link made its target";
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  fs::remove_all(dir);
}

TEST(OutputFile, AppendKeepsWhatIsThereAndReplaceEmptiesIt) {
  const fs::path dir = freshDir("modes");
  std::ofstream(dir / "log") << "one\n";
  std::string error;
  int fd = OpenOutputFile(dir / "log", OutputMode::Append, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_TRUE(WriteAllTo(fd, "two\n"));
  ::close(fd);
  EXPECT_EQ(readFile(dir / "log"), "one\ntwo\n");
  fd = OpenOutputFile(dir / "log", OutputMode::Replace, error);
  ASSERT_GE(fd, 0) << error;
  ::close(fd);
  EXPECT_EQ(readFile(dir / "log"), "");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "log").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  fs::remove_all(dir);
}

// The log file a player sends: one older copy under the name the README gives, a link at
// the log refused (the lines go to standard error alone), a link at the older name never
// written over by a rotation.
TEST(LogFileSink, RotatesIntoOneOlderFileAndNeverThroughALink) {
  const fs::path dir = freshDir("log");
  EXPECT_EQ(RotatedLogName(dir / "mergewall.log"), dir / "mergewall.log.1");
  std::string error;
  auto sink = MakeLogFileSink(dir / "mergewall.log", 64, error);
  ASSERT_TRUE(sink) << error;
  sink->set_pattern("%v");
  auto line = [&](const std::string& text) {
    sink->log(spdlog::details::log_msg("", spdlog::level::err, text));
  };
  line(std::string(40, 'a'));
  line(std::string(40, 'b'));  // past 64 bytes: the first file becomes the older one
  line(std::string(40, 'c'));
  EXPECT_EQ(readFile(dir / "mergewall.log.1"), std::string(40, 'b') + "\n");
  EXPECT_EQ(readFile(dir / "mergewall.log"), std::string(40, 'c') + "\n");
  EXPECT_FALSE(fs::exists(dir / "mergewall.1.log"));

  // An older name that is a link stops the file rather than replacing the link.
  fs::remove(dir / "mergewall.log.1");
  std::ofstream(dir / "theirs") << "x";
  fs::create_symlink("theirs", dir / "mergewall.log.1");
  line(std::string(40, 'd'));
  line(std::string(40, 'e'));
  EXPECT_TRUE(fs::is_symlink(dir / "mergewall.log.1"));
  EXPECT_EQ(readFile(dir / "theirs"), "x");
  sink.reset();

  fs::remove(dir / "mergewall.log");
  fs::create_symlink("elsewhere.log", dir / "mergewall.log");
  EXPECT_FALSE(MakeLogFileSink(dir / "mergewall.log", 64, error));
  EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "elsewhere.log")));
  fs::remove_all(dir);
}
