#pragma once
// A theme scope that cross-fades: the first target is published at once; every later target that
// differs is reached by interpolating (ThemeData::lerp) from the theme shown at that moment, once
// per frame, over `duration` along a linear curve. Time comes from the injected clock, frames from
// the injected frame source, so tests step both by hand.

#include "base/clock.h"
#include "vexa_kit/motion/frame_source.h"
#include "vexa_kit/theme/theme_scope.h"

#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

class AnimatedThemeScope : public ThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit AnimatedThemeScope(QQuickItem* parent = nullptr);

    ThemeObject* target() const { return target_; }
    void setTarget(ThemeObject* target);
    void setTargetData(const ThemeData& data);
    int durationMs() const { return int(duration_.count()); }
    void setDurationMs(int ms);
    bool running() const { return from_.has_value(); }

    // Not owned; both must outlive the scope. Defaults: the system clock and a timer frame source.
    void setClock(const varnel::Clock* clock);
    void setFrameSource(FrameSource* frames);

signals:
    void targetChanged();
    void durationMsChanged();
    void runningChanged();

private:
    void onFrame();
    void stop();

    QPointer<ThemeObject> target_;
    std::optional<ThemeData> targetData_;
    std::optional<ThemeData> from_;
    varnel::Timestamp start_;
    std::chrono::milliseconds duration_{150};
    const varnel::Clock* clock_;
    FrameSource* frames_;
    TimerFrameSource ownFrames_;
};

} // namespace varnel::vexa_kit
