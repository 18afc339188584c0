#pragma once
// The trust views' look: a decision's state in the success role when trusted and the warning role
// when restricted, a row's failure in the error role, the rows' cards 20 in on every side; and the
// display forms of a repository's path and remote for the views.

#include "vexa_kit/theme/resolved_style.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

struct WorkspaceTrustLook {
    Q_GADGET
    // Steps of a kit `WrappedText`.
    Q_PROPERTY(QVariantList trustedSteps MEMBER trustedSteps)
    Q_PROPERTY(QVariantList restrictedSteps MEMBER restrictedSteps)
    Q_PROPERTY(QVariantList errorSteps MEMBER errorSteps)

public:
    QVariantList trustedSteps;
    QVariantList restrictedSteps;
    QVariantList errorSteps;

    bool operator==(const WorkspaceTrustLook&) const = default;
};

WorkspaceTrustLook resolveWorkspaceTrust(const vexa_kit::ThemeData& theme);

class WorkspaceTrustStyle : public vexa_kit::ResolvedStyleOf<WorkspaceTrustLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::WorkspaceTrustLook value READ value NOTIFY valueChanged)

public:
    explicit WorkspaceTrustStyle(QObject* parent = nullptr);

    // Hands a kit `Card`'s `look` the rows' card: 20 on every side, as wide as it is given.
    Q_INVOKABLE void styleRow(QObject* cardLook) const;
    Q_INVOKABLE static QString displayPath(const QString& path);
    Q_INVOKABLE static QString displayRemote(const QString& url);

protected:
    WorkspaceTrustLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::WorkspaceTrustLook)
