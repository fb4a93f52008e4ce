/*
 * Polls for due notifications once a second and shows them, one entry at a time, in a panel built
 * in code. Install creates the overlay, Awake builds the hidden panel and drops what was already
 * due, and Update moves new entries into _waiting. IE_Show empties that queue, sliding the panel
 * in and out for each entry; _presenting keeps a second routine from driving the same panel.
 */
#include "src/ui/screens/UINotificationBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tile::UI {

namespace {

using vantor::notifications::Notifications;

// Under the toast, over every panel and dialog.
constexpr int kSortingOrder = 990;
constexpr engine::Vector2 kSize{1000, 230};
constexpr float kShownY = -150;  // from the top edge to the panel's centre
// The panel is 230 high, so its lower edge rests 35 above the screen; at kShownY it covers 35 to
// 265 below the top.
constexpr float kHiddenY = 150;  // wholly above the screen
constexpr engine::Color kBackColor{0.11f, 0.13f, 0.2f, 1};
constexpr engine::Color kContentColor{0.8f, 0.84f, 0.92f, 1};

engine::Text* AddText(engine::GameObject* parent, const char* name, float size, bool bold,
                      engine::Color color) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetBold(bold);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    return text;
}

constexpr float kTextLeft = 200;
constexpr float kTextRight = 40;
constexpr float kTitleSize = 46;
constexpr float kContentSize = 34;
constexpr float kSmallestSize = 24;

// A long line is set smaller so that it stays inside the panel.
void SetFitted(engine::Text* text, const std::string& value, float size) {
    text->SetText(value);
    text->SetFontSize(size);
    const float room = kSize.x - kTextLeft - kTextRight;
    // Measured at the full size just set, since the ratio below scales from that size.
    const float width = text->preferredWidth();
    // With 760 of room, a title 920 wide at size 46 is set at 38. The size stops at 24, so a very
    // long line can still be wider than the room.
    if (width > room) text->SetFontSize(std::max(kSmallestSize, size * room / width));
}

}  // namespace

UINotificationBanner* UINotificationBanner::Install() {
    if (_instance) return _instance;
    engine::Canvas* canvas = engine::Canvas::CreateRoot(kObjectName, kSortingOrder);
    engine::DontDestroyOnLoad(&canvas->gameObject());
    return canvas->gameObject().AddComponent<UINotificationBanner>();
}

void UINotificationBanner::Awake() {
    _instance = this;
    _panel = engine::GameObject::Create("notification", &gameObject());
    _panel->transform().SetFixed({0.5f, 1}, kSize, {0, kHiddenY});
    auto* back = _panel->AddComponent<engine::Image>();
    if (const engine::Sprite* panel = engine::SpriteRegistry::Find("panel")) {
        back->SetSprite(panel);
        back->SetType(engine::Image::Type::Sliced);
    }
    back->SetColor(kBackColor);
    back->SetRaycastTarget(false);

    auto* icon = engine::GameObject::Create("imgIcon", _panel);
    icon->transform().SetFixed({0, 0.5f}, {130, 130}, {105, 0});
    auto* image = icon->AddComponent<engine::Image>();
    if (const engine::Sprite* block = engine::SpriteRegistry::Find("block_3"))
        image->SetSprite(block);
    image->SetRaycastTarget(false);

    _title = AddText(_panel, "txtTitle", kTitleSize, true, engine::Color::white());
    _title->gameObject().transform().SetStretch(kTextLeft, 115, kTextRight, 25);
    _content = AddText(_panel, "txtContent", kContentSize, false, kContentColor);
    _content->gameObject().transform().SetStretch(kTextLeft, 25, kTextRight, 110);
    _panel->SetActive(false);

    // What fell due before the window ran was missed on this device, not delayed.
    Notifications::TakeDue(Notifications::Now());
    _lastPoll = engine::Time::realtimeSinceStartup();
}

UINotificationBanner::~UINotificationBanner() {
    // Clears the pointer only if it still names this object; after that, Install can create a new
    // banner.
    if (_instance == this) _instance = nullptr;
}

// Needs Awake to have run, as do title and content: the objects they read are made there.
bool UINotificationBanner::IsShowing() const {
    return _panel->activeSelf();
}

const std::string& UINotificationBanner::title() const {
    return _title->text();
}

const std::string& UINotificationBanner::content() const {
    return _content->text();
}

void UINotificationBanner::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    if (now - _lastPoll < kPollSeconds) return;
    _lastPoll = now;
    for (auto& entry : Notifications::TakeDue(Notifications::Now()))
        _waiting.push_back(std::move(entry));
    // While a routine runs, new entries just wait: its loop picks them up.
    if (!_presenting && !_waiting.empty()) StartCoroutine(IE_Show());
}

engine::Routine UINotificationBanner::IE_Show() {
    _presenting = true;
    while (!_waiting.empty()) {
        // Copied out, since the entry is popped at once and its text must outlive the pop.
        const auto entry = _waiting.front();
        _waiting.pop_front();
        engine::Log::Info("[Notification] " + entry.title);
        SetFitted(_title, entry.title, kTitleSize);
        SetFitted(_content, entry.content, kContentSize);
        auto& rect = _panel->transform();
        rect.SetAnchoredPosition({0, kHiddenY});
        _panel->SetActive(true);
        // A phone shows notifications on its own clock, whatever the game's time scale.
        engine::Tweens::DOAnchorPosY(rect, kShownY, kSlideSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaledTime();
        // The slide is part of the wait: 0.3 s in, then 4 s at rest. With the slide out, an entry
        // takes about 4.6 s.
        co_await engine::WaitForSecondsRealtime(kSlideSeconds + kShowSeconds);
        engine::Tweens::DOAnchorPosY(rect, kHiddenY, kSlideSeconds)
            .SetEase(engine::Ease::InQuad)
            .SetUnscaledTime();
        // Hiding the panel sooner would cut off the slide out.
        co_await engine::WaitForSecondsRealtime(kSlideSeconds);
        _panel->SetActive(false);
    }
    _presenting = false;
}

}  // namespace Tile::UI
