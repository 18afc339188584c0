#pragma once
// What the guest tour shows: its four finished example apps, the example apps' own content, the
// three device frames, and the page's layout rules by width. Nothing here is sent anywhere.

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace varnel::customer_app {

struct CustomerBrowseExample {
    QString label;
    QString initial;
    // What the shell's breadcrumb names the example after.
    QString reportedName;
    QString latestChange;
    QString previousChange;
};

// The four examples, by index.
const QList<CustomerBrowseExample>& customerBrowseExamples();

// The example app of one example: its business, its three options and the word of what it does.
struct CustomerExampleApp {
    QString title;
    QStringList options;
    QString action;
    QString firstButton;
};

// The example apps, by the same index as the examples.
const QList<CustomerExampleApp>& customerExampleApps();

struct CustomerBrowseDevice {
    QString label;
    // The screen, before the frame's border.
    QSizeF size;
    double radius = 0;
};

const QList<CustomerBrowseDevice>& customerBrowseDevices();

inline constexpr double customerBrowseFrameBorder = 7.56;

// The frame of the device at `index`: its screen with the border on every side.
QSizeF customerBrowseFrameSize(int index);

// The page's arrangement at `width`.
struct CustomerBrowseLayout {
    // The left column, the stage and the history side by side; else one scrolling column.
    bool columns = false;
    // The history is the right-hand column (only side by side).
    bool historyBeside = false;
    bool historyShown = false;
    bool previewBadge = false;
    // The app bar's title, device switch and button in one row.
    bool appBarOneRow = false;
    bool operator==(const CustomerBrowseLayout&) const = default;
};

CustomerBrowseLayout customerBrowseLayout(double width);

// How far the stage shrinks `content` to fit `room`: at most 1, never below 0.
double customerBrowseFit(QSizeF content, QSizeF room);

} // namespace varnel::customer_app
