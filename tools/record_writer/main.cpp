// record-writer FILE JSON: writes the player record FILE (a data folder's pdf/pd.dat)
// from the keys JSON holds over a new player's defaults, read exactly as the game reads
// its own file, so a script can start the game past the tutorial or with a chosen wall.
#include <cstdio>
#include <filesystem>
#include <string>

#include "save/player_data.h"
#include "save/record_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: record-writer FILE JSON   e.g. record-writer data/pdf/pd.dat '{\"guided\":true}'\n");
    return 2;
  }
  const std::filesystem::path file = argv[1];
  const Json json = Json::parse(argv[2], nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    std::fprintf(stderr, "record-writer: not a JSON object: %s\n", argv[2]);
    return 2;
  }
  PlayerData data;
  std::string why;
  if (!ReadPlayerData(json, data, why)) {
    std::fprintf(stderr, "record-writer: %s\n", why.c_str());
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!SaveRecord(file, ToJson(data), "record-writer")) {
    std::fprintf(stderr, "record-writer: cannot write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}
