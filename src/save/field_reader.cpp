#include "save/field_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Any JSON integer as a 64-bit value; larger unsigned ones saturate. Fractions, text and
// the rest are not integers.
std::optional<std::int64_t> integer(const Json& value) {
  // Unsigned values must be tested first, because the JSON library counts them as integers too and
  // a plain 64-bit read would turn 2^63 negative; here it becomes 2^63 - 1.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(u, max));
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::int32_t> int32(const Json& value) {
  const auto v = integer(value);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

}  // namespace

FieldReader::FieldReader(const Json& object, std::string path) : _object(object), _path(std::move(path)) {
  if (_object.is_object()) return;
  const auto name = _path.empty() ? std::string("the root") : _path.substr(0, _path.size() - 1);
  _errors.push_back(name + " is not an object");
}

std::string FieldReader::error() const {
  std::string joined;
  for (const auto& e : _errors) joined += (joined.empty() ? "" : "; ") + e;
  return joined;
}

const Json* FieldReader::find(std::string_view key) const {
  if (!_object.is_object()) return nullptr;
  const auto it = _object.find(std::string(key));
  return it == _object.end() ? nullptr : &*it;
}

const Json* FieldReader::findList(std::string_view key) {
  const Json* value = find(key);
  if (!value || value->is_array()) return value;
  fail(key, "a list");
  return nullptr;
}

std::string FieldReader::elementPath(std::string_view key, std::size_t i) const {
  return _path + std::string(key) + "[" + std::to_string(i) + "].";
}

void FieldReader::fail(std::string_view key, std::string_view want) {
  _errors.push_back(_path + std::string(key) + " is not " + std::string(want));
}

void FieldReader::reject(const Json& value, std::string_view want) {
  const std::string name = _path.empty() ? std::string("the root") : _path.substr(0, _path.size() - 1);
  _errors.push_back(name + " " + value.dump() + " is not " + std::string(want));
}

void FieldReader::absorb(const FieldReader& nested) {
  _errors.insert(_errors.end(), nested._errors.begin(), nested._errors.end());
}

FieldReader& FieldReader::Int(std::string_view key, std::int32_t& field) {
  const Json* value = find(key);
  if (!value) return *this;
  const auto v = int32(*value);
  if (!v) {
    fail(key, "a 32-bit integer");
    return *this;
  }
  field = *v;
  return *this;
}

FieldReader& FieldReader::Int(std::string_view key, std::int32_t& field, std::int32_t lo, std::int32_t hi) {
  // Goes through the 64-bit reader so that a number too large for 32 bits is clamped, not
  // rejected: within [0, 9999999], 5000000000 becomes 9999999. The cast back loses nothing, since
  // the result is either the old field or a value between two 32-bit bounds.
  std::int64_t wide = field;
  Long(key, wide, lo, hi);
  field = static_cast<std::int32_t>(wide);
  return *this;
}

FieldReader& FieldReader::Long(std::string_view key, std::int64_t& field) {
  return Long(key, field, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

FieldReader& FieldReader::Long(std::string_view key, std::int64_t& field, std::int64_t lo, std::int64_t hi) {
  const Json* value = find(key);
  if (!value) return *this;
  const auto v = integer(*value);
  if (!v) {
    fail(key, "an integer");
    return *this;
  }
  field = std::clamp(*v, lo, hi);
  return *this;
}

FieldReader& FieldReader::Bool(std::string_view key, bool& field) {
  const Json* value = find(key);
  if (!value) return *this;
  if (!value->is_boolean()) {
    fail(key, "a boolean");
    return *this;
  }
  field = value->get<bool>();
  return *this;
}

FieldReader& FieldReader::Float(std::string_view key, float& field) {
  const Json* value = find(key);
  if (!value) return *this;
  // NaN stands in for a value that is not a number, so the one test below rejects both. The size
  // test must come before the cast to float, which is undefined for a double such as 1e300.
  const double v = value->is_number() ? value->get<double>() : std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
    fail(key, "a finite number");
    return *this;
  }
  field = static_cast<float>(v);
  return *this;
}

FieldReader& FieldReader::IntList(std::string_view key, std::vector<std::int32_t>& field, std::size_t maxCount) {
  const Json* value = findList(key);
  if (!value) return *this;
  std::vector<std::int32_t> list;
  list.reserve(std::min(value->size(), maxCount));
  for (const auto& element : *value) {
    const auto v = int32(element);
    if (!v) {
      fail(key, "a list of 32-bit integers");
      return *this;
    }
    if (list.size() < maxCount) list.push_back(*v);
  }
  if (value->size() > maxCount) fail(key, "a list of at most " + std::to_string(maxCount) + " entries");
  field = std::move(list);
  return *this;
}

FieldReader& FieldReader::Object(std::string_view key, const std::function<void(FieldReader&)>& read) {
  const Json* value = find(key);
  if (!value) return *this;
  FieldReader nested(*value, _path + std::string(key) + ".");
  if (nested.ok()) read(nested);
  absorb(nested);
  return *this;
}
