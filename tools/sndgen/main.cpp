// Writes every game sound clip as <outdir>/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ground/output_file.h"
#include "sound/clips.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sndgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const std::string& name : snd::clipNames()) {
    const std::string path = (dir / (name + ".wav")).string();
    const std::vector<std::uint8_t> wav = snd::clipWav(name);
    std::string error;
    if (!WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()), error)) {
      std::fprintf(stderr, "sndgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
