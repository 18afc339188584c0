/*
 * Exposes the sidebar head's plan to QML. Setters store an input and replan, and the other getters
 * read the stored plan, so a binding sees inputs and plan change together through one shared
 * signal.
 */
#pragma once
// The sidebar head's QML face: its title and whether the caller put content of its own in it, and
// the head's plan for them.

#include "shell_app/top_bar/varnel_app_sidebar_header.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::shell_app {

class VarnelAppSidebarHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(bool hasContent READ hasContent WRITE setHasContent NOTIFY changed)
    Q_PROPERTY(double headerWidth READ headerWidth NOTIFY changed)
    Q_PROPERTY(QString backKey READ backKey NOTIFY changed)
    Q_PROPERTY(QString backLabel READ backLabel NOTIFY changed)
    Q_PROPERTY(bool showTitleRow READ showTitleRow NOTIFY changed)
    Q_PROPERTY(QString avatarText READ avatarText NOTIFY changed)
    Q_PROPERTY(double dividerWidth READ dividerWidth NOTIFY changed)

public:
    explicit VarnelAppSidebarHeaderModel(QObject* parent = nullptr);

    // Returns the title as it was set; the plan's own copy is empty while the caller supplies
    // content.
    QString title() const { return title_; }
    void setTitle(const QString& title);
    bool hasContent() const { return hasContent_; }
    void setHasContent(bool has);
    double headerWidth() const { return plan_.width; }
    QString backKey() const { return plan_.backKey; }
    QString backLabel() const { return plan_.backLabel; }
    bool showTitleRow() const { return plan_.showTitleRow; }
    QString avatarText() const { return plan_.avatarText; }
    double dividerWidth() const { return plan_.dividerWidth; }

signals:
    void changed();

private:
    // Must follow every write to the two inputs below, or the plan's getters return values for the
    // old ones.
    void replan();

    QString title_;
    bool hasContent_ = false;
    // Derived from the two fields above and replaced whole, never edited in place.
    VarnelAppSidebarHeaderPlan plan_;
};

} // namespace varnel::shell_app
