#pragma once
// What a file icon draws: the id of its kind's icon and the tint, the kind's own colour or, for a
// kind without one, the theme's "on-surface-variant". Directories always show the closed folder.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelFileIconLook {
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // "lucide:file-code".
    QString icon;
    QColor color;

    bool operator==(const VarnelFileIconLook&) const = default;
};

// "lucide:folder" for a directory, else the icon of the name's kind.
QString varnelFileIconOf(const QString& name, bool isDirectory);
VarnelFileIconLook resolveVarnelFileIcon(const vexa_kit::ThemeData& theme, const QString& name, bool isDirectory);

class VarnelFileIconStyle : public vexa_kit::ResolvedStyleOf<VarnelFileIconLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(bool isDirectory READ isDirectory WRITE setIsDirectory)
    Q_PROPERTY(varnel::ui::VarnelFileIconLook value READ value NOTIFY valueChanged)
    // The icon id needs no theme, so the icon knows it before the theme reaches the style.
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    const QString& name() const { return name_; }
    void setName(const QString& name);
    bool isDirectory() const { return isDirectory_; }
    void setIsDirectory(bool on);
    const QString& icon() const { return icon_; }

signals:
    void iconChanged();

protected:
    VarnelFileIconLook resolve(const vexa_kit::ThemeData& theme) const override
    {
        return resolveVarnelFileIcon(theme, name_, isDirectory_);
    }

private:
    void updateIcon();

    QString name_;
    bool isDirectory_ = false;
    QString icon_ = varnelFileIconOf({}, false);
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelFileIconLook)
