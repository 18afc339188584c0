#include "run_app/preview/varnel_preview_web_view.h"

#include "base/testing/run_task.h"

#include <QFile>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(varnel_run_appPlugin)

namespace varnel::run_app {
namespace {

using varnel::testing::pumpUntil;

TEST(VarnelPreviewWebViewTest, ShowsThePageAtTheAddressAndLoadsItAgainForANewReloadToken)
{
    // Chromium's sandbox refuses to run as root, which test machines often are.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir folder;
    QFile page(folder.filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset=\"utf-8\"><title>미리보기</title></head><body>앱</body></html>");
    page.close();
    const QString address = QUrl::fromLocalFile(page.fileName()).toString();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 300);
    window.show();

    std::unique_ptr<QQuickItem> view(makeVarnelPreviewWebView(engine, address, 1));
    ASSERT_NE(view, nullptr);
    view->setParentItem(window.contentItem());
    view->setSize(window.size());
    EXPECT_EQ(view->objectName(), QStringLiteral("run.preview.web_view"));
    EXPECT_EQ(view->property("url").toUrl(), QUrl(address));
    // The page itself is in the web engine's view inside the preview.
    auto* web = view->findChild<QQuickItem*>(QStringLiteral("varnel.preview.page"));
    ASSERT_NE(web, nullptr);
    QSignalSpy loading(web, SIGNAL(loadingChanged(QWebEngineLoadingInfo)));
    QSignalSpy said(view.get(), SIGNAL(previewLoaded(QString)));
    const auto loaded = [&] { return !web->property("loading").toBool() && web->property("loadProgress").toInt() == 100; };
    ASSERT_TRUE(pumpUntil([&] { return loaded() && web->property("title").toString() == QStringLiteral("미리보기"); }));
    ASSERT_TRUE(pumpUntil([&] { return said.size() == 1; }));
    EXPECT_EQ(said.front().front().toString(), address) << "whoever placed the view hears which page loaded";

    // A new token loads the same address again: it starts and finishes one more load.
    const qsizetype before = loading.size();
    view->setProperty("reloadToken", 2);
    ASSERT_TRUE(pumpUntil([&] { return loading.size() >= before + 2 && loaded(); }));
    EXPECT_EQ(web->property("url").toUrl(), QUrl(address));
    EXPECT_EQ(said.size(), 2);

    // The component the app state hands on makes the same view from its two properties.
    std::unique_ptr<QQmlComponent> component(varnelPreviewWebViewComponent(&engine, nullptr));
    std::unique_ptr<QObject> made(component->createWithInitialProperties(
        {{QStringLiteral("address"), address}, {QStringLiteral("reloadToken"), 0}}, engine.rootContext()));
    ASSERT_NE(made, nullptr) << component->errorString().toStdString();
    EXPECT_EQ(made->property("url").toUrl(), QUrl(address));
}

} // namespace
} // namespace varnel::run_app
