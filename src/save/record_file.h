#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Keys keep their insertion order, so a record is written with its keys in field order.
using Json = nlohmann::ordered_json;

// The storage scheme of every stored record: its compact JSON text as the root string of
// an MS-NRBF stream, in a file that is replaced crash-safely.

enum class LoadStatus { Missing, Loaded, Damaged };

// Reads the JSON of one record into the caller's record; returns false with `why` set when
// the JSON has the wrong shape, in which case the caller's record must be left unchanged.
using ReadRecordJson = std::function<bool(const Json& json, std::string& why)>;

// Loads `file` through `read`. A missing file is the normal first start and is not logged.
// A file that cannot be decoded is logged under `owner`, copied to `file` + ".bad" (the next
// save replaces the original) and reported as Damaged; the caller keeps its defaults.
LoadStatus LoadRecord(const std::filesystem::path& file, std::string_view owner, const ReadRecordJson& read);

// Writes `record` to `file` crash-safely; a failure is logged under `owner`.
bool SaveRecord(const std::filesystem::path& file, const Json& record, std::string_view owner);

// The exact bytes SaveRecord writes for `record`.
std::string EncodeRecord(const Json& record);
