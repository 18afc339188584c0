/*
 * Chooses a locale and one delegate per resource type, then publishes what those delegates load.
 * Each setter ignores an equal value, stores a new one and ends in reload(), the one place where
 * the locale, the winners and the resources are brought up to date together.
 */
#include "vexa_kit/locale/localizations_scope.h"

namespace varnel::vexa_kit {

// Settles the locale at once so that locale() has an answer before any setter runs; resources stay
// empty until delegates arrive.
LocalizationsScope::LocalizationsScope(QQuickItem* parent) : QQuickItem(parent)
{
    locale_ = resolve(system_, supported_);
}

QList<LocalizationsDelegate*> LocalizationsScope::delegates() const
{
    // The scope does not own its delegates. A destroyed one leaves a null QPointer, which is
    // skipped here.
    QList<LocalizationsDelegate*> list;
    for (const auto& delegate : delegates_)
        if (delegate)
            list << delegate;
    return list;
}

void LocalizationsScope::setDelegates(const QList<LocalizationsDelegate*>& delegates)
{
    if (delegates == this->delegates())
        return;
    delegates_.clear();
    for (auto* delegate : delegates)
        if (delegate)
            delegates_ << delegate;
    emit delegatesChanged();
    reload();
}

QVariantList LocalizationsScope::delegatesVariant() const
{
    QVariantList list;
    for (auto* delegate : delegates())
        list << QVariant::fromValue(delegate);
    return list;
}

void LocalizationsScope::setDelegatesVariant(const QVariantList& delegates)
{
    QList<LocalizationsDelegate*> list;
    for (const auto& value : delegates) {
        if (auto* delegate = qobject_cast<LocalizationsDelegate*>(value.value<QObject*>()))
            list << delegate;
        else
            qWarning("LocalizationsScope: ignoring a delegate that is not a LocalizationsDelegate");
    }
    setDelegates(list);
}

void LocalizationsScope::setSupportedLocales(const QList<QLocale>& locales)
{
    if (locales == supported_)
        return;
    supported_ = locales;
    // Emitted before reload(), so a handler of this signal still reads the previous locale and
    // resources.
    emit supportedLocalesChanged();
    reload();
}

QVariantList LocalizationsScope::supportedLocalesVariant() const
{
    QVariantList list;
    for (const auto& locale : supported_)
        list << locale.name();
    return list;
}

void LocalizationsScope::setSupportedLocalesVariant(const QVariantList& locales)
{
    QList<QLocale> list;
    // Anything but a QLocale value is read as a locale name; QLocale turns an unrecognised name
    // into the C locale.
    for (const auto& value : locales)
        list << (value.metaType() == QMetaType::fromType<QLocale>() ? value.value<QLocale>() : QLocale(value.toString()));
    setSupportedLocales(list);
}

void LocalizationsScope::setSystemLocale(const QLocale& locale)
{
    if (locale == system_)
        return;
    system_ = locale;
    reload();
}

// With en_US and de_DE supported, de_AT finds no exact match and takes de_DE by language, while
// fr_FR takes en_US as the first entry. Script is not compared. An empty list means no
// restriction.
QLocale LocalizationsScope::resolve(const QLocale& preferred, const QList<QLocale>& supported)
{
    if (supported.isEmpty())
        return preferred;
    for (const auto& locale : supported)
        if (locale.language() == preferred.language() && locale.territory() == preferred.territory())
            return locale;
    for (const auto& locale : supported)
        if (locale.language() == preferred.language())
            return locale;
    return supported.first();
}

void LocalizationsScope::reload()
{
    const QLocale locale = resolve(system_, supported_);
    const bool localeMoved = locale != locale_;

    QHash<QString, QPointer<LocalizationsDelegate>> winners;
    // Earlier delegates win their type, and one that does not support the locale leaves the type
    // open for a later one.
    for (const auto& delegate : delegates_)
        if (delegate && !winners.contains(delegate->type()) && delegate->isSupported(locale))
            winners.insert(delegate->type(), delegate);

    QHash<QString, QVariant> resources;
    for (auto it = winners.cbegin(); it != winners.cend(); ++it) {
        LocalizationsDelegate* winner = it.value();
        // Null when the type had no winner before or that delegate has since been destroyed;
        // either way the resource is loaded afresh.
        LocalizationsDelegate* before = winners_.value(it.key());
        // A delegate that replaces an equal one keeps what was loaded unless it asks otherwise.
        const bool keep = !localeMoved && before && resources_.value().contains(it.key())
                && (before == winner || (before->metaObject() == winner->metaObject() && !winner->shouldReload(*before)));
        resources.insert(it.key(), keep ? resources_.value().value(it.key()) : winner->load(locale));
    }

    // Locale and winners are stored before anything is published, so handlers of the signals below
    // see the new state whole.
    locale_ = locale;
    winners_ = winners;
    const bool resourcesMoved = resources_.set(resources);
    if (localeMoved)
        emit localeChanged();
    if (resourcesMoved)
        emit resourcesChanged();
}

LocalizationsScope* LocalizationsScope::nearest(QQuickItem* item)
{
    return ScopeTree::nearestOf<LocalizationsScope>(item);
}

} // namespace varnel::vexa_kit
