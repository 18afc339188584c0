/*
 * Every quit path ends in request(), which starts one ask() coroutine; until that ends, waiting_
 * swallows further requests. A signal gets there through the pipe and its notifier, a window close
 * through eventFilter(), which ignores the event and asks instead. An exit reply leads to
 * exitNow(), which sets exiting_ before it closes the window, so that the filter lets this close
 * pass and no new question starts.
 */
#include "host/quit_request_sources.h"

#include "base/async.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace varnel::host {

namespace {

// The self-pipe: a signal handler may only write a byte; the event loop reads it.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

QuitRequestSources::QuitRequestSources(app::HostQuitRequest& request, std::function<void()> exit, QObject* parent)
    : QObject(parent), request_(request), exit_(std::move(exit))
{
}

QuitRequestSources::~QuitRequestSources()
{
    if (!signalNotifier_)
        return;
    // The default actions come back before the pipe closes; a signal in between would otherwise
    // write to a closed or reused descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    signalNotifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void QuitRequestSources::watchWindow(QWindow& window)
{
    window_ = &window;
    window.installEventFilter(this);
}

bool QuitRequestSources::watchSignals()
{
    // The pipe is shared by the process, so a second instance is refused here just like a second
    // call.
    if (signalNotifier_ || signalPipe[0] >= 0)
        return false;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Empties the pipe, so signals that arrived together make one request. The read end is
        // non-blocking, which is what ends the loop.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        request();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

bool QuitRequestSources::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && !exiting_) {
        event->ignore();
        request();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuitRequestSources::request()
{
    if (waiting_ || exiting_)
        return;
    waiting_ = true;
    detach(ask(), QStringLiteral("asking whether the program may quit"));
}

QCoro::Task<void> QuitRequestSources::ask()
{
    // This object may be destroyed during the await; members are touched again only after the
    // guard is checked.
    QPointer<QuitRequestSources> self(this);
    app::HostQuitReply reply = app::HostQuitReply::cancel;
    try {
        reply = co_await request_.ask();
    } catch (...) {
        // An answer that failed keeps the program, as a cancel does: nothing is lost by staying.
        reply = app::HostQuitReply::cancel;
    }
    if (!self)
        co_return;
    waiting_ = false;
    emit answered(reply);
    if (reply == app::HostQuitReply::exit)
        exitNow();
}

void QuitRequestSources::exitNow()
{
    exiting_ = true;
    if (exit_) {
        exit_();
        return;
    }
    if (window_)
        window_->close();
    QCoreApplication::exit(0);
}

} // namespace varnel::host
