/*
 * Reads a worktree's facts into one VerificationProject by running four helpers in a fixed order.
 * Without a pubspec the result comes back early, with no sources, no targets and no reason. The
 * pubspec must be read first, because whether the project is Flutter decides which tool of a
 * pinned SDK is taken and whether a device is set. The helpers report failure by throwing; `read`
 * turns that into a reason, and fields filled before the throw keep their values.
 */
#include "agent_team_app/run_engine/verification_project.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <yaml-cpp/yaml.h>

namespace varnel::agent_team_app {

namespace {

// A link to a folder gives false, so a linked `test` or `lib` counts as absent.
bool isFolderNoFollow(const QString& path) { return posix::statNoFollow(path).type == posix::EntryType::directory; }

// Links are followed here, so an SDK folder that is itself a link is still found.
bool existsFollowing(const QString& path) { return posix::statFollow(path).exists(); }

// Walks the plain files under `folder` (links are neither followed nor reported) with their paths
// relative to `root`; the visitor returns false to stop the walk. Gives false when it was stopped.
bool walkProjectFiles(const QString& root, const QString& relativeFolder, const std::function<bool(const QString&)>& visit)
{
    for (const posix::NamedEntry& entry : posix::listEntries(root + QLatin1Char('/') + relativeFolder)) {
        const QString relative = relativeFolder + QLatin1Char('/') + entry.name;
        if (entry.type == posix::EntryType::directory) {
            // Passes the stop up through each level, so one false from the visitor ends the whole
            // walk and not just this folder.
            if (!walkProjectFiles(root, relative, visit))
                return false;
        } else if (entry.type == posix::EntryType::file && !visit(relative)) {
            return false;
        }
    }
    return true;
}

// A map under `key`, or none when the key is absent or null; any other kind fails.
std::optional<YAML::Node> pubspecMap(const YAML::Node& document, const char* key)
{
    const YAML::Node value = document[key];
    // A key written with nothing after it, such as a bare `dependencies:`, parses as null and
    // counts as absent.
    if (!value.IsDefined() || value.IsNull())
        return std::nullopt;
    if (!value.IsMap())
        throw FormatError(QStringLiteral("pubspec: %1").arg(QString::fromLatin1(key)));
    return value;
}

// Looks at the file name as well as the folders, case-sensitively. `test/golden_home/a_test.dart`
// and `test/a_golden_test.dart` are both golden; "figma" must be a whole segment, so
// `test/figma/a_test.dart` is golden but `test/figma_a_test.dart` is a unit test.
bool isGoldenTarget(const QString& relative)
{
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        if (segment.contains(QStringLiteral("golden")) || segment == QStringLiteral("figma"))
            return true;
    }
    return false;
}

void readPubspec(const QString& worktree, VerificationProject& project)
{
    const YAML::Node document = YAML::Load(posix::readRegularFile(worktree + QStringLiteral("/pubspec.yaml")).toStdString());
    if (!document.IsMap())
        throw FormatError(QStringLiteral("pubspec"));
    const std::optional<YAML::Node> dependencies = pubspecMap(document, "dependencies");
    const std::optional<YAML::Node> devDependencies = pubspecMap(document, "dev_dependencies");
    // Looked up through const nodes: yaml-cpp's non-const lookup may add the key it looks for.
    const auto hasKey = [](const std::optional<YAML::Node>& map, const char* key) {
        return map && std::as_const(*map)[key].IsDefined();
    };
    // The key's presence decides, whatever its value. `flutter_test` counts only under
    // dev_dependencies and `flutter` only under dependencies.
    project.isFlutter = hasKey(dependencies, "flutter") || hasKey(devDependencies, "flutter_test");
    project.executable = project.isFlutter ? QStringLiteral("flutter") : QStringLiteral("dart");
}

// Without a pin file the plain command name stays. With one, only an SDK whose recorded version
// equals the pin exactly is accepted, the worktree's before the repository's: if the pin is A, the
// worktree's SDK is B and the repository's is A, the repository's tool runs.
void findPinnedSdk(const QString& worktree, const QString& repositoryRoot, VerificationProject& project)
{
    const QString pinFile = worktree + QStringLiteral("/.fvmrc");
    if (!existsFollowing(pinFile))
        return;
    const Json pin = parseJson(posix::readRegularFile(pinFile), QStringLiteral(".fvmrc"));
    if (!pin.is_object())
        throw FormatError(QStringLiteral(".fvmrc"));
    const QString version = jsonField<QString>(pin, "flutter", QStringLiteral(".fvmrc"));
    for (const QString& folder : {worktree, repositoryRoot}) {
        const QString sdk = folder + QStringLiteral("/.fvm/flutter_sdk");
        const QString versionFile = sdk + QStringLiteral("/bin/cache/flutter.version.json");
        if (!existsFollowing(versionFile))
            continue;
        // A version file that does not parse throws and makes the project invalid; the next folder
        // is not tried.
        const Json facts = parseJson(posix::readRegularFile(versionFile), versionFile);
        const auto framework = facts.is_object() ? facts.find("frameworkVersion") : facts.end();
        // The end test must come first, since the later conditions dereference the iterator. Facts
        // that are not an object give the end iterator too and are passed over.
        if (framework == facts.end() || !framework->is_string() || fromStd(framework->get<std::string>()) != version)
            continue;
        const QString candidate = project.isFlutter ? sdk + QStringLiteral("/bin/flutter")
                                                    : sdk + QStringLiteral("/bin/cache/dart-sdk/bin/dart");
        // A matching SDK that lacks the needed tool is passed over as well.
        if (existsFollowing(candidate)) {
            project.executable = candidate;
            return;
        }
    }
    // Reached only when neither folder gave a tool; `executable` still holds the plain name, so
    // `reason` must be looked at before launching it.
    project.reason = TeamCheckReason::pinnedSdkUnavailable;
}

void findTargets(const QString& worktree, VerificationProject& project)
{
    QList<QString> unit, golden, integration;
    if (isFolderNoFollow(worktree + QStringLiteral("/test"))) {
        walkProjectFiles(worktree, QStringLiteral("test"), [&](const QString& relative) {
            if (relative.endsWith(QStringLiteral("_test.dart")))
                (isGoldenTarget(relative) ? golden : unit).append(relative);
            // True in every case, so the walk covers the whole tree.
            return true;
        });
    }
    if (isFolderNoFollow(worktree + QStringLiteral("/integration_test"))) {
        walkProjectFiles(worktree, QStringLiteral("integration_test"), [&](const QString& relative) {
            if (relative.endsWith(QStringLiteral("_test.dart")))
                integration.append(relative);
            return true;
        });
    }
    // Gives the same target order on each run, whatever order the folders are listed in.
    for (QList<QString>* list : {&unit, &golden, &integration})
        std::sort(list->begin(), list->end());
    project.targets.insert(TeamCheck::unit, unit);
    project.targets.insert(TeamCheck::golden, golden);
    project.targets.insert(TeamCheck::integration, integration);
}

void findSources(const QString& worktree, VerificationProject& project)
{
    for (const char* name : {"lib", "bin", "test", "integration_test", "web"}) {
        const QString folder = QString::fromLatin1(name);
        if (!isFolderNoFollow(worktree + QLatin1Char('/') + folder))
            continue;
        const bool finished = walkProjectFiles(worktree, folder, [](const QString& relative) {
            // False at the first Dart file stops the walk, so an unfinished walk below means that
            // a source was found.
            return !relative.endsWith(QStringLiteral(".dart"));
        });
        if (!finished) {
            project.hasSources = true;
            return;
        }
    }
}

} // namespace

VerificationProject VerificationProject::read(const QString& worktree, const QString& repositoryRoot)
{
    VerificationProject project;
    // Gives each test check an entry even when reading ends early.
    project.targets = {{TeamCheck::unit, {}}, {TeamCheck::golden, {}}, {TeamCheck::integration, {}}};
    if (!posix::statFollow(worktree + QStringLiteral("/pubspec.yaml")).exists())
        return project;
    project.hasPubspec = true;
    try {
        readPubspec(worktree, project);
        findPinnedSdk(worktree, repositoryRoot, project);
        findTargets(worktree, project);
        findSources(worktree, project);
        if (project.isFlutter && isFolderNoFollow(worktree + QStringLiteral("/macos")))
            project.device = QStringLiteral("macos");
    } catch (...) {
        // Also replaces a pinnedSdkUnavailable set before a later helper threw.
        project.reason = TeamCheckReason::invalidProject;
    }
    return project;
}

} // namespace varnel::agent_team_app
