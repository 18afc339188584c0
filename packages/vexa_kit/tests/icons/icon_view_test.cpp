// The Icon view offscreen: an empty square of its size until its data arrives from the service,
// then the icon in the resolved colour; an invalid id keeps the empty square. A gallery of the
// built-in icons at 16 and 24 px is saved as screenshots/icons_gallery.png.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/icons/builtin_icons.h"
#include "vexa_kit/icons/icon_painter.h"
#include "vexa_kit/icons/icon_resolver.h"
#include "vexa_kit/icons/icon_style.h"
#include "vexa_kit/tests/icons/loopback_https_server.h"

#include "base/testing/run_task.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using testing::LoopbackHttpsServer;
using varnel::testing::pumpUntil;

constexpr auto kIconScene = R"(
import QtQuick
import varnel.vexa_kit

Rectangle {
    width: 120
    height: 60
    color: "white"

    ThemeScope {
        theme: ThemePresets.light
        anchors.fill: parent

        IconThemeScope {
            anchors.fill: parent
            size: 24
            color: "#ff0000"

            Row {
                spacing: 8
                Icon { objectName: "fetched"; name: "p:square"; size: 40 }
                Icon { objectName: "invalid"; name: "../p:square" }
            }
        }
    }
}
)";

constexpr auto kGalleryScene = R"(
import QtQuick
import varnel.vexa_kit

Rectangle {
    property var names: []
    width: 640
    height: column.height + 24
    color: Theme.data ? Theme.data.surface : "white"

    ThemeScope {
        theme: ThemePresets.light
        anchors.fill: parent

        IconThemeScope {
            anchors.fill: parent
            color: Theme.data.onSurface

            Column {
                id: column
                x: 12
                y: 12
                spacing: 12

                Repeater {
                    model: [16, 24]
                    Flow {
                        required property int modelData
                        width: 616
                        spacing: 8
                        Repeater {
                            model: names
                            Icon { required property string modelData; name: "lucide:" + modelData; size: parent.modelData }
                        }
                    }
                }
                Row {
                    spacing: 8
                    Rectangle {
                        width: invalid.width
                        height: invalid.height
                        border.width: 1
                        border.color: "#c0c0c0"
                        color: "transparent"
                        Icon { id: invalid; objectName: "invalid"; name: "lucide:x:y" }
                    }
                    Text { text: "invalid id: an empty box of its size"; font.pixelSize: 12 }
                }
            }
        }
    }
}
)";

QQuickItem* painterOf(QQuickItem* icon)
{
    return icon->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.icon.painter"));
}

// Repeater delegates are visual children only.
void collectPainters(QQuickItem* item, QList<QQuickItem*>& painters)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String("varnel.vexa_kit.icon.painter"))
            painters << child;
        collectPainters(child, painters);
    }
}

class IconScene : public ::testing::Test {
protected:
    void load(const char* scene)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        auto* services = new VexaKitServices(&engine);
        services->setIconResolver(&resolver);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("icon_scene.qml"))));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(int(root->width()), int(root->height()));
    }

    QImage grab()
    {
        window.show();
        window.requestUpdate();
        return window.grabWindow();
    }

    QTemporaryDir temp;
    LoopbackHttpsServer server;
    IconResolver resolver{{.cacheFolder = temp.filePath(QStringLiteral("cache")), .serviceBase = server.base(),
                           .ssl = LoopbackHttpsServer::clientSsl()}};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(IconScene, AnUnknownIconIsAnEmptyBoxOfItsSizeUntilItArrives)
{
    server.answer("/p.json", {.body = R"({"prefix":"p","icons":{"square":{"body":"<path d=\"M0 0h24v24H0z\"/>"}},"width":24,"height":24})"});
    load(kIconScene);
    auto* fetched = root->findChild<QQuickItem*>(QStringLiteral("fetched"));
    auto* invalid = root->findChild<QQuickItem*>(QStringLiteral("invalid"));
    ASSERT_TRUE(fetched && invalid);
    EXPECT_EQ(fetched->width(), 40);
    EXPECT_EQ(fetched->height(), 40);
    EXPECT_FALSE(painterOf(fetched)->isVisible());

    ASSERT_TRUE(pumpUntil([&] { return painterOf(fetched)->isVisible(); }));
    EXPECT_EQ(server.targets(), (QList<QByteArray>{"/p.json?icons=square"})) << "the invalid id asked nothing";
    const QImage image = grab();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red)) << "drawn in the icon theme's colour";
    EXPECT_EQ(image.pixelColor(60, 12), QColor(Qt::white)) << "the invalid icon draws nothing";
    EXPECT_EQ(invalid->width(), 24) << "the icon theme's size";
    EXPECT_FALSE(painterOf(invalid)->isVisible());
}

TEST(IconPainter, DrawsEveryBuiltInIconInTheGivenColourOnly)
{
    const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    IconResolver resolver;
    const QColor colour(10, 120, 200);
    for (const BuiltinIcon& icon : builtinIconBodies()) {
        const QString id = QStringLiteral("lucide:") + QLatin1String(icon.name);
        const ResolvedIcon resolved = resolveIcon(theme, {}, resolver.get(id), vexa_core::CoreIconStyle{.size = 24});
        const QImage image = IconPainter::tint(resolved.svgText(), colour, QSize(24, 24));
        ASSERT_FALSE(image.isNull()) << icon.name;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0)
                    continue;
                ++inked;
                // Premultiplied storage rounds the channels of faint pixels.
                if (pixel.alpha() >= 128) {
                    EXPECT_LE(std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                                      + std::abs(pixel.blue() - colour.blue()), 6)
                            << icon.name << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(inked, 0) << icon.name;
    }
}

TEST_F(IconScene, GalleryOfTheBuiltInIconsAt16And24)
{
    load(kGalleryScene);
    QStringList names;
    for (const BuiltinIcon& icon : builtinIconBodies())
        names << QLatin1String(icon.name);
    root->setProperty("names", names);
    window.show();
    // The flows lay their icons out when the window polishes them; the window then takes their height.
    ASSERT_TRUE(pumpUntil([&] { return root->height() > 200; }));
    window.resize(int(root->width()), int(root->height()));
    const QImage image = grab();
    QDir().mkpath(QStringLiteral("screenshots"));
    image.save(QStringLiteral("screenshots/icons_gallery.png"));

    QList<QQuickItem*> painters;
    collectPainters(root.get(), painters);
    EXPECT_EQ(painters.size(), 2 * 67 + 1);
    const auto drawn = std::count_if(painters.begin(), painters.end(), [](QQuickItem* painter) { return painter->isVisible(); });
    EXPECT_EQ(drawn, 2 * 67) << "every built-in icon at once, the invalid one never";
    auto* invalid = root->findChild<QQuickItem*>(QStringLiteral("invalid"));
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->width(), 24) << "an empty box of the icon theme's size";
}

} // namespace
} // namespace varnel::vexa_kit
