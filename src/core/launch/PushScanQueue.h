#pragma once

#include "core/launch/PushScanRequest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The presses of the device's panel are carried out one at a time, in the
// order they came. One push-scan copy runs at a time (it holds the push-scan
// slot of "process info"); a press that comes while it runs waits in the
// sub-folder "queue" of the request folder, and the copy that ends starts a
// copy on the next waiting press.

// The argument of a copy started on the waiting presses.
inline constexpr const char* kQueuedPressArgument = "orps-queue:";
// A press that waited this long is dropped: the copy that would have carried
// it out ended without doing so (it was killed).
inline constexpr int kMaxPressWaitSeconds = 30 * 60;

// Whether a start's arguments ask it to carry out the waiting presses.
bool StartedOnWaitingPresses(const std::vector<std::string>& arguments);

// Moves `taken` (a request this process took) to the end of the queue. True
// when a running push-scan copy will carry it out; false when none runs: a
// copy must then be started on the waiting presses. False without moving
// anything when the queue cannot be used.
bool QueuePushScanRequest(const PushScanRequest& taken, const std::filesystem::path& requestFolder);

// The press a push-scan start carries out. `own` is the request it took,
// nothing for a start on the waiting presses. When no other push-scan copy
// runs, this process takes the push-scan slot and gets the oldest waiting
// press (its own waits behind older ones), moved into "taken"; otherwise its
// own request waits for the running copy, and nothing is answered: this
// start ends.
std::optional<PushScanRequest> TakePushScanTurn(const std::optional<PushScanRequest>& own,
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder);

// The end of a push-scan copy's run, after its slot is cleared: starts a copy
// on the waiting presses when there are any. No press is queued behind this
// copy from then on until the process ends.
void PassPushScanTurnOn(const std::filesystem::path& requestFolder);

// The waiting presses, oldest first (for tests).
std::vector<std::filesystem::path> WaitingPresses(const std::filesystem::path& requestFolder);

} // namespace core
