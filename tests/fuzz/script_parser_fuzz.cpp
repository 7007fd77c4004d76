// Feeds arbitrary text to the parser of timed input scripts and checks what comes out.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "harness/input_script.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const InputScript script = ParseInputScript(text);
  std::size_t lines = 1;
  for (char ch : text) lines += ch == '\n';
  // Every line is an event, a skip that is reported, or blank or a comment.
  check(script.events.size() + script.errors.size() <= lines);
  double last = 0;
  for (const ScriptEvent& e : script.events) {
    check(std::isfinite(e.time) && e.time >= 0 && e.time >= last);
    last = e.time;
    check(std::isfinite(e.x) && std::isfinite(e.y));
    if (e.kind == ScriptEvent::Kind::Click) check(!e.path.empty());
    if (e.kind == ScriptEvent::Kind::Key) check(!e.key.empty());
  }
  for (const std::string& err : script.errors) check(err.rfind("line ", 0) == 0);
  // Played out, every event comes once, in order.
  ScriptPlayer player(script.events);
  std::size_t handed = 0;
  while (player.Next(last + 1)) ++handed;
  check(handed == script.events.size() && player.Done());
  return 0;
}
