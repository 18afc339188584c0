#pragma once
// The backend of a full-stack server run: ready once the server prints its "Server running." line;
// failed when the child ends first.

#include "base/completer.h"
#include "terminal_app/run/observed_terminal_backend.h"

namespace varnel::terminal_app {

class ServerpodObservedBackend final : public ObservedTerminalBackend,
                                       public std::enable_shared_from_this<ServerpodObservedBackend> {
public:
    static std::shared_ptr<ServerpodObservedBackend> create(std::shared_ptr<terminal::PtyTerminalBackend> inner);

    const varnel::Completer<>& ready() const { return ready_; }
    static bool isReadyLine(const QString& line);

protected:
    void observeLine(const QString& line) override;

private:
    using ObservedTerminalBackend::ObservedTerminalBackend;
    varnel::Completer<> ready_;
};

} // namespace varnel::terminal_app
