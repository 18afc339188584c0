#pragma once
// The colours the deployment screens draw beside the kit's and the application's views: text,
// muted text, the error and success colours of messages and step lines, the page panels, the
// nested panels and the rules between rows.
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

struct DeploymentScreenLook {
    Q_GADGET
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor panel MEMBER panel)
    Q_PROPERTY(QColor nested MEMBER nested)
    Q_PROPERTY(QColor rule MEMBER rule)
    Q_PROPERTY(QColor tint MEMBER tint)

public:
    QColor text;
    QColor muted;
    QColor error;
    QColor success;
    QColor panel;
    QColor nested;
    QColor rule;
    // The colour of the style's tone.
    QColor tint;

    bool operator==(const DeploymentScreenLook&) const = default;
};

// `tone` is "", "muted", "error" or "success"; it picks the tint.
DeploymentScreenLook resolveDeploymentScreen(const vexa_kit::ThemeData& theme, const QString& tone = {});

class DeploymentScreenStyle : public vexa_kit::ResolvedStyleOf<DeploymentScreenLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::projects_app::DeploymentScreenLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString tone READ tone WRITE setTone)

public:
    explicit DeploymentScreenStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}
    const QString& tone() const { return tone_; }
    void setTone(const QString& tone) { update(tone_, tone); }

protected:
    DeploymentScreenLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveDeploymentScreen(theme, tone_); }

private:
    QString tone_;
};

} // namespace varnel::projects_app

Q_DECLARE_METATYPE(varnel::projects_app::DeploymentScreenLook)
