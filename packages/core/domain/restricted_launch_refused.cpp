/*
 * Supplies the refusal's Korean message, which names OpenCode and offers two ways to trust the
 * repository.
 */
#include "core/domain/restricted_launch_refused.h"

namespace varnel::core {

QString RestrictedLaunchRefused::text() const
{
    return QStringLiteral(
        "OpenCode 는 신뢰하지 않은 저장소에서 실행할 수 없어요. 저장소가 공급하는 설정을 끄는 방법이 없어서 제한 모드를 만들 수 없기 "
        "때문이에요. 이 저장소를 신뢰하면 실행할 수 있어요 — 설정 › 저장소 신뢰에서 신뢰하거나, 실행 전에 뜨는 확인에서 「신뢰하고 "
        "계속」을 고르세요.");
}

} // namespace varnel::core
