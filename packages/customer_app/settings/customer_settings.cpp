/*
 * Keeps the editable state of an account settings page and sends its changes to a customer
 * controller. Account values are read through account(), which looks into the controller's current
 * snapshot and gives null without one. The first read of the name, the business or the
 * notification switch copies the value from the account, and later reads and edits work on that
 * copy. Saving and exporting are coroutines that the invokable methods start detached; they end at
 * once while busy() is true. The controller's changed signal is passed on as the model's own, so
 * the view has one signal to follow.
 */
#include "customer_app/settings/customer_settings.h"

#include "base/async.h"
#include "customer_app/account/customer_account_dialog.h"
#include "customer_app/controller/customer_controller.h"

#include <chrono>
#include <QTextBoundaryFinder>

namespace varnel::customer_app {

// Cuts at a grapheme boundary, not after one QChar, so a character made of several code units
// stays whole. "카페 봄" gives "카".
QString customerAvatarLetter(const QString& businessName)
{
    if (businessName.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, businessName);
    const qsizetype end = graphemes.toNextBoundary();
    return businessName.left(end > 0 ? end : businessName.size());
}

std::optional<QString> customerSignUpLine(const CustomerAccount& account)
{
    if (!account.createdAt)
        return std::nullopt;
    // The month and day as the service gave them: no conversion to local time.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(*account.createdAt)};
    // The casts give plain numbers without leading zeros: 23:30 on March 5 becomes "가입 3월 5일", the
    // time of day having been cut off by the floor.
    return QStringLiteral("가입 %1월 %2일").arg(unsigned(day.month())).arg(unsigned(day.day()));
}

CustomerSettingsModel::CustomerSettingsModel(QObject* parent) : QObject(parent) {}

CustomerSettingsModel::~CustomerSettingsModel() = default;

QObject* CustomerSettingsModel::controller() const { return controller_; }

void CustomerSettingsModel::setController(QObject* controller)
{
    // An object of another type casts to null, which detaches the model just as passing null does.
    auto* customer = qobject_cast<CustomerController*>(controller);
    if (customer == controller_)
        return;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = customer;
    if (controller_)
        connect(controller_, &CustomerController::changed, this, &CustomerSettingsModel::changed);
    emit changed();
}

void CustomerSettingsModel::setView(QQuickItem* view)
{
    if (view == view_)
        return;
    view_ = view;
    emit changed();
}

void CustomerSettingsModel::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    emit changed();
}

// The result points into the controller's snapshot, so use it at once and don't hold it across a
// co_await.
const CustomerAccount* CustomerSettingsModel::account() const
{
    if (!controller_ || !controller_->snapshot())
        return nullptr;
    return &controller_->snapshot()->account;
}

bool CustomerSettingsModel::hasAccount() const { return account() != nullptr; }

// No controller counts as busy. The actions below rely on this: once busy() is false they may
// dereference controller_.
bool CustomerSettingsModel::busy() const { return !controller_ || controller_->busy(); }

QStringList CustomerSettingsModel::tabs()
{
    return {QStringLiteral("계정"), QStringLiteral("알림"), QStringLiteral("데이터 · 내보내기")};
}

QString CustomerSettingsModel::name() const
{
    // Filled only once an account is there. A read before that returns an empty string but leaves
    // name_ unset, so the account's name is still picked up later.
    if (!name_ && account())
        name_ = account()->displayName;
    return name_.value_or(QString());
}

void CustomerSettingsModel::setName(const QString& name)
{
    // An unset name_ differs from any string, so even setting "" is stored as an edit, and a
    // cleared field is not refilled from the account.
    if (name_ == name)
        return;
    name_ = name;
    emit changed();
}

QString CustomerSettingsModel::business() const
{
    if (!business_ && account())
        business_ = account()->businessName;
    return business_.value_or(QString());
}

void CustomerSettingsModel::setBusiness(const QString& business)
{
    if (business_ == business)
        return;
    business_ = business;
    emit changed();
}

bool CustomerSettingsModel::profileChanged() const
{
    const CustomerAccount* shown = account();
    if (!shown)
        return false;
    // Only the fields are trimmed, so "Kim " against a stored "Kim" is no change.
    return name().trimmed() != shown->displayName || business().trimmed() != shown->businessName;
}

QString CustomerSettingsModel::avatarLetter() const
{
    const CustomerAccount* shown = account();
    return customerAvatarLetter(shown ? shown->businessName : QString());
}

QString CustomerSettingsModel::accountLine() const
{
    const CustomerAccount* shown = account();
    return shown ? shown->displayName + QStringLiteral(" · ") + shown->email : QString();
}

QVariant CustomerSettingsModel::signUpLine() const
{
    const CustomerAccount* shown = account();
    const std::optional<QString> line = shown ? customerSignUpLine(*shown) : std::nullopt;
    return line ? QVariant(*line) : QVariant();
}

bool CustomerSettingsModel::notifications() const
{
    if (!notifications_ && account())
        notifications_ = account()->notificationsEnabled;
    return notifications_.value_or(false);
}

void CustomerSettingsModel::selectTab(int tab)
{
    // The index comes from outside, so one beyond the list is ignored; with three tabs, 0 to 2
    // pass.
    if (tab < 0 || tab >= tabs().size())
        return;
    tab_ = tab;
    status_.reset();
    emit changed();
}

void CustomerSettingsModel::saveProfile() { detach(saveProfileNow(), QStringLiteral("saving the profile")); }

QCoro::Task<void> CustomerSettingsModel::saveProfileNow()
{
    if (busy())
        co_return;
    // Trimmed copies are checked and sent, while the fields keep what was typed. A name of spaces
    // alone counts as empty and stops here with a message.
    const QString name = this->name().trimmed();
    const QString business = this->business().trimmed();
    if (name.isEmpty() || business.isEmpty()) {
        status_ = QStringLiteral("이름과 사업장 이름을 입력해 주세요.");
        emit changed();
        co_return;
    }
    // The model can be destroyed during the wait, so its members are touched again only after this
    // pointer is checked.
    QPointer<CustomerSettingsModel> self(this);
    bool saved = false;
    saved = co_await controller_->saveProfile(name, business);
    if (!self)
        co_return;
    // Failure shows no text here; it just removes an earlier status, so an old "저장했어요." can't
    // stand beside a failed save.
    if (saved)
        self->status_ = QStringLiteral("저장했어요.");
    else
        self->status_.reset();
    emit self->changed();
}

void CustomerSettingsModel::setNotificationsRequested(bool enabled)
{
    detach(saveNotificationsNow(enabled), QStringLiteral("saving the notification setting"));
}

QCoro::Task<void> CustomerSettingsModel::saveNotificationsNow(bool enabled)
{
    if (busy())
        co_return;
    QPointer<CustomerSettingsModel> self(this);
    bool saved = false;
    saved = co_await controller_->saveNotifications(enabled);
    if (!self)
        co_return;
    // A failure keeps the switch where it was; the view redraws it from here either way.
    if (saved)
        self->notifications_ = enabled;
    emit self->changed();
}

void CustomerSettingsModel::exportData() { detach(exportDataNow(), QStringLiteral("exporting the account data")); }

QCoro::Task<void> CustomerSettingsModel::exportDataNow()
{
    if (busy())
        co_return;
    co_await controller_->exportData();
}

void CustomerSettingsModel::signOut()
{
    // The dialog needs an item to open over, so nothing happens until the view is set. The last
    // argument separates sign-out (false) from account deletion (true).
    if (!busy() && view_)
        detach(showCustomerAccountDialog(view_, controller_, false), QStringLiteral("the sign-out dialog"));
}

void CustomerSettingsModel::deleteAccount()
{
    if (!busy() && view_)
        detach(showCustomerAccountDialog(view_, controller_, true), QStringLiteral("the account deletion dialog"));
}

} // namespace varnel::customer_app
