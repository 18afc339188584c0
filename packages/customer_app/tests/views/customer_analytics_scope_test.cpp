/*
 * Checks that a scope item notices clicks, wheel turns and keys inside it without taking them from
 * the items they are meant for. Each test sends synthetic events to a real QQuickWindow, then
 * compares the number of activityReported signals with what the button, the list or the parent
 * item received. Focus is part of the contract: the scope must not take it.
 */
#include "customer_app/views/customer_analytics_scope.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// The root counts keys that no item below accepted. The list's content is taller than the list, so
// a wheel turn over it has something to scroll.
const QByteArray kAnalyticsScene = R"(
import QtQuick
import QtQuick.Controls.Basic
import varnel.customer_app

Item {
    id: root
    width: 300
    height: 200
    property int clicks: 0
    property int parentKeys: 0
    Keys.onPressed: (event) => { root.parentKeys += 1 }

    CustomerAnalyticsScope {
        objectName: "scope"
        anchors.fill: parent

        Button {
            objectName: "button"
            x: 10; y: 10; width: 100; height: 40
            text: "go"
            onClicked: root.clicks += 1
        }
        Flickable {
            objectName: "list"
            x: 10; y: 80; width: 200; height: 100
            contentHeight: 1000
        }
        Item {
            objectName: "field"
            x: 150; y: 10; width: 100; height: 40
            focus: true
        }
    }
}
)";

class CustomerAnalyticsScopeView : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(kAnalyticsScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("analytics_scene.qml"))));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        scope = root->findChild<CustomerAnalyticsScope*>(QStringLiteral("scope"));
        ASSERT_TRUE(scope);
        QObject::connect(scope, &CustomerAnalyticsScope::activityReported, [this] { ++reports; });
        window.resize(300, 200);
        root->setParentItem(window.contentItem());
        window.show();
        // The scene's root and then the field take active focus, giving key events a target inside
        // the scope.
        root->forceActiveFocus();
        root->findChild<QQuickItem*>(QStringLiteral("field"))->forceActiveFocus();
    }

    void click(QPointF at)
    {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The release names the left button as its cause but lists no button as still held.
            QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Stamps only rise, so no mouse or wheel event looks older than the one before it.
            event.setTimestamp(++stamp);
            QCoreApplication::sendEvent(&window, &event);
        }
    }

    QQmlEngine engine;
    QQuickWindow window;
    // Declared after the window and the engine, so the item tree is destroyed before both.
    std::unique_ptr<QQuickItem> root;
    CustomerAnalyticsScope* scope = nullptr;
    int reports = 0;
    quint64 stamp = 1000;
};

TEST_F(CustomerAnalyticsScopeView, ClickOnAButtonClicksItAndReportsOnce)
{
    // (30, 20) lies on the button. (280, 190) further down is inside the scope but outside all
    // three children.
    click(QPointF(30, 20));
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    EXPECT_EQ(reports, 1);
    // A press where nothing below takes it counts too.
    click(QPointF(280, 190));
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(scope->hasActiveFocus());
    EXPECT_FALSE(scope->hasFocus());
}

TEST_F(CustomerAnalyticsScopeView, WheelReports)
{
    const QPointF at(50, 120);
    // An angle delta of 120 is one notch of a common wheel; the negative sign turns it down, over
    // the list.
    QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(++stamp);
    // Cleared first, so the accepted flag found afterwards was set during delivery.
    wheel.setAccepted(false);
    QCoreApplication::sendEvent(&window, &wheel);
    EXPECT_EQ(reports, 1);
    // The list below still got it.
    EXPECT_TRUE(wheel.isAccepted());
}

TEST_F(CustomerAnalyticsScopeView, UnhandledKeyReportsAndReachesTheParent)
{
    ASSERT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("field"))->hasActiveFocus());
    // The field has no key handler, so the key travels up through the scope to the root, which
    // counts it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(root->property("parentKeys").toInt(), 1);
    EXPECT_FALSE(scope->hasActiveFocus());
}

} // namespace
} // namespace varnel::customer_app
