#pragma once
// Publishes a window's localised resources to everything below it. The locale is the system's,
// resolved against `supportedLocales` (same language and territory, else same language, else the
// first supported one); for each resource type the first delegate of `delegates` that supports that
// locale loads it. `resourcesChanged` is emitted only when a loaded value differs, so readers below
// re-read nothing when an equal set of delegates comes in.

#include "vexa_kit/locale/localizations_delegate.h"
#include "vexa_kit/theme/scope_link.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// What a scope loaded, by resource type.
struct LocalizationsValue {
    using Value = QHash<QString, QVariant>;
};

class LocalizationsScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // LocalizationsDelegate objects, earliest first.
    Q_PROPERTY(QVariantList delegates READ delegatesVariant WRITE setDelegatesVariant NOTIFY delegatesChanged)
    // Locale names ("en_US") or locale values.
    Q_PROPERTY(QVariantList supportedLocales READ supportedLocalesVariant WRITE setSupportedLocalesVariant NOTIFY supportedLocalesChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY localeChanged)

public:
    explicit LocalizationsScope(QQuickItem* parent = nullptr);

    QList<LocalizationsDelegate*> delegates() const;
    void setDelegates(const QList<LocalizationsDelegate*>& delegates);
    QVariantList delegatesVariant() const;
    void setDelegatesVariant(const QVariantList& delegates);

    QList<QLocale> supportedLocales() const { return supported_; }
    void setSupportedLocales(const QList<QLocale>& locales);
    QVariantList supportedLocalesVariant() const;
    void setSupportedLocalesVariant(const QVariantList& locales);

    // The locale the window would like; the system's unless a test sets another.
    void setSystemLocale(const QLocale& locale);

    QLocale locale() const { return locale_; }
    // What the winning delegate of `type` loaded; invalid when no delegate of that type supports the locale.
    QVariant resource(const QString& type) const { return resources_.value().value(type); }

    static QLocale resolve(const QLocale& preferred, const QList<QLocale>& supported);
    // The nearest scope above `item`, or null.
    static LocalizationsScope* nearest(QQuickItem* item);

signals:
    void delegatesChanged();
    void supportedLocalesChanged();
    void localeChanged();
    void resourcesChanged();

private:
    void reload();

    QList<QPointer<LocalizationsDelegate>> delegates_;
    QList<QLocale> supported_{QLocale(QLocale::English, QLocale::UnitedStates)};
    QLocale system_ = QLocale::system();
    QLocale locale_;
    QHash<QString, QPointer<LocalizationsDelegate>> winners_;
    ScopePublication<LocalizationsValue> resources_{this};
};

} // namespace varnel::vexa_kit
