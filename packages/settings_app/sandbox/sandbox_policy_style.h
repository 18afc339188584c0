#pragma once
// The settings dialogs' look: the panel width each dialog stops at, their cards, and the network
// policy's upload risk tags, high in the error role and medium in the warning role, both bold; low
// stays secondary.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

struct SandboxPolicyLook {
    Q_GADGET
    // Steps of a kit `WrappedText`.
    Q_PROPERTY(QVariantList highRiskSteps MEMBER highRiskSteps)
    Q_PROPERTY(QVariantList mediumRiskSteps MEMBER mediumRiskSteps)
    Q_PROPERTY(QVariantList lowRiskSteps MEMBER lowRiskSteps)
    // The dialogs' filled cards, raised off the panel.
    Q_PROPERTY(QColor cardFill MEMBER cardFill)

public:
    QVariantList highRiskSteps;
    QVariantList mediumRiskSteps;
    QVariantList lowRiskSteps;
    QColor cardFill;

    bool operator==(const SandboxPolicyLook&) const = default;
};

SandboxPolicyLook resolveSandboxPolicy(const vexa_kit::ThemeData& theme);

class SandboxPolicyStyle : public vexa_kit::ResolvedStyleOf<SandboxPolicyLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::SandboxPolicyLook value READ value NOTIFY valueChanged)

public:
    explicit SandboxPolicyStyle(QObject* parent = nullptr);

    // A kit dialog's style whose panel stops at `maxWidth`.
    Q_INVOKABLE QVariant dialogStyle(double maxWidth) const;
    // Hands a kit `Card`'s `look` the dialogs' card: 20 on every side, as wide as it is given, in
    // `fill` (the look's `cardFill`).
    Q_INVOKABLE void styleCard(QObject* cardLook, const QColor& fill) const;

protected:
    SandboxPolicyLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::SandboxPolicyLook)
