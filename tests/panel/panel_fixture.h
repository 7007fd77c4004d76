#pragma once
// The developer panel's model on a headless world: stores in a private folder, the
// switches of a debug build, a game that records what the panel asks of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "debug/test.h"
#include "ground/logger.h"
#include "panel/panel_game.h"
#include "panel/test_data.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/private_data_dir.h"
#include "process_reset.h"

namespace fs = std::filesystem;

inline const fs::path& PanelDataDir() { return PrivateDataDir("mergewall-panel"); }

struct FakeGame final : IPanelGame {
  int pauses = 0;
  bool canMoveWall = true;
  std::vector<std::string> calls;
  void PauseGame() override { ++pauses; }
  // The count may drop below zero, so a resume without its pause shows up in a test.
  void ResumeGame() override { --pauses; }
  std::int32_t PauseCnt() const override { return pauses; }
  void AddCoin(std::int32_t coin) override { calls.push_back("coin " + std::to_string(coin)); }
  void AddProps(PropType type, std::int32_t cnt) override {
    // The prop type is recorded as its number, as in "prop 1 5" for five of type 1.
    calls.push_back("prop " + std::to_string(static_cast<int>(type)) + " " + std::to_string(cnt));
  }
  bool CanMoveWall() const override { return canMoveWall; }
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PanelDataDir();
    fresh();
    std::error_code ec;
    fs::remove_all(TestData::pdDir(), ec);
    fs::remove_all(DataMgr::pdDir(), ec);
    ::Test::UseDebugFlag([] { return true; });
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      (level == Logger::Level::Error ? errors : infos).emplace_back(text);
    });
    Logger::isOn(true);
  }
  void TearDown() override {
    Logger::isOn(false);
    Logger::SetSink({});
    fresh();
  }
  static void fresh() { ResetProcessSingletons(); }

  std::vector<std::string> errors, infos;
};
