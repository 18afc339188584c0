#pragma once
// A preview web view under the preview's scopes (viewport, guides, fold, notice listener) in a shown
// window, over pages of a loopback server, with fake timers and a router of the test's own.

#include "run_app/preview/preview_page.h"
#include "run_app/tests/preview/page_server.h"

#include "base/testing/fake_time.h"
#include "core/contract/method_channel_router.h"
#include "ui/preview/varnel_preview_fold_scope.h"
#include "ui/preview/varnel_preview_guide_scope.h"
#include "ui/preview/varnel_preview_notification.h"
#include "ui/preview/varnel_preview_viewport.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::run_app::testing {

class PreviewPageFixture : public ::testing::Test {
protected:
    PreviewPageFixture();
    ~PreviewPageFixture() override;

    // Serves `html` at `path` and opens the view of it under the scopes.
    PreviewPage* open(const QString& path, const QByteArray& html);
    PreviewPage* openAddress(const QString& address);
    bool waitForLoads(int count);
    // Runs a script in the page and answers its value.
    QVariant js(const QString& script);
    // Moves the fake timers on and lets the event loop run what woke.
    void advance(std::chrono::milliseconds by);
    // Lets the event loop run for a while of real time.
    void settle(std::chrono::milliseconds real = std::chrono::milliseconds(150));
    QQuickItem* byName(const QString& name) const;

    varnel::testing::FakeTime time;
    PageServer server;
    core::MethodChannelRouter router;
    QQmlEngine engine;
    QQuickWindow window;
    ui::VarnelPreviewViewport* viewport = nullptr;
    ui::VarnelPreviewGuideScope* guides = nullptr;
    ui::VarnelPreviewFoldScope* fold = nullptr;
    ui::VarnelPreviewNotificationListener* listener = nullptr;
    QList<QUrl> opened;
    QList<QColor> backgrounds;
    QList<std::pair<QString, bool>> recoveries;
    QStringList loadedNotices;
    std::unique_ptr<PreviewPage> page;
};

} // namespace varnel::run_app::testing
