/*
 * Turns the controller's sign-in state into the texts and enabled flags of the sign-in view, and
 * starts the calls behind its buttons. The step shown is worked out on each read, and the
 * controller's change signal is passed on as the model's own. A sign-in runs as a detached
 * coroutine: login() waits for the controller, then open() brings up the provider's page if there
 * is one. After each wait the model checks that it still exists, is shown and has its controller.
 */
#include "customer_app/signin/customer_login_model.h"

#include "base/async.h"
#include "customer_app/shared/customer_url.h"

namespace varnel::customer_app {

CustomerLoginModel::CustomerLoginModel(QObject* parent) : QObject(parent) {}

void CustomerLoginModel::setController(CustomerController* controller)
{
    if (controller == controller_)
        return;
    // The old controller would otherwise keep triggering this model's signal. On the first call
    // the connection is empty and disconnecting it does nothing.
    disconnect(notifications_);
    controller_ = controller;
    if (controller_) {
        notifications_ = connect(controller_, &CustomerController::changed, this, &CustomerLoginModel::changed);
        // The field starts with the address the controller holds, once.
        if (!emailTaken_) {
            // Never reset, so a later controller does not overwrite what the user typed. A null
            // controller does not use up the one chance.
            emailTaken_ = true;
            setEmail(controller_->email());
        }
    }
    emit changed();
}

void CustomerLoginModel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    // Also decides how a pending login() or open() ends: while hidden, no page is opened after the
    // wait and no failure is reported.
    shown_ = shown;
    emit changed();
}

void CustomerLoginModel::setEmail(const QString& email)
{
    if (email == email_)
        return;
    email_ = email;
    emit emailChanged();
}

CustomerLoginModel::Content CustomerLoginModel::content() const
{
    if (!controller_)
        return Choices;
    switch (controller_->loginState()) {
    case CustomerLoginState::emailSent:
        return EmailSent;
    case CustomerLoginState::browser:
        return Browser;
    // Checking and the remaining states stay on the choices, where the button's text and the
    // field's error tell them apart.
    default:
        return Choices;
    }
}

QString CustomerLoginModel::title() const
{
    switch (content()) {
    case EmailSent:
        return QStringLiteral("메일을 확인해 주세요");
    case Browser:
        return QStringLiteral("브라우저에서 로그인을 마쳐 주세요");
    case Choices:
        break;
    }
    return QStringLiteral("바르넬에 로그인");
}

QString CustomerLoginModel::subtitle() const
{
    switch (content()) {
    // controller_ needs no test in these cases, because content() gives EmailSent or Browser only
    // when there is one.
    case EmailSent:
        return controller_->email() + QStringLiteral(" 으로 로그인 링크를 보냈어요. 링크는 15분 동안 쓸 수 있어요.");
    case Browser:
        return providerName() + QStringLiteral(" 로그인 창을 열었어요. 승인하면 Varnel IDE 로 자동으로 돌아와요.");
    case Choices:
        break;
    }
    return QStringLiteral("이메일이나 GitHub, Google 계정으로 로그인해요");
}

bool CustomerLoginModel::checking() const
{
    return controller_ && controller_->loginState() == CustomerLoginState::checking;
}

bool CustomerLoginModel::fieldError() const
{
    // A failed GitHub or Google sign-in does not mark the e-mail field. errorShown() has to be
    // false without a controller, which is used unchecked here.
    return errorShown() && controller_->provider() == LoginProvider::email;
}

QString CustomerLoginModel::continueText() const
{
    if (checking())
        return QStringLiteral("계정 확인 중…");
    if (fieldError())
        return QStringLiteral("링크 다시 보내기");
    return QStringLiteral("이메일로 계속");
}

QString CustomerLoginModel::resendText() const
{
    const int seconds = controller_ ? controller_->resendSeconds() : 0;
    // Padded to two digits: 7 gives 0:07 and 42 gives 0:42. The minute is a fixed 0, so the text
    // fits counts below 60. Under 1 the count disappears, just as resendEnabled() turns true.
    if (seconds >= 1)
        return QStringLiteral("링크 다시 보내기 · 0:%1").arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("링크 다시 보내기");
}

bool CustomerLoginModel::resendEnabled() const { return controller_ && controller_->resendSeconds() < 1; }

QString CustomerLoginModel::providerName() const
{
    return controller_ && controller_->provider() == LoginProvider::github ? QStringLiteral("GitHub") : QStringLiteral("Google");
}

bool CustomerLoginModel::reopenEnabled() const
{
    return controller_ && controller_->challenge() && controller_->challenge()->url.has_value();
}

QCoro::Task<void> CustomerLoginModel::login(LoginProvider provider)
{
    const LifetimeGuard guard = lifetime_.guard();
    QPointer<CustomerController> controller = controller_;
    if (!controller)
        co_return;
    co_await controller->login(provider, email_);
    // The guard is tested first, because shown_ may not be read once the model is gone.
    if (!guard.alive() || !shown_ || !controller)
        co_return;
    // An e-mail sign-in ends in another state and has no page to open here.
    if (controller->loginState() == CustomerLoginState::browser && controller->challenge() && controller->challenge()->url)
        co_await open(*controller->challenge()->url);
}

// The address is taken by value so that it lives in the coroutine frame; a reference into the
// challenge could dangle after the wait.
QCoro::Task<void> CustomerLoginModel::open(QUrl address)
{
    const LifetimeGuard guard = lifetime_.guard();
    QPointer<CustomerController> controller = controller_;
    if (!controller)
        co_return;
    bool opened = false;
    try {
        opened = co_await openCustomerUrl(controller->service().urlOpener(), std::move(address));
    } catch (...) {
        // An exception counts as a page that did not open, so both failures reach the same message
        // below.
        opened = false;
    }
    if (opened || !guard.alive() || !shown_ || !controller)
        co_return;
    controller->showError(openFailedText);
}

void CustomerLoginModel::run(QCoro::Task<void> task, const char* what) { detach(std::move(task), QString::fromLatin1(what)); }

void CustomerLoginModel::loginWithEmail()
{
    if (!checking())
        run(login(LoginProvider::email), "signing in by e-mail");
}

void CustomerLoginModel::loginWithGithub() { run(login(LoginProvider::github), "signing in with GitHub"); }

void CustomerLoginModel::loginWithGoogle() { run(login(LoginProvider::google), "signing in with Google"); }

void CustomerLoginModel::resend()
{
    if (resendEnabled())
        run(login(LoginProvider::email), "sending the sign-in link again");
}

void CustomerLoginModel::reopen()
{
    // reopenEnabled() has just established the controller, the challenge and its address, so all
    // three can be dereferenced.
    if (reopenEnabled())
        run(open(*controller_->challenge()->url), "opening the sign-in page again");
}

// The address names no recipient, as the aim is the mail app itself. A failure is reported as for
// a sign-in page.
void CustomerLoginModel::openMail() { run(open(QUrl(QStringLiteral("mailto:"))), "opening the mail app"); }

void CustomerLoginModel::cancel()
{
    if (controller_)
        run(controller_->cancelLogin(), "cancelling the sign-in");
}

void CustomerLoginModel::browse()
{
    if (controller_)
        run(controller_->browse(), "starting the guest tour");
}

} // namespace varnel::customer_app
