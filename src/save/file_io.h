#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and crash-safe replacing. Errors come back as text for the log.

// The file's bytes, or nullopt with `error` set when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& error);

// Replaces `file` with `bytes` so that a crash at any moment leaves either the old or the
// new file whole: write a temporary file beside it, flush it to disk, rename it over.
// Creates the folder when missing. On failure the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);
