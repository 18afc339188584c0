#pragma once
// One option of a Select. The select finds its current option by comparing `value` with equality;
// disabled options are skipped by selection and keyboard movement.

#include <QString>

namespace varnel::vexa_core {

template <class T>
struct CoreSelectItem {
    T value;
    QString label;
    bool enabled = true;
};

} // namespace varnel::vexa_core
