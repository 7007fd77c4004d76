#pragma once
#include <spdlog/sinks/sink.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// The log file a player can send: lines appended to `file`, which is opened without
// following a link and only when it is a regular file (or new). Past `maxBytes` it is
// renamed to `file` + ".1" (the one older file kept) and a new one is started. Each line
// is written at once, so a killed game keeps its last lines. Null with `error` set when
// the file cannot be kept; a problem met later (a rename refused, a full disk) is said
// once on standard error and the lines go on to standard error only.
std::shared_ptr<spdlog::sinks::sink> MakeLogFileSink(const std::filesystem::path& file, std::size_t maxBytes,
                                                     std::string& error);

// The older log's name beside `file`.
std::filesystem::path RotatedLogName(const std::filesystem::path& file);
