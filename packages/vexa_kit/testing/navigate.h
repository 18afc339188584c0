#pragma once
// Calls one of a VexaNavigator's functions (`pushNamed` with a route name, `popRoute` without) the
// way QML would, for tests that drive a real route stack. False when the call fails or refuses.

#include <QQuickItem>
#include <QVariant>

namespace varnel::vexa_kit {

bool navigate(QQuickItem* navigator, const char* method, const QVariant& argument = {});

} // namespace varnel::vexa_kit
