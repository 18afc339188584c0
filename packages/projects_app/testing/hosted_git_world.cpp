#include "projects_app/testing/hosted_git_world.h"

#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

#ifndef VARNEL_HOSTED_CLI_STAND_IN_DIR
#define VARNEL_HOSTED_CLI_STAND_IN_DIR ""
#endif

namespace varnel::projects_app::testing {
namespace {

QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toLatin1()); }

QString scriptKey(const QString& method, const QString& path) { return method + u' ' + path; }

// The repository matches in any letter case, while path and ref must match exactly.
QString fileKey(const QString& repository, const QString& path, const QString& ref)
{
    return repository.toLower() + u'\n' + path + u'\n' + ref;
}

HostedGitCall callFrom(const QJsonObject& message)
{
    HostedGitCall call;
    call.program = message.value(QStringLiteral("program")).toString();
    for (const QJsonValue& argument : message.value(QStringLiteral("arguments")).toArray())
        call.arguments.append(argument.toString());
    call.input = QByteArray::fromBase64(message.value(QStringLiteral("input")).toString().toLatin1());
    // Without --method the method stays empty rather than GET, so scripts and routes for GET do
    // not match.
    const qsizetype method = call.arguments.indexOf(QStringLiteral("--method"));
    if (method >= 0 && method + 1 < call.arguments.size())
        call.method = call.arguments.at(method + 1);
    if (call.arguments.size() < 2 || call.arguments.front() != u"api")
        return call;
    const QString endpoint = call.arguments.at(1);
    const qsizetype mark = endpoint.indexOf(u'?');
    call.path = endpoint.left(mark);
    // Split before decoding, so an encoded slash stays inside its segment: "commits/feature%2Fx"
    // gives "commits" and "feature/x".
    for (const QString& segment : call.path.split(u'/'))
        call.segments.append(decoded(segment));
    if (mark >= 0) {
        for (const QString& pair : endpoint.mid(mark + 1).split(u'&', Qt::SkipEmptyParts)) {
            // Only the first "=" divides the pair: "created=>=5" is the name "created" with the
            // value ">=5". Without one, left(-1) keeps the whole pair as the name.
            const qsizetype equals = pair.indexOf(u'=');
            call.query.append({decoded(pair.left(equals)), equals < 0 ? QString() : decoded(pair.mid(equals + 1))});
        }
    }
    return call;
}

QByteArray lineOf(const StandInAnswer& answer)
{
    QJsonObject message;
    // Base64 carries bytes that may not be valid UTF-8 through JSON unchanged.
    message.insert(QStringLiteral("stdout"), QString::fromLatin1(answer.output.toBase64()));
    message.insert(QStringLiteral("stderr"), QString::fromLatin1(answer.diagnostics.toBase64()));
    message.insert(QStringLiteral("exitCode"), answer.exitCode);
    message.insert(QStringLiteral("delayMs"), answer.delayMs);
    message.insert(QStringLiteral("untilKilled"), answer.untilKilled);
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

StandInAnswer StandInAnswer::httpError(int status)
{
    const char* reason = status == 401   ? "Bad credentials"
                         : status == 403 ? "Forbidden"
                         : status == 404 ? "Not Found"
                         : status == 422 ? "Validation Failed"
                                         : "Error";
    return StandInAnswer{.diagnostics = QByteArray("gh: ") + reason + " (HTTP " + QByteArray::number(status) + ")\n", .exitCode = 1};
}

std::optional<QString> HostedGitCall::queryValue(const QString& key) const
{
    for (const auto& [name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

HostedGitWorld::HostedGitWorld(QString home) : home_(std::move(home)), server_(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system pick a free port, which is known only after this call, so the port
    // file has to be written later.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QTcpServer::newConnection, this, &HostedGitWorld::accept);
    QDir().mkpath(home_);
    QFile port(QDir(home_).filePath(QStringLiteral(".varnel-hosted-cli-port")));
    if (port.open(QIODevice::WriteOnly | QIODevice::Truncate))
        port.write(QByteArray::number(server_->serverPort()));
}

HostedGitWorld::~HostedGitWorld() = default;

QString HostedGitWorld::standInFolder() { return QStringLiteral(VARNEL_HOSTED_CLI_STAND_IN_DIR); }

std::shared_ptr<core::ProcessLauncher> HostedGitWorld::launcher(const QString& home, bool withStandIns)
{
    toolchain::ToolchainProcessLauncher::Options options;
    const QString path = QStringLiteral("/usr/bin:/bin");
    options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), withStandIns ? standInFolder() + u':' + path : path},
                                                   {QStringLiteral("HOME"), home}};
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

void HostedGitWorld::script(const QString& method, const QString& path, StandInAnswer answer)
{
    scripts_.insert(scriptKey(method, path), std::move(answer));
}

void HostedGitWorld::putFile(const QString& repository, const QString& path, const QString& ref, QByteArray bytes)
{
    files_.insert(fileKey(repository, path, ref), std::move(bytes));
}

Json HostedGitWorld::contentsOf(const QString& path, const QByteArray& bytes)
{
    const QByteArray base64 = bytes.toBase64();
    QByteArray content;
    // 50 bytes make 68 base64 characters, hence a line of 60 and one of 8, each ending in a
    // newline; `size` still says 50.
    for (qsizetype at = 0; at < base64.size(); at += 60)
        content += base64.mid(at, 60) + '\n';
    return Json{{"type", "file"},       {"encoding", "base64"},      {"size", bytes.size()},
                {"name", toStd(path.section(u'/', -1))}, {"path", toStd(path)}, {"content", content.toStdString()}};
}

void HostedGitWorld::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++openConnections_;
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --openConnections_;
            held_.removeIf([socket](const auto& entry) { return entry.first == socket; });
            socket->deleteLater();
        });
        // Data can arrive in pieces, so each connection gets its own buffer, kept alive by the
        // handler, and nothing is answered until a newline has come.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf('\n');
            if (end >= 0)
                answer(socket, buffer->left(end));
        });
    }
}

void HostedGitWorld::answer(QTcpSocket* socket, const QByteArray& line)
{
    const HostedGitCall call = callFrom(QJsonDocument::fromJson(line).object());
    calls_.append(call);
    // The answer is worked out before the hold check, so a held dispatch has already created its
    // run.
    const QByteArray answer = lineOf(answerFor(call));
    if (hold_ && hold_(call)) {
        held_.append({socket, answer});
        return;
    }
    socket->write(answer);
}

void HostedGitWorld::release()
{
    // Empties the list before writing, so heldAnswers() is 0 straight away. The hold condition
    // stays set, so later matching calls are still kept back.
    const auto held = std::exchange(held_, {});
    for (const auto& [socket, answer] : held) {
        if (socket)
            socket->write(answer);
    }
}

StandInAnswer HostedGitWorld::answerFor(const HostedGitCall& call) const
{
    // A program with its own handler never reaches the scripts, the route or the files.
    if (const auto program = programs_.constFind(call.program); program != programs_.cend())
        return (*program)(call);
    // A script wins over the route, so a scripted dispatch is neither counted by the repository
    // nor creates a run there.
    if (const auto scripted = scripts_.constFind(scriptKey(call.method, call.path)); scripted != scripts_.cend())
        return *scripted;
    if (route_) {
        if (std::optional<StandInAnswer> routed = route_(call))
            return *routed;
    }
    const QStringList& s = call.segments;
    if (call.method == u"GET" && s.size() > 4 && s.at(0) == u"repos" && s.at(3) == u"contents") {
        // The path is rejoined from decoded segments, so putFile() has to be given it unencoded.
        const QString path = s.mid(4).join(u'/');
        const auto file = files_.constFind(fileKey(s.at(1) + u'/' + s.at(2), path, call.queryValue(QStringLiteral("ref")).value_or(QString())));
        if (file != files_.cend())
            return StandInAnswer::json(contentsOf(path, *file));
    }
    return StandInAnswer::httpError(404);
}

} // namespace varnel::projects_app::testing
