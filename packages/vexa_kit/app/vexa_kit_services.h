#pragma once
// The services the kit's views use (the surface refraction program, the icon resolver, the frame
// scheduler, clock and timers that animations and timed rules share, the focus highlight mode, the
// screen-reader announcer), handed to a QML engine by the application at start and found by views
// through the engine that made them. A test installs its own on its engine; nothing is
// process-wide. Without services on its engine, a view gets the kit's defaults.
//
//   auto* services = new VexaKitServices(&engine);   // the engine owns it
//   services->setRefractionProgram(&program);
//   VexaKitServices::of(item).refractionProgram().warmUp();

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/surface_refraction_program.h"
#include "vexa_kit/icons/icon_resolver.h"
#include "vexa_kit/interaction/focus_highlight.h"
#include "vexa_kit/semantics/screen_reader_announcer.h"

#include <QObject>
#include <QQmlEngine>

namespace varnel::vexa_kit {

class VexaKitServices : public QObject {
    Q_OBJECT

public:
    // Installs the kit's defaults on `engine` (null: a set of services on no engine).
    explicit VexaKitServices(QQmlEngine* engine);

    // The program set, else the services' own (the kit's baked shader, loaded on first use).
    SurfaceRefractionProgram& refractionProgram() const;
    // Not owned; must outlive the services. Null puts the services' own back.
    void setRefractionProgram(SurfaceRefractionProgram* program);
    // The default knows the built-in icons only (no cache, no service).
    IconResolver& iconResolver() const;
    // Not owned; must outlive the services. Null puts the default back.
    void setIconResolver(IconResolver* resolver);

    // The scheduler the engine's animations share: the one set, else one of the services' own (over a
    // timer). Null in the defaults for objects of no engine: such an object makes its own.
    FrameScheduler* frameScheduler() const;
    // Not owned; must outlive the services. Null puts the services' own back.
    void setFrameScheduler(FrameScheduler* scheduler);
    // The clock the engine's animations and timed rules read: the one set, else the system clock.
    const varnel::Clock& clock() const;
    // Not owned; must outlive the services. Null puts the system clock back.
    void setClock(const varnel::Clock* clock);
    // The timers of the engine's timed rules (press pulses, hover delays): the set ones, else real.
    varnel::TimerSource& timerSource() const;
    // Not owned; must outlive the services. Null puts real timers back.
    void setTimerSource(varnel::TimerSource* timers);

    // The application's focus highlight mode, watched by the services' own tracker. Null in the
    // defaults for objects of no engine: such an object assumes keyboard mode.
    const FocusHighlight* focusHighlight() const { return focusHighlight_; }

    // The announcer set, else the kit's default.
    ScreenReaderAnnouncer& announcer() const;
    // Not owned; must outlive the services. Null puts the default back.
    void setAnnouncer(ScreenReaderAnnouncer* announcer);

    // The services of the engine that made `object`; the defaults for an object of no engine.
    static const VexaKitServices& of(const QObject* object);

private:
    SurfaceRefractionProgram* refraction_ = nullptr;
    mutable SurfaceRefractionProgram ownRefraction_;
    IconResolver* iconResolver_ = nullptr;
    FrameScheduler* ownScheduler_ = nullptr;
    FrameScheduler* scheduler_ = nullptr;
    const varnel::Clock* clock_ = nullptr;
    varnel::TimerSource* timers_ = nullptr;
    ScreenReaderAnnouncer* announcer_ = nullptr;
    FocusHighlight* focusHighlight_ = nullptr;
};

} // namespace varnel::vexa_kit
