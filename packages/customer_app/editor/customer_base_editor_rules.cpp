/*
 * Decides the page's phase and builds the texts that depend on the shop a description names. The
 * functions keep no state between calls: phase decisions rest on CustomerBasePhaseInputs, and the
 * texts go through customerShopKindOf to find a matching example.
 */
#include "customer_app/editor/customer_base_editor_rules.h"

namespace varnel::customer_app {

QString customerBasePhaseName(CustomerBasePhase phase)
{
    switch (phase) {
    case CustomerBasePhase::opening: return QStringLiteral("opening");
    case CustomerBasePhase::ready: return QStringLiteral("ready");
    case CustomerBasePhase::converting: return QStringLiteral("converting");
    case CustomerBasePhase::converted: return QStringLiteral("converted");
    }
    return {};
}

const QList<CustomerShopExample>& customerShopExamples()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<CustomerShopExample> examples{
        {QStringLiteral("네일샵 예약"), QStringLiteral("강남에 있는 네일샵이에요. 이름은 반짝네일"), QStringLiteral("네일 시술")},
        {QStringLiteral("미용실 예약"), QStringLiteral("홍대 앞 미용실이에요. 이름은 머리하는날"), QStringLiteral("시술 항목")},
        {QStringLiteral("카페 주문"), QStringLiteral("성수동 카페예요. 이름은 오늘의커피"), QStringLiteral("메뉴 항목")},
        {QStringLiteral("필라테스 수업"), QStringLiteral("판교 필라테스 스튜디오예요. 이름은 바른몸필라테스"), QStringLiteral("수업 항목")},
    };
    return examples;
}

std::optional<CustomerShopExample> customerShopKindOf(const std::optional<QString>& description)
{
    if (!description)
        return std::nullopt;
    // The first word of "미용실 예약" is "미용실". List order settles ties: "카페 옆 미용실" names two shops and
    // yields the 미용실 example, which stands earlier.
    for (const CustomerShopExample& example : customerShopExamples())
        if (description->contains(example.label.section(u' ', 0, 0)))
            return example;
    return std::nullopt;
}

bool customerBaseOpened(const CustomerBasePhaseInputs& inputs)
{
    // Only a fresh app with its own preview still unloaded holds the page; an older app, or one
    // without its own preview, opens at once.
    return inputs.hasApp && !(inputs.fresh && inputs.ownPreview && !inputs.previewLoaded);
}

CustomerBasePhase customerBasePagePhase(const CustomerBasePhaseInputs& inputs)
{
    if (!customerBaseOpened(inputs))
        return CustomerBasePhase::opening;
    // Order matters: a running customization wins over an earlier finished one, and a converted
    // app that is building again counts as ready.
    if (inputs.customizingThisApp)
        return CustomerBasePhase::converting;
    if (inputs.convertedThisApp && !inputs.building)
        return CustomerBasePhase::converted;
    return CustomerBasePhase::ready;
}

QString customerBaseConvertingLine(const std::optional<QString>& description)
{
    const std::optional<CustomerShopExample> kind = customerShopKindOf(description);
    // A description with "카페" starts the line with "카페 주문 앱으로"; one without a match starts with "내
    // 가게에".
    const QString start = kind ? kind->label + QStringLiteral(" 앱으로") : QStringLiteral("내 가게에");
    return start + QStringLiteral(" 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.");
}

QString customerBaseConvertedTitle(const QString& appName)
{
    // Avoids doubling the word: "네일 앱" gives "네일 앱으로 바꿨어요".
    if (appName.endsWith(u"앱"))
        return appName + QStringLiteral("으로 바꿨어요");
    return appName + QStringLiteral(" 앱으로 바꿨어요");
}

QList<QString> customerBaseFollowUps(const std::optional<QString>& description)
{
    const std::optional<CustomerShopExample> kind = customerShopKindOf(description);
    return {QStringLiteral("예약 시간 바꾸기"), (kind ? kind->noun : QStringLiteral("메뉴 항목")) + QStringLiteral(" 넣기"),
            QStringLiteral("로고 넣기")};
}

} // namespace varnel::customer_app
