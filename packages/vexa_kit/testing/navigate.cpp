/*
 * Invokes a QML function by name; an invalid `argument` selects the call without parameters, and
 * the answer is true only if the returned value converts to true.
 */
#include "vexa_kit/testing/navigate.h"

#include <QMetaObject>

namespace varnel::vexa_kit {

bool navigate(QQuickItem* navigator, const char* method, const QVariant& argument)
{
    QVariant result;
    const bool invoked = argument.isValid()
            ? QMetaObject::invokeMethod(navigator, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument))
            : QMetaObject::invokeMethod(navigator, method, Q_RETURN_ARG(QVariant, result));
    return invoked && result.toBool();
}

} // namespace varnel::vexa_kit
