#pragma once
// A plain outline of the screen for devices without measurements: four one-pixel lines along the
// inner edges in the scheme's info colour, over the content, letting every pointer through.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelPreviewSafeAreaGuideLook {
    Q_GADGET
    Q_PROPERTY(QColor line MEMBER line)
    Q_PROPERTY(double lineWidth MEMBER lineWidth)

public:
    QColor line;
    double lineWidth = 1;
    bool operator==(const VarnelPreviewSafeAreaGuideLook&) const = default;
};

VarnelPreviewSafeAreaGuideLook resolveVarnelPreviewSafeAreaGuide(const vexa_kit::ThemeData& theme);

class VarnelPreviewSafeAreaGuideStyle : public vexa_kit::ResolvedStyleOf<VarnelPreviewSafeAreaGuideLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelPreviewSafeAreaGuideLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelPreviewSafeAreaGuideStyle(QObject* parent = nullptr);

protected:
    VarnelPreviewSafeAreaGuideLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelPreviewSafeAreaGuideLook)
