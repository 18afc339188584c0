#include "vexa_kit/locale/vexa_localizations_attached.h"

namespace varnel::vexa_kit {

VexaLocalizationsAttached::VexaLocalizationsAttached(QObject* attachee)
    : QObject(attachee)
{
    // The attachee may be a popup as well as an item: its own bindings read the texts of the view
    // that declared it.
    watch_ = new AncestorWatch(attachee, LocalizationsScope::isScope, this);
    connect(watch_, &AncestorWatch::foundChanged, this, &VexaLocalizationsAttached::attach);
    attach();
}

VexaLocalizationsAttached* VexaLocalizationsAttached::qmlAttachedProperties(QObject* object)
{
    return new VexaLocalizationsAttached(object);
}

void VexaLocalizationsAttached::attach()
{
    auto* scope = watch_ ? qobject_cast<LocalizationsScope*>(watch_->found()) : nullptr;
    if (scope != scope_) {
        disconnect(scopeConnection_);
        scope_ = scope;
        if (scope_)
            scopeConnection_ = connect(scope_, &LocalizationsScope::resourcesChanged, this, &VexaLocalizationsAttached::reread);
    }
    reread();
}

void VexaLocalizationsAttached::reread()
{
    const VexaLocalizations* texts = &VexaLocalizations::loadedIn(scope_);
    if (texts == texts_)
        return;
    texts_ = texts;
    emit textsChanged();
}

} // namespace varnel::vexa_kit
