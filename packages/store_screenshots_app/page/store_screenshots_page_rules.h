#pragma once
// The decisions of the store-screenshots page that do not need a view: its layout by the room it
// has, the message that keeps a run from starting, the lines under the store buttons, the summary of
// a chosen screen folder, the capture kind a device suggests, and the selection of refused hosts.

#include "store_screenshots_app/capture/simulator_device.h"
#include "store_screenshots_app/screenshots/store_screenshots_kinds.h"
#include "store_screenshots_app/setup/store_screenshots_readiness.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace varnel::store_screenshots_app {

// Wide pages get the larger margin and, wider still, the run card in a column of its own.
double storeScreenshotsPagePadding(double width);
bool storeScreenshotsPageHasTwoColumns(double width);
// The run card's terminal: a little over half the page's height, never too small to work in.
double storeScreenshotsTerminalHeight(double height);

// Why a run cannot start now, in the order the person has to act on it; none when it can.
std::optional<QString> storeScreenshotsBlockingMessage(const std::optional<QString>& draftProblem,
                                                       const std::optional<StoreScreenshotsReadiness>& readiness, bool running);
bool storeScreenshotsCanStart(const std::optional<QString>& blockingMessage, bool starting, bool hasRequest,
                              const std::optional<StoreScreenshotsReadiness>& readiness);

// One line per chosen store, or every store under a note when none is chosen.
QList<QString> storeScreenshotsTargetLines(const QList<StoreTarget>& chosen);

// The images directly in `folder` (".png", ".jpg", ".jpeg" in any case), by name; none readable
// counts as none.
QList<QString> storeScreenshotsFolderImages(const QString& folder);
// "화면 <n>장 · a, b, …" for the first six names, or the warning for an empty folder.
QString storeScreenshotsFolderSummary(const QList<QString>& images);

// An Android device shows phone screens; an iOS simulator shows tablet screens when it is an iPad.
ScreenKind storeScreenshotsKindForDevice(const SimulatorDevice& device);

// What the person picked of the refused hosts. Design-tool hosts start picked and are picked again
// whenever the list changes, since the run rarely gets far without them; other hosts only ever by hand.
class BlockedHostSelection {
public:
    // Follows a new list; an equal list changes nothing.
    void setHosts(const QList<QString>& hosts);
    void toggle(const QString& host);
    bool isSelected(const QString& host) const { return selected_.contains(host); }
    // The picked hosts in the list's order.
    QList<QString> selected() const;
    const QList<QString>& hosts() const { return hosts_; }

private:
    QList<QString> hosts_;
    QSet<QString> selected_;
};

} // namespace varnel::store_screenshots_app
