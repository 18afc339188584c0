#pragma once
// The fade of an overlay as the surfaces below it see it: the progress of its open or close
// animation and the claims of the surfaces that draw the fade themselves. A scope without claims is
// inactive: surfaces below it draw no fade (a SurfaceFadeAdopter publishes one over its content so
// that nested surfaces do not adopt the fade twice). Notifies when the progress differs (NaN counts
// as different) or the claims are another object.

#include "vexa_kit/surface/surface_fade_claims.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct SurfaceFadeState {
    double progress = 1;
    QPointer<SurfaceFadeClaims> claims;

    bool active() const { return !claims.isNull(); }
    bool operator==(const SurfaceFadeState& other) const
    {
        return progress == other.progress && claims == other.claims;
    }
};

struct SurfaceFadeValue {
    using Value = SurfaceFadeState;
};

class SurfaceFadeScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceFadeClaims* claims READ claims WRITE setClaims NOTIFY claimsChanged)

public:
    explicit SurfaceFadeScope(QQuickItem* parent = nullptr);

    double progress() const { return published_.value().progress; }
    void setProgress(double progress);
    SurfaceFadeClaims* claims() const { return published_.value().claims; }
    void setClaims(SurfaceFadeClaims* claims);

    // The nearest scope above `item` when it is active; none when there is none or it is inactive.
    // Views that follow the fade hold a ScopeLink<SurfaceFadeValue> instead.
    static std::optional<SurfaceFadeState> maybeOf(QQuickItem* item);

signals:
    void progressChanged();
    void claimsChanged();

private:
    ScopePublication<SurfaceFadeValue> published_{this};
};

} // namespace varnel::vexa_kit
