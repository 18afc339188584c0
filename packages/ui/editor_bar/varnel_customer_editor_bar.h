#pragma once
// The rules of the customer chat editor's top bar: how it folds with the width it is given and the
// system text scale, its mode segments and its texts. The bar's view lays out what these decide.

#include <QList>
#include <QString>
#include <optional>

namespace varnel::ui {

enum class VarnelCustomerEditorMode { chat, code, preview };

// "VarnelCustomerEditorMode.chat"
QString toString(VarnelCustomerEditorMode mode);

struct VarnelCustomerEditorBarLayout {
    // 13 px text comes out above 16 px at the system's scale.
    bool large = false;
    bool compact = false;
    bool iconSegments = false;
    double padding = 16;
    double switcherMaxWidth = 0;
    bool operator==(const VarnelCustomerEditorBarLayout&) const = default;
};

struct VarnelCustomerEditorSegment {
    VarnelCustomerEditorMode mode;
    QString label;
    // A lucide icon name.
    QString icon;
    bool operator==(const VarnelCustomerEditorSegment&) const = default;
};

class VarnelCustomerEditorBar {
public:
    // `scaledThirteen`: what the window's text scale makes of a 13 px font.
    static VarnelCustomerEditorBarLayout layout(double width, double scaledThirteen);
    // In the enumeration's order, without `code` unless it is available.
    static QList<VarnelCustomerEditorSegment> segments(bool codeAvailable);
    // The segment shown selected; none when `mode` is not offered.
    static std::optional<qsizetype> selectedSegment(const QList<VarnelCustomerEditorSegment>& segments, VarnelCustomerEditorMode mode);
    // The avatar's text: the first user-perceived character of the name, or "앱".
    static QString appInitial(const QString& appName);
    static QString appTooltip(const QString& appName);
    // Plain digits, without grouping.
    static QString historyLabel(qint64 count);
    static bool switcherEnabled(bool canSelectApp, qsizetype apps) { return canSelectApp && apps > 0; }
};

} // namespace varnel::ui
