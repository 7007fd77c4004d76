#include "desktop/url_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "file_size_limit.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path freshDir(const char* name) {
  const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(IsWebAddress, AcceptsOnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"https://x.test/?q=a;b&c=$(id)", true},  // odd but harmless: never reaches a shell
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"-https://example.com", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://@host", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nrm", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
  EXPECT_FALSE(IsWebAddress("https://e.com/" + std::string(3000, 'a')));
}

TEST(CheckedUrlOpener, RefusedAddressesNeverReachTheLauncher) {
  std::vector<std::string> launched;
  CheckedUrlOpener opener([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("-x"));
  EXPECT_TRUE(opener.Open("https://example.com/privacy"));
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/privacy"});
}

TEST(CheckedUrlOpener, LauncherFailureIsReportedAsFailure) {
  CheckedUrlOpener opener([](const std::string&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.com"));
  CheckedUrlOpener none(nullptr);
  EXPECT_FALSE(none.Open("https://example.com"));
}

TEST(UrlLogLauncher, WritesOneAddressALine) {
  const fs::path dir = freshDir("mw-urllog");
  std::string error;
  {
    std::ofstream(dir / "urls.txt") << "an older run's addresses\n";
    CheckedUrlOpener opener(UrlLogLauncher((dir / "urls.txt").string(), error));
    EXPECT_TRUE(opener.Open("https://a.test/1"));
    EXPECT_FALSE(opener.Open("mailto:x@y"));
    EXPECT_TRUE(opener.Open("http://b.test"));
    // Written at once: a run killed later still leaves its log.
    EXPECT_EQ(readFile(dir / "urls.txt"), "https://a.test/1\nhttp://b.test\n");
  }
  EXPECT_FALSE(UrlLogLauncher((dir / "missing" / "urls.txt").string(), error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  fs::remove_all(dir);
}

// Never through a link, never into a device or a folder: refused with the reason, and
// what was there is left as it was.
TEST(UrlLogLauncher, OnlyANewOrRegularFileIsWritten) {
  const fs::path dir = freshDir("mw-urllog-odd");
  std::ofstream(dir / "target") << "mine";
  fs::create_symlink("target", dir / "link");
  fs::create_symlink("gone", dir / "dangling");
  fs::create_directories(dir / "folder");
  const std::pair<fs::path, const char*> cases[] = {{dir / "link", "is a symbolic link"},
                                                    {dir / "dangling", "is a symbolic link"},
                                                    {dir / "folder", "is a folder"},
                                                    {"/dev/null", "is a device"}};
  for (const auto& [path, says] : cases) {
    std::string error;
    EXPECT_FALSE(UrlLogLauncher(path.string(), error)) << path;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  EXPECT_EQ(readFile(dir / "target"), "mine");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "gone")));
  fs::remove_all(dir);
}

#ifndef __EMSCRIPTEN__  // node's C library keeps no file size limit
// A line that cannot be written whole (the file size limit stands in for a full disk) is
// a failure said to the caller, which ends the run.
TEST(UrlLogLauncher, AFailedWriteIsReported) {
  const fs::path dir = freshDir("mw-urllog-full");
  std::string error, said;
  CheckedUrlOpener opener(UrlLogLauncher((dir / "urls.txt").string(), error, [&](const std::string& why) { said = why; }));
  bool first = false, second = false;
  {
    const FileSizeLimit limit(20);
    ASSERT_TRUE(limit.ok());
    first = opener.Open("https://a.test/1");
    second = opener.Open("https://a.test/a-longer-address");
  }
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_NE(said.find("cannot write " + (dir / "urls.txt").string()), std::string::npos) << said;
  fs::remove_all(dir);
}
#endif

// A stand-in xdg-open on PATH records its arguments: the address arrives as exactly one
// argument, and shell characters in it run nothing.
TEST(XdgOpenLauncher, PassesTheAddressAsOneArgumentWithoutAShell) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "starts a program, which node's C library cannot (the browser build opens a tab instead)";
#endif
  const fs::path dir = freshDir("mw-xdg");
  const fs::path fake = dir / "xdg-open";
  {
    std::ofstream out(fake);
    out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "args.txt").string() << ".tmp\"\n"
        << "mv \"" << (dir / "args.txt").string() << ".tmp\" \"" << (dir / "args.txt").string() << "\"\n";
  }
  fs::permissions(fake, fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
  const std::string url = "https://x.test/?a=1;touch${IFS}" + (dir / "pwned").string() + "&b=$(id)`id`";
  CheckedUrlOpener opener(XdgOpenLauncher());
  const bool ok = opener.Open(url);
  setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(ok);
  // The launcher does not wait for its child; a busy machine may take seconds to run it,
  // so the bound only keeps a broken launcher from hanging the test.
  for (int i = 0; i < 6000 && !fs::exists(dir / "args.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readFile(dir / "args.txt"), "1|" + url + "|");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  fs::remove_all(dir);
}
