// The plain colours of the workbench window and the varnel pages: the theme's colours inside a theme,
// transparent outside one, and pages that stand outside any theme for a while (made before their
// tree is placed, or taken out of it) print no errors.

#include "varnel/workbench/varnel_view_colors.h"

#include "varnel/tests/workbench/warning_log.h"

#include "ui/theme/varnel_theme.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using vexa_kit::KitScene;
using workbench_testing::WarningLog;

TEST(WorkbenchViewColors, AreTheThemesColoursInsideATheme)
{
    const vexa_kit::ThemeObject theme(ui::VarnelTheme::dark());
    const VarnelViewColors colours = resolveVarnelViewColors(ui::VarnelTheme::dark());
    EXPECT_EQ(colours.surface, theme.surface());
    EXPECT_EQ(colours.onSurface, theme.onSurface());
    EXPECT_EQ(colours.onSurfaceVariant, theme.onSurfaceVariant());
    EXPECT_EQ(colours.surfaceContainerLowest, theme.surfaceContainerLowest());
    EXPECT_EQ(colours.surfaceContainerLow, theme.surfaceContainerLow());
    EXPECT_EQ(colours.outlineVariant, theme.outlineVariant());
    EXPECT_EQ(VarnelViewColors{}.surface, QColor(Qt::transparent));
}

TEST(WorkbenchViewColors, PagesOutsideAnyThemePrintNoErrors)
{
    KitScene scene(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"), {QStringLiteral("varnel.varnel")}, QSize(640, 480));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    for (const char* page : {"IdeWorkspaceChoicePage", "IdeWorkspaceStatusPage", "WorkspaceChatView { chat: null }"}) {
        QStringList printed;
        {
            WarningLog log;
            QQmlComponent component(&scene.engine());
            QString type = QString::fromLatin1(page);
            if (!type.contains(u'{'))
                type += QStringLiteral(" {}");
            component.setData(("import QtQuick\nimport varnel.varnel\nimport varnel.project_builder_app\n" + type).toUtf8(), QUrl(QStringLiteral("qrc:/view_colors_test.qml")));
            // Made outside the scene, then placed in it and taken out again.
            std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
            ASSERT_NE(item, nullptr) << component.errorString().toStdString();
            item->setParentItem(scene.item(QStringLiteral("host")));
            scene.grab();
            item->setParentItem(nullptr);
            item.reset();
            printed = WarningLog::lines();
        }
        EXPECT_TRUE(printed.filter(QStringLiteral("TypeError")).isEmpty()) << page << ": " << printed.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace varnel::app
