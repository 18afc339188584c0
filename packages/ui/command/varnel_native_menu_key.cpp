/*
 * Translates a menu item's modifier names and key into a key stroke for the given platform,
 * rejecting names it does not know.
 */
#include "ui/command/varnel_native_menu_key.h"

#include "base/failures.h"

namespace varnel::ui {

VarnelKeyStroke varnelKeyStrokeOfMenuItem(const QStringList& modifierNames, const QString& key, VarnelKeyPlatform platform)
{
    std::set<VarnelModifier> modifiers;
    for (const QString& name : modifierNames) {
        // Resolved per platform: on windows "command" inserts the same modifier as "control", and
        // the set would merge the two into one.
        if (name == QLatin1String("command"))
            modifiers.insert(primaryModifierOf(platform));
        else if (name == QLatin1String("shift"))
            modifiers.insert(VarnelModifier::shift);
        else if (name == QLatin1String("option"))
            modifiers.insert(VarnelModifier::alt);
        else if (name == QLatin1String("control"))
            modifiers.insert(VarnelModifier::control);
        else
            throw InvalidArgumentError(QStringLiteral("modifier"), name, QStringLiteral("알 수 없는 수정 키"));
    }
    // Labels show the key as stored, so "s" is raised here to read "⌘S" on macos; comparison
    // ignores case either way.
    return VarnelKeyStroke(std::move(modifiers), key.toUpper());
}

} // namespace varnel::ui
