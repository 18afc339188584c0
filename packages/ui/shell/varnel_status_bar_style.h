#pragma once
// What the status bar draws: its fixed dark strip (28 high, its own fill and top line, 14 padding,
// cells 16 apart), the workspace cell's widest extent, the default text of its cells, and its two
// texts: the task counts and the workspace details its tooltip shows. Counts are written in digits
// grouped in threes.

#include "ui/shell/varnel_task_counts.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelStatusBarInputs {
    QString workspaceLabel;
    VarnelTaskCounts counts;
    int lockCount = 0;

    bool operator==(const VarnelStatusBarInputs&) const = default;
};

struct VarnelStatusBarLook {
    Q_GADGET
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double workspaceMaxWidth MEMBER workspaceMaxWidth)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(QString countsText MEMBER countsText)
    Q_PROPERTY(QString detailsText MEMBER detailsText)

public:
    double height = 0;
    QColor background;
    QColor borderColor;
    double borderWidth = 0;
    // At the left and right ends.
    double padding = 0;
    // Between cells.
    double gap = 0;
    double workspaceMaxWidth = 0;
    vexa_kit::DisplayTextStyle textStyle;
    // "실행 중 0 · 승인 대기 0 · 오류 0"
    QString countsText;
    // "varnel · 잠금 0 · 되돌림 보존: 정책 미확정"
    QString detailsText;

    bool operator==(const VarnelStatusBarLook&) const = default;
};

VarnelStatusBarLook resolveVarnelStatusBar(const vexa_kit::ThemeData& theme, const VarnelStatusBarInputs& inputs);
// 1234567 → "1,234,567".
QString varnelCountText(qint64 count);

class VarnelStatusBarStyle : public vexa_kit::ResolvedStyleOf<VarnelStatusBarLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelStatusBarLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString workspaceLabel READ workspaceLabel WRITE setWorkspaceLabel NOTIFY inputsChanged)
    // A VarnelTaskCounts; anything else counts as zero.
    Q_PROPERTY(QVariant counts READ counts WRITE setCounts NOTIFY inputsChanged)
    Q_PROPERTY(int lockCount READ lockCount WRITE setLockCount NOTIFY inputsChanged)

public:
    explicit VarnelStatusBarStyle(QObject* parent = nullptr);

    QString workspaceLabel() const { return inputs_.workspaceLabel; }
    void setWorkspaceLabel(const QString& label);
    QVariant counts() const { return QVariant::fromValue(inputs_.counts); }
    void setCounts(const QVariant& counts);
    int lockCount() const { return inputs_.lockCount; }
    void setLockCount(int count);

signals:
    void inputsChanged();

protected:
    VarnelStatusBarLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    void changed(const VarnelStatusBarInputs& next);

    VarnelStatusBarInputs inputs_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelStatusBarLook)
