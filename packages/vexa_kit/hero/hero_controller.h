#pragma once
// Runs a window's hero flights. Each flight asks `createRectTween` for the path of its frame; the
// root gives every controller a factory of arc tweens, so heroes curve rather than slide.

#include "vexa_kit/hero/vexa_rect_arc_tween.h"

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::vexa_kit {

class HeroController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each root makes its own hero controller.")

public:
    using RectTweenFactory = std::function<VexaRectArcTween(const QRectF& begin, const QRectF& end)>;

    explicit HeroController(RectTweenFactory factory, QObject* parent = nullptr);

    VexaRectArcTween createRectTween(const QRectF& begin, const QRectF& end) const { return factory_(begin, end); }

private:
    RectTweenFactory factory_;
};

} // namespace varnel::vexa_kit
