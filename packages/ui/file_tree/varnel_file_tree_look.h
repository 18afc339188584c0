#pragma once
// What the file tree draws beside the kit's rows: an unreadable folder's reason in the theme's
// error-container colour.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelFileTreeLook {
    Q_GADGET
    Q_PROPERTY(QColor reasonColor MEMBER reasonColor)

public:
    QColor reasonColor;

    bool operator==(const VarnelFileTreeLook&) const = default;
};

VarnelFileTreeLook resolveVarnelFileTree(const vexa_kit::ThemeData& theme);

class VarnelFileTreeStyle : public vexa_kit::ResolvedStyleOf<VarnelFileTreeLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelFileTreeLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    VarnelFileTreeLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveVarnelFileTree(theme); }
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelFileTreeLook)
