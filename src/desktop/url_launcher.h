#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/url_opener.h"

// Whether `url` may be handed to the system browser: http or https, a host, at most
// 2048 bytes, and no spaces or control characters. Anything else (file:, javascript:,
// an option-like "-x") is refused, so the game can never start another program.
bool IsWebAddress(std::string_view url);

// The desktop opener: checks the address, then hands it to `launch`. A refused address
// is logged and never reaches `launch`.
class CheckedUrlOpener final : public eng::UrlOpener {
 public:
  using Launch = std::function<bool(const std::string& url)>;
  explicit CheckedUrlOpener(Launch launch) : _launch(std::move(launch)) {}
  bool Open(const std::string& url) override;

 private:
  Launch _launch;
};

// Starts `xdg-open URL` directly (no shell: the address is one argument) and does not
// wait for it; the launch is false when xdg-open could not be started. In a browser
// build the address opens in a new tab instead.
CheckedUrlOpener::Launch XdgOpenLauncher();

// Writes each address as one line to `file` instead of opening it (scripted runs). The
// file is emptied first and opened as every output is (ground/output_file.h); null with
// `error` set when it cannot be. A line that cannot be written whole calls `failed` with
// the reason (a log that misses an address must not pass for a whole one) and the launch
// is false.
CheckedUrlOpener::Launch UrlLogLauncher(const std::string& file, std::string& error,
                                        std::function<void(const std::string& why)> failed = {});
