/*
 * Keeps a text's drawing values in step with its QML steps and surroundings: a change to either
 * reruns the resolve over the ambient style, and what is still unset is filled with the
 * application font and black.
 */
#include "vexa_kit/text/wrapped_text_style.h"

#include "vexa_kit/theme/default_text_style.h"

#include <QGuiApplication>
#include <QQmlInfo>

namespace varnel::vexa_kit {

WrappedTextLook WrappedTextLook::of(const AmbientStyle& style)
{
    WrappedTextLook look;
    look.font = style.textFont.value_or(QGuiApplication::font());
    look.color = style.textColor.value_or(QColor(Qt::black));
    std::tie(look.lineHeight, look.lineHeightMode) = DefaultTextStyle::lineHeightFor(look.font, style.textLineHeight);
    return look;
}

void WrappedTextStyle::setSteps(const QVariantList& steps)
{
    if (steps == stepList_)
        return;
    stepList_ = steps;
    QStringList unknown;
    steps_ = textStepsFromList(steps, &unknown);
    if (!unknown.isEmpty())
        qmlWarning(this) << "Unknown text steps: " << unknown.join(QStringLiteral(", "));
    emit stepsChanged();
    reresolve();
}

void WrappedTextStyle::componentComplete()
{
    // The ambient link is taken before the base completes, so that a resolve started from there
    // can already read it. Without a link, resolve works over an empty ambient style.
    ambient_ = ScopeLink<AmbientStyleValue>::at(parent());
    if (ambient_)
        connect(ambient_, &ScopeLinkBase::changed, this, &WrappedTextStyle::reresolve);
    ResolvedStyle::componentComplete();
}

WrappedTextLook WrappedTextStyle::resolve(const ThemeData& theme) const
{
    const AmbientStyle ambient = ambient_ ? ambient_->value() : AmbientStyle{};
    return WrappedTextLook::of(resolveWrappedText(theme, ambient, steps_));
}

} // namespace varnel::vexa_kit
