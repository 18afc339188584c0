// Key strokes: one canonical text whatever the order of the modifiers and the case of the key, the
// macOS glyph label and the worded label shown on Linux, and the native menus' modifier names.

#include "ui/command/varnel_key_stroke.h"
#include "ui/command/varnel_native_menu_key.h"

#include "base/failures.h"

#include <QSet>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using M = VarnelModifier;

// Pins how a key stroke is normalised for comparison and how it is written for people. The
// canonical text drives identity and ignores modifier order and key case, whereas the labels keep
// the key's case as given. The platform is passed in wherever a label or modifier depends on it,
// so both conventions are checked on one host. Strokes read from native menu items go through the
// same type, after their modifier names are mapped and the key is upper-cased.
TEST(VarnelKeyStroke, CanonicalTextAndLabelsFollowTheCanonicalOrder)
{
    struct Case {
        VarnelKeyStroke stroke;
        const char* canonical;
        const char* label;
        const char* words;
    };
    // Modifiers come out as control, alt, shift, meta however they were given: {meta, shift, alt,
    // control} with "." reads control+alt+shift+meta+. in canonical form and ⌃⌥⇧⌘. as glyphs. "S"
    // and "s" share the canonical meta+s but keep separate labels, ⌘S and ⌘s.
    const Case cases[] = {
            {VarnelKeyStroke({M::shift, M::meta}, "S"), "shift+meta+s", "⇧⌘S", "Shift+Super+S"},
            {VarnelKeyStroke({M::meta, M::shift}, "S"), "shift+meta+s", "⇧⌘S", "Shift+Super+S"},
            {VarnelKeyStroke({M::meta}, "S"), "meta+s", "⌘S", "Super+S"},
            {VarnelKeyStroke({M::meta}, "s"), "meta+s", "⌘s", "Super+s"},
            {VarnelKeyStroke({M::meta, M::alt}, "K"), "alt+meta+k", "⌥⌘K", "Alt+Super+K"},
            {VarnelKeyStroke({}, "F2"), "f2", "F2", "F2"},
            {VarnelKeyStroke({M::shift, M::control}, "`"), "control+shift+`", "⌃⇧`", "Ctrl+Shift+`"},
            {VarnelKeyStroke({M::control, M::shift}, "P"), "control+shift+p", "⌃⇧P", "Ctrl+Shift+P"},
            {VarnelKeyStroke({M::meta, M::shift, M::alt, M::control}, "."), "control+alt+shift+meta+.", "⌃⌥⇧⌘.",
             "Ctrl+Alt+Shift+Super+."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stroke.canonical(), QString::fromUtf8(c.canonical));
        EXPECT_EQ(c.stroke.toString(), QString::fromUtf8(c.canonical));
        EXPECT_EQ(c.stroke.labelFor(), QString::fromUtf8(c.label));
        EXPECT_EQ(c.stroke.wordLabelFor(), QString::fromUtf8(c.words));
        EXPECT_EQ(c.stroke.labelOn(VarnelKeyPlatform::macos), QString::fromUtf8(c.label));
        EXPECT_EQ(c.stroke.labelOn(VarnelKeyPlatform::windows), QString::fromUtf8(c.words));
    }
}

TEST(VarnelKeyStroke, StrokesDifferingOnlyInCaseOrOrderAreOneAndHashAlike)
{
    const VarnelKeyStroke upper({M::meta}, "S");
    const VarnelKeyStroke lower({M::meta}, "s");
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(qHash(upper), qHash(lower));
    EXPECT_NE(upper.labelFor(), lower.labelFor());
    EXPECT_EQ(VarnelKeyStroke({M::shift, M::meta}, "S"), VarnelKeyStroke({M::meta, M::shift}, "s"));
    EXPECT_NE(upper, VarnelKeyStroke({M::control}, "S"));
    // The two cases of S collapse into one element and the control stroke stays apart, hence 2
    // from three strokes.
    EXPECT_EQ(QSet<VarnelKeyStroke>({upper, lower, VarnelKeyStroke({M::control}, "S")}).size(), 2);
}

TEST(VarnelKeyStroke, HostConventionIsControlFirstOffMacos)
{
    // The windows value also stands for Linux, the other platform with worded labels. This line
    // depends on the host the test runs on, and expects one that is not macOS.
    EXPECT_EQ(varnelHostKeyPlatform(), VarnelKeyPlatform::windows);
    EXPECT_EQ(primaryModifierOf(VarnelKeyPlatform::windows), M::control);
    EXPECT_EQ(primaryModifierOf(VarnelKeyPlatform::macos), M::meta);
    EXPECT_EQ(toString(M::alt), "VarnelModifier.alt");
}

TEST(VarnelNativeMenuKey, MapsTheMenusModifierNamesAndUpperCasesTheKey)
{
    const VarnelKeyStroke mac = varnelKeyStrokeOfMenuItem({"command", "shift"}, "s", VarnelKeyPlatform::macos);
    EXPECT_EQ(mac.key(), "S");
    EXPECT_EQ(mac.labelFor(), "⇧⌘S");
    // "command" becomes the platform's primary modifier, so the item that gives ⇧⌘S on macOS gives
    // control+shift+s here.
    const VarnelKeyStroke linux = varnelKeyStrokeOfMenuItem({"command", "shift"}, "s", VarnelKeyPlatform::windows);
    EXPECT_EQ(linux.canonical(), "control+shift+s");
    EXPECT_EQ(linux.wordLabelFor(), "Ctrl+Shift+S");
    // The names arrive as option, control and are still shown control first. Upper-casing leaves a
    // key without case, such as the backquote, as it is.
    EXPECT_EQ(varnelKeyStrokeOfMenuItem({"option", "control"}, "`", VarnelKeyPlatform::macos).labelFor(), "⌃⌥`");
    EXPECT_EQ(varnelKeyStrokeOfMenuItem({}, "f5", VarnelKeyPlatform::windows).wordLabelFor(), "F5");
}

TEST(VarnelNativeMenuKey, RefusesAnUnknownModifierNamingIt)
{
    try {
        // A valid name comes first, so the error has to carry the offending element and not simply
        // the first one.
        varnelKeyStrokeOfMenuItem({"command", "hyper"}, "k", VarnelKeyPlatform::macos);
        FAIL() << "an unknown modifier name was taken";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), "modifier");
        EXPECT_EQ(error.value(), "hyper");
    }
}

} // namespace
} // namespace varnel::ui
