/*
 * Turns the credit status, a set of text fields, into the finished texts and button states of the
 * credit panel. The fields are first reduced to yes/no flags, and customerCreditLines() then
 * chooses the texts and buttons by those flags. Nothing is kept between calls and nothing is sent,
 * so the caller has to build the lines again whenever the status or its busy flag changes.
 */
#include "customer_app/billing/customer_credit_status.h"

namespace varnel::customer_app {

namespace {

bool isTrue(const CustomerCreditStatus& status, const char* key)
{
    // Only the exact lowercase text counts as yes; "1" or "True" is a no.
    return status.value(QLatin1String(key)) == u"true";
}

bool present(const CustomerCreditStatus& status, const char* key)
{
    return !status.value(QLatin1String(key)).isEmpty();
}

QString field(const CustomerCreditStatus& status, const char* key)
{
    return status.value(QLatin1String(key));
}

} // namespace

CustomerCreditFlags CustomerCreditFlags::of(const CustomerCreditStatus& status)
{
    CustomerCreditFlags flags;
    flags.hasCard = isTrue(status, "hasCard");
    flags.autoOn = isTrue(status, "autoEnabled");
    flags.hasOffer = present(status, "id");
    flags.cardAvailable = isTrue(status, "cardAvailable");
    // A card or a running recharge keeps the section open even when cardAvailable is off, so both
    // can still be stopped or removed.
    flags.cardSection = flags.hasCard || flags.autoOn || flags.cardAvailable;
    flags.rechargeAvailable = isTrue(status, "rechargeAvailable");
    flags.failure = present(status, "failureCode");
    return flags;
}

CustomerCreditLines customerCreditLines(const CustomerCreditStatus& status, const QString& supportEmail, bool busy)
{
    const CustomerCreditFlags flags = CustomerCreditFlags::of(status);
    CustomerCreditLines lines;
    const QString balance = QStringLiteral("잔액 ") + field(status, "balance") + QStringLiteral(" 크레딧");
    if (flags.cardSection) {
        const QString card = field(status, "cardLabel");
        lines.balance = balance + QStringLiteral(" · ") + (card.isEmpty() ? QStringLiteral("등록된 충전 카드 없음") : card);
        lines.recharge = QStringLiteral("자동 충전 ") + (flags.autoOn ? QStringLiteral("켜짐") : QStringLiteral("꺼짐"));
    } else {
        lines.balance = balance;
    }
    // Amounts are inserted as they arrive, without digit grouping: amount 10000 and credits 100
    // give "10000원 → 100크레딧". Without an offer this text is dropped.
    const QString offer = field(status, "amount") + QStringLiteral("원 → ") + field(status, "credits") + QStringLiteral("크레딧");
    if (!flags.hasOffer) {
        lines.noOffer = QStringLiteral("크레딧 상품과 추가 실행 단가는 준비 중이에요. 상품 공개 전에는 청구하지 않아요.");
    } else if (flags.cardSection) {
        lines.offer << offer + QStringLiteral(" · 잔액 ") + field(status, "threshold") + QStringLiteral("크레딧 미만 시 충전")
                    << QStringLiteral("월 충전 한도 ") + field(status, "monthlyLimit") + QStringLiteral("원 · 이번 달 승인 및 확인 중 ")
                               + field(status, "monthlySpent") + QStringLiteral("원");
    } else {
        lines.offer << offer;
    }
    if (flags.hasOffer) {
        const QString credits = field(status, "executionCredits");
        // Under "metered" the figure is a ceiling that is reserved and then settled by real use;
        // any other basis reads as a fixed price per run.
        lines.perRun = field(status, "billingBasis") == u"metered"
                ? QStringLiteral("추가 실행당 최대 ") + credits + QStringLiteral("크레딧 예약 · 실제 사용량 정산")
                : QStringLiteral("추가 AI 실행당 ") + credits + QStringLiteral("크레딧");
    }
    lines.validity = QStringLiteral("산 크레딧은 구매일부터 1년 동안 써요. 쓰지 않은 금액의 환불은 ") + supportEmail
            + QStringLiteral("로 메일을 보내 요청해 주세요.");
    lines.warning = flags.failure;

    // The order of these appends is the order of the row, and press() looks buttons up by these
    // keys. With a card but cardAvailable off, the change button shows disabled while removal
    // still works.
    if (flags.cardSection)
        lines.buttons.append({CustomerCreditAction::RegisterCard, QStringLiteral("card"),
                              flags.hasCard ? QStringLiteral("충전 카드 변경") : QStringLiteral("충전용 카드 등록"),
                              !busy && flags.cardAvailable});
    if (flags.hasCard)
        lines.buttons.append({CustomerCreditAction::RemoveCard, QStringLiteral("remove"), QStringLiteral("충전 카드 해제"), !busy});
    if (flags.autoOn)
        lines.buttons.append({CustomerCreditAction::StopRecharge, QStringLiteral("stop"), QStringLiteral("자동 충전 중단"), !busy});
    // Added whatever the status says, so an empty status after a failed load can still be retried.
    lines.buttons.append({CustomerCreditAction::Refresh, QStringLiteral("refresh"), QStringLiteral("상태 새로고침"), !busy});

    // Consent is asked only when turning on could follow: an offer, a card, recharge available and
    // not yet on. The model's turnOn() refuses while this is false.
    lines.consentShown = flags.hasOffer && !flags.autoOn && flags.hasCard && flags.rechargeAvailable;
    if (lines.consentShown)
        lines.consentText = QStringLiteral("잔액 ") + field(status, "threshold") + QStringLiteral("크레딧 미만일 때 ") + field(status, "amount")
                + QStringLiteral("원으로 ") + field(status, "credits") + QStringLiteral("크레딧 충전, 월 한도 ") + field(status, "monthlyLimit")
                + QStringLiteral("원과 1년 사용기간·환불 조건에 동의해요. 잔액이 부족하면 첫 충전이 바로 진행될 수 있어요.");
    return lines;
}

QString customerCreditExplanation(const QString& webDomain)
{
    // By the numbers in this text the smallest purchase is 100 credits at 100 won, so 10,000 won.
    return QStringLiteral("추가 AI 크레딧은 월 포함 AI 사용량과 별도로 추가 AI 실행에 써요. 1크레딧은 100원이고, ") + webDomain
            + QStringLiteral(" 주문 페이지에서 100크레딧 단위로 살 수 있어요.");
}

QString customerCardRemovalQuestion()
{
    // Names both effects, as the model asks this single question before it calls the card removal.
    return QStringLiteral("자동 충전을 중단하고 충전용 카드를 해제할까요? 남은 크레딧은 그대로 남아요.");
}

} // namespace varnel::customer_app
