#pragma once
// The git change status of a file, in the order the explorer's badges and the source-control list
// rank them; every status but `none` has a Korean label.

#include "base/enum_text.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace varnel::ui {

VARNEL_ENUM(VarnelChangeStatus, none, modified, added, deleted, untracked, conflicted)

inline size_t qHash(VarnelChangeStatus status, size_t seed = 0) { return ::qHash(int(status), seed); }

// "수정됨", "추가됨", "삭제됨", "추적 안 함", "충돌"; none for `none`.
std::optional<QString> labelOf(VarnelChangeStatus status);

} // namespace varnel::ui
