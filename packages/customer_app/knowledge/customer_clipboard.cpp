/*
 * Puts text on Qt's application clipboard behind the CustomerClipboard interface; when there is
 * none, the StateError reaches whoever awaits the task.
 */
#include "customer_app/knowledge/customer_clipboard.h"

#include "base/failures.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::customer_app {
namespace {

class SystemClipboard final : public CustomerClipboard {
public:
    QCoro::Task<void> setText(QString text) override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            throw StateError(QStringLiteral("No clipboard"));
        clipboard->setText(text);
        co_return;
    }
};

} // namespace

CustomerClipboard& CustomerClipboard::system()
{
    // Built on the first call and shared by later ones; callers get a reference and never own it.
    static SystemClipboard clipboard;
    return clipboard;
}

} // namespace varnel::customer_app
