#pragma once
#include <string>
#include <string_view>

// The MS-NRBF record stream whose root object is a single string: the container of every
// stored record. Only this one shape is written or accepted.
//   header (type 0, root id, header id -1, version 1.0), string record (type 6, object id,
//   7-bit length-prefixed UTF-8), message end (type 11).

// The stream holding `text` as its root string (object id 1).
std::string EncodeStringRecord(std::string_view text);

// The root string of a stream, or why the bytes are not such a stream. Decoding never reads
// past `bytes` and allocates at most the string's length, which is checked against them.
struct StringRecord {
  bool ok = false;
  std::string text;   // the root string when ok
  std::string error;  // what is wrong otherwise
};
StringRecord DecodeStringRecord(std::string_view bytes);
