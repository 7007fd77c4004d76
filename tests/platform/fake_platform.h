#pragma once
#include <string>

#include "platform/platform.h"

// A platform whose every answer a test sets.
struct FakePlatform final : external::IPlatform {
  int no = 0;
  std::string ver = "1.0";
  bool debug = false;
  external::Rect safe;
  int width = 0;
  int height = 0;

  int buildNo() override { return no; }
  std::string buildVer() override { return ver; }
  bool isDebug() override { return debug; }
  external::Rect SafeArea() override { return safe; }
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
};
