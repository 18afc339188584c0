#pragma once
// A list of box shadows as one QML value, so a resolved style hands its shadows to a painter whole.

#include "vexa_kit/convert/toolkit_box_shadow.h"

#include <QList>
#include <QMetaType>

namespace varnel::vexa_kit {

struct BoxShadowList {
    Q_GADGET
    Q_PROPERTY(int count READ count)

public:
    QList<ToolkitBoxShadow> shadows;

    int count() const { return int(shadows.size()); }
    bool operator==(const BoxShadowList&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::BoxShadowList)
