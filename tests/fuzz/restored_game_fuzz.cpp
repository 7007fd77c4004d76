// A record holding any running game, decoded from the input so that most inputs are
// plausible walls and queues, is brought up as the game screen and played a few shots
// headless with every check of the automatic player after each; a fault aborts.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "bot.h"
#include "save/player_data.h"
#include "save/record_file.h"

namespace fs = std::filesystem;

namespace {

// What a byte becomes: mostly the game's own kinds of cell, some strange ones.
constexpr int kCells[] = {-1,    -1,    -1,    0,     1,     2,     3,     4,     5,     6,     7,     8,     9,
                          10,    11,    10001, 10002, 10003, 10101, 10102, 10103, 10104, 10105, 10106, 12,    -7,
                          99,    10004, 20000, -1,    0,     1};

struct Reader {
  const std::uint8_t* at;
  std::size_t left;
  std::uint8_t next() {
    if (left == 0) return 0;
    --left;
    return *at++;
  }
};

PlayerData decode(Reader in) {
  PlayerData data;
  MGame& g = data.gameData;
  const int height = in.next() % 10;
  g.grids.assign(54, -1);
  for (int i = 0; i < height * 6; ++i) g.grids[static_cast<std::size_t>(i)] = kCells[in.next() % std::size(kCells)];
  const int queue = in.next() % 8;
  for (int i = 0; i < queue; ++i) g.fireNums.push_back(kCells[in.next() % std::size(kCells)]);
  const std::uint8_t flags = in.next();
  g.end = flags & 1;
  if (flags & 2) g.grids.resize(in.next() % 80, -1);  // a grid of the wrong length
  g.mt = static_cast<int>(in.next()) - 8;
  g.score = in.next() * 1000;
  g.revive = in.next() % 4;
  data.coin = in.next() * 10;
  data.bombCnt = in.next() % 3;
  return data;
}

const fs::path& folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "restored-game-fuzz-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const PlayerData data = decode({bytes, size});
  if (!SaveRecord(folder() / "pdf" / "pd.dat", ToJson(data), "fuzz")) std::abort();
  AutoplayOptions options;
  options.shots = 3;
  options.seed = size;
  options.quiet = true;
  options.dataDir = folder().string();
  // The player's lines are not wanted here.
  std::ostringstream sink;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  const int rc = Bot(options).Run();
  std::cout.rdbuf(out);
  if (rc != 0) {
    std::cerr << sink.str();
    std::abort();
  }
  return 0;
}
