// Writes every game sound clip as <outdir>/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <string>

#include "clips.h"
#include "wav.h"

// Exit status 2 means wrong usage; 1 means the directory or a clip could not be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // With an error_code, failure is reported here instead of thrown; an existing directory is no
  // error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sndgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const std::string& name : snd::clipNames()) {
    const std::string path = (dir / (name + ".wav")).string();
    // The first failure stops the run, leaving earlier clips on disk.
    if (!snd::writeFile(path, snd::encodeWav(snd::makeClip(name), snd::kRate))) {
      std::fprintf(stderr, "sndgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
