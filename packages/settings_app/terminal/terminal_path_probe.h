#pragma once
// Runs a chosen login shell once to learn the PATH its login environment sets, since a desktop
// program does not see the user's shell configuration. The shell leads a session of its own: an
// interactive shell started without a terminal would otherwise take the program's terminal and stop.

#include "base/clock.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class TerminalPathProbe {
public:
    static constexpr std::chrono::milliseconds bound{5000};
    // Output beyond this many characters is dropped.
    static constexpr qint64 outputLimit = 65536;
    static inline const QString beginMarker = QStringLiteral("__VARNEL_TERMINAL_PATH_BEGIN__");
    static inline const QString endMarker = QStringLiteral("__VARNEL_TERMINAL_PATH_END__");

    // The command the shell runs.
    static QString command();
    // The text between the first begin marker and the first end marker after it.
    static std::optional<QString> pathBetweenMarkers(const QString& output);

    // The shell's PATH, or none for every failure: no start, a non-zero exit, no usable PATH between
    // the markers, or no end within the bound, after which the shell and its group are killed.
    static QCoro::Task<std::optional<QString>> run(std::shared_ptr<core::ProcessLauncher> launcher, QString shell,
                                                   varnel::TimerSource& timers);
};

} // namespace varnel::settings_app
