#pragma once

// Drops every process-wide instance and setting a test may have touched, so the next
// test starts as a process does: the stores (the record, the advert counters, the
// panel's camera values) and the state of their files (a failed write no longer fails,
// the data folder is checked again), the advertising and analytics facades, the sound
// manager, the developer switches and the host's debug flag, the language, the host
// platform, the delayed-call scheduler and the clock. The one list every fixture uses.
void ResetProcessSingletons();
