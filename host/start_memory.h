#pragma once
// What the start leaves behind. Loading the first screen allocates far more than the screen then
// holds (compiled views, decoded images, the script engine's temporaries, the first layout); freed,
// most of it stays in the process's heap, resident but unused, for as long as the program idles.

#include <chrono>
#include <functional>

class QQmlEngine;
class QQuickWindow;

namespace varnel::host {

// Runs `release` once, `settle` after `window` shows its first frame.
void afterStartSettles(QQuickWindow& window, std::chrono::milliseconds settle, std::function<void()> release);

// Collects the script engine's garbage, then hands the heap's free pages back to the system.
void releaseUnusedMemory(QQmlEngine& engine);

} // namespace varnel::host
