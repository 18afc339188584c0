/*
 * Checks which saves in an app and its packages lead to a reload or a restart, and when. The
 * fixture writes real files and waits in real time for the system's events, then moves a fake
 * clock by hand to end the quiet period; reports collect in one list. A test therefore goes in a
 * fixed order: create the folders, start the watch, write, let the events arrive, advance the
 * clock. The second half checks how the packages worth watching are found from the Dart tool's
 * package files.
 */
#include "runner/preview/preview_source_watch.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::runner {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;

// Real folders and the system's watches; only the quiet period and the polling are timed by hand.
class PreviewSourceWatchTest : public varnel::testing::WorkspaceTest {
protected:
    // The app is given relative to the workspace, the packages as full paths. The watch keeps
    // pointers into the fixture through its callback and its timers, so it has to be gone before
    // the fixture; the tests hold it in a local variable.
    std::unique_ptr<PreviewSourceWatch> watchOf(const QString& app, QList<QString> packages = {})
    {
        return std::make_unique<PreviewSourceWatch>(
            workspace.path(app), [this](FlutterReloadKind kind) { reflected.append(kind); }, std::move(packages),
            PreviewSourceWatch::Options{.timers = &time});
    }
    // Lets the system's events arrive; they come on their own time.
    static void letEventsArrive() { pumpUntil([] { return false; }, 100ms); }
    // Moves the fake clock, then runs the real event loop for a moment so that work set off by the
    // due timers can finish.
    void pass(std::chrono::milliseconds by)
    {
        time.advance(by);
        pumpUntil([] { return false; }, 10ms);
    }

    varnel::testing::FakeTime time;
    QList<FlutterReloadKind> reflected;
};

TEST_F(PreviewSourceWatchTest, KindOfFollowsTheFolderRulesOfTheAppAndItsPackages)
{
    // None of the files in the table is created, so the kind has to follow from the path alone.
    const auto watch = watchOf("app", {workspace.path("core")});
    const std::optional<FlutterReloadKind> none;
    // Dart code below lib asks for a reload, while assets and the app's web folder ask for a
    // restart. A web folder counts for the app but not for a package, and hidden files and editor
    // leftovers count nowhere.
    const struct {
        const char* path;
        std::optional<FlutterReloadKind> kind;
    } cases[] = {
        {"app/lib/main.dart", FlutterReloadKind::reload},
        {"app/lib/src/a.dart", FlutterReloadKind::reload},
        {"app/lib/README.md", none},
        {"app/assets/logo.png", FlutterReloadKind::restart},
        {"app/assets/.DS_Store", none},
        {"app/assets/logo.png~", none},
        {"app/lib/.main.dart.swp", none},
        {"app/web/index.html", FlutterReloadKind::restart},
        {"app/test/a_test.dart", none},
        {"app/pubspec.yaml", none},
        {"core/lib/core.dart", FlutterReloadKind::reload},
        {"core/assets/font.ttf", FlutterReloadKind::restart},
        {"core/web/index.html", none},
        {"other/lib/x.dart", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(watch->kindOf(workspace.path(QString::fromLatin1(c.path))), c.kind) << c.path;
}

TEST_F(PreviewSourceWatchTest, ACodeSaveAndAnAssetWithinTheQuietPeriodGiveOneRestart)
{
    // The folders have to exist before start(), so that the later writes are changes to something
    // already watched.
    workspace.write("app/lib/main.dart", "void main() {}");
    workspace.write("app/assets/logo.png", "png");
    const auto watch = watchOf("app");
    watch->start();
    workspace.write("app/lib/main.dart", "void main() { run(); }");
    letEventsArrive();
    // The asset save 100 ms later starts the quiet period anew. After another 249 ms the code save
    // is 349 ms old and still unreported; one more millisecond completes 250 ms since the asset.
    // The two changes merge into the stronger kind, a restart.
    pass(100ms);
    workspace.write("app/assets/logo.png", "png2");
    letEventsArrive();
    pass(249ms);
    EXPECT_TRUE(reflected.isEmpty());
    pass(1ms);
    EXPECT_EQ(reflected, QList<FlutterReloadKind>{FlutterReloadKind::restart});
    // A further second shows that the code save left no reload of its own behind.
    pass(1s);
    EXPECT_EQ(reflected.size(), 1);
}

TEST_F(PreviewSourceWatchTest, RepeatedSavesGiveOneReloadAQuietPeriodAfterTheLast)
{
    workspace.write("app/lib/src/a.dart", "1");
    const auto watch = watchOf("app");
    watch->start();
    // The third round ends 100 ms after its save, so 149 ms more makes 249 and the last
    // millisecond makes 250. By then the first save is 450 ms old, which shows that each save
    // pushed the report back.
    for (const char* content : {"2", "3", "4"}) {
        workspace.write("app/lib/src/a.dart", content);
        letEventsArrive();
        pass(100ms);
    }
    EXPECT_TRUE(reflected.isEmpty());
    pass(149ms);
    EXPECT_TRUE(reflected.isEmpty());
    pass(1ms);
    EXPECT_EQ(reflected, QList<FlutterReloadKind>{FlutterReloadKind::reload});
}

TEST_F(PreviewSourceWatchTest, IgnoredFilesAndAPackagesWebFolderReportNothingButTheAppsWebDoes)
{
    workspace.write("app/lib/main.dart", "x");
    workspace.write("app/assets/keep", "x");
    workspace.write("app/web/index.html", "x");
    workspace.write("core/lib/core.dart", "x");
    workspace.write("core/web/index.html", "x");
    const auto watch = watchOf("app", {workspace.path("core")});
    watch->start();
    workspace.write("app/lib/README.md", "x");
    workspace.write("app/assets/.DS_Store", "x");
    workspace.write("app/assets/logo.png~", "x");
    workspace.write("core/web/index.html", "y");
    letEventsArrive();
    // Far longer than the quiet period, so an empty list means the saves were ignored and not
    // merely delayed.
    pass(1s);
    EXPECT_TRUE(reflected.isEmpty());

    // The counter-check: the same watch does report a save that counts, so the silence above was
    // not a dead watch.
    workspace.write("app/web/index.html", "y");
    letEventsArrive();
    pass(PreviewSourceWatch::kDebounce);
    EXPECT_EQ(reflected, QList<FlutterReloadKind>{FlutterReloadKind::restart});
}

TEST_F(PreviewSourceWatchTest, ALinkedLibIsPolledAndItsChangesCountAsTheAppPackages)
{
    workspace.write("shared/lib/main.dart", "x");
    ASSERT_TRUE(QDir().mkpath(workspace.path("app")));
    ASSERT_TRUE(QFile::link(workspace.path("shared/lib"), workspace.path("app/lib")));
    const auto watch = watchOf("app");
    watch->start();
    // Each entry pairs the path as the app names it with the real folder behind it. The canonical
    // form is used for the second because the temporary folder may itself be reached through a
    // link.
    ASSERT_EQ(watch->watchedFolders().size(), 1);
    EXPECT_EQ(watch->watchedFolders()[0].first, workspace.path("app/lib"));
    EXPECT_EQ(watch->watchedFolders()[0].second, QFileInfo(workspace.path("shared/lib")).canonicalFilePath());

    workspace.write("shared/lib/main.dart", "changed");
    // The order matters: the poll has to notice the change first, and the quiet period starts from
    // there.
    pass(workspace::PollingFolderTreeWatch::kInterval);
    pass(PreviewSourceWatch::kDebounce);
    // The target's path lies outside the app package: only a path rewritten under "app/lib" counts.
    EXPECT_EQ(reflected, QList<FlutterReloadKind>{FlutterReloadKind::reload});
}

TEST_F(PreviewSourceWatchTest, AFolderMadeUnderLibAfterTheStartIsWatched)
{
    workspace.write("app/lib/main.dart", "x");
    const auto watch = watchOf("app");
    watch->start();
    ASSERT_TRUE(QDir().mkpath(workspace.path("app/lib/feature")));
    letEventsArrive();
    // Lets whatever the new folder itself set off run out, so that clearing the list leaves just
    // the file saves to be counted.
    pass(1s);
    reflected.clear();
    // The clock stands still between the two saves, so both fall into one quiet period and give
    // one reload.
    workspace.write("app/lib/feature/page.dart", "x");
    letEventsArrive();
    workspace.write("app/lib/feature/page.dart", "y");
    letEventsArrive();
    pass(PreviewSourceWatch::kDebounce);
    EXPECT_EQ(reflected, QList<FlutterReloadKind>{FlutterReloadKind::reload});
}

TEST_F(PreviewSourceWatchTest, NothingIsReportedOnceDisposed)
{
    workspace.write("app/lib/main.dart", "x");
    const auto watch = watchOf("app");
    watch->start();
    workspace.write("app/lib/main.dart", "y");
    letEventsArrive();
    // The save is already waiting for its quiet period here. Disposal has to drop it, not report
    // it early or late.
    watch->dispose();
    pass(1s);
    workspace.write("app/lib/main.dart", "z");
    letEventsArrive();
    pass(1s);
    EXPECT_TRUE(reflected.isEmpty());
    EXPECT_TRUE(watch->watchedFolders().isEmpty());
    // A watch is never started again.
    watch->start();
    EXPECT_TRUE(watch->watchedFolders().isEmpty());
}

class WorkspacePackagesTest : public varnel::testing::WorkspaceTest {
protected:
    void writeConfig()
    {
        // Relative roots are resolved against the .dart_tool folder that holds the file, so
        // "../packages/ui" is packages/ui in the workspace. The collection entry has an absolute
        // address in the pub cache and stands for a package that is not local.
        workspace.write(".dart_tool/package_config.json", R"({"configVersion": 2, "packages": [
            {"name": "collection", "rootUri": "file:///home/u/.pub-cache/hosted/collection-1.18.0/"},
            {"name": "tokens", "rootUri": "../packages/tokens"},
            {"name": "ui", "rootUri": "../packages/ui"},
            {"name": "core", "rootUri": "../packages/core"},
            {"name": "app", "rootUri": "../app"},
            {"name": "unused", "rootUri": "../packages/unused"}
        ]})");
    }
    QList<QString> paths(std::initializer_list<const char*> relatives) const
    {
        QList<QString> out;
        for (const char* relative : relatives)
            out.append(workspace.path(QString::fromLatin1(relative)));
        return out;
    }
};

TEST_F(WorkspacePackagesTest, TheGraphGivesTheLocalPackagesReachableFromTheAppInDependencyOrder)
{
    writeConfig();
    // Starting from app, core and ui come first and then tokens, which ui brings in. The dev
    // dependency is not followed, collection is reached but not local, and core shows that the
    // dependency list may be absent.
    workspace.write(".dart_tool/package_graph.json", R"({"roots": ["app"], "packages": [
        {"name": "app", "dependencies": ["core", "ui", "collection"], "devDependencies": ["unused"]},
        {"name": "core"},
        {"name": "ui", "dependencies": ["tokens"]},
        {"name": "tokens", "dependencies": []},
        {"name": "collection", "dependencies": []}
    ]})");
    // The path goes into lib and back out, so it has to be normalised before it can match the
    // app's root.
    EXPECT_EQ(PreviewSourceWatch::workspacePackagesOf(workspace.path("app/lib/../")),
              paths({"packages/core", "packages/ui", "packages/tokens"}));
}

TEST_F(WorkspacePackagesTest, WithoutAGraphEveryLocalPackageInConfigOrderAndAnyFailureGivesNone)
{
    EXPECT_TRUE(PreviewSourceWatch::workspacePackagesOf(workspace.path("app")).isEmpty()) << "no package_config.json above";
    writeConfig();
    // Without a graph nothing tells which packages the app uses, so unused is included; the app
    // itself and the hosted package are still left out.
    EXPECT_EQ(PreviewSourceWatch::workspacePackagesOf(workspace.path("app")),
              paths({"packages/tokens", "packages/ui", "packages/core", "packages/unused"}));
    EXPECT_TRUE(PreviewSourceWatch::workspacePackagesOf(workspace.path("packages/other")).isEmpty()) << "not the config's app";
    // A graph that exists but cannot be used gives an empty list. It does not fall back to the
    // list of all local packages, neither for broken JSON nor for a name of the wrong type below.
    workspace.write(".dart_tool/package_graph.json", "{not json");
    EXPECT_TRUE(PreviewSourceWatch::workspacePackagesOf(workspace.path("app")).isEmpty());
    workspace.write(".dart_tool/package_graph.json", R"({"packages": [{"name": 3}]})");
    EXPECT_TRUE(PreviewSourceWatch::workspacePackagesOf(workspace.path("app")).isEmpty());
}

} // namespace
} // namespace varnel::runner
