#pragma once
// The guest tour editor's own state: which example and which device are shown, and what the page
// draws from them and from its width. Choosing an example tells the shell the name its breadcrumb
// shows; choosing a device changes only the frame.

#include "customer_app/browse/customer_browse_examples.h"

#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerBrowseEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int exampleIndex READ exampleIndex NOTIFY changed)
    Q_PROPERTY(int deviceIndex READ deviceIndex NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    // The examples not shown, in index order: `{index, label}`.
    Q_PROPERTY(QVariantList otherExamples READ otherExamples NOTIFY changed)
    // Newest first: `{change, time, current}`.
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // The device switch's segments: `{value, label}`.
    Q_PROPERTY(QVariantList devices READ devices CONSTANT)
    Q_PROPERTY(QSizeF frameSize READ frameSize NOTIFY changed)
    Q_PROPERTY(double frameRadius READ frameRadius NOTIFY changed)
    Q_PROPERTY(double frameBorder READ frameBorder CONSTANT)
    // The page's width, which the layout flags below follow.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(bool columns READ columns NOTIFY changed)
    Q_PROPERTY(bool historyBeside READ historyBeside NOTIFY changed)
    Q_PROPERTY(bool historyShown READ historyShown NOTIFY changed)
    Q_PROPERTY(bool previewBadge READ previewBadge NOTIFY changed)
    Q_PROPERTY(bool appBarOneRow READ appBarOneRow NOTIFY changed)

public:
    using QObject::QObject;

    int exampleIndex() const { return example_; }
    int deviceIndex() const { return device_; }
    QString label() const { return customerBrowseExamples().at(example_).label; }
    QString initial() const { return customerBrowseExamples().at(example_).initial; }
    QVariantList otherExamples() const;
    QVariantList history() const;
    QVariantList devices() const;
    QSizeF frameSize() const { return customerBrowseFrameSize(device_); }
    double frameRadius() const { return customerBrowseDevices().at(device_).radius; }
    double frameBorder() const { return customerBrowseFrameBorder; }
    double width() const { return width_; }
    void setWidth(double width);
    bool columns() const { return layout_.columns; }
    bool historyBeside() const { return layout_.historyBeside; }
    bool historyShown() const { return layout_.historyShown; }
    bool previewBadge() const { return layout_.previewBadge; }
    bool appBarOneRow() const { return layout_.appBarOneRow; }

    // An index outside the examples or devices changes nothing.
    Q_INVOKABLE void chooseExample(int index);
    Q_INVOKABLE void chooseDevice(int index);
    // How far the stage shrinks the frame and its badge to fit `room`.
    Q_INVOKABLE double stageFit(QSizeF content, QSizeF room) const { return customerBrowseFit(content, room); }

signals:
    void changed();
    // The name the shell's breadcrumb shows for the newly chosen example.
    void exampleReported(const QString& name);

private:
    int example_ = 0;
    int device_ = 0;
    double width_ = 0;
    CustomerBrowseLayout layout_ = customerBrowseLayout(0);
};

} // namespace varnel::customer_app
