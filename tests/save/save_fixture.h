#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/data_path.h"
#include "save/private_data_dir.h"
#include "save/save_status.h"
#include "ground/logger.h"
#include "ground/time_utils.h"
#include "process_reset.h"

namespace fs = std::filesystem;

// A private data directory for the whole test process, removed at exit.
inline const fs::path& TestDataDir() { return PrivateDataDir("mergewall-save"); }

// A file that cannot be opened reads as an empty string, not as an error.
inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // store opens the file.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Every test starts with no stores and no files, and records the error lines logged.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDataDir();
    fresh();
    fs::remove_all(DataMgr::pdDir());
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      if (level == Logger::Level::Error) errors.emplace_back(text);
    });
    Logger::isOn(true);
  }
  void TearDown() override {
    fresh();
    Logger::isOn(false);
    Logger::SetSink({});
    Utils::SetClock({});
  }
  static void fresh() { ResetProcessSingletons(); }
  static fs::path bad(const fs::path& file) { return fs::path(file) += ".bad"; }

  std::vector<std::string> errors;
};
