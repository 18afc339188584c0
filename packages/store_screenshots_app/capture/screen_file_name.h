#pragma once
// How captured screens are named: "<NN>_<kind>_store.png", NN at least two digits and counted per
// kind. The project's screen gallery reads the same names.

#include "store_screenshots_app/screenshots/store_screenshots_kinds.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::store_screenshots_app {

struct ScreenFileName {
    qint64 number = 0;
    ScreenKind kind = ScreenKind::phone;

    // A name of the pattern "^(\d+)_(phone|tablet|landscape)_.+\.png$", case as written.
    static std::optional<ScreenFileName> tryParse(const QString& name);
    // The number after the highest of this kind among `names` (1 when none).
    static QString next(const QList<QString>& names, ScreenKind kind);

    bool operator==(const ScreenFileName&) const = default;
};

} // namespace varnel::store_screenshots_app
