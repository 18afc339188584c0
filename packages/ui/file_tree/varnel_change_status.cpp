/*
 * Maps a git change status to the Korean text shown for it, with no text for an unchanged file.
 */
#include "ui/file_tree/varnel_change_status.h"

namespace varnel::ui {

std::optional<QString> labelOf(VarnelChangeStatus status)
{
    switch (status) {
    case VarnelChangeStatus::none: return std::nullopt;
    case VarnelChangeStatus::modified: return QStringLiteral("수정됨");
    case VarnelChangeStatus::added: return QStringLiteral("추가됨");
    case VarnelChangeStatus::deleted: return QStringLiteral("삭제됨");
    case VarnelChangeStatus::untracked: return QStringLiteral("추적 안 함");
    case VarnelChangeStatus::conflicted: return QStringLiteral("충돌");
    }
    // Reached only by a value outside the enumerators, which gets no label.
    return std::nullopt;
}

} // namespace varnel::ui
