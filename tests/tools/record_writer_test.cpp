// record-writer: the record it leaves is the one the game reads back, and bad input
// writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "save/player_data.h"
#include "save/record_file.h"

namespace fs = std::filesystem;

namespace {

// Runs the tool through the shell and returns its exit code, or -1 if it didn't exit normally. The
// arguments stand in single quotes, so neither the path nor the JSON may contain one.
int run(const fs::path& file, const std::string& json) {
  const std::string cmd = std::string("'") + RECORD_WRITER_BINARY + "' '" + file.string() + "' '" + json + "' 2>/dev/null";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

struct Case {
  const char* name;
  const char* json;
  int status;
};

}  // namespace

TEST(RecordWriter, WritesWhatTheGameReadsAndNothingOnBadInput) {
  // The process id keeps parallel runs apart.
  const fs::path dir = fs::temp_directory_path() / ("mw_record_writer_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::vector<Case> cases = {
      {"guided", R"({"guided":true,"coin":450})", 0},
      {"not_json", "{guided", 2},
      {"not_object", "[1,2]", 2},
      {"wrong_shape", R"({"coin":"many"})", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // None of these folders exist yet, so a successful run has to create them itself.
    const fs::path file = dir / c.name / "pdf" / "pd.dat";
    ASSERT_EQ(run(file, c.json), c.status);
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(file));
      continue;
    }
    PlayerData data;
    ASSERT_EQ(LoadRecord(file, "test", [&](const Json& j, std::string& why) { return ReadPlayerData(j, data, why); }),
              LoadStatus::Loaded);
    // Starts from defaults and sets just the two fields in the JSON, so the comparison also checks
    // that fields left out keep their defaults.
    PlayerData expected;
    expected.guided = true;
    expected.coin = 450;
    EXPECT_EQ(data, expected);
  }
  fs::remove_all(dir);
}
