#pragma once
// Whether the copy key of a tab drop is held, re-read on every key event of the application (the
// events go on to their targets untouched), for the drag feedback's "+".

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::editor_app {

class EditorCopyKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool held READ held NOTIFY heldChanged)

public:
    explicit EditorCopyKey(QObject* parent = nullptr);
    ~EditorCopyKey() override;

    bool held() const { return held_; }
    // What the keyboard says now.
    static bool isHeldNow();

signals:
    void heldChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool held_ = false;
};

} // namespace varnel::editor_app
