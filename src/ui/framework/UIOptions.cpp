/*
 * Keeps one option of a list selected, with clicks and code both going through Set. Start ties
 * each button to its position in the list; Set stores the index, redraws the options and then
 * notifies if asked.
 */
#include "src/ui/framework/UIOptions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UIFrame {

void UIOptions::Start() {
    for (size_t i = 0; i < lstOptions.size(); ++i) {
        auto* button =
            lstOptions[i] ? lstOptions[i]->GetComponentInChildren<engine::Button>(true) : nullptr;
        // Null entries and options without a button are skipped but still use up an index, so
        // reported values match positions in lstOptions.
        if (!button) continue;
        int index = static_cast<int>(i);
        _buttons += button->onClick().Connect([this, index] { Set(index, true); });
    }
}

void UIOptions::Set(int value, bool sendCallback) {
    if (value == _selectedIndex || lstOptions.empty()) return;
    // With three options, 5 becomes 2 and -1 becomes 0.
    _selectedIndex = std::clamp(value, 0, static_cast<int>(lstOptions.size()) - 1);
    UpdateView();
    if (sendCallback) onValueChanged.Invoke(_selectedIndex);
}

void UIOptions::UpdateView() {
    // Goes through the whole list so that the previously selected text returns to colNormal.
    for (size_t i = 0; i < lstOptions.size(); ++i) {
        engine::GameObject* option = lstOptions[i];
        if (!option) continue;
        bool selected = static_cast<int>(i) == _selectedIndex;
        if (selected && objChecked)
            objChecked->transform().SetPosition(option->transform().position());
        if (auto* text = option->GetComponentInChildren<engine::Text>(true))
            text->SetColor(selected ? colChecked : colNormal);
    }
}

}  // namespace UIFrame
