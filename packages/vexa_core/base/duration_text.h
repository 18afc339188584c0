#pragma once
// Durations as the design core prints them in text forms.

#include <QString>
#include <chrono>

namespace varnel::vexa_core {

using Micros = std::chrono::microseconds;

// Hours:minutes:seconds.microseconds, as in "0:00:00.020000"; negative durations get a leading '-'.
QString formatDuration(Micros d);

} // namespace varnel::vexa_core
