#pragma once
// Where the program's quit paths meet on Linux: the main window's close button, the Quit item and
// its key, and SIGTERM or SIGINT each ask the application's one quit request, whose registered
// answer (the open workbench's) may still cancel. A request made while another waits joins it. An
// exit reply ends the program with status 0; a cancel keeps it running.

#include "varnel/workbench/host_quit_request.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <functional>
#include <memory>

class QWindow;

namespace varnel::host {

class QuitRequestSources : public QObject {
    Q_OBJECT

public:
    // `exit` runs once an exit reply came; by default it closes the watched window for good and
    // ends the event loop with status 0.
    explicit QuitRequestSources(app::HostQuitRequest& request, std::function<void()> exit = {}, QObject* parent = nullptr);
    ~QuitRequestSources() override;

    // The window's close is held back and asked for; after an exit reply it goes through.
    void watchWindow(QWindow& window);
    // SIGTERM and SIGINT become requests, delivered on the event loop. One instance per process;
    // false when the signals could not be taken.
    bool watchSignals();

    // Asks, or joins the request that waits.
    void request();
    bool waiting() const { return waiting_; }

signals:
    void answered(app::HostQuitReply reply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> ask();
    void exitNow();

    app::HostQuitRequest& request_;
    std::function<void()> exit_;
    QPointer<QWindow> window_;
    bool waiting_ = false;
    bool exiting_ = false;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

} // namespace varnel::host
