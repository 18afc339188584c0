#include "vexa_kit/theme/default_text_style.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

DefaultTextStyle::DefaultTextStyle(QQuickItem* parent)
    : QQuickItem(parent), publication_(new AmbientStylePublication(this))
{
}

QFont DefaultTextStyle::font() const
{
    return publication_->own().textFont.value_or(QFont());
}

void DefaultTextStyle::setFont(const QFont& font)
{
    if (publication_->edit([&](AmbientStyle& own) { own.textFont = font; }))
        emit ownChanged();
}

void DefaultTextStyle::resetFont()
{
    if (publication_->edit([](AmbientStyle& own) { own.textFont.reset(); }))
        emit ownChanged();
}

QColor DefaultTextStyle::color() const
{
    return publication_->own().textColor.value_or(QColor());
}

void DefaultTextStyle::setColor(const QColor& color)
{
    if (publication_->edit([&](AmbientStyle& own) { own.textColor = color; }))
        emit ownChanged();
}

void DefaultTextStyle::resetColor()
{
    if (publication_->edit([](AmbientStyle& own) { own.textColor.reset(); }))
        emit ownChanged();
}

double DefaultTextStyle::lineHeight() const
{
    return publication_->own().textLineHeight.value_or(0);
}

void DefaultTextStyle::setLineHeight(double height)
{
    if (publication_->edit([&](AmbientStyle& own) { own.textLineHeight = height; }))
        emit ownChanged();
}

void DefaultTextStyle::resetLineHeight()
{
    if (publication_->edit([](AmbientStyle& own) { own.textLineHeight.reset(); }))
        emit ownChanged();
}

AmbientStyle DefaultTextStyle::of(QQuickItem* item)
{
    auto* publisher = AncestorWatch::nearest(item, [](QQuickItem* at) { return AmbientStylePublication::of(at) != nullptr; });
    return publisher ? AmbientStylePublication::of(publisher)->style() : AmbientStyle{};
}

QFont DefaultTextStyle::fontOf(const ToolkitTextStyle& style)
{
    QFont font;
    QStringList families{style.fontFamily};
    families << style.fontFamilyFallback;
    families.removeAll(QString());
    if (!families.isEmpty())
        font.setFamilies(families);
    if (style.fontSize)
        font.setPixelSize(qMax(1, qRound(*style.fontSize)));
    if (style.fontWeight)
        font.setWeight(QFont::Weight(*style.fontWeight));
    if (style.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    return font;
}

DefaultTextStyleAttached* DefaultTextStyle::qmlAttachedProperties(QObject* object)
{
    return new DefaultTextStyleAttached(object);
}

DefaultTextStyleAttached::DefaultTextStyleAttached(QObject* attachee) : QObject(attachee)
{
    reader_ = new AmbientStyleReader(attachee, this);
    connect(reader_, &AmbientStyleReader::styleChanged, this, &DefaultTextStyleAttached::forward);
    last_ = reader_->style();
}

void DefaultTextStyleAttached::forward()
{
    const AmbientStyle before = last_;
    last_ = reader_->style();
    if (before.textFont != last_.textFont)
        emit fontChanged();
    if (before.textColor != last_.textColor)
        emit colorChanged();
    if (before.textLineHeight != last_.textLineHeight)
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
    return last_.textLineHeight.value_or(1.0);
}

} // namespace varnel::vexa_kit
