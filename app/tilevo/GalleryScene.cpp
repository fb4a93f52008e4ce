/*
 * Builds a scrolling page of labelled pictures followed by sound buttons. A running y, measured
 * downwards from the top of the content, passes through the sections: each grid function takes the
 * height it starts at and returns the height below its last row. The final y sets the content's
 * height, which is what the scroll view moves over. Both grids share CellCentre for their layout,
 * and each button plays its clip through PlaySound.
 */
#include "app/tilevo/GalleryScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/tilevo/UiFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace tilevo::app {

namespace {

// Height kept free above the scrolling area for the title and the hint, which therefore stay in
// place.
constexpr float kHeader = 240;
constexpr float kMargin = 20;
// Five cells of 200, four gaps of 10 and two margins of 20 come to 1080 units. The sound grid
// takes 4 * 245 + 3 * 10 + 40 = 1050.
constexpr int kSpriteColumns = 5;
constexpr Vector2 kSpriteCell{200, 250};
constexpr int kSoundColumns = 4;
constexpr Vector2 kSoundCell{245, 110};
constexpr float kGap = 10;

// Sprites grouped the way a reviewer reads them: blocks, items, icons, interface, the rest.
std::vector<std::string> OrderedSprites() {
    std::vector<std::string> names = SpriteRegistry::Names();
    // The first matching prefix decides, so cell_bg has to stand before the shorter cell_, which
    // would match it too.
    const std::vector<std::string> groups = {"block_", "item_",   "icon_",     "btn_", "panel",
                                             "board_", "cell_bg", "colorbox_", "cell_"};
    auto group = [&](const std::string& n) {
        for (size_t i = 0; i < groups.size(); ++i)
            if (n.rfind(groups[i], 0) == 0) return i;
        // A name with no known prefix gets an index past the last group and sorts to the end.
        return groups.size();
    };
    // Reads the first run of digits, so that block_2 comes before block_10. Names without digits
    // get -1 and lead their group.
    auto number = [](const std::string& n) {
        size_t digits = n.find_first_of("0123456789");
        return digits == std::string::npos ? -1 : std::atoi(n.c_str() + digits);
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        if (group(a) != group(b)) return group(a) < group(b);
        if (number(a) != number(b)) return number(a) < number(b);
        // Registry names that agree in group and number still get a fixed order.
        return a < b;
    });
    return names;
}

// Offsets run from the content's top left corner, with y negative downwards. Index 6 in five
// columns of 200 x 250 cells with top 100 is column 1, row 1: x = 20 + 100 + 210 = 330 and y =
// -(100 + 125 + 260) = -485.
Vector2 CellCentre(int index, int columns, Vector2 cell, float top) {
    int col = index % columns, row = index / columns;
    return {kMargin + cell.x / 2 + col * (cell.x + kGap),
            -(top + cell.y / 2 + row * (cell.y + kGap))};
}

float SpriteTiles(GameObject* content, float top) {
    std::vector<std::string> names = OrderedSprites();
    for (size_t i = 0; i < names.size(); ++i) {
        Vector2 c = CellCentre(static_cast<int>(i), kSpriteColumns, kSpriteCell, top);
        // The anchor {0, 1} is the top left corner that CellCentre measures from.
        Image* tile = MakeImage(content, "Tile_" + names[i], "board_bg", c, kSpriteCell,
                                Image::Type::Sliced, {0, 1});
        GameObject* t = &tile->gameObject();
        Image* picture = MakeImage(t, names[i], names[i], {0, 28}, {150, 150});
        picture->SetPreserveAspect(true);
        Text* label = MakeText(t, "Name", names[i], {0, -90}, {190, 50}, 24, Color::white());
        label->SetOutline(Color::FromRgb(0x10163A), 2);
    }
    // Rounds up so that a part-filled last row counts: 11 sprites give (11 + 4) / 5 = 3 rows.
    int rows = (static_cast<int>(names.size()) + kSpriteColumns - 1) / kSpriteColumns;
    return top + rows * (kSpriteCell.y + kGap);
}

// A name without a clip is ignored. BGM switches the music on and off, while other sounds play
// once on each tap.
void PlaySound(const std::string& name) {
    const AudioClip* clip = AudioClipRegistry::Find(name);
    if (!clip) return;
    AudioSystem& audio = AudioSystem::Current();
    if (name != "BGM") {
        audio.Play(*clip, AudioSystem::kAnyVoice, 1.0f, false);
        return;
    }
    // Static, so the state outlives a rebuild of the scene. It records only the taps made here,
    // not whether music is really playing.
    static bool musicOn = false;
    musicOn = !musicOn;
    if (musicOn)
        audio.PlayMusic(*clip, 0.6f);
    else
        audio.StopMusic();
}

float SoundButtons(GameObject* content, float top) {
    // The configuration's sound slots in their order, then the rest by name.
    std::vector<std::string> names;
    // Slots that have no clip get no button.
    for (const std::string& slot : SoundBank::SlotNames())
        if (AudioClipRegistry::Find(slot)) names.push_back(slot);
    // The search keeps a clip that already came in as a slot from getting a second button.
    for (const std::string& n : AudioClipRegistry::Names())
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    for (size_t i = 0; i < names.size(); ++i) {
        Vector2 c = CellCentre(static_cast<int>(i), kSoundColumns, kSoundCell, top);
        const char* sprite = names[i] == "BGM" ? "btn_green" : "btn_blue";
        Image* face = MakeImage(content, "Sound_" + names[i], sprite, c, kSoundCell,
                                Image::Type::Sliced, {0, 1});
        face->SetRaycastTarget(true);
        Button* button = face->gameObject().AddComponent<Button>();
        // The handler holds its own copy, because names is gone once this function returns.
        std::string name = names[i];
        button->onClick().Connect(*button, [name] { PlaySound(name); });
        Text* label =
            MakeText(&face->gameObject(), "Label", names[i], {0, 5}, {230, 80}, 28, Color::white());
        label->SetBold(true);
        label->SetOutline(Color::FromRgb(0x123C7A), 2.5f);
        // Long names shrink to fit their button.
        float width = label->preferredWidth();
        // Scales the font by the overshoot: a label 430 wide at size 28 drops to 14. The width is
        // measured after SetBold, since bold changes it.
        if (width > 215) label->SetFontSize(label->fontSize() * 215 / width);
    }
    int rows = (static_cast<int>(names.size()) + kSoundColumns - 1) / kSoundColumns;
    return top + rows * (kSoundCell.y + kGap);
}

Text* SectionTitle(GameObject* content, std::string text, float top) {
    Text* t = MakeText(content, "Section", std::move(text), {540, -(top + 40)}, {1040, 80}, 46,
                       Color::white(), TextAnchor::MiddleLeft, {0, 1});
    t->SetBold(true);
    t->SetGradient(Color::FromRgb(0xFFF3A0), Color::FromRgb(0xFFB43A));
    t->SetOutline(Color::FromRgb(0x3A1F6B), 3);
    return t;
}

void Build(Scene&) {
    Canvas* canvas = Canvas::CreateRoot("GalleryCanvas");
    GameObject* root = &canvas->gameObject();
    MakeBackground(root, "bg_game");

    Text* title = MakeText(root, "Title", "Tilevo art & sound", {0, -90}, {1000, 110}, 76,
                           Color::white(), TextAnchor::MiddleCenter, {0.5f, 1});
    title->SetBold(true);
    title->SetGradient(Color::FromRgb(0xFFFFFF), Color::FromRgb(0xFFD65A));
    title->SetOutline(Color::FromRgb(0x2A1760), 5);
    MakeText(root, "Hint", "Scroll for every picture; tap a sound to hear it", {0, -175},
             {1000, 50}, 32, Color::FromRgb(0xD8E4FF), TextAnchor::MiddleCenter, {0.5f, 1});

    GameObject* viewport = GameObject::Create("Viewport", root);
    // Fills the canvas except for the header strip.
    viewport->transform().SetStretch(0, 0, 0, kHeader);
    Image* hit = viewport->AddComponent<Image>();
    hit->SetColor(Color::clear());  // catches drags over the gaps between tiles
    // Cuts off tiles that scroll out of the viewport, which would otherwise draw over the header.
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport);
    // Stretched across the viewport's top edge, so the content takes its width from there and
    // grows downwards from its top pivot.
    content->transform().SetAnchors({0, 1}, {1, 1});
    content->transform().SetPivot({0.5f, 1});

    float y = 10;
    SectionTitle(content, "Pictures", y);
    // A section title is 80 high, and 10 more separate it from its grid. The sounds use 110
    // because their title starts 20 lower.
    y = SpriteTiles(content, y + 90);
    SectionTitle(content, "Sounds", y + 20);
    y = SoundButtons(content, y + 110);
    // A zero x delta keeps the viewport's width; y is the full height plus 40 of space at the end.
    content->transform().SetSizeDelta({0, y + 40});

    ScrollRect* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(&content->transform());
}

}  // namespace

// Only ties the name to Build, so this must run before the scene is loaded by name.
void RegisterGalleryScene() {
    SceneManager::Register(kGalleryScene, Build);
}

}  // namespace tilevo::app
