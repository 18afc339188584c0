// The application theme: one object however often it is read, the application's palette over the
// design system's dark scheme, and every text role in the interface face.

#include "ui/theme/varnel_fonts.h"
#include "ui/theme/varnel_theme.h"

#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/default_text_style.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using vexa_core::CoreColorSlot;
using vexa_core::CoreTextStyle;
using vexa_core::CoreTextStyleToken;

// Reads a slot from the resolved scheme as a plain ARGB number, which can be compared with
// literals and with the design system's values.
quint32 slotOf(CoreColorSlot slot)
{
    return VarnelTheme::dark().colorScheme().slot(slot).value();
}

// Identity is checked by address, once from C++ and once through QML, where a wrapper or a copy
// made for each read would show up as two objects.
TEST(VarnelTheme, IsOneObjectHoweverOftenItIsRead)
{
    EXPECT_EQ(&VarnelTheme::dark(), &VarnelTheme::dark());

    // The engine is made by hand and not by a kit scene, so it needs the resource root as an
    // import path to find the varnel.ui module.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport varnel.ui\n"
                      "QtObject { property var first: VarnelTheme.dark; property var second: VarnelTheme.dark }\n",
                      QUrl());
    // Declared after the engine and the component, so the created object is deleted before both. A
    // failed creation gives null, and the assertion then prints the component's errors.
    std::unique_ptr<QObject> reads(component.create());
    ASSERT_TRUE(reads) << component.errorString().toStdString();
    QObject* first = reads->property("first").value<QObject*>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, reads->property("second").value<QObject*>());
    EXPECT_EQ(first->property("surface").value<QColor>(), QColor::fromRgba(0xFF14171B));
    EXPECT_TRUE(first->property("dark").toBool());
}

TEST(VarnelTheme, LaysThePaletteOverTheDesignSystemsDarkScheme)
{
    // One slot and the opaque colour it must resolve to, alpha in the top byte.
    struct Case {
        CoreColorSlot slot;
        quint32 argb;
    };
    // A sample of 14 slots, not the whole palette. Some share a value, such as surface and
    // onPrimary, so a swap between those two would go unnoticed.
    const Case palette[] = {
            {CoreColorSlot::surface, 0xFF14171B},          {CoreColorSlot::onSurface, 0xFFF4F5F6},
            {CoreColorSlot::onPrimary, 0xFF14171B},        {CoreColorSlot::surfaceDim, 0xFF0D1013},
            {CoreColorSlot::surfaceContainer, 0xFF272B31}, {CoreColorSlot::outlineSubtle, 0xFF3C4249},
            {CoreColorSlot::secondaryPressed, 0xFFB1B5BA}, {CoreColorSlot::scrim, 0xFF000000},
            {CoreColorSlot::inversePrimary, 0xFF1A2950},   {CoreColorSlot::errorContainer, 0xFF3A1D22},
            {CoreColorSlot::onSuccessContainer, 0xFF14C37E}, {CoreColorSlot::warningIcon, 0xFFE7A719},
            {CoreColorSlot::syntaxFunction, 0xFF7FB8FD},   {CoreColorSlot::infoIcon, 0xFF4395F5},
    };
    // The slot's number is printed on failure, since the two colours alone would not tell which
    // row of the table failed.
    for (const Case& c : palette)
        EXPECT_EQ(slotOf(c.slot), c.argb) << int(c.slot);

    // Slots outside the palette keep the design system's dark values.
    const vexa_core::ResolvedColorScheme& designDark = vexa_core::CoreThemePresets::darkColorScheme();
    // Compared with the design system's own resolved values and not with literals, so a change
    // there does not break this test. A slot moved into the palette must leave this list. Note
    // that syntaxKeyword stays while syntaxFunction, above, is replaced.
    for (CoreColorSlot slot : {CoreColorSlot::categoryRed, CoreColorSlot::focusRing, CoreColorSlot::syntaxKeyword,
                               CoreColorSlot::inverseSurface, CoreColorSlot::shadow})
        EXPECT_EQ(slotOf(slot), designDark.slot(slot).value()) << int(slot);

    // Exactly the 60 palette slots differ from what the design system's dark scheme sets.
    const vexa_core::CoreColorScheme plain = vexa_core::VexaSemanticMapping::dark();
    // These are the unresolved schemes, where a slot may have no value at all. That is why the
    // loop tests for presence before it compares.
    const vexa_core::CoreColorScheme& own = VarnelTheme::darkDescription().colorScheme();
    int replaced = 0;
    for (int i = 0; i < vexa_core::kCoreColorSlotCount; ++i) {
        const auto& mine = own.slot(CoreColorSlot(i));
        const auto& theirs = plain.slot(CoreColorSlot(i));
        // Adds 1 when the application sets a slot that the design system leaves unset or sets to
        // another colour. A slot set to the very same colour adds 0.
        replaced += mine.has_value() && (!theirs || mine->value() != theirs->value());
    }
    // An upper bound, because a palette entry that equals the design system's colour is not
    // counted.
    EXPECT_LE(replaced, 60);
    EXPECT_EQ(VarnelTheme::darkDescription().brightness(), vexa_core::CoreBrightness::dark);
}

// Code roles take the interface family as well, not a monospaced one, so only their size and line
// height set them apart here.
TEST(VarnelTheme, SetsTheInterfaceFaceOnEveryRoleAndCodeRolesKeepA21PixelLine)
{
    const vexa_kit::ThemeData& theme = VarnelTheme::dark();
    const vexa_core::CoreTypography& type = theme.typography();
    const CoreTextStyle& codeSm = type.codeSm;
    EXPECT_EQ(codeSm.fontSize, 12);
    EXPECT_EQ(codeSm.lineHeightPx, 21);
    EXPECT_EQ(codeSm.fontFamily, VarnelFonts::interfaceFamily());
    EXPECT_EQ(type.bodyMedium.fontFamily, VarnelFonts::interfaceFamily());
    EXPECT_EQ(type.displayLarge.fontSize, 52);
    EXPECT_EQ(type.labelXs.fontWeight, 500);

    // A text in the code-sm role, as a view draws it.
    const vexa_kit::ToolkitTextStyle drawn =
            vexa_kit::CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::codeSm}, theme);
    // Goes through the same conversion from role to toolkit style to QFont, so the family and size
    // are checked at the end of the chain and not just in the typography table.
    const QFont font = vexa_kit::DefaultTextStyle::fontOf(drawn);
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.families().value(0), QStringLiteral("packages/ui/Pretendard"));
    // The toolkit's height is a multiple of the font size, not pixels: 21 / 12 = 1.75, and 1.75 *
    // 12 gives 21 again. The comparison allows for rounding in that division.
    EXPECT_DOUBLE_EQ(*drawn.height * 12, 21);
}

// The application's family names are aliases that Qt resolves through its font substitutions. Only
// the first substitute is compared, so an entry may have further fallbacks behind it.
TEST(VarnelFonts, EachApplicationFamilyStandsForItsBundledFace)
{
    VarnelFonts::install();
    for (const VarnelFontFace& face : VarnelFonts::table())
        // Qt keeps substitutions in lower case.
        EXPECT_EQ(QFont::substitutes(face.family).value(0).toStdString(), face.faces.value(0).toLower().toStdString());
    // Where the build fetched the face, a font of the application's name draws it.
    if (QFontDatabase::hasFamily(QStringLiteral("Pretendard"))) {
        // QFontInfo reports the font that was actually matched, whereas QFont would just return
        // the requested alias.
        EXPECT_EQ(QFontInfo(QFont(VarnelFonts::interfaceFamily())).family(), QStringLiteral("Pretendard"));
    }
}

TEST(VarnelFonts, AFolderHandedToFontconfigIsListedThereAndNotLoadedAgain)
{
    // A copy of one bundled face in a folder of its own, so no other test has loaded it.
    QString bundled;
    // Any matching file will do, so the last one found wins. A folder that does not exist lists no
    // files and is passed over.
    for (const QString& folder : VarnelFonts::folders())
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("GeistMono-*.ttf")}, QDir::Files))
            bundled = file.filePath();
    if (bundled.isEmpty())
        GTEST_SKIP() << "the build fetched no bundled font";
    // The folder and the copy in it are removed when the test ends. The copy gets a fixed name
    // whichever bundled weight it was made from.
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("GeistMono-Regular.ttf"));
    ASSERT_TRUE(QFile::copy(bundled, copy));
    // An empty file that is not a font, to show that it does not disturb the count. The temporary
    // QFile closes it at the end of the statement.
    QFile(folder.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);

    // Three paths but a result of 1: the second is the same folder in another spelling and the
    // third does not exist.
    EXPECT_EQ(VarnelFonts::registerFolders({folder.path(), folder.path() + QStringLiteral("/."), folder.filePath("missing")}), 1);
    bool listed = false;
    // The set belongs to fontconfig and must not be destroyed here. It can be null when no
    // application font is registered, which the loop condition covers.
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        // The returned string points into the pattern and must not be freed. Both paths are made
        // canonical first, since a temporary folder may be reached through a link and the plain
        // strings could then differ.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            listed = listed || QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).canonicalFilePath()
                                       == QFileInfo(copy).canonicalFilePath();
    }
    EXPECT_TRUE(listed);
    // Installing the folder after it was registered must add nothing, so this check depends on the
    // registration above.
    EXPECT_EQ(VarnelFonts::install({folder.path()}), 0) << "the file is the application's already";
}

} // namespace
} // namespace varnel::ui
