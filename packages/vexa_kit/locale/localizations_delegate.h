#pragma once
// One source of localised resources of one kind (its `type`) for a locale. A window's
// LocalizationsScope asks its delegates in order; for each type the first delegate that supports the
// resolved locale loads it, so delegates of other types never hide one another.

#include <QLocale>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class LocalizationsDelegate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A localisations delegate is made by the kit or by C++ code.")

public:
    using QObject::QObject;
    ~LocalizationsDelegate() override;

    // Which kind of resource this delegate loads; delegates with equal types compete.
    virtual QString type() const = 0;
    virtual bool isSupported(const QLocale& locale) const = 0;
    // Answers at once; the value is what readers of `type` get from the scope.
    virtual QVariant load(const QLocale& locale) const = 0;
    // Whether a new delegate that replaces `old` (same type) must load again for the same locale.
    virtual bool shouldReload(const LocalizationsDelegate& old) const = 0;
};

} // namespace varnel::vexa_kit
