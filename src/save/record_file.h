#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "save/storage.h"

// Keys keep their insertion order, so a record is written with its keys in field order.
using Json = nlohmann::ordered_json;

// The storage scheme of every stored record: its compact JSON text as the root string of
// an MS-NRBF stream, in a file that is replaced crash-safely. Every file goes through a
// Storage: the process's own (ProcessStorage) unless one is handed in.

enum class LoadStatus {
  Missing,     // no file: the normal first start
  Loaded,      // every field read right
  Damaged,     // read in part (what read right is in the record); the file is kept aside
               // as a `.bad` copy, so saving over it loses nothing
  Unreadable,  // the file is there but could not be read, or its copy could not be kept:
               // it must not be saved over in this run
};

// How many side copies of damaged files are kept: `.bad`, `.bad.1`, ... `.bad.4`.
inline constexpr int kBadCopiesMax = 5;

// Reads the JSON of one record into the caller's record, field by field: what reads right
// is kept, and false with `why` naming the wrong fields when anything did not.
using ReadRecordJson = std::function<bool(const Json& json, std::string& why)>;

// Loads `file` through `read`; every problem is logged under `owner`. A file that was read
// but not all of it right is copied to the next free `.bad` name (one over the size limit
// is renamed there instead: it is never copied or loaded). A file that could not be read
// at all is left where it is, byte for byte.
LoadStatus LoadRecord(const std::filesystem::path& file, std::string_view owner, const ReadRecordJson& read,
                      Storage& storage = ProcessStorage());

// Writes `record` to `file` crash-safely and reports its outcome to SaveStatus under the
// file's name, once it is known (a browser's copy ends later); a failure is logged under
// `owner`. False when the write failed at once; true when it was written, though a copy
// to come may still fail.
bool SaveRecord(const std::filesystem::path& file, const Json& record, std::string_view owner,
                Storage& storage = ProcessStorage());

// The exact bytes SaveRecord writes for `record`.
std::string EncodeRecord(const Json& record);
