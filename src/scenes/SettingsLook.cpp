/*
 * Assembles the composite controls of the settings dialogs out of plain game objects, images and
 * text. Each function creates a centre-anchored object under the parent and adds its parts as
 * children. The switch and the slider get their component last, because it is pointed at the parts
 * that it moves.
 */
#include "src/scenes/SettingsLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/UIOnOffButton.h"

namespace Tile::Scenes {

namespace {
constexpr engine::Vector2 kSwitchSize{200, 96};
constexpr float kKnob = 80;
constexpr float kRowWidth = 700;
constexpr float kRowHeight = 130;
}  // namespace

UIFrame::UIOnOffButton* AddOnOffSwitch(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, kSwitchSize, position);
    AddImage(*go, "bar_track", engine::Color::white());

    auto* fill = engine::GameObject::Create("fill", go);
    // Both anchors sit on the track's left edge and the pivot is on that side too, so a change of
    // width makes the fill grow rightwards, while its height follows the track.
    fill->transform().SetAnchors({0, 0}, {0, 1});
    fill->transform().SetPivot({0, 0.5f});
    fill->transform().SetSizeDelta({kSwitchSize.x, 0});
    AddImage(*fill, "bar_fill", engine::Color::white())->SetRaycastTarget(false);

    // Distance of the knob's centre from the middle in either state: (200 - 80) / 2 - 8 = 52. Its
    // edge then stops at 92, 8 units inside the track's end at 100.
    const float travel = (kSwitchSize.x - kKnob) / 2 - 8;
    engine::Image* knob =
        AddPicture(*go, "handle", "circle", {kKnob, kKnob}, {travel, 0}, engine::Color::white());

    auto* onOff = go->AddComponent<UIFrame::UIOnOffButton>();
    onOff->rectFill = &fill->transform();
    onOff->rectHandle = &knob->transform();
    // The parts were laid out as on, with the fill 200 wide and the knob at 52, and the on values
    // repeat those numbers. Off leaves a fill as wide as the knob.
    onOff->fillSizeXOn = kSwitchSize.x;
    onOff->fillSizeXOff = kKnob;
    onOff->buttonPosXOn = travel;
    onOff->buttonPosXOff = -travel;
    onOff->doAnimTime = 0.2f;
    return onOff;
}

engine::GameObject* AddSettingRow(engine::GameObject& parent, const std::string& name,
                                  const char* icon, const std::string& caption, float y) {
    auto* row = engine::GameObject::Create(name, &parent);
    row->transform().SetFixed({0.5f, 0.5f}, {kRowWidth, kRowHeight}, {0, y});
    float textLeft = -kRowWidth / 2;
    if (icon) {
        AddPicture(*row, "icon", "circle", {110, 110}, {-kRowWidth / 2 + 55, 0},
                   engine::Color::FromRgb(0x3A9CF0));
        AddPicture(*row, "iconFace", icon, {70, 70}, {-kRowWidth / 2 + 55, 0});
        textLeft += 140;
    }
    engine::Text* text = AddTextAt(*row, "txtCaption", caption, 52, kScreenInk,
                                   {kRowWidth / 2 + 60, kRowHeight}, {0, 0});
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The text was created at the centre and is moved now: half its 410 width is added to its left
    // edge. With an icon that gives -350 + 140 + 205 = -5, without one -145.
    text->transform().SetAnchoredPosition({textLeft + (kRowWidth / 2 + 60) / 2, 0});
    return row;
}

engine::Slider* AddSlider(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position, float min, float max) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, position);
    AddImage(*go, "bar_track", engine::Color::white());
    auto* fillArea = engine::GameObject::Create("fillArea", go);
    fillArea->transform().SetStretch(6, 6, 6, 6);
    auto* fill = engine::GameObject::Create("fill", fillArea);
    fill->transform().SetStretch();
    AddImage(*fill, "bar_fill", engine::Color::white())->SetRaycastTarget(false);
    auto* handleArea = engine::GameObject::Create("handleArea", go);
    // Pulling the area in by half the height at both ends, 20 for a 40 high slider, keeps the
    // handle's centre off the very ends of the track.
    handleArea->transform().SetStretch(size.y / 2, 0, size.y / 2, 0);
    engine::Image* handle =
        AddPicture(*handleArea, "handle", "circle", {size.y * 1.5f, size.y * 1.5f}, {0, 0},
                   engine::Color::white());
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->transform());
    slider->SetHandleRect(&handle->transform());
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return slider;
}

}  // namespace Tile::Scenes
