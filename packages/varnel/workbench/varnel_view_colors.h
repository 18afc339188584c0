#pragma once
// The theme colours the workbench window and the varnel pages paint their plain surfaces and texts
// with. Read through a resolved style rather than the theme itself: a view that stands outside any
// theme for a moment (made before its tree is placed, or while that tree is torn down) reads
// transparent colours instead of a missing theme.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::app {

// Transparent outside any theme.
struct VarnelViewColors {
    Q_GADGET
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)

public:
    QColor surface{Qt::transparent};
    QColor onSurface{Qt::transparent};
    QColor onSurfaceVariant{Qt::transparent};
    QColor surfaceContainerLowest{Qt::transparent};
    QColor surfaceContainerLow{Qt::transparent};
    QColor outlineVariant{Qt::transparent};

    bool operator==(const VarnelViewColors&) const = default;
};

VarnelViewColors resolveVarnelViewColors(const vexa_kit::ThemeData& theme);

class VarnelViewColorsStyle : public vexa_kit::ResolvedStyleOf<VarnelViewColors> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::app::VarnelViewColors value READ value NOTIFY valueChanged)

public:
    explicit VarnelViewColorsStyle(QObject* parent = nullptr);

protected:
    VarnelViewColors resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::app

Q_DECLARE_METATYPE(varnel::app::VarnelViewColors)
