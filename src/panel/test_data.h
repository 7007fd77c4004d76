#pragma once
#include <filesystem>
#include <string>

#include "save/record_file.h"
#include "save/store_singleton.h"

// The stored camera adjustment of debug builds.
struct TD {
  float camY = 2.2537f;    // camera height
  float camZ = -4.1231f;   // camera distance
  float camRX = 7.4386f;   // camera pitch, degrees
  float wallsZ = 5;        // depth of the wall group
  bool fine = false;       // narrow slider ranges

  bool operator==(const TD&) const = default;
};

// Keys in field order; each float written with the fewest digits that read back the same.
Json ToJson(const TD& data);
// Reads the keys `json` holds over `data`; on a wrong shape `data` is unchanged.
bool ReadTD(const Json& json, TD& data, std::string& why);

// Keeps the camera adjustment in memory and in debug/ca.dat under the persistent data
// directory, with the same record scheme and crash-safe writes as the player's saves.
// Created and loaded on first use.
class TestData : public StoreSingleton<TestData> {
 public:
  static const std::filesystem::path& pdDir();
  static const std::filesystem::path& pdFile();

  // A setter writes only a changed value (in memory; SaveGame writes the file).
  float CameraY() const { return data.camY; }
  void CameraY(float v) { set(data.camY, v); }
  float CameraZ() const { return data.camZ; }
  void CameraZ(float v) { set(data.camZ, v); }
  float CameraRX() const { return data.camRX; }
  void CameraRX(float v) { set(data.camRX, v); }
  float WallsZ() const { return data.wallsZ; }
  void WallsZ(float v) { set(data.wallsZ, v); }
  bool Fine() const { return data.fine; }
  void Fine(bool v) { set(data.fine, v); }

  void LoadGame();
  bool SaveGame();
  // The defaults, saved.
  void Reset();
  void initValues() { data = TD{}; }

  TD data;

 private:
  template <class T>
  void set(T& field, T value) {
    if (field != value) field = value;
  }
  friend class StoreSingleton<TestData>;
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit TestData(Key);
};
