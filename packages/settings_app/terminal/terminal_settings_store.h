#pragma once
// The terminal section's settings that running terminals read. Only the scrollback length is asked
// for so far; until the section stores it, every read answers the default.

#include <QCoroTask>

namespace varnel::settings_app {

class TerminalSettingsStore {
public:
    static constexpr int defaultScrollbackLines = 10000;

    explicit TerminalSettingsStore(int scrollbackLines = defaultScrollbackLines) : scrollbackLines_(scrollbackLines) {}

    QCoro::Task<int> scrollbackLines() const { co_return scrollbackLines_; }

private:
    int scrollbackLines_;
};

} // namespace varnel::settings_app
