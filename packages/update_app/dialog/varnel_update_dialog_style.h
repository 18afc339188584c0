#pragma once
// The update dialog's look: the status title, the muted version and status lines, and the notice in
// the warning colour.
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::update_app {

struct VarnelUpdateDialogLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle lineStyle MEMBER lineStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle noticeStyle MEMBER noticeStyle)

public:
    // Small title text in the on-surface colour.
    vexa_kit::DisplayTextStyle titleStyle;
    // Small body text in the on-surface-variant colour.
    vexa_kit::DisplayTextStyle lineStyle;
    // Small body text in the warning colour.
    vexa_kit::DisplayTextStyle noticeStyle;

    bool operator==(const VarnelUpdateDialogLook&) const = default;
};

VarnelUpdateDialogLook resolveVarnelUpdateDialog(const vexa_kit::ThemeData& theme);

class VarnelUpdateDialogStyle : public vexa_kit::ResolvedStyleOf<VarnelUpdateDialogLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::update_app::VarnelUpdateDialogLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelUpdateDialogStyle(QObject* parent = nullptr);

protected:
    VarnelUpdateDialogLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::update_app

Q_DECLARE_METATYPE(varnel::update_app::VarnelUpdateDialogLook)
