/*
 * These are decisions worked out from plain values, so the same arguments give the same answer.
 * The blocking message and the start check work as a pair: the message is an input of the check,
 * which adds conditions that have no text of their own. The folder listing feeds the summary in
 * the same way. Only the listing reads the disk, and only BlockedHostSelection keeps anything
 * between calls.
 */
#include "store_screenshots_app/page/store_screenshots_page_rules.h"

#include "store_screenshots_app/run/store_screenshots_prompt.h"

#include <QDir>
#include <algorithm>

namespace varnel::store_screenshots_app {

namespace {

constexpr double kWidePadding = 32;
constexpr double kNarrowPadding = 20;
constexpr double kWidePaddingFrom = 700;
constexpr double kTwoColumnsFrom = 1100;
constexpr double kTerminalShare = 0.55;
constexpr double kLeastTerminalHeight = 360;
constexpr int kNamedImages = 6;

QString targetLine(StoreTarget target)
{
    return storeTargetLabel(target) + QStringLiteral(": ") + storeTargetSpecifications(target).join(QStringLiteral(" · "));
}

} // namespace

double storeScreenshotsPagePadding(double width) { return width >= kWidePaddingFrom ? kWidePadding : kNarrowPadding; }

bool storeScreenshotsPageHasTwoColumns(double width) { return width >= kTwoColumnsFrom; }

// The floor wins below a height of about 655: 600 would give 330 and becomes 360, while 800 gives
// 440.
double storeScreenshotsTerminalHeight(double height) { return std::max(kLeastTerminalHeight, height * kTerminalShare); }

std::optional<QString> storeScreenshotsBlockingMessage(const std::optional<QString>& draftProblem,
                                                       const std::optional<StoreScreenshotsReadiness>& readiness, bool running)
{
    if (draftProblem)
        return draftProblem;
    // Must come before the next check, which reads through the optional.
    if (!readiness)
        return QStringLiteral("① 준비 상태를 확인하고 있어요.");
    if (!readiness->canStart())
        return QStringLiteral("① 준비를 먼저 끝내 주세요.");
    if (running)
        return QStringLiteral("세션이 끝나거나 중지한 뒤 새로 만들 수 있어요.");
    return std::nullopt;
}

bool storeScreenshotsCanStart(const std::optional<QString>& blockingMessage, bool starting, bool hasRequest,
                              const std::optional<StoreScreenshotsReadiness>& readiness)
{
    // A missing message is not enough, because a start under way or a missing request holds the
    // run back without a text.
    return !blockingMessage && !starting && hasRequest && readiness && readiness->executable;
}

QList<QString> storeScreenshotsTargetLines(const QList<StoreTarget>& chosen)
{
    QList<QString> lines;
    // This fixed order decides the order of the lines, whatever order the stores were chosen in,
    // and a store chosen twice still gets one line.
    const QList<StoreTarget> all{StoreTarget::appStore, StoreTarget::googlePlay, StoreTarget::microsoftStore};
    if (chosen.isEmpty())
        lines.append(QStringLiteral("고르지 않으면 화면을 보고 정해요."));
    for (StoreTarget target : all) {
        if (chosen.isEmpty() || chosen.contains(target))
            lines.append(targetLine(target));
    }
    return lines;
}

QList<QString> storeScreenshotsFolderImages(const QString& folder)
{
    QList<QString> images;
    // Subfolders are not searched, and a folder that does not exist gives an empty list rather
    // than an error.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        const QString lower = name.toLower();
        if (lower.endsWith(QStringLiteral(".png")) || lower.endsWith(QStringLiteral(".jpg")) || lower.endsWith(QStringLiteral(".jpeg")))
            images.append(name);
    }
    return images;
}

QString storeScreenshotsFolderSummary(const QList<QString>& images)
{
    if (images.isEmpty())
        return QStringLiteral("이 폴더에 PNG · JPG 화면이 없어요.");
    // Eight images give the count 8, the first six names and the ellipsis; exactly six give all
    // names without it.
    QString line = QStringLiteral("화면 ") + QString::number(images.size()) + QStringLiteral("장 · ") +
                   images.mid(0, kNamedImages).join(QStringLiteral(", "));
    if (images.size() > kNamedImages)
        line += QStringLiteral(" …");
    return line;
}

ScreenKind storeScreenshotsKindForDevice(const SimulatorDevice& device)
{
    if (const auto* simulator = std::get_if<IosSimulator>(&device))
        return simulator->name.contains(QStringLiteral("iPad")) ? ScreenKind::tablet : ScreenKind::phone;
    return ScreenKind::phone;
}

void BlockedHostSelection::setHosts(const QList<QString>& hosts)
{
    if (hosts == hosts_)
        return;
    hosts_ = hosts;
    // Earlier picks are not cleared here, so a host that leaves the list and comes back is still
    // picked.
    for (const QString& host : hosts_) {
        if (isFigmaHost(host))
            selected_.insert(host);
    }
}

void BlockedHostSelection::toggle(const QString& host)
{
    if (!selected_.remove(host))
        selected_.insert(host);
}

QList<QString> BlockedHostSelection::selected() const
{
    QList<QString> picked;
    // Walking hosts_ instead of the set gives a stable order and drops picks whose host is no
    // longer listed.
    for (const QString& host : hosts_) {
        if (selected_.contains(host))
            picked.append(host);
    }
    return picked;
}

} // namespace varnel::store_screenshots_app
