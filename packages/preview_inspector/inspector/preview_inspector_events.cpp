/*
 * Turns the inspector's causes, events and statuses into text, and events into hash values. People
 * read the sentence chosen for a cause; the toString functions give a diagnostic form, where the
 * variant overloads hand over to whichever alternative is held.
 */
#include "preview_inspector/inspector/preview_inspector_events.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

QString messageOf(PreviewInspectorUnavailableCause cause)
{
    switch (cause) {
    case PreviewInspectorUnavailableCause::connectionFailed:
        return QStringLiteral("디버그 서비스에 연결하지 못했습니다.");
    case PreviewInspectorUnavailableCause::noIsolate:
        return QStringLiteral("실행 중인 앱을 찾지 못했습니다. 앱이 완전히 시작된 뒤 다시 시도하세요.");
    case PreviewInspectorUnavailableCause::noInspector:
        return QStringLiteral("이 앱에는 위젯 인스펙터가 없습니다. 디버그 빌드에서만 요소를 고를 수 있습니다.");
    case PreviewInspectorUnavailableCause::widgetCreationNotTracked:
        return QStringLiteral("위젯 생성 위치 추적이 꺼져 있어 소스 위치를 알 수 없습니다.");
    case PreviewInspectorUnavailableCause::disposed:
        return QStringLiteral("이미 해제된 인스펙터입니다.");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new cause lacks its sentence.
    return {};
}

QString PreviewSelectionChanged::toString() const
{
    return QStringLiteral("PreviewSelectionChanged(") + selection.toString() + QLatin1Char(')');
}

QString PreviewInspectorDisconnected::toString() const
{
    return QStringLiteral("PreviewInspectorDisconnected(") + message + QLatin1Char(')');
}

QString PreviewSelectModeReset::toString() const
{
    return QStringLiteral("PreviewSelectModeReset(") + enumName(reason) + QLatin1Char(')');
}

QString PreviewInspectorUnavailable::toString() const
{
    return QStringLiteral("PreviewInspectorUnavailable(") + enumName(cause) + QStringLiteral(": ") + message + QLatin1Char(')');
}

QString toString(const PreviewInspectorEvent& event)
{
    return std::visit([](const auto& e) { return e.toString(); }, event);
}

// GoogleTest finds PrintTo by argument-dependent lookup, through the variant's template arguments,
// and prints this text in failed assertions.
void PrintTo(const PreviewInspectorEvent& event, std::ostream* out)
{
    *out << toString(event).toStdString();
}

QString toString(const PreviewInspectorStatus& status)
{
    return std::visit([](const auto& s) { return s.toString(); }, status);
}

void PrintTo(const PreviewInspectorStatus& status, std::ostream* out)
{
    *out << toString(status).toStdString();
}

size_t qHash(const PreviewInspectorEvent& event, size_t seed)
{
    // The alternative's index is mixed in, so two kinds of event with equal contents, such as a
    // reason of 0 and another payload hashing alike, still start from different input.
    return std::visit(
        [seed, index = event.index()](const auto& e) -> size_t {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PreviewSelectionChanged>)
                return qHashMulti(seed, index, qHash(e.selection));
            else if constexpr (std::is_same_v<E, PreviewInspectorDisconnected>)
                return qHashMulti(seed, index, e.message);
            else
                return qHashMulti(seed, index, int(e.reason));
        },
        event);
}

} // namespace varnel::preview_inspector
