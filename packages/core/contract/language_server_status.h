#pragma once
// The state of a workspace's language server as its service reports it: starting while it is launched
// and initialised, running once initialised, absent when it could not be launched (the reason is the
// launch error's text), exited when its process ended or its initialisation failed (code -1).

#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::core {

struct LanguageServerStarting {
    bool operator==(const LanguageServerStarting&) const = default;
};

struct LanguageServerRunning {
    bool operator==(const LanguageServerRunning&) const = default;
};

struct LanguageServerAbsent {
    QString reason;
    bool operator==(const LanguageServerAbsent&) const = default;
};

struct LanguageServerExited {
    int exitCode = 0;
    bool operator==(const LanguageServerExited&) const = default;
};

using LanguageServerStatus = std::variant<LanguageServerStarting, LanguageServerRunning, LanguageServerAbsent, LanguageServerExited>;

// "LanguageServerStatus.starting()", "LanguageServerStatus.absent(<reason>)", "LanguageServerStatus.exited(1)" …
QString toString(const LanguageServerStatus& status);
size_t qHash(const LanguageServerStatus& status, size_t seed = 0);
void PrintTo(const LanguageServerStatus& status, std::ostream* out);

} // namespace varnel::core
