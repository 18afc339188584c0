// The surface over the real editor page in a web view, offscreen: the page loads from the editor's own
// scheme alone and the bridge's round trips work against the real editor.

#include "base/testing/run_task.h"
#include "editor/webeditor/varnel_monaco_call.h"
#include "editor/webeditor/varnel_monaco_scheme.h"
#include "editor/webeditor/varnel_monaco_surface.h"
#include "editor/webeditor/varnel_monaco_web_page.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <unistd.h>

namespace varnel::editor {

namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

TEST(MonacoWebPage, BootsFromItsSchemeAloneAndRoundTripsEditsWithTheRealEditor)
{
    if (!varnelMonacoAssetsPresent())
        GTEST_SKIP() << "the editor's page code was not fetched at configure time (no npm or no network): "
                     << varnelMonacoAssetDir().toStdString() << "/vs is empty";
    // Chromium's sandbox refuses to run as root, which test machines often are.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The count is shared beyond this test, so the end compares it with this starting value and
    // not with zero.
    const int refusedBefore = varnelMonacoRefusedRequests();
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(720, 360);
    window.show();
    auto* page = new VarnelMonacoWebPage(engine, window.contentItem());
    VarnelMonacoPageController* ready = nullptr;
    QString failure;
    QObject::connect(page, &VarnelMonacoWebPage::ready, [&](VarnelMonacoPageController* controller) { ready = controller; });
    QObject::connect(page, &VarnelMonacoWebPage::error, [&](const QString& message) { failure = message; });
    // Either signal ends the wait, so a page that fails to load stops the test at once, and the
    // next check prints its message.
    ASSERT_TRUE(pumpUntil([&] { return ready || !failure.isEmpty(); }));
    ASSERT_EQ(failure, QString());

    LineEditingController a(QStringLiteral("int main() {\n  return 0;\n}\n"));
    LineEditingController b(QStringLiteral("print('b')\n"));
    VarnelMonacoSurfaceInputs inputs;
    // The surface gets plain pointers to the two controllers, which are declared before it and so
    // are destroyed after it.
    inputs.documents = {{QStringLiteral("main.cc"), QStringLiteral("/w/main.cc"), &a}, {QStringLiteral("b.py"), QStringLiteral("/w/b.py"), &b}};
    inputs.activePath = QStringLiteral("main.cc");
    // The inner key is the line counted from zero: 1 is the second line, the one with the return
    // statement.
    inputs.diagnostics[QStringLiteral("main.cc")][1] = {VarnelGutterSeverity::error, QStringLiteral("expected ';'")};
    VarnelMonacoSurface surface(inputs);
    runTask(surface.onReady(ready));
    const QString uri = VarnelMonacoSurface::modelUri(QStringLiteral("/w/main.cc"));
    // Builds a call to a named page function, evaluates it in the page and unpacks the reply.
    // Wrapping and unwrapping belong together, since the reply has the form that the wrapper gives
    // it.
    const auto call = [&](const QString& name, const QList<VarnelMonacoArgument>& args) {
        return varnelMonacoUnwrapped(runTask(ready->evaluate(varnelMonacoWrapped(varnelMonacoCall(name, args)))));
    };
    EXPECT_EQ(call(QStringLiteral("readSnapshot"), {uri}).toMap().value(QStringLiteral("text")).toString(), a.text());

    const std::shared_ptr<VarnelMonacoEditSnapshot> snapshot = runTask(surface.captureEditSnapshot(QStringLiteral("main.cc")));
    ASSERT_TRUE(snapshot);
    const QString fixed = QStringLiteral("int main() {\n  return 1;\n}\n");
    ASSERT_TRUE(runTask(snapshot->commit(fixed, {})));
    EXPECT_EQ(call(QStringLiteral("readSnapshot"), {uri}).toMap().value(QStringLiteral("text")).toString(), fixed);
    // The commit was never settled and the document never changed, so after the undo the page must
    // equal a.text() again.
    runTask(snapshot->compensate(fixed, std::nullopt));
    snapshot->release();
    EXPECT_EQ(call(QStringLiteral("readSnapshot"), {uri}).toMap().value(QStringLiteral("text")).toString(), a.text());

    // The text given replaces the whole model, as the flushed document shows: it holds this line
    // and nothing of the program before it.
    EXPECT_EQ(call(QStringLiteral("type"), {uri, QStringLiteral("typed\n")}).toBool(), true);
    runTask(surface.flush(QStringLiteral("main.cc")));
    EXPECT_EQ(a.text(), QStringLiteral("typed\n"));
    // Put back for the picture, with its problem marked on line 2.
    a.setText(QStringLiteral("int main() {\n  return 0\n}\n"));
    inputs.diagnostics[QStringLiteral("main.cc")][1].message = QStringLiteral("expected ';' after return statement");
    surface.setInputs(inputs);
    runTask(surface.waitForReadiness());
    // The condition is never true, so this pumps events for the full 300 ms and gives the page
    // time to paint before the window is grabbed. The result is ignored on purpose.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    const QImage shot = window.grabWindow();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("varnel_monaco_surface.png"));
    // Only the saving is checked, not what the picture shows; that is left to whoever opens the
    // file.
    EXPECT_TRUE(shot.save(path));
    std::cout << "screenshot: " << path.toStdString() << "\n";
    // Workers run from the scheme: a module that needs the page's loader fails inside the worker
    // with its own error, which a refused or unloaded worker script could not give.
    const auto evaluated = [&](const QString& expression) {
        return varnelMonacoUnwrapped(runTask(ready->evaluate(varnelMonacoWrapped(expression)))).toString();
    };
    // A worker reports its error later, after this expression has returned, so the handler leaves
    // the message in a window variable for the loop below to read.
    evaluated(QStringLiteral("(function () { var w = new Worker(location.origin + '/vs/editor/editor.main.js');"
                             " w.onerror = function (e) { window.__varnelWorker = String(e.message); }; return true; })()"));
    QString workerError;
    // Each round asks the page again and keeps the answer. Until the handler has run the variable
    // is undefined, which the expression turns into an empty string, so the wait goes on.
    pumpUntil([&] { return !(workerError = evaluated(QStringLiteral("String(window.__varnelWorker || '')"))).isEmpty(); });
    EXPECT_TRUE(workerError.contains(QStringLiteral("globalDefine"))) << workerError.toStdString();
    EXPECT_EQ(varnelMonacoRefusedRequests(), refusedBefore);
    // The surface lets go of the page before the page is deleted, and the page goes while the
    // engine and window it was built on still exist.
    surface.dispose();
    delete page;
}

} // namespace

} // namespace varnel::editor
