#pragma once
// The kind of one recorded change. It is never stored: it follows from which sides of the change
// exist, so a history record and an applied edit always agree on it.

#include "base/enum_text.h"

namespace varnel::core {

// Written out by hand because `delete` is a C++ keyword: the value is `delete_` in code and prints
// "EditSnapshotKind.delete" like the others.
enum class EditSnapshotKind { create, modify, delete_, rename };

inline const EnumNames& enumNames(EditSnapshotKind)
{
    static const EnumNames names("EditSnapshotKind", "create, modify, delete, rename");
    return names;
}
inline QString toString(EditSnapshotKind value) { return enumNames(value).text(int(value)); }
inline QString enumName(EditSnapshotKind value) { return enumNames(value).name(int(value)); }

// A rename keeps its content, so the previous path decides before the two hashes do.
inline EditSnapshotKind editSnapshotKindOf(bool hasPreviousPath, bool hasBase, bool hasResult)
{
    if (hasPreviousPath)
        return EditSnapshotKind::rename;
    if (!hasBase)
        return EditSnapshotKind::create;
    if (!hasResult)
        return EditSnapshotKind::delete_;
    return EditSnapshotKind::modify;
}

} // namespace varnel::core
