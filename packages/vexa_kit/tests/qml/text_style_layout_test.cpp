// Text laid out with the window's text style: a set line height puts lines exactly that many pixels
// apart, an unset one leaves the font's own spacing.

#include <QDir>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

// Two texts of two and three lines under a style with a line height, and the same under one without.
constexpr auto kTextStyleScene = R"(
import QtQuick
import varnel.vexa_kit

Item {
    component StyledText: Text {
        textFormat: Text.PlainText
        font: DefaultTextStyle.font
        lineHeightMode: DefaultTextStyle.lineHeightMode
        lineHeight: DefaultTextStyle.lineHeight
    }

    DefaultTextStyle {
        font.family: "Noto Sans CJK KR"
        font.pixelSize: 16
        lineHeight: 1.25

        StyledText { objectName: "set.two"; text: "첫째 줄\nsecond" }
        StyledText { objectName: "set.three"; text: "첫째 줄\nsecond\nthird" }
    }
    DefaultTextStyle {
        font.family: "Noto Sans CJK KR"
        font.pixelSize: 16

        StyledText { objectName: "natural.two"; text: "첫째 줄\nsecond" }
        StyledText { objectName: "natural.three"; text: "첫째 줄\nsecond\nthird" }
    }
}
)";

TEST(TextStyleLayout, ASetLineHeightSpacesLinesExactlyAndNoneKeepsTheFontsSpacing)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kTextStyleScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("text_style_scene.qml"))));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    const auto height = [&](const char* name) {
        auto* text = root->findChild<QQuickItem*>(QString::fromLatin1(name));
        return text ? text->implicitHeight() : -1.0;
    };

    EXPECT_DOUBLE_EQ(height("set.three") - height("set.two"), 20.0) << "16 px at 1.25";

    auto* natural = root->findChild<QQuickItem*>(QStringLiteral("natural.two"));
    ASSERT_TRUE(natural);
    const QFontMetricsF metrics(natural->property("font").value<QFont>());
    EXPECT_NEAR(height("natural.three") - height("natural.two"), metrics.height(), 1.0);
    EXPECT_NE(height("natural.three") - height("natural.two"), 16.0) << "not the font size";
}

} // namespace
} // namespace varnel::vexa_kit
