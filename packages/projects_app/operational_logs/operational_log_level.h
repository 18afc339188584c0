#pragma once
// How severe a log event is, as a structured message names it; `unknown` for everything else.
#include "base/enum_text.h"

#include <QString>

namespace varnel::projects_app {

VARNEL_ENUM(OperationalLogLevel, error, warning, info, debug, unknown)

// The Korean name the logs page shows.
QString label(OperationalLogLevel level);
// Case-insensitive: error/fatal/critical, warn/warning, info/information, debug/trace; else unknown.
OperationalLogLevel parseOperationalLogLevel(const QString& text);

} // namespace varnel::projects_app
