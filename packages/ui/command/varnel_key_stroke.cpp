/*
 * Renders one modifier set and key as three texts: an identity used for equality and hashing, and
 * a glyph or a word label for display. All three walk the same ordered set, so modifiers come out
 * in the same order however they were given, and labelOn picks the label for a platform.
 */
#include "ui/command/varnel_key_stroke.h"

#include <QStringList>
#include <ostream>

namespace varnel::ui {

namespace {

QString glyphOf(VarnelModifier modifier)
{
    switch (modifier) {
    case VarnelModifier::control: return QStringLiteral("⌃");
    case VarnelModifier::alt: return QStringLiteral("⌥");
    case VarnelModifier::shift: return QStringLiteral("⇧");
    case VarnelModifier::meta: return QStringLiteral("⌘");
    }
    // Reached only by a value outside the enumeration, which then adds no glyph.
    return {};
}

QString wordOf(VarnelModifier modifier)
{
    switch (modifier) {
    case VarnelModifier::control: return QStringLiteral("Ctrl");
    case VarnelModifier::alt: return QStringLiteral("Alt");
    case VarnelModifier::shift: return QStringLiteral("Shift");
    case VarnelModifier::meta: return QStringLiteral("Super");
    }
    return {};
}

} // namespace

VarnelKeyPlatform varnelHostKeyPlatform()
{
#ifdef Q_OS_MACOS
    return VarnelKeyPlatform::macos;
#else
    return VarnelKeyPlatform::windows;
#endif
}

VarnelModifier primaryModifierOf(VarnelKeyPlatform platform)
{
    return platform == VarnelKeyPlatform::macos ? VarnelModifier::meta : VarnelModifier::control;
}

// std::set keeps the enumeration's order, which is the canonical one.
QString VarnelKeyStroke::canonical() const
{
    QStringList parts;
    for (VarnelModifier modifier : modifiers_)
        parts.append(enumName(modifier));
    // Only the identity lowers the key, so meta with "S" and meta with "s" compare equal and hash
    // alike while their labels keep the given case.
    parts.append(key_.toLower());
    return parts.join(QLatin1Char('+'));
}

QString VarnelKeyStroke::labelFor() const
{
    QString label;
    for (VarnelModifier modifier : modifiers_)
        label += glyphOf(modifier);
    // Glyphs need no separator: shift and meta with "S" give "⇧⌘S".
    return label + key_;
}

QString VarnelKeyStroke::wordLabelFor() const
{
    QStringList parts;
    for (VarnelModifier modifier : modifiers_)
        parts.append(wordOf(modifier));
    // Control and shift with "K" give "Ctrl+Shift+K"; without modifiers the join returns the key
    // alone.
    parts.append(key_);
    return parts.join(QLatin1Char('+'));
}

QString VarnelKeyStroke::labelOn(VarnelKeyPlatform platform) const
{
    return platform == VarnelKeyPlatform::macos ? labelFor() : wordLabelFor();
}

void PrintTo(const VarnelKeyStroke& stroke, std::ostream* out) { *out << stroke.canonical().toStdString(); }

} // namespace varnel::ui
