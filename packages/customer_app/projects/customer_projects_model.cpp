/*
 * Turns the controller's state into what the apps list's view reads, and passes the view's actions
 * on to the callbacks in the inputs. setInputs() and the controller's change signal both end in
 * rebuild(), which refills the cards, revision rows and summary before it emits changed(); the
 * getters then only format those stored results. Actions arrive with an app's id and look it up
 * among the current cards, so an id that is no longer listed does nothing. makeCustomerProjects()
 * fills the model before it makes the view.
 */
#include "customer_app/projects/customer_projects_model.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/projects/customer_project_delete_dialog.h"
#include "customer_app/shell/customer_workspace_shell.h"
#include "customer_app/views/customer_model_view.h"


namespace varnel::customer_app {

namespace {

// The "status" prefix keeps the chip's label apart from the row's own "label" when revisions()
// adds its keys to the same map.
QVariantMap chipValues(const CustomerProjectChip& chip)
{
    return {{QStringLiteral("statusLabel"), chip.label},
            {QStringLiteral("statusText"), chip.text},
            {QStringLiteral("statusFill"), chip.fill},
            {QStringLiteral("statusIcon"), chip.icon}};
}

} // namespace

CustomerProjectsModel::CustomerProjectsModel(QObject* parent) : QObject(parent), cards_(new CustomerProjectCardList(this)) {}

void CustomerProjectsModel::setInputs(CustomerProjectsInputs inputs)
{
    inputs_ = std::move(inputs);
    if (controller_ != inputs_.controller) {
        // The old connection goes before the pointer changes, so a replaced controller can't
        // trigger rebuilds here. Passing the same controller again skips this block and so never
        // adds a second connection, which would rebuild twice per change.
        disconnect(controllerConnection_);
        controller_ = inputs_.controller;
        if (controller_)
            controllerConnection_ = connect(controller_, &CustomerController::changed, this, &CustomerProjectsModel::rebuild);
    }
    rebuild();
}

void CustomerProjectsModel::rebuild()
{
    // Stands in when there is no controller or no snapshot, so the rows and the summary come out
    // empty instead of reading through null.
    const QList<CustomerProject> none;
    const QList<CustomerProject>& projects = controller_ && controller_->snapshot() ? controller_->snapshot()->projects : none;
    // Cards, rows and summary share this one instant. With separate readings, a link expiring in
    // between could be open on its card yet missing from the sharing count.
    const Timestamp now = controller_ ? controller_->clock().now() : nowTimestamp();
    cards_->setCards(controller_ ? customerProjectCards(*controller_, now) : QList<CustomerProjectCard>());
    revisionRows_ = customerRevisionRows(projects, now, customerRevisionRowLimit);
    summary_ = customerProjectsSummary(projects, now);
    // Emitted last, because views read the properties again on this signal and must find the new
    // rows and summary. The card list object stays the same and only its content is replaced.
    emit changed();
}

QString CustomerProjectsModel::overline() const
{
    if (!inputs_.home)
        return QStringLiteral("%1개").arg(cards_->count());
    const QString name = controller_ && controller_->snapshot() ? controller_->snapshot()->account.displayName : QString();
    return QStringLiteral("%1님, 앱이 잘 돌아가고 있어요").arg(name);
}

QString CustomerProjectsModel::title() const { return inputs_.home ? QStringLiteral("홈") : QStringLiteral("내 앱"); }

QVariantList CustomerProjectsModel::revisions() const
{
    QVariantList rows;
    for (const CustomerRevisionRow& row : revisionRows_) {
        QVariantMap values = chipValues(row.status);
        values.insert(QStringLiteral("projectId"), row.projectId);
        values.insert(QStringLiteral("label"), row.label);
        values.insert(QStringLiteral("day"), row.day);
        rows.append(values);
    }
    return rows;
}

QVariantList CustomerProjectsModel::summary() const
{
    const auto tile = [](const char* title, int value, const char* caption) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("value"), QString::number(value)},
                           {QStringLiteral("caption"), QString::fromUtf8(caption)}};
    };
    return {tile("내 앱", summary_.apps, "만든 앱을 한눈에 확인해요"), tile("수정 내역", summary_.revisions, "저장된 버전"),
            tile("미리보기", summary_.previews, "열어 볼 수 있는 앱"), tile("공유 중", summary_.sharing, "현재 열려 있는 링크")};
}

QVariantMap CustomerProjectsModel::grid(qreal width) const
{
    // The answer depends on the home form and the card count as well as the width, so it goes
    // stale when either changes, even at the same width.
    const CustomerProjectsGrid grid = customerProjectsGrid(inputs_.home, cards_->count(), width);
    return {{QStringLiteral("columns"), grid.columns},
            {QStringLiteral("widened"), grid.widened},
            {QStringLiteral("cell"), grid.cell},
            {QStringLiteral("appCard"), grid.appCard},
            {QStringLiteral("newCard"), grid.newCard}};
}

std::optional<CustomerProject> CustomerProjectsModel::projectOf(const QString& projectId) const
{
    // Returns a copy, so an action that leads to a rebuild, and with it to new cards, still holds
    // a valid project.
    if (const CustomerProjectCard* card = cards_->find(projectId))
        return card->project;
    return std::nullopt;
}

void CustomerProjectsModel::create() const
{
    // Calling an empty std::function throws, so each optional callback is tested before use.
    if (inputs_.create)
        inputs_.create();
}

void CustomerProjectsModel::open(const QString& projectId) const
{
    if (const std::optional<CustomerProject> project = projectOf(projectId); project && inputs_.open)
        inputs_.open(*project);
}

void CustomerProjectsModel::share(const QString& projectId) const
{
    if (const std::optional<CustomerProject> project = projectOf(projectId); project && inputs_.share)
        inputs_.share(*project);
}

void CustomerProjectsModel::remove(const QString& projectId, QQuickItem* context) const
{
    const CustomerProjectCard* card = cards_->find(projectId);
    // The card's flag is tested at the moment of the call, since a rebuild may have changed it
    // after the view was drawn.
    if (!card || !card->deleteAvailable || !context || !controller_)
        return;
    // Over the workspace, which outlives the card: a new list of apps makes the cards anew.
    CustomerWorkspaceShell* shell = CustomerWorkspaceShell::maybeOf(context);
    QQuickItem* over = shell && shell->view() ? shell->view() : context;
    detach(showCustomerProjectDeleteDialog(over, controller_, card->project), QStringLiteral("the app delete dialog"));
}

void CustomerProjectsModel::buildPreview(QQuickItem* slot, const QString& address, int reloadToken) const
{
    if (!slot || address.isEmpty() || !inputs_.previewBuilder)
        return;
    QQuickItem* preview = inputs_.previewBuilder(address, reloadToken);
    if (!preview)
        return;
    // The QObject parent decides who deletes the preview. In Qt Quick this is separate from the
    // visual parent, which decides where an item is drawn.
    preview->setParent(slot);
    fillCustomerSlot(slot, preview);
}

void CustomerProjectsModel::fillTrailing(QQuickItem* area) const
{
    if (area && inputs_.trailing)
        inputs_.trailing(area);
}

QQuickItem* makeCustomerProjects(QQmlEngine& engine, CustomerProjectsInputs inputs, QQuickItem* parent)
{
    auto* model = new CustomerProjectsModel;
    model->setInputs(std::move(inputs));
    return makeCustomerModelView(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerProjects.qml")), model, parent);
}

} // namespace varnel::customer_app
