#pragma once
// A shortcut's keys for display and comparison: modifiers and a key, one by their canonical text
// ("shift+meta+s"), so the case of the key and the order the modifiers were given in never matter.
// `labelFor` is the macOS glyph label; `wordLabelFor` the worded one every label shown on Linux uses.

#include "base/enum_text.h"

#include <QHashFunctions>
#include <QString>
#include <initializer_list>
#include <iosfwd>
#include <set>

namespace varnel::ui {

// The canonical order, which is also the display order.
VARNEL_ENUM(VarnelModifier, control, alt, shift, meta)
// A platform's keyboard convention: `meta` is the primary modifier on macos, `control` on windows.
VARNEL_ENUM(VarnelKeyPlatform, macos, windows)

// The platform whose convention the running program follows: windows's on Linux.
VarnelKeyPlatform varnelHostKeyPlatform();
VarnelModifier primaryModifierOf(VarnelKeyPlatform platform);

class VarnelKeyStroke {
public:
    VarnelKeyStroke(std::set<VarnelModifier> modifiers, QString key) : modifiers_(std::move(modifiers)), key_(std::move(key)) {}
    VarnelKeyStroke(std::initializer_list<VarnelModifier> modifiers, QString key)
        : modifiers_(modifiers), key_(std::move(key))
    {
    }

    const std::set<VarnelModifier>& modifiers() const { return modifiers_; }
    // As the caller gave it.
    const QString& key() const { return key_; }

    // The present modifiers' names in canonical order and the key in lower case, joined by "+".
    QString canonical() const;
    // The modifiers' glyphs (⌃ ⌥ ⇧ ⌘) in canonical order, then the key as stored.
    QString labelFor() const;
    // "Ctrl", "Alt", "Shift", "Super" in canonical order, then the key as stored, joined by "+".
    QString wordLabelFor() const;
    // The label a platform shows: glyphs on macos, words elsewhere.
    QString labelOn(VarnelKeyPlatform platform) const;

    QString toString() const { return canonical(); }
    bool operator==(const VarnelKeyStroke& other) const { return canonical() == other.canonical(); }

private:
    std::set<VarnelModifier> modifiers_;
    QString key_;
};

inline size_t qHash(const VarnelKeyStroke& stroke, size_t seed = 0) { return ::qHash(stroke.canonical(), seed); }
void PrintTo(const VarnelKeyStroke& stroke, std::ostream* out);

} // namespace varnel::ui
