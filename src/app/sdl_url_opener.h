#pragma once
#include "engine/url_opener.h"

// Hands web addresses to the system browser through SDL.
class SdlUrlOpener final : public eng::UrlOpener {
 public:
  bool Open(const std::string& url) override;
};
