/*
 * Publishes a chat side on an item and lets the items below look it up. maybeOf answers once, for
 * the moment it is called, while the attached reader keeps a link and repeats its change signal to
 * QML.
 */
#include "vexa_kit/display/chat_alignment_scope.h"

namespace varnel::vexa_kit {

ChatAlignmentScope::ChatAlignmentScope(QQuickItem* parent) : QQuickItem(parent) {}

ChatAlignmentScope::Alignment ChatAlignmentScope::alignment() const
{
    // An empty value reads as Start too.
    return published_.value() == vexa_core::CoreChatAlignment::end ? End : Start;
}

void ChatAlignmentScope::setAlignment(Alignment alignment)
{
    // Emits only when set() reports a change, so writing the same side again stays quiet.
    if (published_.set(alignment == End ? vexa_core::CoreChatAlignment::end : vexa_core::CoreChatAlignment::start))
        emit alignmentChanged();
}

std::optional<vexa_core::CoreChatAlignment> ChatAlignmentScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<ChatAlignmentValue>::nearest(item);
    return publication ? publication->value() : std::nullopt;
}

ChatAlignmentReader* ChatAlignmentScope::qmlAttachedProperties(QObject* object)
{
    // Parented to the object it serves, so it is deleted with it.
    return new ChatAlignmentReader(object);
}

ChatAlignmentReader::ChatAlignmentReader(QObject* attachee)
    : QObject(attachee), link_(ScopeLink<ChatAlignmentValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &ChatAlignmentReader::alignmentChanged);
}

QVariant ChatAlignmentReader::alignment() const
{
    // No link and a link without a value both give undefined, which a bubble can tell from Start.
    if (!link_ || !link_->value())
        return {};
    return QVariant::fromValue(int(*link_->value() == vexa_core::CoreChatAlignment::end ? ChatAlignmentScope::End
                                                                                         : ChatAlignmentScope::Start));
}

} // namespace varnel::vexa_kit
