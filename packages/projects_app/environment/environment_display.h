#pragma once
// How the environment page shows a variable: values stay masked, except the app's own base address
// when it is a plain web address, which carries no secret.

#include "base/iso_time.h"

#include <QString>
#include <optional>

namespace varnel::projects_app {

QString environmentDisplayValue(const QString& name, const QString& value);
// "3월 7일" in local time, or "—" without a time.
QString environmentDisplayDate(const std::optional<Timestamp>& time);

} // namespace varnel::projects_app
