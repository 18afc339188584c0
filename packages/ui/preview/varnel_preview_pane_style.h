#pragma once
// What the preview pane draws itself: the thin outline round the device's screen.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelPreviewPaneLook {
    Q_GADGET
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(double outlineWidth MEMBER outlineWidth)

public:
    QColor outline;
    double outlineWidth = 0;
    bool operator==(const VarnelPreviewPaneLook&) const = default;
};

// The outline in outline-variant, one stroke wide.
VarnelPreviewPaneLook resolveVarnelPreviewPane(const vexa_kit::ThemeData& theme);

class VarnelPreviewPaneStyle : public vexa_kit::ResolvedStyleOf<VarnelPreviewPaneLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelPreviewPaneLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelPreviewPaneStyle(QObject* parent = nullptr);

protected:
    VarnelPreviewPaneLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelPreviewPaneLook)
