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

// Before the first window: caps the scene graph's image atlas at 1024 × 1024 unless the environment
// names a size (QSG_ATLAS_WIDTH, QSG_ATLAS_HEIGHT). Qt sizes the atlas from the screen, 2048 × 2048
// on a 1920 × 1200 one: 16 MiB of texture of which the program's icons and small pictures fill a
// corner, and which the software renderer keeps in the process's own memory. An image that no
// longer fits gets a texture of its own.
void capImageAtlas();

// Collects the script engine's garbage, then hands the heap's free pages back to the system.
void releaseUnusedMemory(QQmlEngine& engine);

} // namespace varnel::host
