/*
 * Holds the root's settings and tells QML when they change. Each setter ignores an unchanged
 * value, stores a new one and emits a signal that the properties derived from it share:
 * `contentChanged` also covers `hasRoutes`, `showsContent` and `navigatorHost`. The refraction
 * warm-up waits for `componentComplete`, after which theme changes can trigger it too.
 */
#include "vexa_kit/app/vexa_app_state.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include "vexa_core/surface/core_surface_recipe.h"


namespace varnel::vexa_kit {

VexaAppState::VexaAppState(QObject* parent)
    : QObject(parent),
      heroController_(new HeroController([](const QRectF& begin, const QRectF& end) { return VexaRectArcTween(begin, end); }, this))
{
}

// QML calls this after the initial properties are set, so the first check sees the final style and
// not the default one.
void VexaAppState::componentComplete()
{
    started_ = true;
    warmUpIfRefracting();
}

bool VexaAppState::replace(QPointer<ThemeObject>& slot, ThemeObject* theme)
{
    // The comparison must come before the assignment, while the slot still holds the old theme.
    const bool differs = !ThemeObject::sameValue(slot, theme);
    slot = theme;
    return differs;
}

void VexaAppState::setTheme(ThemeObject* theme)
{
    if (theme == theme_)
        return;
    // Identity and value count separately. A new theme object with equal values still emits the
    // signal, so bindings pick up the new pointer, but it starts no warm-up.
    const bool differs = replace(theme_, theme);
    emit themeChanged();
    if (differs && started_)
        warmUpIfRefracting();
}

void VexaAppState::setDarkTheme(ThemeObject* theme)
{
    if (theme == darkTheme_)
        return;
    const bool differs = replace(darkTheme_, theme);
    emit darkThemeChanged();
    if (differs && started_)
        warmUpIfRefracting();
}

void VexaAppState::setSurfaceStyle(int style)
{
    // `style` must be the index of an existing style, since the cast below takes it as it is.
    if (style == int(surfaceStyle_))
        return;
    surfaceStyle_ = vexa_core::CoreSurfaceStyleId(style);
    emit surfaceStyleChanged();
}

void VexaAppState::warmUpIfRefracting() const
{
    // The themes name no surface style of their own, so the root's style is the only one in use.
    if (vexa_core::CoreSurfaceRecipe::of(surfaceStyle_).refraction)
        VexaKitServices::of(this).refractionProgram().warmUp();
}

QQmlListProperty<LocalizationsDelegate> VexaAppState::localizationsDelegates()
{
    using List = QQmlListProperty<LocalizationsDelegate>;
    // The list property takes plain function pointers, so these lambdas capture nothing and reach
    // the state through `list->object`, which is the `this` passed here.
    return List(
            this, nullptr,
            [](List* list, LocalizationsDelegate* delegate) {
                auto* self = static_cast<VexaAppState*>(list->object);
                self->localizationsDelegates_ << delegate;
                emit self->delegatesChanged();
            },
            [](List* list) { return static_cast<VexaAppState*>(list->object)->localizationsDelegates_.size(); },
            [](List* list, qsizetype at) { return static_cast<VexaAppState*>(list->object)->localizationsDelegates_.at(at); },
            [](List* list) {
                // Clearing only forgets the pointers; the delegates themselves are not deleted.
                auto* self = static_cast<VexaAppState*>(list->object);
                self->localizationsDelegates_.clear();
                emit self->delegatesChanged();
            });
}

QVariantList VexaAppState::delegates() const
{
    QVariantList all;
    for (LocalizationsDelegate* delegate : localizationsDelegates_)
        all << QVariant::fromValue<QObject*>(delegate);
    // The kit's delegate comes last, so a reader going in order meets the caller's first, and the
    // list is never empty. It is a member of this object, so the pointer is valid only as long as
    // the state lives. The cast is needed because this method is const.
    all << QVariant::fromValue<QObject*>(const_cast<VexaLocalizationsDelegate*>(&kitDelegate_));
    return all;
}

void VexaAppState::setHome(QQmlComponent* home)
{
    if (home == home_)
        return;
    home_ = home;
    emit contentChanged();
}

void VexaAppState::setRoutes(const QVariantMap& routes)
{
    // Maps are compared by content, so assigning an equal map from a binding emits nothing.
    if (routes == routes_)
        return;
    routes_ = routes;
    emit contentChanged();
}

void VexaAppState::setWrapperItem(QQuickItem* item)
{
    if (item == wrapperItem_)
        return;
    wrapperItem_ = item;
    emit contentChanged();
}

void VexaAppState::setContentItem(QQuickItem* item)
{
    if (item == contentItem_)
        return;
    contentItem_ = item;
    emit contentChanged();
}

void VexaAppState::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    emit titleChanged();
    applyTitle();
}

void VexaAppState::setWindow(QWindow* window)
{
    if (window == window_)
        return;
    window_ = window;
    emit titleChanged();
    // Title and window may arrive in either order; each setter tries, and the title is applied
    // once both are there.
    applyTitle();
}

void VexaAppState::applyTitle() const
{
    if (window_ && !title_.isEmpty())
        window_->setTitle(title_);
}

QQuickItem* VexaAppState::navigatorHost() const
{
    if (!hasRoutes())
        return nullptr;
    // A wrapper set later takes over from the content item, and `contentChanged` announces the
    // move.
    return wrapperItem_ ? wrapperItem_.data() : contentItem_.data();
}

} // namespace varnel::vexa_kit
