#pragma once
// Loads the kit's own texts (VexaLocalizations) for a locale: by language code only, every "zh"
// getting simplified Chinese and any unlisted language English. It reports every locale as
// supported, since loading always has an answer; a caller's delegate of the same type that comes
// earlier still wins for the locales it supports.

#include "vexa_kit/locale/localizations_delegate.h"

namespace varnel::vexa_kit {

class VexaLocalizations;

class VexaLocalizationsDelegate : public LocalizationsDelegate {
    Q_OBJECT
    QML_ELEMENT

public:
    using LocalizationsDelegate::LocalizationsDelegate;

    QString type() const override;
    bool isSupported(const QLocale& locale) const override;
    // Holds a `const VexaLocalizations*` to one of the constant tables.
    QVariant load(const QLocale& locale) const override;
    // The tables are constants, so a new delegate never has anything new to load.
    bool shouldReload(const LocalizationsDelegate& old) const override;
};

} // namespace varnel::vexa_kit
