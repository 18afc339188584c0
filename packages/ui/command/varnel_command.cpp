/*
 * Couples a handler with an availability rule that is evaluated at the moment of use, so running a
 * command re-checks the rule instead of relying on an earlier answer.
 */
#include "ui/command/varnel_command.h"

#include <ostream>

namespace varnel::ui {

VarnelCommand::VarnelCommand(QString id, QString label, std::function<void()> handler, std::function<bool()> enabledWhen,
                             bool hasHandler)
    : id_(std::move(id)),
      label_(std::move(label)),
      handler_(handler ? std::move(handler) : std::function<void()>([] {})),
      enabledWhen_(std::move(enabledWhen)),
      hasHandler_(hasHandler && handler_ != nullptr)
{
}

bool VarnelCommand::isEnabled() const
{
    // Tested before the rule, so the rule is not called for a command without a handler.
    if (!hasHandler_)
        return false;
    // An empty rule means no restriction; calling an empty std::function would throw.
    return enabledWhen_ ? enabledWhen_() : true;
}

void VarnelCommand::invokeAllowed() const
{
    if (isEnabled())
        handler_();
}

QString VarnelCommand::toString() const { return QStringLiteral("VarnelCommand(%1)").arg(id_); }

void PrintTo(const VarnelCommand& command, std::ostream* out) { *out << command.toString().toStdString(); }

} // namespace varnel::ui
