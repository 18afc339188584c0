#pragma once
// The window's loading-placeholder service: made from the theme and the reduced-motion flag in force
// where the layer stands, it publishes the placeholder configuration and the one pulse colour every
// placeholder below shows, so all of them pulse together. The pulse advances once per frame, and
// only while some placeholder reads it. Placeholder views read the attached `Placeholder.config`,
// `Placeholder.color` and `Placeholder.textRadius(lineHeight)`.

#include "base/clock.h"
#include "vexa_kit/motion/frame_source.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/placeholder/placeholder_config.h"
#include "vexa_kit/theme/theme.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct PlaceholderConfigValue {
    using Value = std::optional<PlaceholderConfig>;
};

struct PlaceholderPulseValue {
    using Value = QColor;
};

class PlaceholderAttached;

class VexaPlaceholderConfigLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::PlaceholderConfig config READ config NOTIFY configChanged)
    Q_PROPERTY(bool pulsing READ pulsing NOTIFY pulsingChanged)

public:
    explicit VexaPlaceholderConfigLayer(QQuickItem* parent = nullptr);
    ~VexaPlaceholderConfigLayer() override;

    PlaceholderConfig config() const { return config_.value().value_or(PlaceholderConfig{}); }
    QColor color() const { return pulse_.value(); }
    bool pulsing() const { return pulsing_; }

    // Not owned; both must outlive the layer. Defaults: the system clock and a timer frame source.
    void setClock(const varnel::Clock* clock);
    void setFrameSource(FrameSource* frames);

signals:
    void configChanged();
    void pulsingChanged();

protected:
    void componentComplete() override;

private:
    void follow();
    void reconfigure();
    void updatePulsing();
    void showPulse();
    void onFrame();

    ScopePublication<PlaceholderConfigValue> config_{this};
    ScopePublication<PlaceholderPulseValue> pulse_{this};
    QPointer<ScopeLink<ThemeValue>> theme_;
    QPointer<ScopeLink<ReducedMotionValue>> reduced_;
    QList<QMetaObject::Connection> follows_;
    const varnel::Clock* clock_;
    FrameSource* frames_;
    TimerFrameSource ownFrames_;
    varnel::Timestamp start_;
    bool pulsing_ = false;
};

class PlaceholderAttached : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Placeholder)
    QML_UNCREATABLE("Placeholder is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::PlaceholderAttached)
    Q_PROPERTY(varnel::vexa_kit::PlaceholderConfig config READ config NOTIFY configChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    explicit PlaceholderAttached(QObject* attachee);

    // Empty outside any layer.
    PlaceholderConfig config() const;
    QColor color() const;
    Q_INVOKABLE double textRadius(double lineHeight) const { return PlaceholderConfig::textRadius(lineHeight); }

    static PlaceholderAttached* qmlAttachedProperties(QObject* object);

signals:
    void configChanged();
    void colorChanged();

private:
    QPointer<ScopeLink<PlaceholderConfigValue>> config_;
    QPointer<ScopeLink<PlaceholderPulseValue>> color_;
};

} // namespace varnel::vexa_kit
