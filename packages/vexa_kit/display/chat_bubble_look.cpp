/*
 * Feeds the chat bubble's inputs into resolveChatBubble and paints its tail. ChatBubbleStyle takes
 * its scope link at completion, resolves again when that link signals a change, and passes its own
 * side and the scope's separately so that the resolver ranks them. ChatTailPainter keeps four
 * values and draws the path chatTailPath builds from them and the item's size.
 */
#include "vexa_kit/display/chat_bubble_look.h"

#include "vexa_kit/theme/surface_depth.h"

#include <QPainter>

namespace varnel::vexa_kit {

ChatBubbleStyle::ChatBubbleStyle(QObject* parent) : DisplayStyleOf(parent) {}

void ChatBubbleStyle::componentComplete()
{
    // Linked before the base call, so a resolve made there already sees the scope's side; until
    // now scoped_ is null.
    scoped_ = ScopeLink<ChatAlignmentValue>::at(parent());
    if (scoped_)
        connect(scoped_, &ScopeLinkBase::changed, this, &ChatBubbleStyle::reresolve);
    ResolvedStyle::componentComplete();
}

ResolvedChatBubble ChatBubbleStyle::resolve(const ThemeData& theme) const
{
    using namespace vexa_core;
    const auto alignmentOf = [](const QVariant& given) -> std::optional<CoreChatAlignment> {
        // Undefined and null both mean not set, which lets the scope decide; a Start that is set
        // overrides a scope of End.
        if (!given.isValid() || given.isNull())
            return std::nullopt;
        return given.toInt() == ChatAlignmentScope::End ? CoreChatAlignment::end : CoreChatAlignment::start;
    };
    const std::optional<CoreChatBubbleVariant> variant =
            variant_.isValid() && !variant_.isNull() ? std::optional(CoreChatBubbleVariant(variant_.toInt())) : std::nullopt;
    const std::optional<CoreChatAlignment> scoped = scoped_ ? scoped_->value() : std::nullopt;
    return resolveChatBubble(theme, SurfaceDepth::of(qobject_cast<QQuickItem*>(parent())), alignmentOf(alignment_),
                             scoped, style_, variant, showTail_);
}

ChatTailPainter::ChatTailPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void ChatTailPainter::setColor(const QColor& color)
{
    setValue(color_, color);
}

void ChatTailPainter::setTipLength(double length)
{
    setValue(tipLength_, length);
}

void ChatTailPainter::setIsEnd(bool isEnd)
{
    setValue(isEnd_, isEnd);
}

void ChatTailPainter::setIsTop(bool isTop)
{
    setValue(isTop_, isTop);
}

void ChatTailPainter::paint(QPainter* painter)
{
    countPaint();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // No outline: a pen's stroke would widen the tail past its triangle.
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    painter->drawPath(chatTailPath(QSizeF(width(), height()), tipLength_, isEnd_, isTop_));
    painter->restore();
}

} // namespace varnel::vexa_kit
