#pragma once
#include <fmt/args.h>
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ground/composite_format.h"

// The game's logging facade. Everything goes through here so one switch silences the
// info lines in release builds; errors are written in every build, since they are what a
// player's log must show. Formats are composite formats ("{0}", "{0,2:d}", "{0:f4}").
class Logger {
 public:
  enum class Level { Info, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static bool isOn() { return _on; }
  static void isOn(bool on) { _on = on; }

  static void Log(std::string_view message) { write(Level::Info, message); }
  static void LogError(std::string_view message) { emit(Level::Error, message); }
  // Written whether or not the switch is on: the few info lines a release build keeps (a
  // start-up that cannot go on, what the start-up screen reports of adverts), and errors.
  static void LogAlways(std::string_view message) { emit(Level::Info, message); }
  static void LogErrorAlways(std::string_view message) { emit(Level::Error, message); }

  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    if (_on) write(Level::Info, Format(format, args...));
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    emit(Level::Error, Format(format, args...));
  }

  // Assertions document expectations; they never stop the game. A failed one is
  // logged as an error.
  static void Assert(bool condition, std::string_view message) {
    if (!condition) LogError(message);
  }
  template <class... Args>
  static void AssertFormat(bool condition, std::string_view format, const Args&... args) {
    if (!condition) LogErrorFormat(format, args...);
  }

  // Formats a composite format. A malformed format or a missing argument never throws:
  // the text comes back as written with a marker, so the log line is still useful.
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    static constexpr bool textArgs[sizeof...(Args) + 1] = {isText<Args>()..., false};
    std::string converted;
    if (!toFmtFormat(format, converted, std::span<const bool>(textArgs, sizeof...(Args)))) return "[bad format] " + std::string(format);
    try {
      fmt::dynamic_format_arg_store<fmt::format_context> store;
      (store.push_back(args), ...);
      return fmt::vformat(converted, store);
    } catch (const fmt::format_error&) {
      return "[bad format] " + std::string(format);
    }
  }

  // Replaces where lines go (the platform log by default); an empty sink restores it.
  static void SetSink(Sink sink);

 private:
  template <class T>
  static constexpr bool isText() {
    using D = std::decay_t<T>;
    return std::is_convertible_v<D, std::string_view> || std::is_same_v<D, char>;
  }

  static void write(Level level, std::string_view text);
  static void emit(Level level, std::string_view text);

  static inline bool _on = false;
};
