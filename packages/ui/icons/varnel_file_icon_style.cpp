/*
 * Derives the icon id and the full look from one kind lookup, so they agree on the icon. The
 * setters hand the new value to the base's update and then refresh the icon id, which is kept
 * apart from the resolved look.
 */
#include "ui/icons/varnel_file_icon_style.h"

#include "ui/icons/varnel_file_kind.h"

namespace varnel::ui {

namespace {

VarnelFileKind varnelFileKindFor(const QString& name, bool isDirectory)
{
    return isDirectory ? varnelDirectoryKind() : varnelFileKindOf(name);
}

} // namespace

QString varnelFileIconOf(const QString& name, bool isDirectory)
{
    return varnelFileKindFor(name, isDirectory).icon.id();
}

VarnelFileIconLook resolveVarnelFileIcon(const vexa_kit::ThemeData& theme, const QString& name, bool isDirectory)
{
    const VarnelFileKind kind = varnelFileKindFor(name, isDirectory);
    return {.icon = kind.icon.id(),
            .color = kind.color.value_or(QColor::fromRgba(theme.colorScheme().onSurfaceVariant().value()))};
}

void VarnelFileIconStyle::setName(const QString& name)
{
    update(name_, name);
    updateIcon();
}

void VarnelFileIconStyle::setIsDirectory(bool on)
{
    update(isDirectory_, on);
    updateIcon();
}

void VarnelFileIconStyle::updateIcon()
{
    QString next = varnelFileIconOf(name_, isDirectory_);
    // Going from a.dart to a.cpp keeps "lucide:file-code", so only the look's colour differs and
    // iconChanged stays silent.
    if (next == icon_)
        return;
    icon_ = std::move(next);
    emit iconChanged();
}

} // namespace varnel::ui
