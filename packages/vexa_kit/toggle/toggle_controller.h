#pragma once
// What a toggle does between its owner's rebuilds: it reports each value to an enclosing form field,
// and it runs the lens. A tap arms the lens until the end of the frame it happens in; only a new
// value that arrives while armed (the owner applying that tap) runs the lens, from 0 to 1 over the
// resolved duration. Any other new value, or a duration that drops to zero, stops a running lens
// where it is. The toggle never changes its value itself.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/form/form_field_scope.h"
#include "vexa_kit/form/form_value_supplier.h"

#include "base/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

namespace varnel::vexa_kit {

class ToggleController : public QObject, public QQmlParserStatus, public FormValueSupplier {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool toggleEnabled READ toggleEnabled WRITE setToggleEnabled NOTIFY toggleEnabledChanged)
    // The resolved lens duration (zero under reduced motion).
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)
    Q_PROPERTY(bool lensRunning READ lensRunning NOTIFY lensRunningChanged)
    Q_PROPERTY(double lensProgress READ lensProgress NOTIFY lensProgressChanged)

public:
    explicit ToggleController(QObject* parent = nullptr);
    ~ToggleController() override;

    bool value() const { return value_; }
    void setValue(bool value);
    bool toggleEnabled() const { return enabled_; }
    void setToggleEnabled(bool enabled);
    int durationMs() const { return int(duration_.count()); }
    void setDurationMs(int milliseconds);
    bool armed() const { return armed_; }
    bool lensRunning() const { return ticker_.isActive(); }
    double lensProgress() const { return progress_; }

    // The toggle's own tap: the next value is this tap's until the frame ends.
    Q_INVOKABLE void arm();

    // Not owned; must outlive this object. Defaults: those of the engine's services, else a
    // scheduler of its own and the system clock.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void valueChanged();
    void toggleEnabledChanged();
    void durationMsChanged();
    void armedChanged();
    void lensRunningChanged();
    void lensProgressChanged();

private:
    void startLens();
    void stopLens();
    void onFrame();
    void setProgress(double progress);
    QObject* serviceAnchor() const;
    FrameScheduler& scheduler();
    const varnel::Clock& clock();

    bool value_ = false;
    bool enabled_ = true;
    bool armed_ = false;
    bool complete_ = false;
    std::chrono::milliseconds duration_{0};
    double progress_ = 0;
    varnel::Timestamp start_;
    FrameTicker ticker_;
    FrameScheduler* scheduler_ = nullptr;
    std::unique_ptr<FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
    FormFieldLink* formLink_ = nullptr;
};

} // namespace varnel::vexa_kit
