#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace UIFrame {

// Opens its address when clicked; an e-mail address opens a mail composer.
class UIUrlObject : public engine::Component, public engine::IPointerClickHandler {
public:
    // The subject of composed mails.
    static constexpr const char* kProductName = "Tilevo";

    std::string urlStr;
    engine::Event<> onClick;

    // What a click opens: a mailto address with the product name as subject for an e-mail
    // address, else the address itself.
    static std::string AddressFor(const std::string& url);

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace UIFrame
