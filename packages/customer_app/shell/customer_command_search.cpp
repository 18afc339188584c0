/*
 * Builds the entries of a command palette and carries out the one that is chosen. Each entry pairs
 * a label with a string value, and that value is the only link between the two halves: a prefix
 * marks an app, a full-stack app or a remote command, and a bare page name marks a menu page. The
 * QObject at the end turns the groups into QVariant maps for QML and holds the query, which takes
 * no part in building them.
 */
#include "customer_app/shell/customer_command_search.h"

namespace varnel::customer_app {

namespace {

// Building and dispatching share these prefixes, so both sides change together. None is the start
// of another, so the order of the tests in dispatch does not affect the result.
const QString projectPrefix = QStringLiteral("project:");
const QString remoteProjectPrefix = QStringLiteral("remote-project:");
const QString remoteCommandPrefix = QStringLiteral("remote-command:");

} // namespace

QList<CustomerCommandGroup> customerCommandGroups(const CustomerController& controller, const CustomerRemoteController* remote,
                                                  bool onFullstackPage)
{
    QList<CustomerCommandGroup> groups;
    CustomerCommandGroup apps{QStringLiteral("내 앱"), {}};
    if (controller.snapshot())
        for (const CustomerProject& project : controller.snapshot()->projects)
            apps.items.append({project.name, projectPrefix + project.id});
    groups.append(apps);

    if (remote) {
        const QList<CustomerRemoteCommand> commands = availableRemoteCommands(*remote, onFullstackPage);
        // Ready full-stack apps are left out too when no command is available, because the whole
        // group depends on this test.
        if (!commands.isEmpty()) {
            CustomerCommandGroup fullstack{QStringLiteral("풀스택 앱"), {}};
            if (remote->snapshot())
                for (const CustomerRemoteProject& project : remote->snapshot()->projects)
                    if (project.state == u"ready")
                        fullstack.items.append({project.name, remoteProjectPrefix + project.id});
            // Keeps what follows the first dot, so a name such as "a.b" is stored as "b", and
            // dispatch parses that remainder.
            for (CustomerRemoteCommand command : commands)
                fullstack.items.append({label(command), remoteCommandPrefix + toString(command).section(QLatin1Char('.'), 1)});
            groups.append(fullstack);
        }
    }

    groups.append({QStringLiteral("메뉴"),
                   {{QStringLiteral("홈"), customerPageName(CustomerPage::home)},
                    {QStringLiteral("내 앱"), customerPageName(CustomerPage::apps)},
                    {QStringLiteral("공유"), customerPageName(CustomerPage::share)},
                    {QStringLiteral("지식"), customerPageName(CustomerPage::knowledge)},
                    {QStringLiteral("요금제 · 결제"), customerPageName(CustomerPage::billing)},
                    {QStringLiteral("설정"), customerPageName(CustomerPage::settings)}}});
    return groups;
}

void dispatchCustomerCommand(const QString& value, CustomerController& controller, const CustomerCommandTargets& targets)
{
    if (value.startsWith(remoteProjectPrefix)) {
        if (targets.openRemote)
            targets.openRemote(value.mid(remoteProjectPrefix.size()));
    } else if (value.startsWith(remoteCommandPrefix)) {
        // A remainder that does not parse, or a missing target, ends here without an effect.
        const std::optional<CustomerRemoteCommand> command = parseEnum<CustomerRemoteCommand>(value.mid(remoteCommandPrefix.size()));
        if (command && targets.runRemote)
            targets.runRemote(*command);
    } else if (value.startsWith(projectPrefix)) {
        // Opening selects the app and shows the editor.
        controller.openProject(value.mid(projectPrefix.size()));
    } else if (const std::optional<CustomerPage> page = parseEnum<CustomerPage>(value)) {
        controller.navigate(*page);
    }
}

CustomerCommandSearch::CustomerCommandSearch(CustomerController* controller, CustomerRemoteController* remote, bool onFullstackPage,
                                             QObject* parent)
    : QObject(parent), controller_(controller), remote_(remote), onFullstackPage_(onFullstackPage)
{
}

QVariantList CustomerCommandSearch::groups() const
{
    QVariantList groups;
    // The QPointer turns null once the controller is destroyed, and the palette then gets an empty
    // list.
    if (!controller_)
        return groups;
    for (const CustomerCommandGroup& group : customerCommandGroups(*controller_, remote_, onFullstackPage_)) {
        QVariantList items;
        for (const auto& [label, value] : group.items)
            items.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
        groups.append(QVariantMap{{QStringLiteral("title"), group.title}, {QStringLiteral("items"), items}});
    }
    return groups;
}

void CustomerCommandSearch::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    // `groups` shares this signal, so QML bindings to it are evaluated again on each new query.
    emit changed();
}

} // namespace varnel::customer_app
