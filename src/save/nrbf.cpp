/*
 * Writes and reads the byte stream that wraps one string. The encoder appends the fixed header,
 * the string record with its length, and the end mark; the decoder walks the same order through
 * Reader, whose reads return nullopt when bytes run out, and stops at the first mismatch with a
 * message.
 */
#include "save/nrbf.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::uint8_t kHeader = 0;
constexpr std::uint8_t kObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;

void putInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // Low byte first, whatever the machine's own order: 1 becomes 01 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Bounds-checked reading from the front of the bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}

  std::optional<std::uint8_t> byte() {
    if (_pos >= _bytes.size()) return std::nullopt;
    return static_cast<std::uint8_t>(_bytes[_pos++]);
  }
  std::optional<std::int32_t> int32() {
    if (left() < 4) return std::nullopt;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<std::uint8_t>(_bytes[_pos++])} << (8 * i);
    return static_cast<std::int32_t>(u);
  }
  // A length in 7-bit groups, low group first: at most five bytes and at most 2^31 - 1.
  std::optional<std::uint32_t> length() {
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const auto b = byte();
      if (!b) return std::nullopt;
      // The fifth group starts at bit 28, so only three more bits fit below 2^31. The test also
      // rejects a fifth byte that asks for a sixth.
      if (i == 4 && *b > 0x07) return std::nullopt;
      // For example, the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
      value |= std::uint32_t{*b & 0x7Fu} << (7 * i);
      if ((*b & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  // The caller must check n against left() first: a larger n would return a shortened view but
  // move the position past the end, and left() would then wrap to a huge number.
  std::string_view take(std::size_t n) {
    const auto out = _bytes.substr(_pos, n);
    _pos += n;
    return out;
  }
  std::size_t left() const { return _bytes.size() - _pos; }

 private:
  std::string_view _bytes;
  std::size_t _pos = 0;
};

StringRecord fail(std::string error) { return {false, {}, std::move(error)}; }

}  // namespace

std::string EncodeStringRecord(std::string_view text) {
  std::string out;
  // 28 is the most the wrapping takes: 17 header bytes, 1 type byte, 4 for the object id, up to 5
  // for the length and 1 end mark.
  out.reserve(text.size() + 28);
  out.push_back(static_cast<char>(kHeader));
  putInt32(out, kRootId);
  putInt32(out, kHeaderId);
  putInt32(out, 1);  // major version
  putInt32(out, 0);  // minor version
  out.push_back(static_cast<char>(kObjectString));
  putInt32(out, kRootId);
  // Emits the length in 7-bit groups, low group first, with the high bit set while more follow:
  // 300 gives AC 02. Empty text still gets its one zero byte.
  for (auto n = text.size(); ; n >>= 7) {
    const auto group = static_cast<char>(n & 0x7F);
    if (n < 0x80) {
      out.push_back(group);
      break;
    }
    out.push_back(static_cast<char>(group | 0x80));
  }
  out.append(text);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

StringRecord DecodeStringRecord(std::string_view bytes) {
  Reader in(bytes);
  // An empty optional differs from every value, so empty input fails here as well.
  if (in.byte() != kHeader) return fail("no serialization header");
  const auto rootId = in.int32();
  const auto headerId = in.int32();
  const auto major = in.int32();
  const auto minor = in.int32();
  // One check covers all four reads: a read that lacks bytes does not advance, so those after it
  // fail too.
  if (!rootId || !headerId || !major || !minor) return fail("truncated header");
  if (*major != 1 || *minor != 0) return fail("unsupported format version");

  const auto type = in.byte();
  if (!type) return fail("no root record");
  if (*type != kObjectString) return fail("root record is not a string (type " + std::to_string(*type) + ")");
  const auto objectId = in.int32();
  if (!objectId) return fail("truncated string record");
  if (*objectId != *rootId) return fail("string record is not the root object");
  const auto length = in.length();
  if (!length) return fail("bad string length");
  if (*length > in.left())
    return fail("string length " + std::to_string(*length) + " exceeds the " + std::to_string(in.left()) +
                " bytes left");
  std::string text(in.take(*length));
  if (in.byte() != kMessageEnd) return fail("no message end after the root string");
  return {true, std::move(text), {}};
}
