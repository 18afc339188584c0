#pragma once
// What the language-server status line shows: the badge's label and tone, the spoken label, the
// detail and restart-failure lines when they apply, the restart button's height, and whether the
// header fits one row (wide enough, and 13 px scaled by the window's text scale at most 19.5).

#include "ui/problems/varnel_server_status_kind.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

struct VarnelServerStatusLineInputs {
    VarnelServerStatusKind kind = VarnelServerStatusKind::starting;
    std::optional<QString> detail;
    std::optional<QString> restartFailure;
    double textScale = 1;
    double width = 0;

    bool operator==(const VarnelServerStatusLineInputs&) const = default;
};

struct VarnelServerStatusLineLook {
    Q_GADGET
    Q_PROPERTY(QString badgeLabel MEMBER badgeLabel)
    Q_PROPERTY(QString spokenLabel MEMBER spokenLabel)
    Q_PROPERTY(int tone MEMBER tone)
    Q_PROPERTY(bool hasDetailLine READ hasDetailLine)
    Q_PROPERTY(QString detailLine READ detailLineText)
    Q_PROPERTY(bool hasFailureLine READ hasFailureLine)
    Q_PROPERTY(QString failureLine READ failureLineText)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(bool oneRow MEMBER oneRow)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double runGap MEMBER runGap)
    Q_PROPERTY(QColor ruleColor MEMBER ruleColor)
    Q_PROPERTY(double ruleHeight MEMBER ruleHeight)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle detailStyle MEMBER detailStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle failureStyle MEMBER failureStyle)

public:
    // "Dart LS " and the kind's label.
    QString badgeLabel;
    // The kind's label, and " — " with the detail when one is given.
    QString spokenLabel;
    // A VarnelAlertStyle.Tone.
    int tone = 0;
    std::optional<QString> detailLine;
    // "다시 시작 실패: " and the failure.
    std::optional<QString> failureLine;
    double buttonHeight = 0;
    bool oneRow = false;
    double gap = 0;
    double runGap = 0;
    QColor ruleColor;
    double ruleHeight = 0;
    vexa_kit::DisplayTextStyle detailStyle;
    vexa_kit::DisplayTextStyle failureStyle;

    bool hasDetailLine() const { return detailLine.has_value(); }
    QString detailLineText() const { return detailLine.value_or(QString()); }
    bool hasFailureLine() const { return failureLine.has_value(); }
    QString failureLineText() const { return failureLine.value_or(QString()); }

    bool operator==(const VarnelServerStatusLineLook&) const = default;
};

VarnelServerStatusLineLook resolveVarnelServerStatusLine(const vexa_kit::ThemeData& theme, const VarnelServerStatusLineInputs& inputs);

class VarnelServerStatusLineStyle : public vexa_kit::ResolvedStyleOf<VarnelServerStatusLineLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelServerStatusLineLook value READ value NOTIFY valueChanged)
    // The VarnelServerStatusKind's index, in its order.
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY inputsChanged)
    // Texts, or undefined (or null) for none.
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY inputsChanged)
    Q_PROPERTY(QVariant restartFailure READ restartFailure WRITE setRestartFailure NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)

public:
    // In VarnelServerStatusKind's order.
    enum Kind { Starting, Running, Absent, Exited };
    Q_ENUM(Kind)

    explicit VarnelServerStatusLineStyle(QObject* parent = nullptr);

    int kind() const { return int(inputs_.kind); }
    void setKind(int kind);
    QVariant detail() const;
    void setDetail(const QVariant& detail);
    QVariant restartFailure() const;
    void setRestartFailure(const QVariant& failure);
    double textScale() const { return inputs_.textScale; }
    void setTextScale(double factor);
    double width() const { return inputs_.width; }
    void setWidth(double width);
    // Whether `view`'s signal `name` has a handler: the restart button is disabled without one.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    VarnelServerStatusLineLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    void changed(const VarnelServerStatusLineInputs& next);

    VarnelServerStatusLineInputs inputs_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelServerStatusLineLook)
