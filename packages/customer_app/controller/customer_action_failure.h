#pragma once
// How the customer controller reads a failure: whether waiting and trying again may help, and the one
// Korean text a person is shown when an action fails.

#include "customer_app/data/customer_errors.h"

#include <QString>
#include <exception>
#include <optional>

namespace varnel::customer_app {

// The text shown for a failed action; none for a cancelled build, which is silent.
std::optional<QString> customerActionErrorText(const std::exception_ptr& failure);

} // namespace varnel::customer_app
