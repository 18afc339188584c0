// The stand-in run tool as the preview's run meets it: a child on a pseudo-terminal whose output
// goes through the preview's parsers, whose pid file takes the reload signals, whose page loads and
// whose debug service the inspector picks widgets through.

#include "run_app/testing/stand_in_flutter.h"

#include "base/clock.h"
#include "base/testing/run_task.h"
#include "preview_inspector/inspector/vm_service_preview_inspector.h"
#include "runner/preview/preview_observed_backend.h"
#include "runner/preview/preview_reload_channel.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/real_pty_launcher.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::runner;
using preview_inspector::PreviewInspectorEvent;
using preview_inspector::PreviewSelection;
using preview_inspector::PreviewSelectionChanged;
using preview_inspector::testing::StandInWidget;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
namespace stand_in = varnel::run_app::testing;

namespace {

const QString mainDart = QStringLiteral(R"dart(import 'package:flutter/material.dart';

void main() => runApp(const CounterApp());

class CounterApp extends StatelessWidget {
  const CounterApp({super.key});

  @override
  Widget build(BuildContext context) {
    return MaterialApp(
      home: Scaffold(
        body: Column(
          children: [
            // A comment that names Text('not a widget').
            Text('Hello'),
            Text("World"),
          ],
        ),
      ),
    );
  }
}
)dart");

// Creates the folders on the way and replaces a file that is already there. A failed assertion
// leaves only this function; the caller carries on.
void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Gives an empty array on a timeout as well as for a reply without a body. The reply is declared
// after its manager so that it is deleted first; the manager would otherwise delete it too.
QByteArray fetch(const QUrl& url)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    if (!pumpUntil([&] { return reply->isFinished(); }))
        return {};
    return reply->readAll();
}

// One stand-in run in a package folder, started the way the preview starts a Flutter web run.
class StandInFlutterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        package = QFileInfo(folder.path()).canonicalFilePath();
        write(package + QStringLiteral("/pubspec.yaml"), QStringLiteral("name: counter\ndependencies:\n  flutter:\n    sdk: flutter\n"));
        write(package + QStringLiteral("/lib/main.dart"), mainDart);
    }

    void TearDown() override
    {
        // The callbacks write into lists declared after backend, which are destroyed before it, so
        // the run is disposed of while they still exist. backend is null when start did not get
        // that far.
        if (backend)
            runTask(backend->dispose());
    }

    void start()
    {
        static const auto launcher = terminal::testing::realPtyLauncher();
        pidFile = package + QStringLiteral("/run.pid");
        const QString script = QStringLiteral("cd '%1' && PATH='%2':\"$PATH\" exec flutter run -d web-server --web-hostname 127.0.0.1 "
                                              "--web-port 0 -t lib/main.dart --pid-file '%3'")
                                   .arg(package, stand_in::standInFlutterFolder(), pidFile);
        auto pty = runTask(terminal::PtyTerminalBackend::start(*launcher, terminal::testing::bashRequest(script)));
        backend = std::make_shared<PreviewObservedBackend>(
            pty, [this](const QUrl& url) { pages.append(url); }, false, [] {},
            [this](const QUrl& url) { debugServices.append(url); }, [this](const FlutterReloadEvent& e) { reloads.append(e); });
        backend->output()->listen([this](const QString& text) { output += text; });
        // Tests may use pages[0] and debugServices[0] once both have arrived; a fatal failure here
        // ends start but not the test that called it.
        ASSERT_TRUE(pumpUntil([&] { return !pages.isEmpty() && !debugServices.isEmpty(); })) << output.toStdString();
    }

    // The reload channel the preview would use, bound to the run's session.
    bool signal(FlutterReloadKind kind)
    {
        PreviewReloadChannel channel(pidFile);
        QFile pid(pidFile);
        if (!pid.open(QIODevice::ReadOnly))
            return false;
        // The file holds the process id as text, and text that is not a number becomes 0.
        channel.bindToSessionOf(pid.readAll().trimmed().toLongLong());
        // Tells whether the signal was sent, not whether the reload worked; that arrives later in
        // reloads.
        return channel.send(kind);
    }

    QTemporaryDir folder;
    QString package;
    QString pidFile;
    std::shared_ptr<PreviewObservedBackend> backend;
    QList<QUrl> pages, debugServices;
    QList<FlutterReloadEvent> reloads;
    QString output;
};

} // namespace

TEST(StandInFlutterTree, NestsTheWidgetsOfMainDartByIndentationWithTheirLinesAndTexts)
{
    const std::optional<StandInWidget> tree = stand_in::standInWidgetTreeOf(mainDart, QStringLiteral("file:///p/lib/main.dart"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->key, QStringLiteral("CounterApp@3"));
    EXPECT_EQ(tree->column, 29);
    // CounterApp › MaterialApp (line 10) › Scaffold › Column › Text 'Hello' (line 15), Text "World".
    ASSERT_EQ(tree->children.size(), 1);
    const StandInWidget& material = tree->children[0];
    EXPECT_EQ(material.key, QStringLiteral("MaterialApp@10"));
    ASSERT_EQ(material.children.size(), 1);
    // value(0) gives an empty widget if Scaffold has no children, so the checks below fail instead
    // of reading past the end.
    const StandInWidget& column = material.children[0].children.value(0);
    EXPECT_EQ(column.type, QStringLiteral("Column"));
    ASSERT_EQ(column.children.size(), 2);
    EXPECT_EQ(column.children[0].key, QStringLiteral("Text@15"));
    EXPECT_EQ(column.children[0].text, QStringLiteral("Hello"));
    EXPECT_EQ(column.children[1].text, QStringLiteral("World"));
    EXPECT_EQ(column.children[1].file, QStringLiteral("file:///p/lib/main.dart"));
    EXPECT_TRUE(column.children[1].local);

    EXPECT_FALSE(stand_in::standInWidgetTreeOf(QStringLiteral("void main() {}\n"), QStringLiteral("file:///p/lib/main.dart")));
    // Line and column both count from 1, and the marker follows two spaces, the b and another
    // space.
    EXPECT_EQ(stand_in::standInCompileErrorIn(QStringLiteral("a\n  b COMPILE_ERROR\n")), (std::pair{2, 5}));
    EXPECT_FALSE(stand_in::standInCompileErrorIn(mainDart));
}

TEST_F(StandInFlutterTest, ServesAThemablePageAndPrintsTheAddressesThePreviewReads)
{
    start();
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(debugServices[0].scheme(), QStringLiteral("ws"));

    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    // Text that is not a number would read as 0, so this also checks that the file holds one.
    EXPECT_GT(pid.readAll().trimmed().toLongLong(), 1);

    const QByteArray page = fetch(pages[0]);
    EXPECT_TRUE(page.contains("window.varnelPreviewTheme = {")) << page.constData();
    EXPECT_TRUE(page.contains("version: 1"));
    EXPECT_TRUE(page.contains("flt-safe-area-probe"));
    EXPECT_TRUE(page.contains("meta flt-viewport name=\"viewport\""));
    EXPECT_TRUE(page.contains("<p>Hello</p>"));
    EXPECT_TRUE(fetch(pages[0].resolved(QUrl(QStringLiteral("/missing.js")))).isEmpty());
}

TEST_F(StandInFlutterTest, ServesThePackagesWebFolderWhenThereIsOneAndNothingOutsideIt)
{
    write(package + QStringLiteral("/web/index.html"), QStringLiteral("<html>own page</html>"));
    write(package + QStringLiteral("/web/app.js"), QStringLiteral("window.own = 1;"));
    start();
    EXPECT_EQ(fetch(pages[0]), QByteArray("<html>own page</html>"));
    EXPECT_EQ(fetch(pages[0].resolved(QUrl(QStringLiteral("/app.js")))), QByteArray("window.own = 1;"));
    // SetUp wrote pubspec.yaml one folder above web, so the file exists but its text must not be
    // served.
    EXPECT_TRUE(fetch(pages[0].resolved(QUrl(QStringLiteral("/%2E%2E/pubspec.yaml")))).isEmpty());
}

TEST_F(StandInFlutterTest, AnswersReloadAndRestartSignalsAndFailsWhileMainDartHoldsACompileError)
{
    using std::chrono::milliseconds;
    start();
    ASSERT_TRUE(signal(FlutterReloadKind::reload));
    // A signal brings two events, the start and then the result, so the list grows to 2, 4 and 6
    // and the results sit at 1, 3 and 5.
    ASSERT_TRUE(pumpUntil([&] { return reloads.size() == 2; })) << output.toStdString();
    EXPECT_EQ(reloads, (QList<FlutterReloadEvent>{FlutterReloadStarted{FlutterReloadKind::reload},
                                                  FlutterReloadSucceeded{FlutterReloadKind::reload, milliseconds(42)}}));

    ASSERT_TRUE(signal(FlutterReloadKind::restart));
    ASSERT_TRUE(pumpUntil([&] { return reloads.size() == 4; })) << output.toStdString();
    EXPECT_EQ(reloads[3], FlutterReloadEvent(FlutterReloadSucceeded{FlutterReloadKind::restart, milliseconds(120)}));

    write(package + QStringLiteral("/lib/main.dart"), mainDart + QStringLiteral("\nfinal broken = COMPILE_ERROR;\n"));
    ASSERT_TRUE(signal(FlutterReloadKind::reload));
    ASSERT_TRUE(pumpUntil([&] { return reloads.size() == 6; })) << output.toStdString();
    EXPECT_EQ(reloads[5], FlutterReloadEvent(FlutterReloadFailed{FlutterReloadKind::reload, QStringLiteral("lib/main.dart:24")}));
    EXPECT_TRUE(output.contains(QStringLiteral("Try again after fixing the above error(s).")));
}

TEST_F(StandInFlutterTest, TheInspectorPicksTheWidgetTheTestSelectsAtItsLineOfMainDart)
{
    start();
    preview_inspector::VmServicePreviewInspector inspector(package, debugServices[0], RealTimerSource::instance(), SystemClock::instance());
    QList<PreviewSelection> picks;
    // Listening starts before the connection is made, so no selection can arrive unheard.
    QObject::connect(&inspector, &preview_inspector::VmServicePreviewInspector::event, [&](const PreviewInspectorEvent& event) {
        if (const auto* changed = std::get_if<PreviewSelectionChanged>(&event))
            picks.append(changed->selection);
    });
    const preview_inspector::PreviewInspectorStatus status = runTask(inspector.connect());
    ASSERT_TRUE(std::holds_alternative<preview_inspector::PreviewInspectorReady>(status));
    runTask(inspector.setSelectMode(true));

    // The line after the @ tells the two Text widgets apart: 16 is "World", where twelve spaces of
    // indentation give column 13.
    stand_in::requestStandInSelection(package, QStringLiteral("Text@16"));
    ASSERT_TRUE(pumpUntil([&] { return !picks.isEmpty(); }));
    EXPECT_EQ(picks[0].widgetType, QStringLiteral("Text"));
    EXPECT_EQ(picks[0].text, QStringLiteral("World"));
    ASSERT_TRUE(picks[0].location);
    EXPECT_EQ(picks[0].location->toString(), QStringLiteral("lib/main.dart:16:13"));
    EXPECT_FALSE(QFile::exists(stand_in::standInControlFolder(package) + QStringLiteral("/select"))) << "the request is taken";

    // A type names its first widget.
    stand_in::requestStandInSelection(package, QStringLiteral("Scaffold"));
    ASSERT_TRUE(pumpUntil([&] { return picks.size() == 2; }));
    EXPECT_EQ(picks[1].location->toString(), QStringLiteral("lib/main.dart:11:13"));
    runTask(inspector.dispose());
}
