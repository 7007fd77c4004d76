// Writes the rules fuzzer's seed corpus into a folder: one file an input.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "rules_fuzz_seeds.h"

// Expects one argument, the target folder, and writes each seedCorpus entry there as raw bytes,
// named seed-0000 upwards in corpus order. A folder that cannot be created raises no error itself;
// the first failed write reports it and exits with 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rules-fuzz-seeds DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int n = 0;
  for (const auto& bytes : rules_fuzz::seedCorpus()) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%04d", n++);
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::fprintf(stderr, "rules-fuzz-seeds: cannot write %s\n", (dir / name).c_str());
      return 1;
    }
  }
  std::printf("%d seeds in %s\n", n, dir.c_str());
  return 0;
}
