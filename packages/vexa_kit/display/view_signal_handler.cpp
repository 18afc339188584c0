/*
 * Looks a signal up by its text in the view's meta-object and asks whether anything is connected
 * to it. A null view or an unknown name gives false.
 */
#include "vexa_kit/display/view_signal_handler.h"

#include <QMetaMethod>

namespace varnel::vexa_kit {

namespace {
// QObject::isSignalConnected is protected; a member pointer taken through a subclass reaches it.
struct DisplaySignalPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal)
    {
        return (object->*(&DisplaySignalPeek::isSignalConnected))(signal);
    }
};
} // namespace

bool viewHandlesSignal(const QObject* view, const QString& name)
{
    if (!view)
        return false;
    // "pressed" becomes "pressed()", while "changed(bool)" is kept.
    const QString signature = name.contains(QLatin1Char('(')) ? name : name + QStringLiteral("()");
    // The lookup compares normalized text, so "changed( bool )" has to become "changed(bool)"
    // first.
    const int index = view->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(signature)));
    return index >= 0 && DisplaySignalPeek::connected(view, view->metaObject()->method(index));
}

} // namespace varnel::vexa_kit
