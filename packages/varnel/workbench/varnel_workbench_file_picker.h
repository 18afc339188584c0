#pragma once
// The answer of one desktop file dialog: the dialog calls `accept` or `reject` once it closes.

#include "base/completer.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace varnel::app {

class FilePickerAnswer : public QObject {
    Q_OBJECT
public:
    explicit FilePickerAnswer(QObject* parent = nullptr) : QObject(parent) {}
    ~FilePickerAnswer() override { reject(); }

    // `files`: the dialog's selected file URLs; only local files are kept.
    Q_INVOKABLE void accept(const QVariant& files)
    {
        QStringList paths;
        for (const QUrl& url : files.value<QList<QUrl>>())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        if (!answer.isCompleted())
            answer.complete(paths);
    }
    Q_INVOKABLE void reject()
    {
        if (!answer.isCompleted())
            answer.complete(QStringList());
    }

    Completer<QStringList> answer;
};

} // namespace varnel::app
