#pragma once
// The company usage overview's figures and chart, worked out from what its caller passes: the
// views only lay these out. Counts and shares stay in 64-bit integers so a month of requests
// multiplied by 100 cannot overflow.

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace varnel::ui {

// One bar of the daily chart.
struct VarnelUsageDay {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(qint64 requests MEMBER requests)
    Q_PROPERTY(bool costUnknown MEMBER costUnknown)

public:
    QString label;
    qint64 requests = 0;
    bool costUnknown = false;
    bool operator==(const VarnelUsageDay&) const = default;
};

// One row of the per-person and per-agent list.
struct VarnelUsageActor {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(qint64 requests MEMBER requests)

public:
    QString name;
    QString detail;
    qint64 requests = 0;
    bool operator==(const VarnelUsageActor&) const = default;
};

// The four figures' inputs; an absent count is one the service has not reported.
struct VarnelUsageFigures {
    std::optional<qint64> usagePercent;
    QString usageCaption;
    qint64 requests = 0;
    QString requestCaption;
    std::optional<qint64> deployments;
    std::optional<qint64> productionDeployments;
    std::optional<qint64> stagingDeployments;
    std::optional<qint64> previewLinks;
};

// One figure tile: an absent value (shown as a dash) has no unit either.
struct VarnelUsageStat {
    QString label;
    std::optional<QString> value;
    QString unit;
    QString caption;
    bool operator==(const VarnelUsageStat&) const = default;
};

class VarnelUsageOverview {
public:
    // Decimal digits with a comma before every group of three from the end; a minus stays in front.
    static QString number(qint64 value);
    // What the counts cover, shown as the title's tooltip.
    static QString note();
    static QList<VarnelUsageStat> stats(const VarnelUsageFigures& figures);

    // From this width on the overview is laid out in fixed rows; narrower, it scrolls.
    static bool fixedLayout(double width);
    // Width of one tile in the wrapped layout, for `available` pixels across.
    static double tileWidth(double available);

    static qint64 peak(const QList<VarnelUsageDay>& days);
    // Height of a bar of `requests` in a plot `plotHeight` high; 0 when there is no peak.
    static double barHeight(qint64 requests, qint64 peak, double plotHeight);
    static QString barLabel(const VarnelUsageDay& day);
    static QString chartLabel(qsizetype days);

    // The actor's part of the month's total for its bar, clamped to 0..1 (0 without a total).
    static double shareFraction(qint64 requests, qint64 total);
    // "37%", truncated toward zero and not clamped; "0%" without a total.
    static QString sharePercent(qint64 requests, qint64 total);
    static QString otherRequests(qint64 count);
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelUsageDay)
Q_DECLARE_METATYPE(varnel::ui::VarnelUsageActor)
