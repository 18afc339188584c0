#include "vexa_kit/theme/brightness_scope.h"

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/app_brightness_themes.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

BrightnessScope::BrightnessScope(QQuickItem* parent) : ThemeScope(parent) {}

BrightnessScope::~BrightnessScope()
{
    // The item's own teardown re-parents it; the watchers must not call back into a half-destroyed scope.
    disconnect(publishedConnection_);
    delete reader_;
    delete publishedWatch_;
}

void BrightnessScope::componentComplete()
{
    ThemeScope::componentComplete();
    reader_ = new Theme(this);
    connect(reader_, &Theme::dataChanged, this, &BrightnessScope::rebuild);
    publishedWatch_ = new AncestorWatch(
            this, [](QQuickItem* at) { return qobject_cast<AppBrightnessThemes*>(at) != nullptr; }, this);
    connect(publishedWatch_, &AncestorWatch::foundChanged, this, &BrightnessScope::watchPublished);
    watchPublished();
}

void BrightnessScope::watchPublished()
{
    disconnect(publishedConnection_);
    if (auto* published = qobject_cast<AppBrightnessThemes*>(publishedWatch_->found()))
        publishedConnection_ =
                connect(published, &AppBrightnessThemes::themesChanged, this, &BrightnessScope::rebuild);
    rebuild();
}

void BrightnessScope::rebuild()
{
    const auto current = Theme::maybeOf(this);
    if (!current)
        return;
    publish(relight(*current, AppBrightnessThemes::maybeOf(this)));
}

ThemeData BrightnessScope::relight(const ThemeData& current, const std::optional<ThemeData>& published)
{
    const CoreColorScheme scheme = published ? static_cast<const CoreColorScheme&>(published->colorScheme())
                                   : current.coreBrightness() == CoreBrightness::dark
                                           ? static_cast<const CoreColorScheme&>(
                                                     ThemeData::fromCore(CoreThemePresets::light()).colorScheme())
                                           : static_cast<const CoreColorScheme&>(current.colorScheme());
    ThemeData::Changes changes{.colorScheme = scheme, .geometry = current.geometry().atBrightness(CoreBrightness::light)};
    if (published) {
        if (published->surfaceOpacity())
            changes.surfaceOpacity = published->surfaceOpacity();
        changes.surfaceBackdropBrightness = published->surfaceBackdropBrightness();
    }
    return current.copyWith(changes);
}

} // namespace varnel::vexa_kit
