#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "save/record_file.h"

// Writes a record's fields as one JSON object, keys in the order of its field table: the
// same table `fields(visitor, record)` a FieldReader reads with, so every key is named
// once. Ranges and caps are the reader's business; the writer takes them and ignores them.
class FieldWriter {
 public:
  template <class T, class... Range>
  FieldWriter& Int(std::string_view key, const T& field, Range...) { return put(key, field); }
  template <class T, class... Range>
  FieldWriter& Long(std::string_view key, const T& field, Range...) { return put(key, field); }
  FieldWriter& Bool(std::string_view key, bool field) { return put(key, field); }
  FieldWriter& Float(std::string_view key, float field) { return put(key, field); }
  FieldWriter& IntList(std::string_view key, const std::vector<std::int32_t>& field, std::size_t = 0) {
    return put(key, field);
  }
  template <class T, class Fields>
  FieldWriter& Object(std::string_view key, const T& field, Fields&& fields) {
    return put(key, Write(field, fields));
  }
  template <class T, class Fields, class... Checks>
  FieldWriter& ObjectList(std::string_view key, const std::vector<T>& field, Fields&& fields, Checks&&...) {
    // Written only while it holds some: a record that never had any stays byte for byte
    // as it was before the list existed; reading a missing list gives an empty one.
    if (field.empty()) return *this;
    Json list = Json::array();
    for (const T& element : field) list.push_back(Write(element, fields));
    return put(key, std::move(list));
  }

  // The JSON object of `record` through its field table.
  template <class T, class Fields>
  static Json Write(const T& record, Fields&& fields) {
    FieldWriter out;
    fields(out, record);
    return std::move(out._json);
  }

 private:
  template <class V>
  FieldWriter& put(std::string_view key, V&& value) {
    _json[std::string(key)] = std::forward<V>(value);
    return *this;
  }

  Json _json = Json::object();
};
