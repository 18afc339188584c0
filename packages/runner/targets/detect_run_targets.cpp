/*
 * Walks a workspace folder top down and turns the pubspec.yaml files it meets into run targets.
 * One `Walk` carries the workspace path, the FVM answer and the growing result through the
 * recursion: `visit` lists folders, `package` handles one pubspec and `appTarget` picks the kind
 * of app. Line patterns over the raw pubspec text settle the kind; YAML is parsed only for a
 * Serverpod target, so a malformed pubspec of another kind does not stop the walk. Sorting comes
 * last, once the walk has collected its targets.
 */
#include "runner/targets/detect_run_targets.h"

#include "base/failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <yaml-cpp/yaml.h>

namespace varnel::runner {

namespace {

// The workspace folder has depth 0, so `a/b/c/pubspec.yaml` is still read while `a/b/c/d` is not
// visited.
constexpr int maxDepth = 3;

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool isFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

// Avoids a doubled slash when the folder already ends in one: `/` and `bin` give `/bin`.
QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Compares whole names, case-sensitively. `visit` asks this for subfolders only, so a workspace
// that is itself called `build` is still walked.
bool isSkipped(const QString& name)
{
    static const QStringList skipped{
        QStringLiteral("build"), QStringLiteral("node_modules"), QStringLiteral("Pods"), QStringLiteral("android"),
        QStringLiteral("ios"), QStringLiteral("macos"), QStringLiteral("windows"), QStringLiteral("linux"),
        QStringLiteral("web"), QStringLiteral("test"), QStringLiteral("integration_test"), QStringLiteral("lib")};
    return name.startsWith(u'.') || skipped.contains(name);
}

// Climbs from the workspace to the file system root, so a pin in an enclosing folder counts for
// the workspaces below it.
bool isPinned(const QString& workspaceFolder)
{
    QDir folder(QDir(workspaceFolder).absolutePath());
    while (true) {
        if (isFile(folder.filePath(QStringLiteral(".fvmrc"))) || isFolder(folder.filePath(QStringLiteral(".fvm"))))
            return true;
        // `cdUp` changes its object in place, so it works on a copy and `folder` stays available
        // for the comparison. The climb ends when there is no parent or the path no longer
        // changes.
        QDir parent = folder;
        if (!parent.cdUp() || parent.absolutePath() == folder.absolutePath())
            return false;
        folder = parent;
    }
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw varnel::StateError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // Stateless decoding makes a multi-byte sequence cut off at the end of the file an error;
    // otherwise the decoder would hold it back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // `decode` returns a lazy result, and the conversion to QString does the work. It has to
    // happen before `hasError` is asked.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw varnel::FormatError::at(path, QStringLiteral("not UTF-8 text"));
    return text;
}

// Rewraps yaml-cpp's exceptions as a FormatError that names the file. Empty text is no error: it
// loads as a null node, which `child` then answers with null nodes.
YAML::Node parseYaml(const QString& text, const QString& path)
{
    try {
        return YAML::Load(text.toStdString());
    } catch (const YAML::Exception& e) {
        throw varnel::FormatError::at(path, QString::fromStdString(e.what()));
    }
}

// The value under `key`, or a null node when `node` is no map or lacks the key (yaml-cpp's own lookup
// answers a node that throws on every later question).
YAML::Node child(const YAML::Node& node, const char* key)
{
    if (!node.IsMap())
        return YAML::Node();
    const YAML::Node value = node[key];
    return value.IsDefined() ? value : YAML::Node();
}

// YAML 1.2 core schema: a plain scalar that reads as null, a bool or a number is not a string.
bool isYamlString(const YAML::Node& node)
{
    if (!node.IsScalar())
        return false;
    // yaml-cpp tags a quoted scalar with `!`, so `"123"` in quotes is a string whatever its
    // characters look like.
    if (node.Tag() == "!")
        return true;
    // `12`, `1.5e3` and `0x1F` match and are not strings; `1.2.3` and `yes` do not match and are.
    static const QRegularExpression typed(QStringLiteral(
        "^(?:~|null|Null|NULL|true|True|TRUE|false|False|FALSE|[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+|"
        "[-+]?(?:\\.[0-9]+|[0-9]+(?:\\.[0-9]*)?)(?:[eE][-+]?[0-9]+)?|[-+]?\\.(?:inf|Inf|INF)|\\.(?:nan|NaN|NAN))$"));
    return !typed.match(QString::fromStdString(node.Scalar())).hasMatch();
}

// A quoted `"false"` is a string and `no` is no bool in the core schema, so neither counts as
// false.
bool isYamlFalse(const YAML::Node& node)
{
    static const QStringList falses{QStringLiteral("false"), QStringLiteral("False"), QStringLiteral("FALSE")};
    return node.IsScalar() && node.Tag() != "!" && falses.contains(QString::fromStdString(node.Scalar()));
}

// Cuts the lines under a top-level `key:` out of the raw text without parsing it. The header must
// stand alone on its line; a missing key gives an empty string, in which later key searches find
// nothing.
QString section(const QString& text, const QString& key)
{
    const QRegularExpression header(u'^' + QRegularExpression::escape(key) + QStringLiteral(":\\s*$"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = header.match(text);
    if (!match.hasMatch())
        return {};
    static const QRegularExpression nextTopLevel(QStringLiteral("^\\S"), QRegularExpression::MultilineOption);
    // Starts at the line break that ends the header, so the first unindented line after it closes
    // the section.
    const QString rest = text.mid(match.capturedEnd());
    const QRegularExpressionMatch end = nextTopLevel.match(rest);
    return end.hasMatch() ? rest.left(end.capturedStart()) : rest;
}

// Two whitespace characters must stand before the key and a colon right after it, so neither a
// deeper `    jaspr:` nor `  jaspr_cli:` passes for `jaspr`. `key` enters the pattern unescaped
// and must be a plain word.
bool hasKeyLine(const QString& section, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^\\s{2}") + key + QStringLiteral(":\\s"), QRegularExpression::MultilineOption);
    return line.match(section).hasMatch();
}

// Only a `name:` at the start of a line counts. A quoted name does not fit the pattern, and the
// folder's own name is used in its place.
QString packageName(const QString& text, const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^name:\\s*([A-Za-z0-9_]+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = name.match(text);
    return match.hasMatch() ? match.captured(1) : QFileInfo(folder).fileName();
}

// Inside single quotes a shell takes no escapes, so a quote closes the string, adds an escaped
// quote and reopens it: `it's` becomes `'it'\''s'`.
QString quoted(QString text)
{
    return u'\'' + text.replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

// Chooses the workspace's script only for the server that identity.yaml names: `project_name:
// shop` stands for `backend/shop_server`. Other server packages get the plain `serverpod` command.
// An identity.yaml that does not parse throws and does not fall back.
QString serverpodCommand(const QString& workspace, const QString& package)
{
    const QString script = join(workspace, QStringLiteral("tool/serverpod/cli.sh"));
    const QString identity = join(workspace, QStringLiteral("identity.yaml"));
    const QString fallback = QStringLiteral("serverpod start --no-flutter");
    if (!isFile(script) || !isFile(identity))
        return fallback;
    const YAML::Node root = parseYaml(readUtf8(identity), identity);
    const YAML::Node project = child(child(root, "values"), "project_name");
    if (!isYamlString(project))
        return fallback;
    const QString name = QString::fromStdString(project.Scalar());
    const QString server = join(workspace, QStringLiteral("backend/") + name + QStringLiteral("_server"));
    // Compares cleaned absolute paths, so a trailing slash or `..` makes no difference; links are
    // not resolved.
    if (QDir::cleanPath(QDir(server).absolutePath()) != QDir::cleanPath(QDir(package).absolutePath()))
        return fallback;
    return QStringLiteral("bash ") + quoted(script) + QStringLiteral(" start --no-flutter --no-tui");
}

// Reads the map at `serverpod: flutter_apps:`. Its keys are ignored, and an entry without a string
// `path` is left out without an error.
QList<FrontendLaunchConfiguration> frontendsOf(const QString& text, const QString& pubspec, const QString& package)
{
    const YAML::Node root = parseYaml(text, pubspec);
    QList<FrontendLaunchConfiguration> out;
    const YAML::Node apps = child(child(root, "serverpod"), "flutter_apps");
    if (!apps.IsMap())
        return out;
    for (const auto& entry : apps) {
        const YAML::Node app = entry.second;
        if (!app.IsMap() || !isYamlString(child(app, "path")))
            continue;
        FrontendLaunchConfiguration frontend;
        // A relative path counts from the server package: `../shop_app` in
        // `/w/backend/shop_server` gives `/w/backend/shop_app`.
        frontend.path = QDir::cleanPath(QDir(package).absoluteFilePath(QString::fromStdString(child(app, "path").Scalar())));
        // A missing or unexpected value leaves auto-launch on; only an unquoted false turns it
        // off.
        frontend.autoLaunch = !isYamlFalse(child(app, "auto_launch"));
        const YAML::Node defines = child(app, "dart-define");
        if (defines.IsMap()) {
            for (const auto& define : defines) {
                // Takes scalars as written, whatever their YAML type: `DEBUG: true` becomes
                // `--dart-define=DEBUG=true`.
                frontend.arguments.append(QStringLiteral("--dart-define=") + QString::fromStdString(define.first.Scalar()) + u'='
                                          + QString::fromStdString(define.second.Scalar()));
            }
        }
        const YAML::Node flavor = child(app, "flavor");
        if (isYamlString(flavor))
            frontend.arguments.append(QStringLiteral("--flavor=") + QString::fromStdString(flavor.Scalar()));
        out.append(frontend);
    }
    return out;
}

bool binHoldsDart(const QString& folder)
{
    const QString bin = join(folder, QStringLiteral("bin"));
    if (!isFolder(bin))
        return false;
    std::error_code error;
    // With an error code the constructor yields an empty range on failure, so a `bin` that cannot
    // be opened counts as holding no Dart file. Subfolders of `bin` are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(bin.toStdString(), error)) {
        if (entry.path().string().ends_with(".dart"))
            return true;
    }
    return false;
}

// The state of one detection. `workspace` and `pinned` stay fixed during the walk, and `package`
// appends to `found` in visiting order.
struct Walk {
    QString workspace;
    bool pinned = false;
    QList<RunTarget> found;

    QString dart() const { return pinned ? QStringLiteral("fvm dart") : QStringLiteral("dart"); }
    QString flutter() const { return pinned ? QStringLiteral("fvm flutter") : QStringLiteral("flutter"); }

    // The order of the tests matters, because a server with `bin/main.dart` would also pass as a
    // plain Dart app. The first kind that fits wins; none means the package has no app to run.
    std::optional<RunTarget> appTarget(const QString& folder, const QString& text, const QString& pubspec, bool isFlutter) const
    {
        const QString dependencies = section(text, QStringLiteral("dependencies"));
        RunTarget target;
        target.name = packageName(text, folder);
        target.directory = folder;
        // The dependency alone is not enough: without the entry point and the `config` folder the
        // package goes on to the later tests.
        if (hasKeyLine(dependencies, QStringLiteral("serverpod")) && isFile(join(folder, QStringLiteral("bin/main.dart")))
            && isFolder(join(folder, QStringLiteral("config")))) {
            target.kind = RunTargetKind::serverpodStack;
            target.command = serverpodCommand(workspace, folder);
            target.frontends = frontendsOf(text, pubspec, folder);
            return target;
        }
        if (hasKeyLine(dependencies, QStringLiteral("jaspr")) && hasKeyLine(section(text, QStringLiteral("jaspr")), QStringLiteral("mode"))) {
            target.kind = RunTargetKind::jasprWeb;
            // The CLI may stand in either dependency section. If it is in neither, the command
            // goes through the globally activated package: `dart pub global run jaspr_cli:jaspr
            // serve`.
            target.jasprCliDependency = hasKeyLine(dependencies + u'\n' + section(text, QStringLiteral("dev_dependencies")),
                                                   QStringLiteral("jaspr_cli"));
            target.usesFvm = pinned;
            target.command = dart() + u' ' + (target.jasprCliDependency ? QString() : QStringLiteral("pub global "))
                + QStringLiteral("run jaspr_cli:jaspr serve");
            return target;
        }
        const bool web = isFolder(join(folder, QStringLiteral("web")));
        if (isFlutter && (web || isFolder(join(folder, QStringLiteral("macos"))))) {
            // Without this entry point the `-t` argument below would name a missing file.
            // `package` can still add a test target for the folder.
            if (!isFile(join(folder, QStringLiteral("lib/main.dart"))))
                return std::nullopt;
            target.kind = RunTargetKind::flutterApp;
            target.usesFvm = pinned;
            target.supportsWeb = web;
            target.command = flutter() + QStringLiteral(" run -d web-server --web-hostname 127.0.0.1 --web-port 0 -t lib/main.dart");
            return target;
        }
        if (!isFlutter && binHoldsDart(folder)) {
            target.kind = RunTargetKind::dartApp;
            target.command = dart() + QStringLiteral(" run");
            return target;
        }
        return std::nullopt;
    }

    void package(const QString& folder, const QString& pubspec)
    {
        const QString text = readUtf8(pubspec);
        // Searched in `dependencies` only, so a `flutter_test` under `dev_dependencies` does not
        // make a Dart package a Flutter one.
        static const QRegularExpression flutterSdk(QStringLiteral("sdk:\\s*flutter\\b"));
        const bool isFlutter = flutterSdk.match(section(text, QStringLiteral("dependencies"))).hasMatch();
        if (auto app = appTarget(folder, text, pubspec, isFlutter))
            found.append(*app);
        // Independent of the app target, so a library package with tests but nothing to run is
        // still listed.
        if (isFolder(join(folder, QStringLiteral("test")))) {
            RunTarget test;
            test.name = packageName(text, folder);
            test.kind = RunTargetKind::dartTest;
            test.directory = folder;
            test.command = (isFlutter ? flutter() : dart()) + QStringLiteral(" test");
            found.append(test);
        }
    }

    // Handles the folder's own pubspec first and then goes deeper even if it found one, so
    // packages nested in a package are found too.
    void visit(const QString& folder, int depth)
    {
        const QString pubspec = join(folder, QStringLiteral("pubspec.yaml"));
        if (isFile(pubspec))
            package(folder, pubspec);
        if (depth >= maxDepth)
            return;
        std::error_code error;
        std::filesystem::directory_iterator entries(folder.toStdString(), error);
        // One folder that cannot be listed ends the whole detection; no partial list is returned.
        if (error)
            throw varnel::StateError(QStringLiteral("Cannot list ") + folder + QStringLiteral(": ") + QString::fromStdString(error.message()));
        QList<QString> children;
        for (const auto& entry : entries) {
            std::error_code statusError;
            // Skipping links keeps a link to a parent folder from sending the walk in circles. An
            // entry whose status cannot be read does not count as a folder.
            if (!entry.is_symlink(statusError) && entry.is_directory(statusError))
                children.append(join(folder, QString::fromStdString(entry.path().filename().string())));
        }
        // The file system lists entries in no fixed order. Sorting makes the walk repeatable,
        // including which of several failing folders is reported.
        std::sort(children.begin(), children.end());
        for (const QString& child : children) {
            if (!isSkipped(QFileInfo(child).fileName()))
                visit(child, depth + 1);
        }
    }
};

} // namespace

QList<RunTarget> detectRunTargetsNow(const QString& workspaceFolder)
{
    // Target folders are built onto `workspaceFolder` as given; only the search for a pin makes it
    // absolute.
    Walk walk{workspaceFolder, isPinned(workspaceFolder), {}};
    walk.visit(workspaceFolder, 0);
    // Kind outranks folder: the tests of `/w/a` come after the Dart app of `/w/z`.
    std::stable_sort(walk.found.begin(), walk.found.end(), [](const RunTarget& a, const RunTarget& b) {
        return a.kind != b.kind ? int(a.kind) < int(b.kind) : a.directory < b.directory;
    });
    return walk.found;
}

// Nothing is awaited here, so the walk runs to its end on the calling thread before the caller
// gets the task back.
QCoro::Task<QList<RunTarget>> detectRunTargets(QString workspaceFolder)
{
    co_return detectRunTargetsNow(workspaceFolder);
}

} // namespace varnel::runner
