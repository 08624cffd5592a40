#include "SettableSystemAppearance.h"

namespace ost {

SettableSystemAppearance::SettableSystemAppearance(SystemColorScheme scheme, double textScale)
    : scheme_(scheme), textScale_(textScale) {}

SystemColorScheme SettableSystemAppearance::colorScheme() const {
    std::lock_guard lock(mutex_);
    return scheme_;
}

double SettableSystemAppearance::textScale() const {
    std::lock_guard lock(mutex_);
    return textScale_;
}

SystemAppearance::Token SettableSystemAppearance::addChangeObserver(ChangeHandler handler) {
    return observers_.add(std::move(handler));
}

void SettableSystemAppearance::removeChangeObserver(Token token) {
    observers_.remove(token);
}

void SettableSystemAppearance::setColorScheme(SystemColorScheme scheme) {
    {
        std::lock_guard lock(mutex_);
        if (scheme == scheme_) {
            return;
        }
        scheme_ = scheme;
    }
    observers_.notify();
}

void SettableSystemAppearance::setTextScale(double textScale) {
    {
        std::lock_guard lock(mutex_);
        if (textScale == textScale_) {
            return;
        }
        textScale_ = textScale;
    }
    observers_.notify();
}

}  // namespace ost
