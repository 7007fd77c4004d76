#include "options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "ground/numbers.h"

namespace {

// Accepts a text only if the number fills it completely.
template <class T>
std::optional<T> number(std::string_view text) {
  if constexpr (std::is_floating_point_v<T>) {
    return ParseDouble(text);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so "12x" would pass as 12
    // without the comparison with `end`. Values too large for T come back as an error code, and a
    // minus sign is refused for unsigned types.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
  }
}

// "1/60" or "0.0166": a frame step in seconds.
std::optional<float> seconds(std::string_view text) {
  // "1/60" gives about 0.0167. A zero divisor is refused before the division; the range of the
  // result is left to the caller.
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    const auto num = number<double>(text.substr(0, slash));
    const auto den = number<double>(text.substr(slash + 1));
    if (!num || !den || *den == 0) return std::nullopt;
    return static_cast<float>(*num / *den);
  }
  const auto v = number<double>(text);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

ParsedAutoplay ParseAutoplayOptions(const std::vector<std::string>& args) {
  ParsedAutoplay out;
  AutoplayOptions& o = out.options;
  bool haveShots = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--shots" || a == "--seed" || a == "--data-dir" || a == "--policy" || a == "--input" ||
               a == "--frame-step" || a == "--trace" || a == "--fault-at" || a == "--kill-at-frame") {
      const auto v = value();
      if (!v) return {o, a + " needs a value"};
      if (a == "--shots") {
        const auto n = number<long long>(*v);
        if (!n || *n < 0) return {o, "--shots wants a whole number >= 0, not " + *v};
        o.shots = *n;
        haveShots = true;
      } else if (a == "--seed") {
        const auto n = number<std::uint32_t>(*v);
        if (!n) return {o, "--seed wants a whole number from 0 to 4294967295, not " + *v};
        o.seed = *n;
      } else if (a == "--fault-at") {
        const auto n = number<long long>(*v);
        if (!n || *n < 1) return {o, "--fault-at wants a shot number >= 1, not " + *v};
        o.faultAt = *n;
      } else if (a == "--kill-at-frame") {
        const auto n = number<long long>(*v);
        if (!n || *n < 1) return {o, "--kill-at-frame wants a frame number >= 1, not " + *v};
        o.killAtFrame = *n;
      } else if (a == "--trace") {
        if (v->empty()) return {o, "--trace wants a file"};
        o.traceFile = *v;
      } else if (a == "--data-dir") {
        if (v->empty()) return {o, "--data-dir wants a folder"};
        o.dataDir = *v;
      } else if (a == "--policy") {
        if (*v == "random") o.policy = Policy::Random;
        else if (*v == "greedy") o.policy = Policy::Greedy;
        else if (*v == "chaos") o.policy = Policy::Chaos;
        else return {o, "--policy is random, greedy or chaos, not " + *v};
      } else if (a == "--input") {
        if (*v == "direct") o.input = InputMode::Direct;
        else if (*v == "touch") o.input = InputMode::Touch;
        else return {o, "--input is direct or touch, not " + *v};
      } else {
        const auto s = seconds(*v);
        // Longer steps than a tenth of a second skip physics contacts; a step must move time.
        if (!s || !std::isfinite(*s) || *s <= 0 || *s > 0.1f) return {o, "--frame-step wants seconds in (0, 0.1], not " + *v};
        o.frameStep = *s;
      }
    } else {
      return {o, "unknown argument " + a};
    }
  }
  if (!haveShots) return {o, "--shots N is required"};
  return out;
}

std::string AutoplayUsage() {
  return "usage: autoplay --shots N [--seed S] [--data-dir DIR] [--policy random|greedy|chaos]\n"
         "                [--input touch|direct] [--frame-step SECONDS] [--quiet] [--stats] [--trace FILE]\n"
         "                [--fault-at SHOT]   (a made-up violation, to try the fault record)\n"
         "                [--kill-at-frame N] (SIGKILL to itself once N frames have run)\n";
}
