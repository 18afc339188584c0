/*
 * Publishes the placeholder configuration and a shared pulse colour to the items below, and reads
 * them back through the attached object. Theme and reduced-motion changes lead to reconfigure(),
 * which republishes both and decides again whether to pulse. Gaining a follower can start the
 * frame source; each frame then recomputes the colour from the time since start_ and checks
 * whether anyone still follows.
 */
#include "vexa_kit/placeholder/vexa_placeholder_config_layer.h"

namespace varnel::vexa_kit {

VexaPlaceholderConfigLayer::VexaPlaceholderConfigLayer(QQuickItem* parent)
    : QQuickItem(parent), clock_(&varnel::SystemClock::instance()), frames_(&ownFrames_)
{
    connect(frames_, &FrameSource::frame, this, &VexaPlaceholderConfigLayer::onFrame);
    // Registered before follow(), so the callback is in place when the first configuration is
    // published.
    pulse_.whenFollowed([this] { updatePulsing(); });
    if (parent)
        follow();
}

VexaPlaceholderConfigLayer::~VexaPlaceholderConfigLayer()
{
    // Members are destroyed before the QObject base drops its connections, so a late change signal
    // could otherwise run reconfigure() on dead members.
    for (const auto& connection : std::as_const(follows_))
        disconnect(connection);
}

void VexaPlaceholderConfigLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // Skipped when the constructor already followed through its parent; following twice would
    // connect the signals twice.
    if (!theme_)
        follow();
}

void VexaPlaceholderConfigLayer::follow()
{
    theme_ = ScopeLink<ThemeValue>::at(this);
    reduced_ = ScopeLink<ReducedMotionValue>::at(this);
    follows_ << connect(theme_, &ScopeLinkBase::changed, this, &VexaPlaceholderConfigLayer::reconfigure)
             << connect(reduced_, &ScopeLinkBase::changed, this, &VexaPlaceholderConfigLayer::reconfigure);
    reconfigure();
}

void VexaPlaceholderConfigLayer::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
    // Times from two clocks cannot be compared, so the pulse restarts at its low end.
    start_ = clock_->now();
    showPulse();
}

void VexaPlaceholderConfigLayer::setFrameSource(FrameSource* frames)
{
    disconnect(frames_, &FrameSource::frame, this, &VexaPlaceholderConfigLayer::onFrame);
    // The old source is stopped before the switch, and the new one takes over the current pulsing
    // state.
    frames_->setActive(false);
    frames_ = frames;
    connect(frames_, &FrameSource::frame, this, &VexaPlaceholderConfigLayer::onFrame);
    frames_->setActive(pulsing_);
}

void VexaPlaceholderConfigLayer::reconfigure()
{
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    const auto config = theme ? std::optional(PlaceholderConfig::of(theme->themeData(), reduced_ && reduced_->value()))
                              : std::nullopt;
    if (config_.set(config))
        emit configChanged();
    // Also needed when nothing pulses, since the resting colour changes with the theme. Without a
    // theme the default configuration applies: an invalid colour and no pulse.
    showPulse();
    updatePulsing();
}

void VexaPlaceholderConfigLayer::showPulse()
{
    pulse_.set(config().colorAt(std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now() - start_)));
}

void VexaPlaceholderConfigLayer::updatePulsing()
{
    const bool pulsing = config().pulseMs > 0 && pulse_.hasFollowers();
    if (pulsing == pulsing_)
        return;
    pulsing_ = pulsing;
    // A new run starts at the low colour instead of wherever the time spent idle would put it.
    if (pulsing_)
        start_ = clock_->now();
    frames_->setActive(pulsing_);
    emit pulsingChanged();
}

void VexaPlaceholderConfigLayer::onFrame()
{
    showPulse();
    // Placeholders come and go; the pulse stops with the last one.
    updatePulsing();
}

PlaceholderAttached* PlaceholderAttached::qmlAttachedProperties(QObject* object)
{
    return new PlaceholderAttached(object);
}

PlaceholderAttached::PlaceholderAttached(QObject* attachee)
    : QObject(attachee),
      config_(ScopeLink<PlaceholderConfigValue>::at(attachee)),
      color_(ScopeLink<PlaceholderPulseValue>::at(attachee))
{
    // The link's change signal is passed on as the property's own, so QML bindings read the value
    // again.
    if (config_)
        connect(config_, &ScopeLinkBase::changed, this, &PlaceholderAttached::configChanged);
    if (color_)
        connect(color_, &ScopeLinkBase::changed, this, &PlaceholderAttached::colorChanged);
}

PlaceholderConfig PlaceholderAttached::config() const
{
    return config_ ? config_->value().value_or(PlaceholderConfig{}) : PlaceholderConfig{};
}

QColor PlaceholderAttached::color() const
{
    return color_ ? color_->value() : QColor();
}

} // namespace varnel::vexa_kit
