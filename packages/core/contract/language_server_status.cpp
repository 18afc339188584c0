/*
 * Gives the status variant its text form, its hash and its test printout. toString visits the held
 * alternative and PrintTo streams that same text, while qHash mixes the alternative's position
 * with its payload where it has one.
 */
#include "core/contract/language_server_status.h"

#include <QHash>
#include <ostream>

namespace varnel::core {

namespace {
// One overload per alternative and no catch-all: an alternative added to the variant stops
// std::visit from compiling until its text is written here.
struct Text {
    QString operator()(const LanguageServerStarting&) const { return QStringLiteral("LanguageServerStatus.starting()"); }
    QString operator()(const LanguageServerRunning&) const { return QStringLiteral("LanguageServerStatus.running()"); }
    QString operator()(const LanguageServerAbsent& absent) const { return QStringLiteral("LanguageServerStatus.absent(") + absent.reason + u')'; }
    QString operator()(const LanguageServerExited& exited) const { return QStringLiteral("LanguageServerStatus.exited(%1)").arg(exited.exitCode); }
};
} // namespace

QString toString(const LanguageServerStatus& status) { return std::visit(Text{}, status); }

size_t qHash(const LanguageServerStatus& status, size_t seed)
{
    // The position keeps states without a payload apart: starting hashes 0 and running hashes 1,
    // so reordering the variant changes the hashes.
    const int kind = int(status.index());
    if (const auto* absent = std::get_if<LanguageServerAbsent>(&status))
        return qHashMulti(seed, kind, absent->reason);
    if (const auto* exited = std::get_if<LanguageServerExited>(&status))
        return qHashMulti(seed, kind, exited->exitCode);
    return qHashMulti(seed, kind);
}

void PrintTo(const LanguageServerStatus& status, std::ostream* out) { *out << toString(status).toStdString(); }

} // namespace varnel::core
