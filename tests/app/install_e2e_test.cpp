// The game installed into a temporary prefix, as `cmake --install` lays it out, then
// moved elsewhere as a whole: the binary still finds its sounds beside itself, draws its
// first screen under Xvfb, and the prefix holds a valid desktop entry and the icons.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "e2e_run.h"

namespace fs = std::filesystem;

namespace {

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

int run(const std::string& cmd) {
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder, removed with everything in it unless the test failed.
struct Scratch {
  fs::path root;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "mergewall-install-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    if (::testing::Test::HasFailure()) return;
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// Installs the build into root/prefix; false (with the log added to the failure) if not.
bool install(const Scratch& s, const fs::path& prefix) {
  const fs::path log = s.root / "install.txt";
  const int rc = run("'" CMAKE_COMMAND "' --install '" MERGEWALL_BUILD_DIR "' --prefix '" + prefix.string() + "' >'" +
                     log.string() + "' 2>&1");
  if (rc != 0) ADD_FAILURE() << "cmake --install failed:\n" << read(log);
  return rc == 0;
}

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  explicit Image(const fs::path& file) {
    int n = 0;
    px.reset(stbi_load(file.string().c_str(), &w, &h, &n, 4));
  }
  const unsigned char* at(int x, int y) const { return px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4; }
};

TEST(InstalledGame, ThePrefixHoldsTheBinaryItsSoundsADesktopEntryAndTheIcons) {
  const Scratch s;
  const fs::path prefix = s.root / "prefix";
  ASSERT_TRUE(install(s, prefix));
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/mergewall"));
  for (const char* clip : {"click_btn", "fire", "kick", "merge_1", "merge_7", "bomb", "horizontal", "clear"})
    EXPECT_GT(fs::file_size(prefix / "share/mergewall/snd" / (std::string(clip) + ".wav")), 44u) << clip;

  const fs::path entry = prefix / "share/applications/mergewall.desktop";
  const std::string text = read(entry);
  for (const char* line :
       {"[Desktop Entry]", "Type=Application", "Exec=mergewall", "Icon=mergewall", "Categories=Game;"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  if (have("desktop-file-validate")) {
    EXPECT_EQ(run("desktop-file-validate '" + entry.string() + "'"), 0);
  }

  // Each icon is square at its folder's size, opaque in the middle, see-through in a corner.
  for (const int size : {32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    const Image icon(prefix / "share/icons/hicolor" / (n + "x" + n) / "apps/mergewall.png");
    ASSERT_TRUE(icon.px) << size;
    EXPECT_EQ(icon.w, size);
    EXPECT_EQ(icon.h, size);
    EXPECT_EQ(icon.at(size / 2, size / 2)[3], 255) << size;
    EXPECT_EQ(icon.at(0, 0)[3], 0) << size;
  }
}

TEST(InstalledGame, RunsFromItsPrefixMovedElsewhere) {
  if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const Scratch s;
  ASSERT_TRUE(install(s, s.root / "first"));
  // Moved as a whole: nothing may point back at the install path or the build tree.
  const fs::path prefix = s.root / "moved";
  fs::rename(s.root / "first", prefix);
  const fs::path log = s.root / "log.txt", shot = s.root / "splash.png";
  // Run from the scratch folder, not the build tree; a sanitizer build checks the child
  // for leaks at exit.
  const std::string cmd = "cd '" + s.root.string() + "' && " +
                          e2e::UnderXvfb("timeout 300 '" + (prefix / "bin/mergewall").string() + "' --log --data-dir '" +
                                         (s.root / "data").string() + "' --window 540x960 --screenshot 0.5:'" +
                                         shot.string() + "' --quit-after 3") +
                          " >'" + log.string() + "' 2>&1";
  const int rc = e2e::ExitStatus(cmd, s.root / "data");
  const std::string out = read(log);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("resources from " + (prefix / "share/mergewall").string()), std::string::npos) << out;
  EXPECT_EQ(out.find(MERGEWALL_BUILD_DIR), std::string::npos) << "the build tree was used:\n" << out;
  // Every clip read (a sanitizer build on a busy machine may need a while for them).
  EXPECT_NE(out.find("Menu SoundMgr load done"), std::string::npos) << out;
  EXPECT_EQ(out.find("MixerAudio: cannot read"), std::string::npos) << out;
  const Image splash(shot);
  ASSERT_TRUE(splash.px) << "no screenshot; the log:\n" << out;
  EXPECT_EQ(splash.w, 540);
  EXPECT_EQ(splash.h, 960);
}

// The Debian package of this build: the same files under /usr, the binary stripped, and
// dependencies on the runtime libraries the binary links (read off it, not listed by hand).
TEST(InstalledGame, ThePackageDependsOnTheRuntimeLibraries) {
  if (!have("dpkg-deb") || !have("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev is not installed";
  const Scratch s;
  const fs::path log = s.root / "cpack.txt";
  ASSERT_EQ(run("cd '" MERGEWALL_BUILD_DIR "' && '" CPACK_COMMAND "' -G DEB -B '" + s.root.string() + "' >'" +
                log.string() + "' 2>&1"),
            0)
      << read(log);
  fs::path deb;
  for (const auto& e : fs::directory_iterator(s.root))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << read(log);
  const fs::path fields = s.root / "fields.txt", files = s.root / "files.txt";
  ASSERT_EQ(run("dpkg-deb --field '" + deb.string() + "' Package Depends >'" + fields.string() + "'"), 0);
  ASSERT_EQ(run("dpkg-deb --contents '" + deb.string() + "' >'" + files.string() + "'"), 0);
  const std::string control = read(fields), contents = read(files);
  for (const char* dep : {"Package: mergewall", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                          "libepoxy0", "libfontconfig1", "libstdc++6", "fonts-wqy-microhei"})
    EXPECT_NE(control.find(dep), std::string::npos) << dep << " in\n" << control;
  for (const char* file : {"./usr/bin/mergewall", "./usr/share/mergewall/snd/fire.wav",
                           "./usr/share/applications/mergewall.desktop",
                           "./usr/share/icons/hicolor/256x256/apps/mergewall.png"})
    EXPECT_NE(contents.find(file), std::string::npos) << file << " in\n" << contents;
  const fs::path unpacked = s.root / "unpacked";
  ASSERT_EQ(run("dpkg-deb -x '" + deb.string() + "' '" + unpacked.string() + "'"), 0);
  EXPECT_LT(fs::file_size(unpacked / "usr/bin/mergewall"), fs::file_size(MERGEWALL_BINARY)) << "not stripped";
}

}  // namespace
