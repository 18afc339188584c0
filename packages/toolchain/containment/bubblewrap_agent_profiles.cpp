#include "toolchain/containment/bubblewrap_agent_profiles.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/containment_unavailable.h"
#include "toolchain/containment/git_admin_folders.h"
#include "toolchain/launcher/executable_lookup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace varnel::toolchain {

namespace posix = varnel::posix;

namespace {

// What of /etc programs commonly read; the rest (credentials of the machine among them) stays out.
const char* const etcEntries[] = {
    "passwd",   "group",        "nsswitch.conf", "hosts",     "hostname",     "localtime",  "timezone",
    "ssl",      "ca-certificates", "ca-certificates.conf", "alternatives", "ld.so.cache", "ld.so.conf",
    "ld.so.conf.d", "gitconfig", "mime.types",   "os-release", "profile",     "environment", "locale.alias",
};
const char* const rootLinks[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
// Folders whose whole content must never be bound, whatever a variable names.
const char* const neverBound[] = {"/", "/tmp", "/run", "/var", "/home", "/proc", "/sys", "/dev", "/etc", "/root", "/mnt", "/media"};

// A file in a tool's state folder that names commands for the tool to run (hooks, notify commands,
// MCP servers, plug-ins), with what stands in for a missing one: what the tool reads as empty settings.
struct CommandSettings {
    QString path;
    QByteArray empty;
};

struct ToolState {
    QList<QString> folders; // created when missing: the tool's sign-in lives there
    QList<QString> files;
    // Read-only over the writable folders: the person runs the same tool outside the sandbox later.
    QList<CommandSettings> settings;
};

ToolState toolStateOf(const QString& executable)
{
    const QString name = executable.section(QLatin1Char('/'), -1);
    if (name == QLatin1String("claude"))
        return {{QStringLiteral(".claude")},
                {QStringLiteral(".claude.json")},
                {{QStringLiteral(".claude/settings.json"), "{}"}, {QStringLiteral(".claude/settings.local.json"), "{}"}}};
    if (name == QLatin1String("codex"))
        return {{QStringLiteral(".codex")}, {}, {{QStringLiteral(".codex/config.toml"), ""}}};
    if (name == QLatin1String("opencode"))
        return {{QStringLiteral(".config/opencode"), QStringLiteral(".local/share/opencode"), QStringLiteral(".local/state/opencode"),
                 QStringLiteral(".cache/opencode")},
                {},
                {{QStringLiteral(".config/opencode/opencode.json"), "{}"},
                 {QStringLiteral(".config/opencode/opencode.jsonc"), "{}"},
                 {QStringLiteral(".config/opencode/config.json"), "{}"}}};
    return {};
}

// Bubblewrap's size for the sandbox's /tmp: a runaway task fills this, not the person's memory.
constexpr const char* tmpSizeBytes = "1073741824";

const QList<QString> buildCaches{QStringLiteral(".pub-cache"), QStringLiteral(".gradle"), QStringLiteral(".npm"),
                                 QStringLiteral(".cocoapods")};

// Entries of a writable state or cache folder that a later build on the host reads as code, or as
// settings that run code. They are bound read-only over the writable folder; a missing one gets an empty
// placeholder, so the agent cannot create it either.
struct ProtectedEntry {
    const char* name;
    bool folder;
};
const ProtectedEntry gradleEntries[] = {{"init.d", true}, {"init.gradle", false}, {"init.gradle.kts", false}, {"gradle.properties", false}};
// Bound read-only where they exist; no host tool reads them from these folders when they are missing.
const char* const settingsEntries[] = {".npmrc", "pip.conf", "pip/pip.conf"};

bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

std::optional<QString> realFolder(const QString& path)
{
    if (!QDir::isAbsolutePath(path) || posix::statFollow(path).type != posix::EntryType::directory)
        return std::nullopt;
    try {
        return posix::realPath(path);
    } catch (const varnel::FileSystemError&) {
        return std::nullopt;
    }
}

// The person's XDG data, state and configuration folders (as the program sees them and under the
// child's home), and the folders in them that hold the program's own data and the keyring.
struct PrivateFolders {
    QList<QString> homes;
    QList<QString> sensitive;
};

QString resolvedWhereItExists(const QString& path)
{
    const auto real = realFolder(path);
    return real ? *real : QDir::cleanPath(path);
}

PrivateFolders privateFoldersOf(const QString& home)
{
    PrivateFolders found;
    const struct {
        const char* variable;
        const char* fallback;
    } xdg[] = {{"XDG_DATA_HOME", ".local/share"}, {"XDG_STATE_HOME", ".local/state"}, {"XDG_CONFIG_HOME", ".config"}};
    for (const auto& entry : xdg) {
        QList<QString> places;
        if (!home.isEmpty())
            places.append(home + QLatin1Char('/') + QString::fromLatin1(entry.fallback));
        const QString set = qEnvironmentVariable(entry.variable);
        if (QDir::isAbsolutePath(set))
            places.append(set);
        for (const QString& place : places) {
            const QString folder = resolvedWhereItExists(place);
            found.homes.append(folder);
            found.sensitive.append(folder + QStringLiteral("/varnel"));
            if (entry.fallback == QLatin1String(".local/share"))
                found.sensitive.append(folder + QStringLiteral("/keyrings"));
        }
    }
    return found;
}

class Arguments {
public:
    explicit Arguments(QString home) : home_(std::move(home)), private_(privateFoldersOf(home_)) {}

    void add(std::initializer_list<QString> items) { list_ += QList<QString>(items); }
    void bind(const char* kind, const QString& path) { add({QString::fromLatin1(kind), path, path}); }

    // Read-only toolchain folders: never a folder that holds the home folder or a whole system area,
    // never one that is or holds the person's data, state or configuration folder or lies in the
    // program's or the keyring's folder, and nothing /usr already gives. False when refused.
    bool toolchainFolder(const QString& candidate)
    {
        const auto folder = realFolder(candidate);
        if (!folder)
            return false;
        if (isUnder(*folder, QStringLiteral("/usr")) || readOnly_.contains(*folder))
            return true;
        for (const char* forbidden : neverBound)
            if (*folder == QLatin1String(forbidden))
                return false;
        if (!home_.isEmpty() && isUnder(home_, *folder))
            return false;
        if (isUnder(*folder, QStringLiteral("/proc")) || isUnder(*folder, QStringLiteral("/sys")) ||
            isUnder(*folder, QStringLiteral("/dev")) || isUnder(*folder, QStringLiteral("/run")))
            return false;
        for (const QString& privateHome : private_.homes)
            if (isUnder(privateHome, *folder))
                return false;
        for (const QString& sensitive : private_.sensitive)
            if (isUnder(sensitive, *folder) || isUnder(*folder, sensitive))
                return false;
        readOnly_.append(*folder);
        bind("--ro-bind", *folder);
        return true;
    }

    // What an executable needs of its install: the package folder of a package-manager install
    // (".../node_modules/<name>", scoped names included), else the folder above "bin", else its own
    // folder. Where the person's folders forbid that (a tool in ~/.local/bin), only the "bin" folder and
    // the prefix's Python package folders (a pip user install's), and at the least the file itself.
    void toolInstall(const QString& real)
    {
        const QString modules = QStringLiteral("/node_modules/");
        const qsizetype at = real.lastIndexOf(modules);
        if (at >= 0) {
            const QList<QString> rest = real.mid(at + modules.size()).split(QLatin1Char('/'));
            const qsizetype take = rest.value(0).startsWith(QLatin1Char('@')) ? 2 : 1;
            if (rest.size() > take && toolchainFolder(real.left(at + modules.size()) + rest.mid(0, take).join(QLatin1Char('/'))))
                return;
        }
        const QDir folder = QFileInfo(real).dir();
        if (folder.dirName() == QLatin1String("bin")) {
            const QString prefix = QFileInfo(folder.path()).path();
            if (toolchainFolder(prefix))
                return;
            const QString lib = prefix + QStringLiteral("/lib");
            if (posix::statNoFollow(lib).type == posix::EntryType::directory)
                for (const posix::NamedEntry& entry : posix::listEntries(lib))
                    if (entry.name.startsWith(QLatin1String("python")))
                        toolchainFolder(lib + QLatin1Char('/') + entry.name + QStringLiteral("/site-packages"));
        }
        if (!toolchainFolder(folder.path()))
            bind("--ro-bind", real);
    }

    // An entry read-only over a writable folder. A missing one gets an empty stand-in (a folder for
    // the folders git reads, an empty file otherwise), so the agent cannot create it either.
    void readOnlyEntry(const QString& path, const QString& emptyFolder)
    {
        if (posix::statNoFollow(path).exists()) {
            bind("--ro-bind-try", path);
            return;
        }
        const bool folder = path.endsWith(QLatin1String("/info")) || path.endsWith(QLatin1String("/hooks"));
        add({QStringLiteral("--ro-bind"), folder ? emptyFolder : QStringLiteral("/dev/null"), path});
    }

    // The folder that holds `branch`'s ref (or log) writable, since git writes the lock file beside it
    // and renames it into place; every other entry there read-only, so only that one file can change.
    void branchFolder(const QString& area, const QString& branch)
    {
        const QString folder = area + QLatin1Char('/') + branch.section(QLatin1Char('/'), 0, -2);
        const QString own = branch.section(QLatin1Char('/'), -1);
        if (posix::statNoFollow(QDir::cleanPath(folder)).type != posix::EntryType::directory)
            return;
        const QString clean = QDir::cleanPath(folder);
        bind("--bind", clean);
        for (const posix::NamedEntry& entry : posix::listEntries(clean))
            if (entry.name != own && (entry.type == posix::EntryType::file || entry.type == posix::EntryType::directory))
                bind("--ro-bind", clean + QLatin1Char('/') + entry.name);
    }

    // A writable state or cache folder, with its protected entries read-only.
    void writableState(const char* kind, const QString& folder, bool gradle, const QString& emptyFolder)
    {
        bind(kind, folder);
        if (posix::statFollow(folder).type != posix::EntryType::directory)
            return;
        if (gradle)
            for (const ProtectedEntry& entry : gradleEntries) {
                const QString path = folder + QLatin1Char('/') + QString::fromLatin1(entry.name);
                if (posix::statNoFollow(path).exists())
                    bind("--ro-bind", path);
                else
                    add({QStringLiteral("--ro-bind"), entry.folder ? emptyFolder : QStringLiteral("/dev/null"), path});
            }
        for (const char* entry : settingsEntries)
            bind("--ro-bind-try", folder + QLatin1Char('/') + QString::fromLatin1(entry));
    }

    QList<QString> list_;

private:
    QString home_;
    PrivateFolders private_;
    QList<QString> readOnly_;
};

QList<QString> extraDirectories(const QList<QString>& arguments)
{
    QList<QString> folders;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--add-dir") && i + 1 < arguments.size())
            folders.append(arguments.at(++i));
        else if (arguments.at(i).startsWith(QLatin1String("--add-dir=")))
            folders.append(arguments.at(i).mid(10));
    }
    return folders;
}

QString shellQuoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\''); }

// Refuses to go on while the shell holds any capability (in any set): bubblewrap may have been unable
// to drop them, and an agent must not run with them.
const char* const capabilityCheck =
    "while read -r name value; do\n"
    "  case \"$name\" in CapInh:|CapPrm:|CapEff:|CapBnd:|CapAmb:)\n"
    "    case \"$value\" in *[!0]*) echo 'varnel: the sandbox still holds capabilities' >&2; exit 125;; esac;;\n"
    "  esac\n"
    "done </proc/self/status\n";

// Starts the forwarder on the proxy variables' port and waits until it listens, so the agent's first
// request already finds it.
QString forwarderScript(const QString& forwarder, int port)
{
    const QString hexPort = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 TCP-LISTEN:%2,bind=127.0.0.1,fork,reuseaddr UNIX-CONNECT:%3 </dev/null >/dev/null 2>&1 &\n"
                          "f=$!\nn=0\n"
                          "until /usr/bin/grep -q ': 0100007F:%4 00000000:0000 0A' /proc/net/tcp; do\n"
                          "  if ! kill -0 \"$f\" 2>/dev/null || [ \"$n\" -ge 500 ]; then\n"
                          "    echo 'varnel: egress forwarder did not start' >&2; exit 125\n"
                          "  fi\n"
                          "  n=$((n+1)); /usr/bin/sleep 0.01\n"
                          "done\n")
        .arg(shellQuoted(forwarder))
        .arg(port)
        .arg(QString::fromLatin1(BubblewrapAgentProfiles::egressSocketInside), hexPort);
}

// What runs first inside the sandbox; the agent then replaces the shell and its exit status is the
// sandbox's.
QString entryScript(const QString& forwarder, std::optional<int> port)
{
    return QString::fromLatin1(capabilityCheck) + (port ? forwarderScript(forwarder, *port) : QString()) +
           QStringLiteral("exec \"$@\"\n");
}

// A working folder the agent may write must not expose the home folder whole.
void refuseHomeFolder(const QString& folder, const QString& home)
{
    if (!home.isEmpty() && isUnder(home, folder))
        throw core::ContainmentUnavailable(QStringLiteral("홈 폴더이거나 홈 폴더를 담은 폴더에서는 에이전트를 실행하지 않는다: ") + folder);
}

// A tool's command settings as a plain file that can be bound read-only: a missing one is created with
// what the tool reads as empty settings; a link cannot be held read-only, so the launch is refused.
QString commandSettingsFile(const QString& path, const QByteArray& empty)
{
    if (posix::statNoFollow(path).type == posix::EntryType::absent) {
        // Written aside and moved in without replacing, so nothing put there meanwhile is followed or lost.
        const QString aside = path + QStringLiteral(".varnel-") + QString::number(QRandomGenerator::system()->generate64(), 16);
        try {
            posix::createExclusive(aside, 0600);
            posix::writeFileSynced(aside, empty, 0600);
            posix::renameNoReplace(aside, path);
        } catch (const varnel::FileSystemError&) {
            posix::removeFile(aside);
        }
    }
    if (posix::statNoFollow(path).type != posix::EntryType::file)
        throw core::ContainmentUnavailable(QStringLiteral("도구의 명령 설정 파일을 읽기 전용으로 묶을 수 없어 실행하지 않았다: ") + path);
    return path;
}

QString emptyFolderIn(const QString& profileFolder)
{
    const QString folder = profileFolder + QStringLiteral("/empty");
    if (!posix::statFollow(folder).exists())
        posix::createDirectories(folder);
    return folder;
}

} // namespace

BubblewrapAgentProfiles::BubblewrapAgentProfiles(AgentWorktrees worktrees, QString forwarder)
    : worktrees_(std::move(worktrees)), forwarder_(std::move(forwarder)) {}

BubblewrapAgentProfiles::~BubblewrapAgentProfiles() = default;

QString BubblewrapAgentProfiles::relaySocketFor(const QString& folder, int port)
{
    const QString path = folder + QStringLiteral("/egress-%1.sock").arg(port);
    if (!relays_.count(path))
        relays_.emplace(path, std::make_unique<UnixSocketRelay>(path, port));
    return path;
}

QCoro::Task<std::optional<core::SeatbeltProfile>> BubblewrapAgentProfiles::profileFor(core::ProcessLaunchRequest request,
                                                                                      core::EnvironmentMap environment,
                                                                                      QString profileFolderPath,
                                                                                      std::optional<int> proxyPort)
{
    const QString home = realFolder(environment.value(QStringLiteral("HOME")).value_or(QString())).value_or(QString());
    // Everything that refuses the launch comes before anything is created.
    std::optional<QString> workingDirectory;
    if (request.workingDirectory)
        workingDirectory = realFolder(*request.workingDirectory);
    if (workingDirectory)
        refuseHomeFolder(*workingDirectory, home);
    QList<QString> extraFolders;
    for (const QString& extra : extraDirectories(request.arguments))
        if (const auto folder = realFolder(extra)) {
            refuseHomeFolder(*folder, home);
            extraFolders.append(*folder);
        }
    std::optional<GitAdminFolders> git;
    try {
        if (workingDirectory)
            git = GitAdminFolders::of(*workingDirectory, worktrees_);
    } catch (const varnel::StateError& error) {
        throw core::ContainmentUnavailable(error.message());
    }

    Arguments args(home);
    args.add({QStringLiteral("--unshare-user"), QStringLiteral("--disable-userns"), QStringLiteral("--cap-drop"), QStringLiteral("ALL"),
              QStringLiteral("--unshare-ipc"), QStringLiteral("--unshare-pid"), QStringLiteral("--unshare-net"),
              QStringLiteral("--unshare-uts"), QStringLiteral("--unshare-cgroup-try"), QStringLiteral("--die-with-parent")});
    if (!request.terminal)
        args.add({QStringLiteral("--new-session")});

    // The system, read-only.
    args.bind("--ro-bind", QStringLiteral("/usr"));
    for (const char* link : rootLinks) {
        const QString path = QString::fromLatin1(link);
        const QFileInfo info(path);
        if (info.isSymLink())
            args.add({QStringLiteral("--symlink"), info.symLinkTarget().startsWith(QLatin1String("/usr/"))
                                                        ? info.symLinkTarget().mid(1)
                                                        : QFile::symLinkTarget(path),
                      path});
        else if (info.isDir())
            args.bind("--ro-bind", path);
    }
    for (const char* entry : etcEntries)
        args.bind("--ro-bind-try", QStringLiteral("/etc/") + QString::fromLatin1(entry));
    args.add({QStringLiteral("--dev"), QStringLiteral("/dev"), QStringLiteral("--proc"), QStringLiteral("/proc"),
              QStringLiteral("--size"), QString::fromLatin1(tmpSizeBytes), QStringLiteral("--tmpfs"), QStringLiteral("/tmp"), QStringLiteral("--setenv"), QStringLiteral("TMPDIR"),
              QStringLiteral("/tmp")});

    // The toolchain and the tool's own install tree, read-only.
    const auto path = environment.value(QStringLiteral("PATH"));
    for (const QString& entry : path.value_or(QString()).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        args.toolchainFolder(entry);
    for (const char* name : {"FLUTTER_ROOT", "ANDROID_HOME", "DEVELOPER_DIR", "SDKROOT"})
        args.toolchainFolder(environment.value(QString::fromLatin1(name)).value_or(QString()));
    const auto found = findExecutable(request.executable, path, request.workingDirectory);
    if (const QString* executable = std::get_if<QString>(&found))
        args.toolInstall(posix::realPath(*executable));

    // The tool's own state and the build caches under the home folder, read-write for a run in a
    // working directory; a run without one (a probe such as "--help") may only read them. Nothing
    // else of the home folder is there.
    const bool working = request.workingDirectory.has_value();
    const QString emptyFolder = working ? emptyFolderIn(profileFolderPath) : QString();
    if (!home.isEmpty()) {
        const ToolState state = toolStateOf(request.executable);
        for (const QString& folder : state.folders) {
            const QString full = home + QLatin1Char('/') + folder;
            if (working && !posix::statFollow(full).exists())
                posix::createDirectories(full);
            args.bind(working ? "--bind" : "--ro-bind-try", full);
        }
        for (const QString& file : state.files)
            args.bind(working ? "--bind-try" : "--ro-bind-try", home + QLatin1Char('/') + file);
        if (working)
            for (const CommandSettings& settings : state.settings)
                args.bind("--ro-bind", commandSettingsFile(home + QLatin1Char('/') + settings.path, settings.empty));
        for (const QString& cache : buildCaches) {
            const QString folder = home + QLatin1Char('/') + cache;
            if (working)
                args.writableState("--bind-try", folder, cache == QLatin1String(".gradle"), emptyFolder);
            else
                args.bind("--ro-bind-try", folder);
        }
    }
    for (const char* name : {"PUB_CACHE", "GRADLE_USER_HOME", "CP_HOME_DIR"}) {
        const auto folder = realFolder(environment.value(QString::fromLatin1(name)).value_or(QString()));
        if (!folder || (!home.isEmpty() && isUnder(home, *folder)))
            continue;
        if (working)
            args.writableState("--bind", *folder, QLatin1String(name) == QLatin1String("GRADLE_USER_HOME"), emptyFolder);
        else
            args.bind("--ro-bind", *folder);
    }

    // The working directory and the extra directories the tool is given, read-write.
    if (workingDirectory) {
        args.bind("--bind", *workingDirectory);
        const QString given = QDir::cleanPath(*request.workingDirectory);
        if (given != *workingDirectory)
            args.add({QStringLiteral("--bind"), *workingDirectory, given});
    }
    for (const QString& folder : extraFolders)
        args.bind("--bind", folder);

    // Enough of git to commit on the one branch: objects, that branch's ref and log and the worktree's
    // own state writable; what tells git where the repository is, its configuration, hooks, excludes,
    // alternates, every other ref and the packed refs never.
    if (git && git->linked()) {
        args.bind("--ro-bind", git->commonDir);
        args.bind("--bind-try", git->commonDir + QStringLiteral("/objects"));
        args.readOnlyEntry(git->commonDir + QStringLiteral("/objects/info"), emptyFolder);
        if (!git->branch.isEmpty())
            for (const char* area : {"refs/heads", "logs/refs/heads"})
                args.branchFolder(git->commonDir + QLatin1Char('/') + QString::fromLatin1(area), git->branch);
        args.bind("--bind", git->gitDir);
        for (const char* pointer : {"commondir", "gitdir", "config", "config.worktree", "hooks", "info"})
            args.readOnlyEntry(git->gitDir + QLatin1Char('/') + QString::fromLatin1(pointer), emptyFolder);
        args.bind("--ro-bind", git->workTree + QStringLiteral("/.git"));
    }
    if (git)
        for (const char* pointer : {"config", "config.worktree", "commondir", "hooks", "info", "objects/info"})
            args.bind("--ro-bind-try", git->commonDir + QLatin1Char('/') + QString::fromLatin1(pointer));

    if (proxyPort)
        args.add({QStringLiteral("--bind"), relaySocketFor(profileFolderPath, *proxyPort),
                  QString::fromLatin1(egressSocketInside)});
    args.add({QStringLiteral("--remount-ro"), QStringLiteral("/")});
    if (workingDirectory)
        args.add({QStringLiteral("--chdir"), QDir::cleanPath(*request.workingDirectory)});
    args.add({QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), entryScript(forwarder_, proxyPort),
              QStringLiteral("varnel-agent")});

    QString text;
    for (const QString& argument : args.list_)
        text += argument + QChar(0);
    const QString key = QStringLiteral("bwrap:") +
                        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    co_return core::SeatbeltProfile{text, key};
}

} // namespace varnel::toolchain
