#pragma once
// Whether `view`'s signal `name` (no arguments, or a whole signature such as "changed(bool)") has a
// handler: a pressable display view (badge, chip) becomes a button only when its `pressed` has one.

#include <QObject>
#include <QString>

namespace varnel::vexa_kit {

bool viewHandlesSignal(const QObject* view, const QString& name);

} // namespace varnel::vexa_kit
