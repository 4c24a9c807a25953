#pragma once
// The style's standard icons, made when first drawn. The menu bar, tool bar and child windows
// ask for theirs while they are built, though most of them (an extension arrow, the entries of
// a closed system menu) are never shown, and making the first one loads every image plugin.
// The menu button of a child window is the program's icon.

#include <QProxyStyle>

namespace domora::gui {

// Made without a base, it stands over the desktop's own style.
class DeferredIconStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace domora::gui
