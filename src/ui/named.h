// A control named as the tests and the window's tables find it (its objectName), with its tip.
#pragma once

namespace tandrel::ui {

template <typename W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
    widget->setObjectName(name);
    if (tip) widget->setToolTip(tip);
    return widget;
}

}  // namespace tandrel::ui
