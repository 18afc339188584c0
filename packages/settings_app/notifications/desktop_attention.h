#pragma once
// One desktop notification request: `id` tells repeats of the same notice apart.

#include "base/enum_text.h"

#include <QString>

namespace varnel::settings_app {

VARNEL_ENUM(DesktopAttentionKind, approval, failure, limit)

struct DesktopAttention {
    QString id;
    DesktopAttentionKind kind = DesktopAttentionKind::approval;
    QString title;
    QString body;
    bool operator==(const DesktopAttention&) const = default;
};

} // namespace varnel::settings_app
