#pragma once
// What an overlay wraps its content in while it opens or closes: it publishes the animation's value
// (clamped to 0..1) with its claims to the surfaces below, and fades itself with that value, except
// that while any surface claims the fade it stays fully opaque above 0, so that no opacity layer
// covers a backdrop pass. At opacity 0 it is hidden, which also takes its content out of the
// accessibility tree. The host owns its own opacity and visibility.

#include "vexa_kit/surface/surface_fade_claims.h"
#include "vexa_kit/surface/surface_fade_scope.h"
#include "vexa_kit/theme/scope_link.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// The host's opacity for the animation's `value` with `claimCount` claims held.
double panelFadeOpacity(double value, int claimCount);

class SurfaceFadeHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The value of the overlay's open/close animation, normally 0 to 1.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceFadeClaims* claims READ claims CONSTANT)

public:
    explicit SurfaceFadeHost(QQuickItem* parent = nullptr);
    ~SurfaceFadeHost() override;

    double value() const { return value_; }
    void setValue(double value);
    SurfaceFadeClaims* claims() const { return claims_; }

signals:
    void valueChanged();

private:
    void applyOpacity();

    double value_ = 1;
    SurfaceFadeClaims* claims_;
    ScopePublication<SurfaceFadeValue> published_;
};

} // namespace varnel::vexa_kit
