/*
 * Builds the refusal text around the variable's name, so the reader sees which one the allow-list
 * lacks.
 */
#include "core/contract/environment_not_allowed.h"

namespace varnel::core {

QString EnvironmentNotAllowed::text() const
{
    return QStringLiteral("EnvironmentNotAllowed: 환경변수 `") + name_ +
           QStringLiteral("` 은 화이트리스트(DD-23a)에 없어 자식 프로세스로 전달되지 않는다. 통과가 필요하면 화이트리스트에 "
                          "근거와 함께 추가하라 — 호출부에서 우회하지 않는다.");
}

} // namespace varnel::core
