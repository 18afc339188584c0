/*
 * Turns the controller's present state into the list of commands a person may use, and gives each
 * command its button text. The list is built anew on each call and nothing in the controller
 * changes. The checks run from the widest condition to the narrowest, so the session and turn
 * checks at the end count on a listed app on the current page.
 */
#include "customer_app/remote/customer_remote_command.h"

#include "customer_app/remote/customer_remote_controller.h"

namespace varnel::customer_app {

QString label(CustomerRemoteCommand command)
{
    switch (command) {
    case CustomerRemoteCommand::create:
        return QStringLiteral("풀스택 앱 만들기");
    case CustomerRemoteCommand::newConversation:
        return QStringLiteral("새 대화");
    case CustomerRemoteCommand::conversations:
        return QStringLiteral("대화 목록");
    case CustomerRemoteCommand::history:
        return QStringLiteral("변경 기록");
    case CustomerRemoteCommand::refreshPreview:
        return QStringLiteral("미리보기 새로 열기");
    case CustomerRemoteCommand::restart:
        return QStringLiteral("다시 켜기");
    case CustomerRemoteCommand::closeSession:
        return QStringLiteral("작업 공간 끄기");
    case CustomerRemoteCommand::cancelTurn:
        return QStringLiteral("멈추기");
    }
    return {};
}

QList<CustomerRemoteCommand> availableRemoteCommands(const CustomerRemoteController& controller, bool onPage)
{
    using Command = CustomerRemoteCommand;
    QList<Command> offered;
    // An unknown availability is an empty optional, which also differs from true, so nothing is
    // offered before the first snapshot. A refusal code empties the list even while `available()`
    // is true.
    if (controller.available() != true || controller.unavailableCode())
        return offered;
    if (!(controller.creating() && onPage))
        offered << Command::create;
    if (!onPage || !controller.project() || controller.creating())
        return offered;
    offered << Command::newConversation;
    if (!controller.conversations().isEmpty())
        offered << Command::conversations;
    offered << Command::history;
    const std::optional<CustomerRemoteSession>& session = controller.session();
    if (session && session->ready())
        offered << Command::refreshPreview;
    if (session && (session->suspended() || session->ended()))
        offered << Command::restart;
    // Closing and cancelling exclude each other: while a turn edits this app, only cancelling is
    // offered.
    if (session && (session->ready() || session->starting()) && !controller.editingHere())
        offered << Command::closeSession;
    if (controller.editingHere())
        offered << Command::cancelTurn;
    return offered;
}

} // namespace varnel::customer_app
