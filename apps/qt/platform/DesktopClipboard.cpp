#include "DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ost {

void DesktopClipboard::setText(const std::string& text) {
    if (!enabled_) {
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(text));
    }
}

}  // namespace ost
