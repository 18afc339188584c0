/*
 * Checks how a folder tree is turned into the list of things that can be run in it: Flutter and
 * Jaspr apps, Serverpod servers, Dart programs and tests. Each test writes pubspec files and the
 * folders around them into a temporary workspace, runs the detection to its end and compares the
 * targets. Their order is part of the result, which is why the tests may pick targets by index.
 * Later tests follow the details that shape a launch: names, an fvm pin, front ends started with a
 * server, and input that makes detection fail.
 */
#include "runner/targets/detect_run_targets.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace varnel;
using runner::RunTarget;
using runner::RunTargetKind;

namespace {

// Marks a package as a Flutter one and nothing more. Whether it is an app depends on the folders
// and files each test puts beside it.
const QByteArray flutterPubspec = "name: app\ndependencies:\n  flutter:\n    sdk: flutter\n";

// One workspace per case, made of files given by path; a path ending in "/" is an empty folder.
struct Fixture {
    const char* what;
    QList<std::pair<QString, QByteArray>> files;
    // Sub-folder of the temporary root that is the workspace ("" for the root itself).
    QString workspace;
    // Expected "kind|directory relative to the workspace|command" per target, in order.
    QList<QString> expected;
};

// Puts a target on one line, so a mismatch prints readably. The folder is made relative because
// the temporary root differs from run to run; the root itself becomes ".".
QList<QString> describe(const QList<RunTarget>& targets, const QString& root)
{
    QList<QString> out;
    for (const RunTarget& target : targets) {
        QString relative = QDir(root).relativeFilePath(target.directory);
        out.append(enumName(target.kind) + u'|' + relative + u'|' + target.command);
    }
    return out;
}

class DetectRunTargetsTest : public varnel::testing::WorkspaceTest {
protected:
    // Each case lives in a folder of its own: "case<n>/".
    QString build(const Fixture& fixture, int number)
    {
        const QString base = QStringLiteral("case%1/").arg(number);
        // The case folder is made even when its fixture has no files.
        QDir().mkpath(workspace.path(base));
        for (const auto& [path, bytes] : fixture.files) {
            if (path.endsWith(u'/'))
                QDir().mkpath(workspace.path(base + path));
            else
                workspace.write(base + path, bytes);
        }
        // For a fixture that is its own root the joined path ends in a slash. Cleaning removes it,
        // so the root matches the paths inside the expected commands.
        return QDir::cleanPath(workspace.path(base + fixture.workspace));
    }
};

} // namespace

TEST_F(DetectRunTargetsTest, FindsTheTargetsOfEachWorkspaceShape)
{
    // The two-space indent matters: it is what makes serverpod a recognised dependency, as the
    // case with four spaces shows.
    const QByteArray server = "name: shop_server\ndependencies:\n  serverpod: 2.0.0\n";
    // The cases sit close to the limits. The package in a/b/c is found while a/b/c/d is one level
    // too deep. The "deep" and "end" packages have a server's bin/main.dart and config folder, yet
    // become plain Dart programs because their serverpod line is not recognised. A Jaspr package
    // needs a mode: nomode yields nothing. The blog comes before the site although it is written
    // second, since targets of one kind sort by folder. In the last case project_name "shop"
    // selects shop_server for the script, and other_server keeps the general command.
    const QList<Fixture> fixtures = {
        {"a Flutter app with web, main and tests in the workspace folder itself",
         {{"pubspec.yaml", flutterPubspec}, {"web/", {}}, {"lib/main.dart", "void main() {}"}, {"test/", {}}},
         "",
         {"flutterApp|.|flutter run -d web-server --web-hostname 127.0.0.1 --web-port 0 -t lib/main.dart", "dartTest|.|flutter test"}},
        {"a Flutter package without macos or web gives no app, not even a Dart program for its bin",
         {{"pubspec.yaml", flutterPubspec}, {"bin/tool.dart", ""}},
         "",
         {}},
        {"macos without lib/main.dart gives only the test target",
         {{"pubspec.yaml", flutterPubspec}, {"macos/", {}}, {"test/", {}}},
         "",
         {"dartTest|.|flutter test"}},
        {"a package four levels down and packages inside skipped folders are not found",
         {{"a/b/c/d/pubspec.yaml", "name: deep\n"}, {"a/b/c/d/test/", {}},
          {"lib/inner/pubspec.yaml", "name: x\n"}, {"lib/inner/test/", {}},
          {"test/inner/pubspec.yaml", "name: x\n"}, {"test/inner/test/", {}},
          {"web/inner/pubspec.yaml", "name: x\n"}, {"web/inner/test/", {}},
          {"ios/pubspec.yaml", "name: x\n"}, {"ios/test/", {}},
          {".dart_tool/p/pubspec.yaml", "name: x\n"}, {".dart_tool/p/test/", {}},
          {"a/b/c/pubspec.yaml", "name: three\n"}, {"a/b/c/test/", {}}},
         "",
         {"dartTest|a/b/c|dart test"}},
        {"a Dart program needs a .dart file directly in bin",
         {{"tool/pubspec.yaml", "name: tool\n"}, {"tool/bin/run.dart", ""}, {"other/pubspec.yaml", "name: other\n"},
          {"other/bin/sub/run.dart", ""}},
         "",
         {"dartApp|tool|dart run"}},
        {"four-space indents and a key at the very end of the file are no key lines",
         {{"deep/pubspec.yaml", "name: s\ndependencies:\n    serverpod: 1.0\n"}, {"deep/bin/main.dart", ""}, {"deep/config/", {}},
          {"end/pubspec.yaml", "name: e\ndependencies:\n  serverpod:"}, {"end/bin/main.dart", ""}, {"end/config/", {}}},
         "",
         {"dartApp|deep|dart run", "dartApp|end|dart run"}},
        {"a Jaspr app with and without the CLI among its dependencies",
         {{"site/pubspec.yaml", "name: site\ndependencies:\n  jaspr: ^0.1\ndev_dependencies:\n  jaspr_cli: ^0.1\njaspr:\n  mode: static\n"},
          {"blog/pubspec.yaml", "name: blog\ndependencies:\n  jaspr: ^0.1\njaspr:\n  mode: server\n"},
          {"nomode/pubspec.yaml", "name: nomode\ndependencies:\n  jaspr: ^0.1\n"}},
         "",
         {"jasprWeb|blog|dart pub global run jaspr_cli:jaspr serve", "jasprWeb|site|dart run jaspr_cli:jaspr serve"}},
        {"a server, its front end, a tool and tests sort by kind, then folder",
         {{"backend/shop_server/pubspec.yaml", server}, {"backend/shop_server/bin/main.dart", ""},
          {"backend/shop_server/config/", {}}, {"backend/shop_server/test/", {}},
          {"shop_flutter/pubspec.yaml", flutterPubspec}, {"shop_flutter/web/", {}}, {"shop_flutter/lib/main.dart", ""},
          {"shop_flutter/test/", {}}, {"tool/pubspec.yaml", "name: tool\n"}, {"tool/bin/t.dart", ""}},
         "",
         {"serverpodStack|backend/shop_server|serverpod start --no-flutter",
          "flutterApp|shop_flutter|flutter run -d web-server --web-hostname 127.0.0.1 --web-port 0 -t lib/main.dart",
          "dartApp|tool|dart run", "dartTest|backend/shop_server|dart test", "dartTest|shop_flutter|flutter test"}},
        {"the project's own Serverpod script runs the server its identity names",
         {{"w/tool/serverpod/cli.sh", "#!/bin/sh\n"}, {"w/identity.yaml", "values:\n  project_name: shop\n"},
          {"w/backend/shop_server/pubspec.yaml", server}, {"w/backend/shop_server/bin/main.dart", ""},
          {"w/backend/shop_server/config/", {}}, {"w/backend/other_server/pubspec.yaml", server},
          {"w/backend/other_server/bin/main.dart", ""}, {"w/backend/other_server/config/", {}}},
         "w",
         {"serverpodStack|backend/other_server|serverpod start --no-flutter",
          "serverpodStack|backend/shop_server|bash '@W@/tool/serverpod/cli.sh' start --no-flutter --no-tui"}},
    };
    // Numbers the case folders, so the files of one case cannot turn up in the next although they
    // share a temporary workspace.
    int number = 0;
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.what);
        const QString root = build(fixture, number++);
        // A copy, because the fixture is constant and the real root is not known until the case
        // has been built. It replaces the @W@ mark in commands that contain a full path.
        QList<QString> expected = fixture.expected;
        for (QString& line : expected)
            line.replace(QStringLiteral("@W@"), root);
        EXPECT_EQ(describe(varnel::testing::runTask(runner::detectRunTargets(root)), root), expected);
    }
}

TEST_F(DetectRunTargetsTest, ReadsTheNameLineOrTakesTheFolderName)
{
    // The two spaces before the name and the remark after it both have to be dropped.
    workspace.write("named/pubspec.yaml", "name:  shop_app # the shop\n");
    workspace.write("named/test/a_test.dart", "");
    workspace.write("unnamed/pubspec.yaml", "description: none\n");
    workspace.write("unnamed/test/a_test.dart", "");
    const QList<RunTarget> targets = varnel::testing::runTask(runner::detectRunTargets(workspace.root()));
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0].name, QStringLiteral("shop_app"));
    EXPECT_EQ(targets[0].label(), QStringLiteral("테스트: shop_app"));
    // The id joins the kind with the full folder, so two packages of the same name still differ.
    EXPECT_EQ(targets[0].id(), QStringLiteral("dartTest:") + workspace.path("named"));
    // A pubspec without a name line falls back to its folder's name.
    EXPECT_EQ(targets[1].name, QStringLiteral("unnamed"));
}

TEST_F(DetectRunTargetsTest, AnFvmPinAboveTheWorkspacePrefixesEveryToolAndPreviewsThroughFvm)
{
    // The pin lies in the parent of the folder given to the detection, so it has to be looked for
    // upwards.
    workspace.write(".fvmrc", "{\"flutter\": \"3.22.0\"}");
    workspace.write("w/pubspec.yaml", flutterPubspec);
    workspace.write("w/web/index.html", "");
    workspace.write("w/lib/main.dart", "");
    workspace.write("w/test/a_test.dart", "");
    const QList<RunTarget> targets = varnel::testing::runTask(runner::detectRunTargets(workspace.path("w")));
    ASSERT_EQ(targets.size(), 2);
    const RunTarget& app = targets[0];
    // The two targets carry the pin differently. The app is flagged with usesFvm, while the test
    // has "fvm" written into its command and no flag; both end up with fvm as the executable.
    EXPECT_TRUE(app.usesFvm);
    EXPECT_EQ(app.executable(), QStringLiteral("fvm"));
    EXPECT_EQ(app.previewLaunchFor().executable, QStringLiteral("fvm"));
    // With fvm as the program, "flutter" moves into the arguments and has to be the first of them.
    EXPECT_EQ(app.previewArguments().mid(0, 2), (QList<QString>{QStringLiteral("flutter"), QStringLiteral("run")}));
    const RunTarget& test = targets[1];
    EXPECT_EQ(test.command, QStringLiteral("fvm flutter test"));
    EXPECT_FALSE(test.usesFvm);
    EXPECT_EQ(test.executable(), QStringLiteral("fvm"));
}

TEST_F(DetectRunTargetsTest, AServerStartsItsAutoLaunchedFrontEndsWithTheirArguments)
{
    // Front end paths count from the server's folder, so "../../shop_flutter" leads to the
    // workspace root. The entry for shop does not mention auto_launch, and admin turns it off. The
    // entry "broken" is a number instead of a map and is skipped, which leaves two front ends.
    workspace.write("backend/shop_server/pubspec.yaml", R"(name: shop_server
dependencies:
  serverpod: 2.0.0
serverpod:
  flutter_apps:
    shop:
      path: ../../shop_flutter
      dart-define:
        API: http://localhost:8080
        DEBUG: true
      flavor: dev
    admin:
      path: ../../admin_flutter
      auto_launch: false
    broken: 3
)");
    workspace.write("backend/shop_server/bin/main.dart", "");
    QDir().mkpath(workspace.path("backend/shop_server/config"));
    // Both front ends are made complete apps. The absence of admin among the companions can then
    // come from auto_launch alone, not from a target that was not found.
    for (const char* app : {"shop_flutter", "admin_flutter"}) {
        const QString folder = QString::fromLatin1(app);
        workspace.write(folder + QStringLiteral("/pubspec.yaml"), flutterPubspec);
        workspace.write(folder + QStringLiteral("/web/index.html"), "");
        workspace.write(folder + QStringLiteral("/lib/main.dart"), "");
    }
    const QList<RunTarget> targets = varnel::testing::runTask(runner::detectRunTargets(workspace.root()));
    // The server and the two Flutter apps; no package here has a test folder.
    ASSERT_EQ(targets.size(), 3);
    const RunTarget& server = targets[0];
    ASSERT_EQ(server.kind, RunTargetKind::serverpodStack);
    ASSERT_EQ(server.frontends.size(), 2);
    EXPECT_EQ(server.frontends[0].path, workspace.path("shop_flutter"));
    EXPECT_FALSE(server.frontends[1].autoLaunch);

    // Companions are picked from the detected targets by folder, so the full list has to be passed
    // in.
    const QList<RunTarget> companions = server.companionTargets(targets);
    ASSERT_EQ(companions.size(), 1);
    EXPECT_EQ(companions[0].directory, workspace.path("shop_flutter"));
    // One argument per define, in the order of the file, then the flavor. The bare YAML value true
    // is passed on as the text "true".
    const QList<QString> extra{QStringLiteral("--dart-define=API=http://localhost:8080"), QStringLiteral("--dart-define=DEBUG=true"),
                               QStringLiteral("--flavor=dev")};
    EXPECT_EQ(companions[0].extraArguments, extra);
    // The extra arguments have to close the preview command, after the ones that every preview
    // gets, so the last three are compared.
    EXPECT_EQ(companions[0].previewArguments().mid(companions[0].previewArguments().size() - 3), extra);
    EXPECT_EQ(server.executable(), QStringLiteral("serverpod"));
}

TEST_F(DetectRunTargetsTest, UnreadablePubspecOrBrokenServerYamlFailsTheWholeDetection)
{
    // A sound package next to the bad one: the failure still takes the whole detection with it
    // instead of returning a partial list.
    workspace.write("good/pubspec.yaml", "name: good\n");
    workspace.write("good/test/a_test.dart", "");
    // The bytes ff and fe cannot occur in UTF-8, so the file cannot be read as text.
    workspace.write("bad/pubspec.yaml", QByteArray("name: bad\n\xff\xfe\n"));
    varnel::testing::expectFailure<varnel::FormatError>(runner::detectRunTargets(workspace.root()));

    // A workspace of its own, since the unreadable pubspec above would make this detection fail
    // before the YAML could matter.
    varnel::testing::TempWorkspace other;
    // The package has the full shape of a server, so its serverpod section is really parsed and
    // the unclosed list is reached.
    other.write("s/pubspec.yaml", "name: s\ndependencies:\n  serverpod: 1\nserverpod: [unclosed\n");
    other.write("s/bin/main.dart", "");
    QDir().mkpath(other.path("s/config"));
    varnel::testing::expectFailure<varnel::FormatError>(runner::detectRunTargets(other.root()));
}

TEST_F(DetectRunTargetsTest, LinksToFoldersAreNotFollowed)
{
    // The package would give a test target if it were found. It lies outside the folder being
    // searched, so the link is the one way to reach it.
    workspace.write("real/pkg/pubspec.yaml", "name: pkg\n");
    workspace.write("real/pkg/test/a_test.dart", "");
    QDir().mkpath(workspace.path("w"));
    ASSERT_TRUE(QFile::link(workspace.path("real/pkg"), workspace.path("w/linked")));
    EXPECT_TRUE(varnel::testing::runTask(runner::detectRunTargets(workspace.path("w"))).isEmpty());
}
