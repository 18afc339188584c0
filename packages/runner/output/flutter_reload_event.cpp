/*
 * Gives the reload event variant one text form and one hash; both get the kind from `kindOf` and
 * then add what the held alternative carries.
 */
#include "runner/output/flutter_reload_event.h"

namespace varnel::runner {

FlutterReloadKind kindOf(const FlutterReloadEvent& event)
{
    // Compiles only while every alternative has a `kind` member.
    return std::visit([](const auto& e) { return e.kind; }, event);
}

QString toString(const FlutterReloadEvent& event)
{
    const QString kind = enumName(kindOf(event));
    if (const auto* succeeded = std::get_if<FlutterReloadSucceeded>(&event))
        return QStringLiteral("FlutterReloadSucceeded(%1, %2ms)").arg(kind).arg(succeeded->elapsed.count());
    if (const auto* failed = std::get_if<FlutterReloadFailed>(&event))
        return QStringLiteral("FlutterReloadFailed(%1, %2)").arg(kind, failed->message.value_or(QStringLiteral("null")));
    if (std::holds_alternative<FlutterReloadStarted>(event))
        return QStringLiteral("FlutterReloadStarted(") + kind + u')';
    // Reached by elimination, so an alternative added to the variant needs its own branch above.
    return QStringLiteral("FlutterReloadNoClient(") + kind + u')';
}

size_t qHash(const FlutterReloadEvent& event, size_t seed)
{
    // A start and a missing client can hold the same kind; the index tells them apart.
    const size_t type = event.index();
    const int kind = int(kindOf(event));
    if (const auto* succeeded = std::get_if<FlutterReloadSucceeded>(&event))
        return qHashMulti(seed, type, kind, qint64(succeeded->elapsed.count()));
    // Hashing `has_value` separates a missing message from an empty one, which also compare
    // unequal.
    if (const auto* failed = std::get_if<FlutterReloadFailed>(&event))
        return qHashMulti(seed, type, kind, failed->message.has_value(), failed->message.value_or(QString()));
    return qHashMulti(seed, type, kind);
}

void PrintTo(const FlutterReloadEvent& event, std::ostream* out)
{
    *out << toString(event).toStdString();
}

} // namespace varnel::runner
