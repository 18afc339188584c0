#pragma once
// The apps list's rules as plain functions of the controller's state, a width and "now", so the
// page draws what they answer: every card's flags and texts, the grid's columns and cell widths,
// the summary tiles, the newest revisions and the day labels.

#include "base/iso_time.h"
#include "customer_app/model/customer_project.h"

#include <QColor>
#include <QList>
#include <QString>

namespace varnel::customer_app {

class CustomerController;

// "오늘", "어제" or "<M>월 <D>일", by the calendar days of both instants in local time.
QString customerProjectDay(Timestamp time, Timestamp now);

// A stable token for an app's current revision, so its preview reloads when the revision changes;
// 0 without one.
int customerPreviewToken(const QString& revisionId);

// A small chip: its label, text colour, fill and, when not empty, the workspace icon before it.
struct CustomerProjectChip {
    QString label;
    QColor text;
    QColor fill;
    QString icon;
    bool operator==(const CustomerProjectChip&) const = default;
};

// What one app card shows, derived when the grid is built.
struct CustomerProjectCard {
    CustomerProject project;
    bool busy = false;
    bool canEdit = false;
    bool deleteAvailable = false;
    bool hasPreview = false;
    bool linkOpen = false;
    int reloadToken = 0;
    CustomerProjectChip status;
    // The line under the title when not busy.
    QString linkLine;
    // The first button's and the menu's first entry's label.
    QString openLabel;
    bool operator==(const CustomerProjectCard&) const = default;
};

// The cards of the controller's apps in the snapshot's order; none without a snapshot.
QList<CustomerProjectCard> customerProjectCards(const CustomerController& controller, Timestamp now);

// One row of the revisions panel.
struct CustomerRevisionRow {
    QString projectId;
    QString label;
    QString day;
    CustomerProjectChip status;
    bool operator==(const CustomerRevisionRow&) const = default;
};

// How many rows the revisions panel shows at most.
inline constexpr int customerRevisionRowLimit = 8;

// Every (app, revision) pair of `projects`, newest first, as rows; `limit` below 0 keeps them all.
QList<CustomerRevisionRow> customerRevisionRows(const QList<CustomerProject>& projects, Timestamp now, int limit = -1);

// The four summary values.
struct CustomerProjectsSummary {
    int apps = 0;
    int revisions = 0;
    int previews = 0;
    int sharing = 0;
    bool operator==(const CustomerProjectsSummary&) const = default;
};

CustomerProjectsSummary customerProjectsSummary(const QList<CustomerProject>& projects, Timestamp now);

// Whether an app's preview link is open at `now`: an address and an expiry after `now`.
bool customerLinkOpen(const CustomerProject& project, Timestamp now);

// The card grid for `apps` apps across `width`.
struct CustomerProjectsGrid {
    int columns = 1;
    // The number of widened cards: the apps when the apps page has fewer apps than columns.
    int widened = 0;
    double cell = 0;
    double appCard = 0;
    double newCard = 0;
    bool operator==(const CustomerProjectsGrid&) const = default;
};

CustomerProjectsGrid customerProjectsGrid(bool home, int apps, double width);

// Summary tiles per row across `width`.
int customerSummaryPerRow(double width);
// The page's horizontal inset at `width`.
double customerProjectsInset(double width);
// Whether home puts the apps panel and the revisions panel side by side at `width`.
bool customerProjectsSideBySide(double width);
// The panels' `minHeight` for an available height when side by side.
double customerProjectsMinHeight(double height);
// The least height of a panel's content for its `minHeight`.
double customerPanelContentHeight(double minHeight);

} // namespace varnel::customer_app
