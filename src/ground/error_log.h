#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

// Where the log goes for the rest of the run: every line to stderr (stdout is the
// program's own output), errors also to `file`, a small log a player can send. The file
// is rotated at `maxBytes` (one older file, `file` + ".1", is kept) and written at every
// error, so a killed game keeps its last lines; it is opened without following a link and
// only when it is a regular file or new (log_file_sink.h). False with `error` set when the
// file cannot be kept; the console lines go on either way.
bool KeepErrorLog(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);
