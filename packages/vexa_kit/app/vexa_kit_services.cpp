/*
 * Answers each request for a service with the object that was set, or else with a fallback. Some
 * fallbacks belong to this set, others are shared by every set in the process. Setters only swap a
 * pointer and emit nothing, so code already holding the earlier service is not told.
 */
#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::vexa_kit {

namespace {

// Shared by all sets that have no announcer of their own.
AccessibleAlertAnnouncer alertAnnouncer;

} // namespace

// Being a child of the engine is what lets `of` find this set, and the engine deletes it. Without
// an engine no scheduler or focus tracker is made, so those getters return null.
VexaKitServices::VexaKitServices(QQmlEngine* engine)
    : QObject(engine),
      ownScheduler_(engine ? new FrameScheduler(this) : nullptr),
      focusHighlight_(engine ? new FocusHighlight(this) : nullptr)
{
}

SurfaceRefractionProgram& VexaKitServices::refractionProgram() const
{
    return refraction_ ? *refraction_ : ownRefraction_;
}

void VexaKitServices::setRefractionProgram(SurfaceRefractionProgram* program)
{
    refraction_ = program;
}

IconResolver& VexaKitServices::iconResolver() const
{
    // For engines the application did not equip (kit tests): the constant table, no disk, no network.
    static IconResolver builtinOnly;
    // The fallback is built on the first call and shared from then on.
    return iconResolver_ ? *iconResolver_ : builtinOnly;
}

void VexaKitServices::setIconResolver(IconResolver* resolver)
{
    iconResolver_ = resolver;
}

FrameScheduler* VexaKitServices::frameScheduler() const
{
    return scheduler_ ? scheduler_ : ownScheduler_;
}

void VexaKitServices::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
}

const varnel::Clock& VexaKitServices::clock() const
{
    return clock_ ? *clock_ : varnel::SystemClock::instance();
}

void VexaKitServices::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

varnel::TimerSource& VexaKitServices::timerSource() const
{
    return timers_ ? *timers_ : varnel::RealTimerSource::instance();
}

void VexaKitServices::setTimerSource(varnel::TimerSource* timers)
{
    timers_ = timers;
}

ScreenReaderAnnouncer& VexaKitServices::announcer() const
{
    return announcer_ ? *announcer_ : alertAnnouncer;
}

void VexaKitServices::setAnnouncer(ScreenReaderAnnouncer* announcer)
{
    announcer_ = announcer;
}

const VexaKitServices& VexaKitServices::of(const QObject* object)
{
    // One set for all objects without services, built on first use.
    static const VexaKitServices defaults(nullptr);
    QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
    // Only direct children are searched, so a set parented deeper in the engine's tree is not
    // found.
    const auto* installed = engine ? engine->findChild<VexaKitServices*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return installed ? *installed : defaults;
}

} // namespace varnel::vexa_kit
