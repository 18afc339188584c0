/*
 * Follows the scope link found at the attachee and switches to the table it holds, or to English
 * without one.
 */
#include "vexa_kit/locale/vexa_localizations_attached.h"

namespace varnel::vexa_kit {

VexaLocalizationsAttached::VexaLocalizationsAttached(QObject* attachee)
    : QObject(attachee), link_(ScopeLink<LocalizationsValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &VexaLocalizationsAttached::reread);
    reread();
}

VexaLocalizationsAttached* VexaLocalizationsAttached::qmlAttachedProperties(QObject* object)
{
    return new VexaLocalizationsAttached(object);
}

void VexaLocalizationsAttached::reread()
{
    const auto* loaded = link_ ? link_->value().value(VexaLocalizations::resourceType()).value<const VexaLocalizations*>() : nullptr;
    const VexaLocalizations* texts = loaded ? loaded : &VexaLocalizations::defaults();
    // Each language has a single constant table, so comparing addresses is enough to tell whether
    // the texts changed.
    if (texts == texts_)
        return;
    texts_ = texts;
    emit textsChanged();
}

} // namespace varnel::vexa_kit
