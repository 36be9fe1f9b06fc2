#pragma once

namespace orvello::test {

// SANE's test backend ends its reader thread by asynchronous cancellation,
// which now and then strands the thread's line buffer (a cancelled batch
// does so every time). Keeping the backend loaded after sane_exit lets the
// leak checker name it (tests/lsan.supp).
void KeepSaneTestBackendLoaded();

} // namespace orvello::test
