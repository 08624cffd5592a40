#include "UiBridge.h"

#include <string>

#include "MainQueuePump.h"
#include "model/OSTLocalization.h"
#include "ui/Window.h"

namespace ost {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

UiBridge::UiBridge(MainQueuePump& pump, QObject* parent)
    : QObject(parent), window_(Window::shared()), pump_(pump) {
    connect(&pump_, &MainQueuePump::drained, this, &UiBridge::refresh);
    refresh();
}

void UiBridge::setAnimationsEnabled(bool enabled) {
    if (enabled != animationsEnabled_) {
        animationsEnabled_ = enabled;
        emit animationsEnabledChanged();
    }
}

void UiBridge::refresh() {
    uiState_ = window_.snapshot();
    // The queue is drained for every timer and answer; what did not change is not announced again.
    layers_.update(uiState_, converter_);
}

bool UiBridge::rightToLeft() const {
    return ost_isRightToLeft();
}

QUrl UiBridge::toolsLayer() const {
#ifdef OSTREL_DEVELOPER_TOOLS
    return QUrl(QStringLiteral("qrc:/Ostrel/DeveloperLayer.qml"));
#else
    return {};
#endif
}

UiEventResult UiBridge::send(const UiEvent& event) {
    UiEventResult result = window_.dispatch(event);
    pump_.drainNow();
    return result;
}

QString UiBridge::sendAndName(const UiEvent& event) {
    std::string_view name = resultName(send(event));
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void UiBridge::locate(UiEvent& event, const QVariantMap& where) {
    if (where.isEmpty() || !where.contains("row")) {
        return;
    }
    event.table = utf8(where.value("table").toString());
    event.row = IndexPath{where.value("section").toInt(), where.value("row").toInt()};
}

QString UiBridge::tap(const QString& id, const QVariantMap& where) {
    UiEvent event = UiEvent::tap(utf8(id));
    locate(event, where);
    return sendAndName(event);
}

QString UiBridge::typeText(const QString& id, const QString& text, const QVariantMap& where) {
    UiEvent event = UiEvent::typeText(utf8(id), utf8(text));
    locate(event, where);
    return sendAndName(event);
}

QString UiBridge::toggleSwitch(const QString& id, bool on, const QVariantMap& where) {
    UiEvent event = UiEvent::toggleSwitch(utf8(id), on);
    locate(event, where);
    return sendAndName(event);
}

QString UiBridge::selectRow(const QString& tableId, int section, int row) {
    return sendAndName(UiEvent::selectRow(utf8(tableId), IndexPath{section, row}));
}

QString UiBridge::tapBarButton(const QString& id) {
    return sendAndName(UiEvent::tapBarButton(utf8(id)));
}

QString UiBridge::chooseAlertAction(int index) {
    return sendAndName(UiEvent::chooseAlertActionAt(index));
}

QString UiBridge::pickRow(const QString& id, int row) {
    return sendAndName(UiEvent::pickRow(utf8(id), row));
}

QString UiBridge::step(const QString& id, int direction) {
    return sendAndName(UiEvent::step(utf8(id), direction));
}

QString UiBridge::pickSegment(const QString& id, int index) {
    return sendAndName(UiEvent::pickSegment(utf8(id), index));
}

QString UiBridge::followLink(const QString& id, const QString& address) {
    return sendAndName(UiEvent::followLink(utf8(id), utf8(address)));
}

QString UiBridge::cancelSearch(const QString& id) {
    return sendAndName(UiEvent::cancelSearch(utf8(id)));
}

QString UiBridge::openMenu() {
    return sendAndName(UiEvent::openMenu());
}

QString UiBridge::closeMenu() {
    return sendAndName(UiEvent::closeMenu());
}

QString UiBridge::cancelProgressHUD() {
    return sendAndName(UiEvent::cancelProgressHUD());
}

}  // namespace ost
