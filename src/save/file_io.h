#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and crash-safe replacing. Errors come back as text for the log.

// Real records are under 2 KB; anything past this is damage, never loaded into memory.
inline constexpr std::size_t kRecordBytesMax = std::size_t{1} << 20;

enum class ReadOutcome {
  Read,        // `bytes` holds the whole file
  Missing,     // nothing at the path
  Unreadable,  // something is there but could not be read (`error` says why)
  TooBig,      // a regular file over the limit; nothing was read
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string bytes;
  std::string error;
};

// Reads a regular file of at most `limit` bytes. It is opened without blocking (a pipe or
// a device never stalls the game) and, unless `followLinks`, a symbolic link is refused.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t limit, bool followLinks);

// The file's bytes (links followed, at most kRecordBytesMax), or nullopt with `error` set
// when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& error);

// Replaces `file` with `bytes` so that a crash at any moment leaves either the old or the
// new file whole: write a temporary file beside it, flush it to disk, rename it over.
// The temporary file is created afresh and never through a link; a stale one (a crash's
// leftover, a folder, a link) is moved aside first. Only a regular file (or nothing) at
// `file` is replaced: a link, a pipe, a device or a folder there is refused. Creates the
// folder when missing. On failure the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Whether anything is at `path`, a link (even a dangling one) too.
bool PathTaken(const std::filesystem::path& path);

// The first of `base`, `base.1`, ... `base.(count-1)` that is not `taken`; the last one
// when all are, so side copies never grow without bound.
using NameTaken = std::function<bool(const std::filesystem::path&)>;
std::filesystem::path FreeSideName(const std::filesystem::path& base, int count, const NameTaken& taken = PathTaken);
