#pragma once
// What must happen before the web engine starts, for whichever web view comes first. The engine reads
// some settings once, when its first profile or view is made (its URL schemes), and the program loads
// it only then: the places that make web views tell webEngineStarting() first, and whoever needs
// something of the engine's start adds it with beforeWebEngineStarts().

#include <functional>

namespace varnel::ui {

// Runs `preparation` at the first webEngineStarting(), or now when that has been.
void beforeWebEngineStarts(std::function<void()> preparation);
// Runs the preparations once; later calls do nothing.
void webEngineStarting();

} // namespace varnel::ui
