#pragma once
#include <filesystem>
#include <string>

// The app's persistent data directory: $XDG_DATA_HOME/mergewall, else
// ~/.local/share/mergewall, unless the program chose another before first use.
std::filesystem::path PersistentDataPath();

// Chooses the directory. Stores fix their file paths on first use, so a later change
// would split the saved data: it is refused (and logged) once the path has been read.
bool SetPersistentDataPath(const std::filesystem::path& dir);

// Whether the directory is still the one the game's records were loaded from: neither
// removed nor replaced by a new folder of the same name (where another game may now be
// the one writer). The first call takes note of it; `why` says what changed.
bool DataFolderUnchanged(std::string& why);
// Forgets the folder noted by DataFolderUnchanged, as in a fresh process (tests).
void ResetDataFolderCheck();
