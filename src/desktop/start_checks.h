#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Checks of what the command line points at, made before any window opens, so a bad
// path fails at once with its reason instead of somewhere later, or never.

// What a script may hold: far more than any test writes, far less than memory.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// A regular file's bytes, at most `limit` of them. Devices, pipes and folders are
// refused without reading: /dev/zero never ends, a pipe with no writer never answers.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t limit, std::string& error);

// The data folder exists (made if missing) and takes new files; nothing already in it
// is touched. False with the reason otherwise.
bool CheckDataFolder(const std::filesystem::path& dir, std::string& error);

// The resource folder exists and is a folder.
bool CheckResourceFolder(const std::filesystem::path& dir, std::string& error);

// Without a display SDL quietly falls back to a driver that shows nothing, and a player
// would see a run that "worked". Empty when `inUse` is a real display driver or the
// headless one was asked for (SDL_VIDEODRIVER); else what to tell the player.
std::string NoDisplayProblem(const std::string& inUse, const std::string& asked);

// MERGEWALL_GLES: 1/yes/true/on or 0/no/false/off (any case); nullopt for anything else.
std::optional<bool> ParseSwitch(const std::string& text);
