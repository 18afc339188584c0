#pragma once
// What the change approval card shows for its rows, gate and note: whether "허용" may be pressed,
// the reason line, the rows as one text, and its measures and text styles; and the card record (its
// warning-coloured frame on the low container colour) handed to the kit card it is given.

#include "ui/approval/varnel_approval_gate.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/layout_surface/card_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/card/core_card_style.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

struct VarnelChangeApprovalInputs {
    QStringList rows;
    VarnelApprovalGate gate;
    std::optional<QString> note;

    bool operator==(const VarnelChangeApprovalInputs&) const = default;
};

struct VarnelChangeApprovalLook {
    Q_GADGET
    Q_PROPERTY(bool approvable MEMBER approvable)
    Q_PROPERTY(QString rowsText MEMBER rowsText)
    Q_PROPERTY(bool hasNote READ hasNote)
    Q_PROPERTY(QString note READ noteText)
    Q_PROPERTY(bool hasReason READ hasReason)
    Q_PROPERTY(QString reason READ reasonText)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double actionsGap MEMBER actionsGap)
    Q_PROPERTY(double buttonSpacing MEMBER buttonSpacing)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle noteStyle MEMBER noteStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle rowsStyle MEMBER rowsStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle reasonStyle MEMBER reasonStyle)

public:
    // "허용" is enabled (given a handler) only with an approving gate and at least one row.
    bool approvable = false;
    // The rows joined by line breaks.
    QString rowsText;
    std::optional<QString> note;
    std::optional<QString> reason;
    // Between the card's lines.
    double spacing = 0;
    // Added above the buttons.
    double actionsGap = 0;
    double buttonSpacing = 0;
    double buttonHeight = 0;
    // The badge's warning mark, square.
    double markSize = 0;
    vexa_kit::DisplayTextStyle noteStyle;
    vexa_kit::DisplayTextStyle rowsStyle;
    vexa_kit::DisplayTextStyle reasonStyle;

    bool hasNote() const { return note.has_value(); }
    QString noteText() const { return note.value_or(QString()); }
    bool hasReason() const { return reason.has_value(); }
    QString reasonText() const { return reason.value_or(QString()); }

    bool operator==(const VarnelChangeApprovalLook&) const = default;
};

VarnelChangeApprovalLook resolveVarnelChangeApproval(const vexa_kit::ThemeData& theme,
                                                     const VarnelChangeApprovalInputs& inputs);
// The card: filled, a hairline in the warning-icon colour, the low container colour, radius 12,
// padding 14 across and 12 down, the width it is given, and the card's text style.
vexa_core::CoreCardStyle varnelChangeApprovalCardStyle();

class VarnelChangeApprovalSummaryStyle : public vexa_kit::ResolvedStyleOf<VarnelChangeApprovalLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelChangeApprovalLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QStringList rows READ rows WRITE setRows NOTIFY inputsChanged)
    // A VarnelApprovalGate; anything else stands for a gate with no pending change.
    Q_PROPERTY(QVariant gate READ gate WRITE setGate NOTIFY inputsChanged)
    // A text, or undefined (or null) for none.
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::CardStyle* card READ card WRITE setCard NOTIFY inputsChanged)

public:
    explicit VarnelChangeApprovalSummaryStyle(QObject* parent = nullptr);

    QStringList rows() const { return inputs_.rows; }
    void setRows(const QStringList& rows);
    QVariant gate() const { return QVariant::fromValue(inputs_.gate); }
    void setGate(const QVariant& gate);
    QVariant note() const { return inputs_.note ? QVariant(*inputs_.note) : QVariant(); }
    void setNote(const QVariant& note);
    vexa_kit::CardStyle* card() const { return card_; }
    void setCard(vexa_kit::CardStyle* card);
    // Whether `view`'s signal `name` has a handler: a button without one stays disabled.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    VarnelChangeApprovalLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    void changed(const VarnelChangeApprovalInputs& next);

    VarnelChangeApprovalInputs inputs_;
    QPointer<vexa_kit::CardStyle> card_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelChangeApprovalLook)
