#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "save/record_file.h"

// Reads the known keys of one JSON object into a record's fields, field by field. A
// missing key leaves its field as it is; unknown keys are ignored; a key holding the wrong
// kind of value leaves that field as it is and is noted, and reading goes on, so one bad
// value never costs the fields around it. errors() lists every field that was wrong.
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
  // A list of 32-bit integers, kept in order. A longer list than `maxCount` keeps its
  // first `maxCount` entries and is noted as wrong.
  FieldReader& IntList(std::string_view key, std::vector<std::int32_t>& field,
                       std::size_t maxCount = std::numeric_limits<std::size_t>::max());
  // A nested object, read by `read` with a reader of its own.
  FieldReader& Object(std::string_view key, const std::function<void(FieldReader&)>& read);
  // A nested object read into `field` by `fields(reader, field)`, a record's field table.
  template <class T, class Fields>
  FieldReader& Object(std::string_view key, T& field, Fields&& fields) {
    return Object(key, [&](FieldReader& nested) { fields(nested, field); });
  }
  // A list of small objects, each read from a default element by `fields(reader, element)`.
  // An entry that is not an object, or holds a wrong value, is dropped and noted: half an
  // entry (a reward without its type) means nothing, and one bad entry costs only itself.
  template <class T, class Fields>
  FieldReader& ObjectList(std::string_view key, std::vector<T>& field, Fields&& fields,
                          std::size_t maxCount = std::numeric_limits<std::size_t>::max()) {
    return ObjectList(key, field, std::forward<Fields>(fields), maxCount, [](const T&) { return true; }, "");
  }
  // As above, and an entry that reads right but is not one `accept(element)` takes is
  // dropped too, noted with its text as not being `what` ("a reward the game gives").
  template <class T, class Fields, class Accept>
  FieldReader& ObjectList(std::string_view key, std::vector<T>& field, Fields&& fields, std::size_t maxCount,
                          Accept&& accept, std::string_view what) {
    const Json* list = findList(key);
    if (!list) return *this;
    std::vector<T> read;
    for (std::size_t i = 0; i < list->size() && read.size() < maxCount; ++i) {
      FieldReader nested((*list)[i], elementPath(key, i));
      T element{};
      if (nested.ok()) fields(nested, element);
      if (nested.ok() && !accept(element)) nested.reject((*list)[i], what);
      if (nested.ok()) read.push_back(std::move(element));
      absorb(nested);
    }
    if (list->size() > maxCount) fail(key, "a list of at most " + std::to_string(maxCount) + " entries");
    field = std::move(read);
    return *this;
  }

  bool ok() const { return _errors.empty(); }
  // Every wrong field, joined by "; " (empty when all read right).
  std::string error() const;
  const std::vector<std::string>& errors() const { return _errors; }

 private:
  const Json* find(std::string_view key) const;
  const Json* findList(std::string_view key);
  std::string elementPath(std::string_view key, std::size_t i) const;
  void fail(std::string_view key, std::string_view want);
  // The whole object read is turned down: `value` is not `want`.
  void reject(const Json& value, std::string_view want);
  void absorb(const FieldReader& nested);

  const Json& _object;
  std::string _path;
  std::vector<std::string> _errors;
};

// Reads `json` into a copy of `record` through `fill(reader, copy)` and keeps the copy only
// when every key held the right kind of value; otherwise `why` says what was wrong. For
// records where all or nothing is the safer rule.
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

// Reads `json` over `record` through its field table `fields(reader, record)`: every field
// that reads right is kept, the others stay as they were. False, with `why` naming the
// wrong fields, when any was wrong.
template <class Record, class Fields>
bool ReadEachField(const Json& json, Record& record, std::string& why, Fields&& fields) {
  FieldReader in(json);
  if (in.ok()) fields(in, record);
  why = in.error();
  return in.ok();
}
