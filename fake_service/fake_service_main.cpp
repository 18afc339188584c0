// varnel-fake-service: the local stand-in of the hosted service for the run command and for scripts.
// Prints its address and every mailed sign-in link; never prints a token.

#include "fake_service/fake_customer_service.h"

#include "base/failures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Turns the command line into service options, builds the service, fills it from a seed file when
// no saved state was loaded, starts listening and runs the Qt event loop. A stop signal travels
// from its handler through this pipe to a socket notifier, which ends the loop so that the service
// is closed in the normal way. Refused option values and an unreadable seed end the program with
// 2; a failed pipe or a caught VarnelError ends it with 1.
int fakeSignalPipe[2] = {-1, -1};

// A signal handler may only make async-signal-safe calls. write() is one and
// QCoreApplication::quit() is not, so quitting is left to the notifier on the read end. The byte's
// value has no meaning, only its arrival.
void onFakeStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fakeSignalPipe[1], &byte, 1);
}

void printLine(const QString& line)
{
    // The QByteArray made by toUtf8() lives until the end of this statement, which keeps the
    // pointer valid for fputs.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe or file is block buffered, so without the flush a script waiting for the
    // address line could wait as long as the service runs.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varnel-fake-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the hosted service, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("JSON file of the accounts to start with."),
                                        QStringLiteral("file"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("File that keeps accounts, tokens and sign-ins across restarts."),
                                         QStringLiteral("file"));
    const QCommandLineOption approveOption(QStringLiteral("auto-approve-after"),
                                           QStringLiteral("Approve every new sign-in by itself after this many seconds."),
                                           QStringLiteral("seconds"));
    const QCommandLineOption stepsOption(QStringLiteral("remote-steps"),
                                         QStringLiteral("Polls a remote app's turn takes to finish (default 3)."),
                                         QStringLiteral("polls"), QStringLiteral("3"));
    const QCommandLineOption ownOriginOption(QStringLiteral("own-web-origin"),
                                             QStringLiteral("Address card pages and preview links on this port, for a program "
                                                            "whose web origin is this address."));
    parser.addOptions({portOption, seedOption, stateOption, approveOption, stepsOption, ownOriginOption});
    // Prints and exits by itself for --help and for unknown options, so the checks below see a
    // command line that parsed.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The upper limit protects the narrowing to quint16 further down: 65536 would wrap to 0 and
    // ask for any free port.
    if (!ok || port > 65535) {
        printLine(QStringLiteral("varnel-fake-service: invalid --port"));
        return 2;
    }
    varnel::fake_service::FakeCustomerService::Options options;
    options.stateFile = parser.value(stateOption);
    if (parser.isSet(approveOption)) {
        const double seconds = parser.value(approveOption).toDouble(&ok);
        if (!ok || seconds < 0) {
            printLine(QStringLiteral("varnel-fake-service: invalid --auto-approve-after"));
            return 2;
        }
        // Fractions work: 0.25 becomes 250 ms. The cast drops what is left below one millisecond.
        options.autoApproveAfter = std::chrono::milliseconds(qint64(seconds * 1000));
    }
    const int steps = parser.value(stepsOption).toInt(&ok);
    if (!ok || steps < 1) {
        printLine(QStringLiteral("varnel-fake-service: invalid --remote-steps"));
        return 2;
    }
    options.remoteTurnSteps = steps;
    options.ownWebOrigin = parser.isSet(ownOriginOption);
    // Passing both values to one arg() call fills the placeholders in a single pass, so a percent
    // sequence inside the address is not taken for a placeholder.
    options.onMail = [](const varnel::fake_service::MailedLink& mail) {
        printLine(QStringLiteral("Mail to %1: %2").arg(mail.to, mail.link));
    };

    try {
        varnel::fake_service::FakeCustomerService fake(options);
        // Saved state wins over the seed, so restarting with both options keeps the stored
        // accounts.
        if (parser.isSet(seedOption) && !fake.loadedState()) {
            QFile seed(parser.value(seedOption));
            if (!seed.open(QIODevice::ReadOnly)) {
                printLine(QStringLiteral("varnel-fake-service: cannot read the seed %1").arg(seed.fileName()));
                return 2;
            }
            fake.seed(varnel::parseJson(seed.readAll(), seed.fileName()));
        }
        fake.listen(quint16(port), varnel::customer_app::LoopbackHttpServer::WhenTaken::fail);

        // The pipe has to exist before the handlers are installed, as they write to it. A signal
        // that comes before exec() leaves its byte waiting, and the notifier fires once the loop
        // runs.
        if (::pipe(fakeSignalPipe) != 0)
            return 1;
        QSocketNotifier stopNotifier(fakeSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        std::signal(SIGTERM, onFakeStopSignal);
        std::signal(SIGINT, onFakeStopSignal);

        // The address is asked of the service after listen(), because with --port 0 the option
        // does not tell the real port.
        printLine(QStringLiteral("Fake hosted service listening on %1").arg(fake.baseUrl().toString()));
        printLine(QStringLiteral("Controls: %1__fake/approve?state=<state>[&deny=1], %1__fake/mailbox, %1__fake/requests, %1__fake/card?token=<token>")
                      .arg(fake.baseUrl().toString()));
        const int status = app.exec();
        fake.close();
        return status;
    } catch (const varnel::VarnelError& error) {
        printLine(QStringLiteral("varnel-fake-service: ") + error.text());
        return 1;
    }
}
