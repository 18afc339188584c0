/*
 * Follows a file name through three layers to a drawn icon. varnelFileKindOf chooses an icon and
 * perhaps a colour from the name alone; resolveVarnelFileIcon adds the theme and the directory
 * flag and always ends with a colour in the cases here; VarnelFileIcon shows the outcome in QML.
 * NOTES.TXT passes through all three, so a failure points to the layer that went wrong.
 */
#include "ui/icons/varnel_file_kind.h"

#include "ui/icons/varnel_file_icon_style.h"
#include "ui/theme/varnel_theme.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

struct FileKindCase {
    const char* name;
    const char* icon;
    // Red, green and blue without alpha; empty for a kind that has no colour of its own.
    std::optional<QRgb> color;
};

class VarnelFileKindOf : public ::testing::TestWithParam<FileKindCase> {};

TEST_P(VarnelFileKindOf, ChoosesByWholeNameThenTestThenLastExtension)
{
    const FileKindCase& c = GetParam();
    const VarnelFileKind kind = varnelFileKindOf(QString::fromUtf8(c.name));
    // QColor::fromRgb ignores the alpha bits and gives an opaque colour, which is why the table
    // can leave them out.
    EXPECT_EQ(kind, (VarnelFileKind{vexa_core::IconName{QStringLiteral("lucide"), QLatin1String(c.icon)},
                                    c.color ? std::optional(QColor::fromRgb(*c.color)) : std::nullopt}));
}

// The rows probe the order of the rules. PUBSPEC.YAML matches as a whole name, ignoring case, and
// gives "package", while settings.yaml falls to its extension and gives "file-cog". x_test.dart is
// caught as a test before its extension could make it "file-code". a.tar.gz is judged by "gz", and
// pubspec.yaml.bak by "bak", which is unknown and gives the plain "file". A leading dot as in
// .bashrc, no dot at all, and a dot with nothing after it end there too.
INSTANTIATE_TEST_SUITE_P(
        Names, VarnelFileKindOf,
        ::testing::Values(FileKindCase{"PUBSPEC.YAML", "package", 0x0175C2}, FileKindCase{"Makefile", "file-terminal", 0x6D8086},
                          FileKindCase{"x_test.dart", "flask-conical", 0x0175C2},
                          FileKindCase{"main.dart", "file-code", 0x0175C2},
                          FileKindCase{"a.tar.gz", "file-archive", 0x8D6E63},
                          FileKindCase{"NOTES.TXT", "file-text", std::nullopt},
                          FileKindCase{".gitignore", "git-branch", 0xF14E32},
                          FileKindCase{"settings.yaml", "file-cog", 0xCB171E},
                          FileKindCase{"pubspec.yaml.bak", "file", std::nullopt},
                          FileKindCase{".bashrc", "file", std::nullopt}, FileKindCase{"README", "file", std::nullopt},
                          FileKindCase{"trailing.", "file", std::nullopt},
                          FileKindCase{"icon.SVG", "file-image", 0xFFB13B}));

TEST(VarnelFileKind, PrintsItsIconAndColour)
{
    EXPECT_EQ(varnelFileKindOf(QStringLiteral("main.dart")).toString(),
              QStringLiteral("VarnelFileKind(icon: lucide:file-code, color: #0175C2)"));
    EXPECT_EQ(varnelFileKindOf(QStringLiteral("a.txt")).toString(), QStringLiteral("VarnelFileKind(icon: lucide:file-text, color: none)"));
    // A kind holds an icon and a colour but not the file name, so two names that lead to the same
    // kind must hash alike.
    EXPECT_EQ(qHash(varnelFileKindOf(QStringLiteral("a.c"))), qHash(varnelFileKindOf(QStringLiteral("b.h"))));
}

TEST(VarnelFileIconLook, DirectoriesAreFoldersAndUncolouredKindsTakeOnSurfaceVariant)
{
    const vexa_kit::ThemeData& theme = VarnelTheme::dark();
    // The name would give a Dart file icon; the directory flag overrides it.
    EXPECT_EQ(resolveVarnelFileIcon(theme, QStringLiteral("lib.dart"), true),
              (VarnelFileIconLook{QStringLiteral("lucide:folder"), QColor::fromRgb(0xC09553)}));
    // This kind has no colour, so the expected one comes from the theme, written with its alpha
    // because fromRgba keeps it.
    EXPECT_EQ(resolveVarnelFileIcon(theme, QStringLiteral("NOTES.TXT"), false),
              (VarnelFileIconLook{QStringLiteral("lucide:file-text"), QColor::fromRgba(0xFFB1B5BA)}));
}

TEST(VarnelFileIconView, DrawsTheKindsIconAtItsSizeInItsColour)
{
    vexa_kit::KitScene scene(R"(
        Row {
            VarnelFileIcon { objectName: "dart"; name: "main.dart" }
            VarnelFileIcon { objectName: "notes"; name: "NOTES.TXT"; size: 14 }
            VarnelFileIcon { objectName: "folder"; name: "lib.dart"; isDirectory: true }
        })",
                             {QStringLiteral("varnel.ui")}, {200, 40}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    struct Expected {
        const char* key;
        const char* icon;
        // Includes alpha, unlike the table above, because it is compared with rgba().
        QRgb color;
        double size;
    };
    // Only "notes" sets a size; the 16 of the other two is the view's default.
    for (const Expected& e : {Expected{"dart", "lucide:file-code", 0xFF0175C2, 16}, Expected{"notes", "lucide:file-text", 0xFFB1B5BA, 14},
                              Expected{"folder", "lucide:folder", 0xFFC09553, 16}}) {
        QQuickItem* view = scene.item(e.key);
        ASSERT_TRUE(view) << e.key;
        auto* icon = view->findChild<QQuickItem*>(QStringLiteral("varnel.ui.fileIcon.icon"));
        EXPECT_EQ(icon->property("name").toString(), QLatin1String(e.icon)) << e.key;
        EXPECT_EQ(icon->width(), e.size) << e.key;
        // Reads the colour from the painter nested inside the icon, so the check covers the
        // hand-over from the view down to the item that draws.
        auto* painter = icon->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.icon.painter"));
        EXPECT_EQ(painter->property("color").value<QColor>().rgba(), e.color) << e.key;
    }
}

} // namespace
} // namespace varnel::ui
