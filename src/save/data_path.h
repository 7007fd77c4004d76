#pragma once
#include <filesystem>

// The app's persistent data directory: $XDG_DATA_HOME/mergewall, else
// ~/.local/share/mergewall, unless the program chose another before first use.
std::filesystem::path PersistentDataPath();

// Chooses the directory. Stores fix their file paths on first use, so a later change
// would split the saved data: it is refused (and logged) once the path has been read.
bool SetPersistentDataPath(const std::filesystem::path& dir);
