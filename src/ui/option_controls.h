// Where each option shows in the window: the control of an option (or of one word of a choice)
// and its menu item, by objectName, with the caption and tip of each. The window builds its option
// controls and menu items from these rows; what an option is and how it is kept is the option
// table's (model/option_table.h).
#pragma once

#include <vector>

#include "model/option_table.h"

namespace tandrel::ui {

struct WindowBinding {
    const char* control = nullptr;
    const char* caption = nullptr;
    const char* tip = nullptr;
    const char* item = nullptr;
    const char* itemCaption = nullptr;
};

struct OptionControl {
    Opt option{};
    const char* word = nullptr;  // a word of a choice, shown as an option button; null: the option
    WindowBinding window{};
};

// Every option control, options in the option table's batch order and words in the choice's order.
const std::vector<OptionControl>& OptionControls();

// The binding of an option, or of one word of a choice (a missing one is a programming error).
const WindowBinding& BindingOf(Opt option, const char* word = nullptr);

}  // namespace tandrel::ui
