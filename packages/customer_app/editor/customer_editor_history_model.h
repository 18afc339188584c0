#pragma once
// The change history's rows for one app at one moment: newest first, each with its label, whether it
// is the current version, its age text and whether it can be restored.

#include "customer_app/model/customer_project.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

// "처음" for the base app's first revision while another is current; "방금" within a minute after it
// was made; otherwise its local calendar date, "<M>월 <D>일" (also for a time ahead of `now`).
QString customerRevisionAge(const CustomerProject& project, int index, Timestamp now);

class CustomerEditorHistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showRestore READ showRestore WRITE setShowRestore NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // [{id, label, current, accessibleName, age, restorable}], newest first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    using QObject::QObject;

    void setProject(CustomerProject project);
    void setNow(Timestamp now);
    bool showRestore() const { return showRestore_; }
    void setShowRestore(bool show);
    bool empty() const { return project_.revisions.isEmpty(); }
    QVariantList rows() const;

signals:
    void changed();

private:
    CustomerProject project_;
    Timestamp now_{};
    bool showRestore_ = false;
};

} // namespace varnel::customer_app
