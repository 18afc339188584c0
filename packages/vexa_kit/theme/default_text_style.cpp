/*
 * Holds one scope's own text settings and gives views the merged result. The setters edit the
 * scope's publication and signal when edit() reports a change. On the reading side, the attached
 * object keeps a copy of the style in force, compares it with the new one in scopeChanged(), and
 * signals per property. Its getters answer from that copy, so they agree with the signals already
 * sent.
 */
#include "vexa_kit/theme/default_text_style.h"

#include <QFontInfo>
#include <QGuiApplication>

namespace varnel::vexa_kit {

DefaultTextStyle::DefaultTextStyle(QQuickItem* parent)
    : QQuickItem(parent)
{
}

QFont DefaultTextStyle::font() const
{
    // An unset field reads as a default QFont here; the inherited font is not looked up.
    return publication_.own().textFont.value_or(QFont());
}

void DefaultTextStyle::setFont(const QFont& font)
{
    if (publication_.edit([&](AmbientStyle& own) { own.textFont = font; }))
        emit ownChanged();
}

void DefaultTextStyle::resetFont()
{
    if (publication_.edit([](AmbientStyle& own) { own.textFont.reset(); }))
        emit ownChanged();
}

QColor DefaultTextStyle::color() const
{
    return publication_.own().textColor.value_or(QColor());
}

void DefaultTextStyle::setColor(const QColor& color)
{
    if (publication_.edit([&](AmbientStyle& own) { own.textColor = color; }))
        emit ownChanged();
}

void DefaultTextStyle::resetColor()
{
    if (publication_.edit([](AmbientStyle& own) { own.textColor.reset(); }))
        emit ownChanged();
}

double DefaultTextStyle::lineHeight() const
{
    // 0 stands for unset, since the property has no empty value.
    return publication_.own().textLineHeight.value_or(0);
}

void DefaultTextStyle::setLineHeight(double height)
{
    if (publication_.edit([&](AmbientStyle& own) { own.textLineHeight = height; }))
        emit ownChanged();
}

void DefaultTextStyle::resetLineHeight()
{
    if (publication_.edit([](AmbientStyle& own) { own.textLineHeight.reset(); }))
        emit ownChanged();
}

AmbientStyle DefaultTextStyle::of(QQuickItem* item)
{
    return AmbientStylePublication::nearest(item);
}

QFont DefaultTextStyle::fontOf(const ToolkitTextStyle& style)
{
    QFont font;
    QStringList families{style.fontFamily};
    families << style.fontFamilyFallback;
    // Comparing with a null QString also matches empty names, so a style without a family leaves
    // the font's default families in place.
    families.removeAll(QString());
    if (!families.isEmpty())
        font.setFamilies(families);
    // Qt refuses pixel sizes of 0 or less, hence the floor: 13.6 becomes 14 and 0.2 becomes 1.
    if (style.fontSize)
        font.setPixelSize(qMax(1, qRound(*style.fontSize)));
    if (style.fontWeight)
        font.setWeight(QFont::Weight(*style.fontWeight));
    if (style.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    return font;
}

std::pair<double, int> DefaultTextStyle::lineHeightFor(const QFont& font, std::optional<double> height)
{
    // The values of QQuickText::LineHeightMode.
    constexpr int proportional = 0, fixed = 1;
    if (!height)
        return {1.0, proportional};
    // pixelSize() is -1 for a font sized in points, so the size is then taken from the resolved
    // font. A height of 1.5 at 16 pixels gives 24, fixed.
    const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return {*height * pixelSize, fixed};
}

DefaultTextStyleAttached* DefaultTextStyle::qmlAttachedProperties(QObject* object)
{
    return new DefaultTextStyleAttached(object);
}

DefaultTextStyleAttached::DefaultTextStyleAttached(QObject* attachee) : QObject(attachee)
{
    // Takes the starting style without signals, so the first scopeChanged() compares against what
    // the getters already returned.
    if (readAt(attachee))
        last_ = link()->value();
}

void DefaultTextStyleAttached::scopeChanged()
{
    static const AmbientStyle none;
    const AmbientStyle& now = link() ? link()->value() : none;
    const bool font = now.textFont != last_.textFont;
    const bool colour = now.textColor != last_.textColor;
    // A set height is a multiple of the font size, so a new font can move it too: at 1.5, going
    // from 16 to 20 pixels turns 24 into 30.
    const bool height = now.textLineHeight != last_.textLineHeight || (now.textLineHeight && font);
    // Stored before any signal, because bindings woken by one read the getters at once.
    last_ = now;
    if (font)
        emit fontChanged();
    if (colour)
        emit colorChanged();
    if (height)
        emit lineHeightChanged();
}

QFont DefaultTextStyleAttached::font() const
{
    return last_.textFont.value_or(QGuiApplication::font());
}

QColor DefaultTextStyleAttached::color() const
{
    return last_.textColor.value_or(QColor(Qt::black));
}

double DefaultTextStyleAttached::lineHeight() const
{
    return DefaultTextStyle::lineHeightFor(font(), last_.textLineHeight).first;
}

int DefaultTextStyleAttached::lineHeightMode() const
{
    return DefaultTextStyle::lineHeightFor(font(), last_.textLineHeight).second;
}

} // namespace varnel::vexa_kit
