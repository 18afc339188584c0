// The stand-in run tool, called as `flutter` by the preview's run: see run_app/testing/stand_in_flutter.h.
// `flutter run -d web-server --web-hostname 127.0.0.1 --web-port 0 -t lib/main.dart --pid-file <file>`
// from the package folder; anything else is refused with status 64.

#include "run_app/testing/stand_in_flutter.h"

#include "preview_inspector/testing/stand_in_debug_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using varnel::preview_inspector::testing::StandInDebugService;
using varnel::preview_inspector::testing::StandInWidget;
namespace stand_in = varnel::run_app::testing;

namespace {

// A connected socket pair that carries signals into the event loop: the handler writes to end 0
// and the notifier watches end 1. It is global because a signal handler receives no context; both
// ends are -1 until start opens them.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so it
// passes on the signal number as one byte and leaves the work to onSignalByte.
void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// Flushed after each line, because stdout into a pipe is block-buffered and a waiting reader would
// otherwise not see the line in time.
void say(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The page served for a package without a web folder. page() replaces the two @ markers; setTheme
// reduces a theme to a light or dark attribute on the body, which the style rules above it pick
// up.
const char* pageTemplate = R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta flt-viewport name="viewport" content="width=device-width, initial-scale=1.0">
<title>@TITLE@</title>
<style>
html, body { margin: 0; height: 100%; }
body { background: #ffffff; color: #1b1b1f; font: 16px sans-serif; }
body[data-brightness="dark"] { background: #121214; color: #e4e4e8; }
main { padding: 24px; }
p { margin: 0 0 12px; }
</style>
<script>
window.varnelPreviewTheme = {
  version: 1,
  theme: null,
  setTheme(theme) {
    this.theme = theme;
    document.body.dataset.brightness = theme && theme.brightness === 'dark' ? 'dark' : 'light';
    return true;
  },
  getBackgroundColor() { return getComputedStyle(document.body).backgroundColor; },
};
</script>
</head>
<body>
<div flt-safe-area-probe style="position: fixed; inset: 0; visibility: hidden; pointer-events: none;"></div>
<flutter-view><main>@TEXTS@</main></flutter-view>
</body>
</html>
)html";

class StandInRun : public QObject {
public:
    StandInRun(QString package, QString target, QString pidFile) : package_(std::move(package)), target_(std::move(target)), pidFile_(std::move(pidFile)) {}

    // Prepares everything the run needs before it prints the lines that announce its addresses. A
    // false result means the run cannot go on, and main then exits with 1.
    bool start()
    {
        say(QStringLiteral("Launching %1 on Web Server in debug mode...").arg(target_));
        if (!pidFile_.isEmpty()) {
            // QSaveFile writes to a temporary file and renames it on commit, so a reader of the
            // pid file never finds half a number.
            QSaveFile pid(pidFile_);
            if (!pid.open(QIODevice::WriteOnly) || pid.write(QByteArray::number(QCoreApplication::applicationPid())) < 0 || !pid.commit()) {
                say(QStringLiteral("Could not write the pid file %1").arg(pidFile_));
                return false;
            }
        }
        if (!readTree()) {
            say(QStringLiteral("Error: No file or variants found for %1.").arg(target_));
            return false;
        }
        // Port 0 lets the system pick a free port, which is read back for the serving line below.
        if (!server_.listen(QHostAddress::LocalHost, 0)) {
            say(QStringLiteral("Could not listen on 127.0.0.1"));
            return false;
        }
        connect(&server_, &QTcpServer::newConnection, this, &StandInRun::onConnection);

        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
            return false;
        // The socket pair and its notifier come before the handlers are installed, so that a
        // signal caught by them has somewhere to write.
        signals_ = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
        connect(signals_.get(), &QSocketNotifier::activated, this, &StandInRun::onSignalByte);
        struct sigaction action = {};
        action.sa_handler = &onSignal;
        sigemptyset(&action.sa_mask);
        // Lets system calls that a signal interrupts resume where the system supports it, instead
        // of failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGUSR1, &action, nullptr);
        ::sigaction(SIGUSR2, &action, nullptr);

        // Select requests arrive as a file, so the control folder is polled ten times a second.
        control_.setInterval(100);
        connect(&control_, &QTimer::timeout, this, &StandInRun::takeRequests);
        control_.start();

        say(QStringLiteral("Waiting for connection from debug service on Web Server..."));
        say(QStringLiteral("Debug service listening on ") + service_.uri().toString());
        say(QStringLiteral("%1 is being served at http://127.0.0.1:%2").arg(target_).arg(server_.serverPort()));
        say(QStringLiteral("The web-server device requires the Dart Debug Chrome extension for debugging."));
        return true;
    }

private:
    QString mainFile() const { return QDir(package_).filePath(target_); }

    QString source() const
    {
        QFile file(mainFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool readTree()
    {
        // The canonical path resolves symbolic links, so the tree carries the real file's URI.
        const QString uri = QUrl::fromLocalFile(QFileInfo(mainFile()).canonicalFilePath()).toString();
        std::optional<StandInWidget> tree = stand_in::standInWidgetTreeOf(source(), uri);
        if (!tree)
            return false;
        // Copied before the move below: tree_ serves page() and keyOf, while the service takes the
        // other copy.
        tree_ = *tree;
        service_.setTree(std::move(*tree));
        return true;
    }

    void onSignalByte()
    {
        char byte = 0;
        // Takes one byte, thus one signal, per call; the notifier fires again while more bytes
        // wait.
        if (::read(signalPipe[1], &byte, 1) != 1)
            return;
        // SIGUSR2 asks for a restart, and the other handled signal, SIGUSR1, for a reload.
        const bool restart = byte == SIGUSR2;
        say(restart ? QStringLiteral("Performing hot restart...") : QStringLiteral("Performing hot reload..."));
        const QString text = source();
        // On a compile error the old tree stays in place, so the page and the debug service keep
        // the last good state.
        if (const std::optional<std::pair<int, int>> error = stand_in::standInCompileErrorIn(text)) {
            say(QStringLiteral("%1:%2:%3: Error: Undefined name 'COMPILE_ERROR'.").arg(target_).arg(error->first).arg(error->second));
            say(QStringLiteral("Try again after fixing the above error(s)."));
            return;
        }
        // Both kinds read the source again; a restart additionally restarts the debug service.
        readTree();
        if (restart) {
            service_.restart();
            say(QStringLiteral("Restarted application in 120ms."));
        } else {
            say(QStringLiteral("Reloaded 1 of 1 libraries in 42ms (compile: 20 ms, reload: 10 ms, reassemble: 12 ms)."));
        }
    }

    // The widget named by a request: a key, else the first widget of that type.
    static std::optional<QString> keyOf(const StandInWidget& widget, const QString& name)
    {
        // A key match ends the search at once, here and through the callers above it.
        if (widget.key == name)
            return widget.key;
        // A type match is only remembered, because a key equal to the name may still turn up
        // deeper. For the name "Text", a widget of type Text with key "a" yields "a" unless some
        // widget's key is "Text" itself.
        std::optional<QString> byType = widget.type == name ? std::optional(widget.key) : std::nullopt;
        for (const StandInWidget& child : widget.children) {
            const std::optional<QString> found = keyOf(child, name);
            if (found && *found == name)
                return found;
            // Keeps the first type match in depth-first order: the widget itself, then its
            // children from first to last.
            if (found && !byType)
                byType = found;
        }
        return byType;
    }

    void takeRequests()
    {
        QFile request(QDir(stand_in::standInControlFolder(package_)).filePath(QStringLiteral("select")));
        if (!request.open(QIODevice::ReadOnly))
            return;
        const QString name = QString::fromUtf8(request.readAll()).trimmed();
        request.close();
        // Removed before it is acted on, so the next poll does not repeat the click; a name that
        // matches no widget is dropped as well.
        request.remove();
        if (const std::optional<QString> key = keyOf(tree_, name))
            service_.click(*key);
    }

    void onConnection()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The socket is the connection's context, so the lambda is disconnected when the
            // socket is destroyed and never runs with a dangling pointer.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray& buffer = requests_[socket];
        // A request may arrive in several pieces; they gather here until the blank line that ends
        // the headers.
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // For "GET /a.js?v=1 HTTP/1.1" the second part is "/a.js?v=1", and the path keeps only
        // "/a.js".
        const QList<QByteArray> parts = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // Ends the life of what buffer refers to, so it must not be used after this; parts holds
        // its own copies.
        requests_.remove(socket);
        const QByteArray path = parts.size() >= 2 ? parts[1].split('?').first() : QByteArray("/");
        int status = 200;
        QByteArray type = "text/html; charset=utf-8";
        QByteArray body;
        // GET is the only method answered. A package with a web folder is served from that folder
        // alone; without one, the generated page answers at "/" and "/index.html".
        if (parts.value(0) != "GET") {
            status = 405;
        } else if (const QString web = QDir(package_).filePath(QStringLiteral("web")); QFileInfo(web).isDir()) {
            // Decoded first, then stripped of the leading slash, as filePath would return an
            // absolute path unchanged.
            const QString relative = QUrl::fromPercentEncoding(path).mid(1);
            const QString file = QDir(web).filePath(relative.isEmpty() ? QStringLiteral("index.html") : relative);
            // Resolves ".." and symbolic links before the prefix test below, and is empty for a
            // missing file, which then gives 404. The slash added to the prefix keeps a sibling
            // folder such as "web2" from matching "web".
            const QString canonical = QFileInfo(file).canonicalFilePath();
            QFile content(canonical);
            // Only files inside web/ are served.
            if (canonical.startsWith(QFileInfo(web).canonicalFilePath() + u'/') && content.open(QIODevice::ReadOnly)) {
                body = content.readAll();
                type = QMimeDatabase().mimeTypeForFile(canonical).name().toUtf8();
            } else {
                status = 404;
            }
        } else if (path == "/" || path == "/index.html") {
            // Built from tree_ for each request, so a reloaded source shows the next time the page
            // is fetched.
            body = page();
        } else {
            status = 404;
        }
        const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Method Not Allowed";
        // The length is counted in bytes, after the UTF-8 encoding; error answers have an empty
        // body and length 0. With no-store, a browser asks again instead of showing the page from
        // before a reload.
        socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type
                      + "\r\nCache-Control: no-store\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written; the disconnected signal then deletes
        // the socket.
        socket->disconnectFromHost();
    }

    static void collectTexts(const StandInWidget& widget, QString& out)
    {
        // Adds a widget's own text before its children's, so paragraphs follow tree order;
        // escaping keeps source text from being read as markup.
        if (widget.text)
            out += QStringLiteral("<p>") + widget.text->toHtmlEscaped() + QStringLiteral("</p>");
        for (const StandInWidget& child : widget.children)
            collectTexts(child, out);
    }

    QByteArray page() const
    {
        QString texts;
        collectTexts(tree_, texts);
        // The title goes in before the texts, so a widget text that contains @TITLE@ is left as
        // written.
        return QString::fromUtf8(pageTemplate)
            .replace(QStringLiteral("@TITLE@"), QFileInfo(package_).fileName().toHtmlEscaped())
            .replace(QStringLiteral("@TEXTS@"), texts)
            .toUtf8();
    }

    QString package_;
    QString target_;
    QString pidFile_;
    StandInDebugService service_;
    StandInWidget tree_;
    QTcpServer server_;
    // Bytes of requests whose headers are not complete yet, by connection.
    QHash<QTcpSocket*, QByteArray> requests_;
    std::unique_ptr<QSocketNotifier> signals_;
    QTimer control_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) != QLatin1String("run")) {
        say(QStringLiteral("The stand-in run tool only answers `run`."));
        // The conventional exit status for a command used wrongly.
        return 64;
    }
    QString target = QStringLiteral("lib/main.dart");
    QString pidFile;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // An option takes the next argument as its value and skips past it; the bounds check keeps
        // a trailing option from reading beyond the list. A repeated option takes its last value,
        // and unknown arguments are passed over.
        if ((argument == QLatin1String("-t") || argument == QLatin1String("--target")) && index + 1 < arguments.size())
            target = arguments[++index];
        else if (argument == QLatin1String("--pid-file") && index + 1 < arguments.size())
            pidFile = arguments[++index];
        else if (argument.startsWith(QLatin1String("--pid-file=")))
            pidFile = argument.mid(11);
    }
    // The working directory is the package folder. The run is created after the application
    // object, which its sockets and timer need, and is destroyed before it.
    StandInRun run(QDir::currentPath(), target, pidFile);
    if (!run.start())
        return 1;
    return app.exec();
}
