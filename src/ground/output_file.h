#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The one way the game and its tools open a file for writing: never through a symbolic
// link, and only a regular file (or a new one) is written or replaced. A device, a pipe,
// a folder or a link at the path is refused with the reason, so a path that was typed
// wrong, or planted, never turns /dev/full into a plain file or writes outside the folder
// the player chose. Folders on the way (a data folder's `pdf/` that is a link) are the
// user's choice and are followed.

// Empty when `file` may be written: nothing is there yet, or a regular file is. Else what
// is in the way ("is a symbolic link", "is a device", ...), naming the file.
std::string OutputPathProblem(const std::filesystem::path& file);

enum class OutputMode {
  Replace,  // emptied once it is known to be a regular file
  Append,   // every write goes to its end
};

// Opens `file` for writing, creating it (mode 0644) when missing. -1 with `error` set when
// something else than a regular file is there or it cannot be opened. The caller closes
// the descriptor.
int OpenOutputFile(const std::filesystem::path& file, OutputMode mode, std::string& error);

// Writes all of `bytes`, going on after interruptions; false (errno set) when a write fails.
bool WriteAllTo(int fd, std::string_view bytes);

// Replaces the contents of `file` with `bytes` and closes it; false with `error` set when
// it cannot be opened (see above), written or closed. Not atomic: for outputs a user or a
// build asked for, not for the saved game.
bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);
