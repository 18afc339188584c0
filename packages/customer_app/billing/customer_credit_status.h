#pragma once
// What the extra AI credit panel shows for one credit status: its lines, its buttons and their
// enabling, and the consent block. The status is the service's flat map of texts; the panel does no
// arithmetic on it and shows amounts as they come.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace varnel::customer_app {

using CustomerCreditStatus = QMap<QString, QString>;

enum class CustomerCreditAction { RegisterCard, RemoveCard, StopRecharge, Refresh };

struct CustomerCreditButton {
    CustomerCreditAction action;
    QString key;
    QString label;
    bool enabled = false;
};

struct CustomerCreditLines {
    QString balance;
    // Only with the card section.
    std::optional<QString> recharge;
    // Without an offer.
    std::optional<QString> noOffer;
    // With an offer: one line without the card section, two with it.
    QStringList offer;
    std::optional<QString> perRun;
    QString validity;
    bool warning = false;
    QList<CustomerCreditButton> buttons;
    bool consentShown = false;
    QString consentText;
};

// The derived flags of a status. A key counts as present when it holds a text: the service sends
// an empty `failureCode` when nothing needs attention.
struct CustomerCreditFlags {
    bool hasCard = false;
    bool autoOn = false;
    bool hasOffer = false;
    bool cardSection = false;
    bool cardAvailable = false;
    bool rechargeAvailable = false;
    bool failure = false;

    static CustomerCreditFlags of(const CustomerCreditStatus& status);
};

// `supportEmail` ends the refund sentence; `busy` disables every button.
CustomerCreditLines customerCreditLines(const CustomerCreditStatus& status, const QString& supportEmail, bool busy);

// The explanatory line under the panel's title, naming the service's web domain.
QString customerCreditExplanation(const QString& webDomain);

// The removal question and its action.
QString customerCardRemovalQuestion();

namespace customer_credit_texts {
inline constexpr char16_t waiting[] = u"크레딧 상태를 확인하고 있어요.";
inline constexpr char16_t failedStatus[] = u"크레딧 연결 상태를 확인해 주세요.";
inline constexpr char16_t retry[] = u"다시 확인";
inline constexpr char16_t actionFailed[] = u"상태를 확인하지 못했어요. 승인 확인 중인 결제가 있다면 먼저 결과를 확인해 주세요.";
inline constexpr char16_t cardStarted[] = u"브라우저에서 카드 등록을 마친 뒤 상태를 새로고침해 주세요.";
inline constexpr char16_t consentButton[] = u"동의하고 자동 충전 켜기";
inline constexpr char16_t removeAction[] = u"카드 해제";
} // namespace customer_credit_texts

} // namespace varnel::customer_app
