#pragma once
#include <memory>

#include "browser/browser_storage.h"

// The browser's store as the page keeps it (web/pre.js). Open before any store loads: when
// the page could not read the stored games, every write of this run is refused, so the
// game a player has stored is never replaced by a new player's. The page's answers reach
// the storage while it lives.
std::unique_ptr<BrowserStorage> OpenPageStorage();
