#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/xm_grid.h"
#include "scripted_random.h"
#include "ground/logger.h"

constexpr int E = -1;        // empty
constexpr int RB = 10105;    // real brick
constexpr int BR = 10003;    // brick
constexpr int COIN = 10001;
constexpr int QU = 10002;

// A 54-cell grid from rows listed bottom (row 0) first; short rows and missing rows are empty.
inline std::vector<int> rows(const std::vector<std::vector<int>>& bottomUp) {
  std::vector<int> cells(54, E);
  for (std::size_t r = 0; r < bottomUp.size(); ++r)
    for (std::size_t c = 0; c < bottomUp[r].size(); ++c) cells[r * 6 + c] = bottomUp[r][c];
  return cells;
}

// Draws that make every new block of an IDLE refill a coin (coins never merge).
inline std::vector<int> coinRefill() { return std::vector<int>(6, 0); }

// Draws that make the new blocks of an IDLE refill the given normal types.
inline std::vector<int> normalRefill(const std::vector<int>& types) {
  std::vector<int> draws;
  for (int t : types) {
    draws.push_back(99);  // the picker's sentinel: draw a normal type
    draws.push_back(t);
  }
  return draws;
}

// A grid with a scripted random source and a captured log.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Logger::SetSink([this](Logger::Level, std::string_view t) { log.emplace_back(t); });
    Logger::isOn(true);
  }
  void TearDown() override {
    Logger::isOn(false);
    Logger::SetSink({});
  }
  void load(const std::vector<int>& cells, int maxTypeGot = 0) { grid.generate(cells, maxTypeGot); }

  ScriptedRandom random;
  XMGrid grid{9, 6, 0, 5, &random};
  std::vector<std::string> log;
};
