#pragma once
// Key strokes of the native menus' items: their modifier names "command", "shift", "option" and
// "control", and their key upper-cased. "command" is the platform's primary modifier (`meta` on
// macos, `control` elsewhere); no item names both "command" and "control".

#include "ui/command/varnel_key_stroke.h"

#include <QStringList>

namespace varnel::ui {

// Throws InvalidArgumentError naming "modifier" for any other modifier name.
VarnelKeyStroke varnelKeyStrokeOfMenuItem(const QStringList& modifierNames, const QString& key, VarnelKeyPlatform platform);

} // namespace varnel::ui
