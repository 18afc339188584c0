#pragma once
// The project icon view's search: started once per root path, its late results dropped when the
// path changed meanwhile. `file` is empty while searching and when nothing was found.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalProjectIconFinder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QString file READ file NOTIFY fileChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileChanged)
    // Drawn as SVG (".svg" in any letter case) rather than decoded as an image.
    Q_PROPERTY(bool svg READ svg NOTIFY fileChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)

public:
    using QObject::QObject;

    const QString& root() const { return root_; }
    void setRoot(const QString& root);
    const QString& file() const { return file_; }
    QUrl fileUrl() const { return file_.isEmpty() ? QUrl() : QUrl::fromLocalFile(file_); }
    bool svg() const { return file_.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive); }
    bool searching() const { return searching_; }

signals:
    void rootChanged();
    void fileChanged();
    void searchingChanged();

private:
    void setFile(const QString& file);
    void setSearching(bool searching);

    QString root_;
    QString file_;
    bool searching_ = false;
    quint64 generation_ = 0;
};

} // namespace varnel::renewal_app
