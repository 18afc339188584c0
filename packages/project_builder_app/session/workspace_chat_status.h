#pragma once
// The status card at the end of the workspace chat's transcript, drawn straight from its five values
// (title, detail, warning, progress, step): a three-step progress list while a request that changes
// the app runs, or a result card in amber (a warning) or green.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

struct WorkspaceChatStatusStep {
    enum class State { done, current, todo };
    QString label;
    State state = State::todo;
    // "대기" beside a step still to come.
    QString note;
    bool operator==(const WorkspaceChatStatusStep&) const = default;
};

// Row i is done below `step`, current at it and to do above it.
QList<WorkspaceChatStatusStep> workspaceChatStatusSteps(int step);

struct WorkspaceChatStatusLook {
    Q_GADGET
    Q_PROPERTY(QColor tone MEMBER tone)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor fade MEMBER fade)
    Q_PROPERTY(QColor panel MEMBER panel)
    Q_PROPERTY(QColor onTone MEMBER onTone)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QFont detailFont MEMBER detailFont)
    Q_PROPERTY(QString markIcon MEMBER markIcon)
    Q_PROPERTY(QString markText MEMBER markText)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(double markIconSize MEMBER markIconSize)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    QColor tone;
    QColor border;
    QColor fade;
    QColor panel;
    QColor onTone;
    QColor muted;
    QFont titleFont;
    QFont detailFont;
    // The check glyph for a result, none for a warning, whose mark is `markText`.
    QString markIcon;
    QString markText;
    double markSize = 0;
    double markIconSize = 0;
    double radius = 0;
    double padding = 0;
    double gap = 0;
    double borderWidth = 0;

    bool operator==(const WorkspaceChatStatusLook&) const = default;
};

WorkspaceChatStatusLook resolveWorkspaceChatStatus(const vexa_kit::ThemeData& theme, bool warning);

class WorkspaceChatStatusStyle : public vexa_kit::ResolvedStyleOf<WorkspaceChatStatusLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatStatusLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool warning READ warning WRITE setWarning NOTIFY warningChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    bool warning() const { return warning_; }
    void setWarning(bool warning)
    {
        if (warning_ != warning) {
            update(warning_, warning);
            emit warningChanged();
        }
    }
    // The progress rows as maps of label, state ("done", "current", "todo") and note.
    Q_INVOKABLE QVariantList steps(int step) const;

signals:
    void warningChanged();

protected:
    WorkspaceChatStatusLook resolve(const vexa_kit::ThemeData& theme) const override
    {
        return resolveWorkspaceChatStatus(theme, warning_);
    }

private:
    bool warning_ = false;
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::WorkspaceChatStatusLook)
