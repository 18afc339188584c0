#pragma once
// How a surface takes over the fade of the overlay it lies in. A surface that draws a backdrop pass
// sets `claims`: it claims the fade of the scope above (again when it moves under another host) and
// then draws the fade itself with `progress`. One that does not claim draws no fade of its own and
// fades with its host. Its content sits under an inactive scope, so surfaces inside it adopt nothing.

#include "vexa_kit/surface/surface_fade_claims.h"
#include "vexa_kit/surface/surface_fade_scope.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class SurfaceFadeAdopter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool claims READ claims WRITE setClaims NOTIFY claimsChanged)
    // Whether claims are held, so the content draws the fade itself.
    Q_PROPERTY(bool fading READ fading NOTIFY progressChanged)
    // The progress the content draws; 1 when it draws no fade.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    explicit SurfaceFadeAdopter(QQuickItem* parent = nullptr);
    ~SurfaceFadeAdopter() override;

    bool claims() const { return claims_; }
    void setClaims(bool claims);
    bool fading() const { return !held_.isNull(); }
    double progress() const { return fadeProgress().value_or(1); }
    // The scope's progress while claims are held, else none.
    std::optional<double> fadeProgress() const;

signals:
    void claimsChanged();
    void progressChanged();

private:
    void sync();

    bool claims_ = false;
    QPointer<SurfaceFadeClaims> held_;
    QPointer<ScopeLink<SurfaceFadeValue>> scope_;
    ScopePublication<SurfaceFadeValue> inactive_{this};
};

} // namespace varnel::vexa_kit
