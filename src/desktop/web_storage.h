#pragma once

// The browser's storage as the save layer sees it. Call before any store loads: when
// the page could not read the stored games, every write of this run is refused, so the
// game a player has stored is never replaced by a new player's.
void BlockWritesIfStorageUnread();
