#include "src/ui/framework/UIUrlObject.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"

namespace UIFrame {

namespace {

// Percent-escapes what may not stand in an absolute address (spaces, controls, quotes,
// non-ASCII bytes); reserved characters keep their meaning.
std::string EscapeAddress(const std::string& address) {
    std::string out;
    for (unsigned char c : address) {
        bool keep = c > 0x20 && c < 0x7f && c != '"' && c != '<' && c != '>' && c != '\\' &&
                    c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

std::string UIUrlObject::AddressFor(const std::string& url) {
    if (url.find('@') == std::string::npos) return url;
    return EscapeAddress("mailto:" + url + "?subject=" + kProductName);
}

void UIUrlObject::OnPointerClick(engine::PointerEventData&) {
    if (!urlStr.empty()) engine::Application::OpenURL(AddressFor(urlStr));
    onClick.Invoke();
}

}  // namespace UIFrame
