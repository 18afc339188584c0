#pragma once
// The page the kit's dialog route puts around a dialog (qml/DialogPage.qml): inside the safe area,
// the dialog is kept `outerMargin` from every edge: 16 logical pixels times the scaling of the
// theme where the dialog was declared. No dialog style changes it.

#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct ResolvedDialogPage {
    Q_GADGET
    Q_PROPERTY(double outerMargin MEMBER outerMargin)

public:
    // Scaling 1 outside any kit theme.
    double outerMargin = 16;

    bool operator==(const ResolvedDialogPage&) const = default;
};

ResolvedDialogPage resolveDialogPage(const ThemeData& theme);

class DialogPageStyle : public ResolvedStyleOf<ResolvedDialogPage> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedDialogPage value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    ResolvedDialogPage resolve(const ThemeData& theme) const override { return resolveDialogPage(theme); }
};

} // namespace varnel::vexa_kit
