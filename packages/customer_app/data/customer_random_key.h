#pragma once
// Secure random keys: `bytes` bytes from the system's secure generator as unpadded base64url (32
// bytes give 43 characters, 24 give 32).

#include <QString>

namespace varnel::customer_app {

QString customerRandomKey(int bytes = 32);

} // namespace varnel::customer_app
