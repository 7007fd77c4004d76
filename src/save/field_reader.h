#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "save/record_file.h"

// Reads the known keys of one JSON object into a record's fields. A missing key leaves its
// field as it is; unknown keys are ignored; a key holding the wrong kind of value fails the
// whole read, and from then on nothing more is read. Read into a copy and keep it only when
// ok(), so a bad file never leaves a record half changed.
class FieldReader {
 public:
  explicit FieldReader(const Json& object, std::string path = {});

  // A 32-bit integer; values that do not fit are the wrong kind.
  FieldReader& Int(std::string_view key, std::int32_t& field);
  // An integer brought into [lo, hi], whatever its size in the file.
  FieldReader& Int(std::string_view key, std::int32_t& field, std::int32_t lo, std::int32_t hi);
  FieldReader& Long(std::string_view key, std::int64_t& field);
  FieldReader& Long(std::string_view key, std::int64_t& field, std::int64_t lo, std::int64_t hi);
  FieldReader& Bool(std::string_view key, bool& field);
  // A finite number (an integer is one too), kept as a float; NaN and infinities, which
  // a hand-edited file may hold, are the wrong kind.
  FieldReader& Float(std::string_view key, float& field);
  // A list of 32-bit integers, kept in order.
  FieldReader& IntList(std::string_view key, std::vector<std::int32_t>& field);
  // A nested object, read by `read` with a reader of its own.
  FieldReader& Object(std::string_view key, const std::function<void(FieldReader&)>& read);

  bool ok() const { return _error.empty(); }
  const std::string& error() const { return _error; }

 private:
  const Json* find(std::string_view key);
  void fail(std::string_view key, std::string_view want);

  const Json& _object;
  std::string _path;
  std::string _error;
};

// Reads `json` into a copy of `record` through `fill(reader, copy)` and keeps the copy only
// when every key held the right kind of value; otherwise `why` says what was wrong.
template <class Record, class Fill>
bool ReadFields(const Json& json, Record& record, std::string& why, Fill&& fill) {
  Record next = record;
  FieldReader in(json);
  fill(in, next);
  if (!in.ok()) {
    why = in.error();
    return false;
  }
  record = std::move(next);
  return true;
}
