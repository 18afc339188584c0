#pragma once
// The files in-process agents are changing right now, as the banner above an editor group tells
// them: one sentence per entry with fixed particles, whatever the words before them. The style also
// squares the kit banner the view draws on (`styleBanner`).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// One file an agent edits: its workspace path and the agent's display name.
struct VarnelAgentFileActivityEntry {
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString provider MEMBER provider)

public:
    QString path;
    QString provider;

    bool operator==(const VarnelAgentFileActivityEntry&) const = default;
};

// The part of `path` after its last "/"; the whole path when it has none.
QString varnelAgentFileName(const QString& path);
// "<provider> 가 <name> 를 고치는 중이에요. 이 파일은 그대로 저장돼요."
QString varnelAgentFileActivitySentence(const VarnelAgentFileActivityEntry& entry);

struct VarnelAgentFileActivityLook {
    Q_GADGET
    Q_PROPERTY(double maxHeight MEMBER maxHeight)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double iconGap MEMBER iconGap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)

public:
    // The scroll view round the banner grows to this and then scrolls.
    double maxHeight = 0;
    double rowGap = 0;
    double iconSize = 0;
    double iconGap = 0;
    vexa_kit::DisplayTextStyle textStyle;

    bool operator==(const VarnelAgentFileActivityLook&) const = default;
};

VarnelAgentFileActivityLook resolveVarnelAgentFileActivity(const vexa_kit::ThemeData& theme);

class VarnelAgentFileActivityStyle : public vexa_kit::ResolvedStyleOf<VarnelAgentFileActivityLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelAgentFileActivityLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelAgentFileActivityStyle(QObject* parent = nullptr);

    Q_INVOKABLE QString sentence(const QString& provider, const QString& path) const;
    // Gives the kit banner style `bannerStyle` square corners, no border and the strip's padding.
    Q_INVOKABLE void styleBanner(QObject* bannerStyle) const;

protected:
    VarnelAgentFileActivityLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelAgentFileActivityEntry)
Q_DECLARE_METATYPE(varnel::ui::VarnelAgentFileActivityLook)
