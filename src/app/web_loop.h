#pragma once

class AppLoop;

// Hands the frame loop to the browser: each animation frame runs one AppLoop::Frame(),
// and a page that is hidden or closed saves first, since a phone may end it unasked.
// Never returns; the objects on the caller's stack stay alive for the page's lifetime.
[[noreturn]] void RunInBrowser(AppLoop& loop);
