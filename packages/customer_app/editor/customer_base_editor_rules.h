#pragma once
// The base editor's rules as plain functions of what it reads: which phase the page is in, which of
// the shop examples a description names, and the texts that follow from them.

#include <QList>
#include <QString>
#include <optional>

namespace varnel::customer_app {

// In the order the page goes through them.
enum class CustomerBasePhase { opening, ready, converting, converted };

QString customerBasePhaseName(CustomerBasePhase phase);

// One of the shops a customer can start from, as the ready page offers it.
struct CustomerShopExample {
    QString label;
    QString sentence;
    // What the customer adds next, for the follow-up "<noun> 넣기".
    QString noun;
};

// The four examples in the order they are offered and matched.
const QList<CustomerShopExample>& customerShopExamples();
// The first example whose label's first word occurs in `description`; none for no description.
std::optional<CustomerShopExample> customerShopKindOf(const std::optional<QString>& description);

// What the page phase is decided from; all of it read from the controller, except `previewLoaded`.
struct CustomerBasePhaseInputs {
    bool hasApp = false;
    bool fresh = false;
    bool ownPreview = false;
    bool previewLoaded = false;
    bool customizingThisApp = false;
    bool convertedThisApp = false;
    bool building = false;
};

CustomerBasePhase customerBasePagePhase(const CustomerBasePhaseInputs& inputs);
// The app is there and its own preview no longer holds the page.
bool customerBaseOpened(const CustomerBasePhaseInputs& inputs);

// "<label> 앱으로" or "내 가게에", then " 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.".
QString customerBaseConvertingLine(const std::optional<QString>& description);
// "<name>으로 바꿨어요" for a name ending in "앱", else "<name> 앱으로 바꿨어요".
QString customerBaseConvertedTitle(const QString& appName);
// "예약 시간 바꾸기", "<noun> 넣기" ("메뉴 항목" without a matching example) and "로고 넣기".
QList<QString> customerBaseFollowUps(const std::optional<QString>& description);

} // namespace varnel::customer_app
