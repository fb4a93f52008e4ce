/*
 * Lays out the settings, more settings, test tools, records and privacy dialogs in code. Each
 * build function keeps one order: add the dialog component to the root, let BuildDialogLook make
 * the body, place the controls on it while storing them in the dialog's fields, then pass those
 * fields to Check::Refs. Four of the dialogs are registered with PrefabRegistry as panel
 * templates. The privacy dialog is instead built at once under a parent chosen by the caller and
 * returned as a pointer. Positions are offsets from the parent's centre, with y pointing up.
 */
#include "src/scenes/SettingsDialogTemplates.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/scenes/SettingsLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/screens/DlgGMTools.h"
#include "src/ui/screens/DlgMoreSettings.h"
#include "src/ui/screens/DlgPrivacy.h"
#include "src/ui/screens/DlgRecords.h"
#include "src/ui/screens/DlgSettings.h"

namespace Tile::Scenes {

namespace {

constexpr engine::Vector2 kWideButton{620, 140};
// Measured from the centre of the setting row, not of the body, because the switches are children
// of their rows.
constexpr float kSwitchX = 230;
constexpr engine::Color kSoftInk = engine::Color::FromRgb(0x8A7560);

// Centres the button 40 units in from the body's top right corner: on an 880 x 1060 body that is
// (400, 490). With a radius of 55 it sticks out 15 units past both edges. The size passed here has
// to be the one given to BuildDialogLook, which is why each builder keeps it in one constant.
engine::Button* AddCloseButton(engine::GameObject& body, engine::Vector2 bodySize) {
    return AddRoundButton(body, "btnClose", "btn_red", "icon_close", 110,
                          {bodySize.x / 2 - 40, bodySize.y / 2 - 40});
}

// The two switch rows sit 150 apart and the three wide buttons 165 apart, which leaves 25 units
// between buttons 140 high. The last button ends at y -430, 100 above the body's lower edge at
// -530.
void BuildDlgSettings(engine::GameObject& root) {
    constexpr engine::Vector2 size{880, 1060};
    auto* dialog = root.AddComponent<UI::DlgSettings>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Settings", size);
    dialog->btnClose = AddCloseButton(*body, size);
    engine::GameObject* sound = AddSettingRow(*body, "rowSound", "icon_sound", "Sound", 290);
    dialog->onOffSound = AddOnOffSwitch(*sound, "onOffSound", {kSwitchX, 0});
    engine::GameObject* music = AddSettingRow(*body, "rowMusic", "icon_music", "Music", 140);
    dialog->onOffBGM = AddOnOffSwitch(*music, "onOffBGM", {kSwitchX, 0});
    dialog->btnHome =
        AddIconButton(*body, "btnHome", "Home", "btn_blue", "icon_home", kWideButton, {0, -30});
    // The dot hangs on the Home button, so it moves with it. Its centre is at (286, 52) from the
    // button's centre, and with a radius of 27 it reaches 3 units past the right edge and 9 above
    // the top. AddPicture makes it no raycast target, so it does not take taps meant for the
    // button. The field holds the object rather than the image, so the dot can be switched on and
    // off as a whole.
    dialog->objRedDotHome = &AddPicture(dialog->btnHome->gameObject(), "objRedDotHome", "circle",
                                        {54, 54}, {kWideButton.x / 2 - 24, kWideButton.y / 2 - 18},
                                        engine::Color::FromRgb(0xF2545B))
                                 ->gameObject();
    dialog->btnReplay = AddIconButton(*body, "btnReplay", "Replay", "btn_green", "icon_replay",
                                      kWideButton, {0, -195});
    dialog->btnMore = AddIconButton(*body, "btnMore", "More", "btn_yellow", "icon_settings",
                                    kWideButton, {0, -360});
    // The labels are typed by hand beside each pointer, so a renamed field needs its label changed
    // here too.
    engine::Check::Refs("DlgSettings", {{"DlgSettings.btnClose", dialog->btnClose},
                                        {"DlgSettings.onOffSound", dialog->onOffSound},
                                        {"DlgSettings.onOffBGM", dialog->onOffBGM},
                                        {"DlgSettings.btnHome", dialog->btnHome},
                                        {"DlgSettings.objRedDotHome", dialog->objRedDotHome},
                                        {"DlgSettings.btnReplay", dialog->btnReplay},
                                        {"DlgSettings.btnMore", dialog->btnMore}});
}

// Five buttons of height 126 stand 150 apart from y 330 down to -270, leaving gaps of 24. Another
// button would have to go below -270, where the version text's box begins at -445, or the whole
// column has to be spaced anew.
void BuildDlgMoreSettings(engine::GameObject& root) {
    constexpr engine::Vector2 size{880, 1260};
    auto* dialog = root.AddComponent<UI::DlgMoreSettings>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "More Settings", size);
    dialog->btnClose = AddCloseButton(*body, size);
    constexpr engine::Vector2 button{640, 126};
    dialog->btnContactUs =
        AddButton(*body, "btnContactUs", "Contact Us", "btn_blue", button, {0, 330});
    dialog->btnShare = AddButton(*body, "btnShare", "Share", "btn_green", button, {0, 180});
    dialog->btnTermsOfService =
        AddButton(*body, "btnTermsOfService", "Terms of Service", "btn_blue", button, {0, 30});
    dialog->btnPrivacyPolicy =
        AddButton(*body, "btnPrivacyPolicy", "Privacy Policy", "btn_blue", button, {0, -120});
    dialog->btnAboutUs =
        AddButton(*body, "btnAboutUs", "About Us", "btn_yellow", button, {0, -270});
    dialog->txtVersion =
        AddTextAt(*body, "txtVersion", "Version: ", 40, kSoftInk, {700, 70}, {0, -480});
    engine::Check::Refs("DlgMoreSettings",
                        {{"DlgMoreSettings.btnClose", dialog->btnClose},
                         {"DlgMoreSettings.btnContactUs", dialog->btnContactUs},
                         {"DlgMoreSettings.btnShare", dialog->btnShare},
                         {"DlgMoreSettings.btnTermsOfService", dialog->btnTermsOfService},
                         {"DlgMoreSettings.btnPrivacyPolicy", dialog->btnPrivacyPolicy},
                         {"DlgMoreSettings.btnAboutUs", dialog->btnAboutUs},
                         {"DlgMoreSettings.txtVersion", dialog->txtVersion}});
}

void BuildDlgGMTools(engine::GameObject& root) {
    constexpr engine::Vector2 size{900, 1400};
    auto* dialog = root.AddComponent<UI::DlgGMTools>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Test Tools", size);
    dialog->btnClose = AddCloseButton(*body, size);
    // The rows of this dialog pass nullptr where the settings rows name an icon.
    engine::GameObject* scale = AddSettingRow(*body, "rowDropScale", nullptr, "Drag scale", 420);
    dialog->txtDropScale =
        AddTextAt(*scale, "txtDropScale", "0.00", 56, kScreenInk, {200, 100}, {250, 0});
    // The slider is a child of the body, 120 below the centre of the drag scale row, while the
    // number is a child of the row. Moving the row alone would carry the number along and leave
    // the slider behind.
    dialog->sliderDropScale = AddSlider(*body, "sliderDropScale", {640, 40}, {0, 300}, 0.8f, 2.0f);
    engine::GameObject* dropEx = AddSettingRow(*body, "rowDropEx", nullptr, "Nearest cell", 150);
    dialog->onOffDropEx = AddOnOffSwitch(*dropEx, "onOffDropEx", {kSwitchX, 0});
    engine::GameObject* fps = AddSettingRow(*body, "rowFps", nullptr, "FPS overlay", 10);
    dialog->onOffFps = AddOnOffSwitch(*fps, "onOffFps", {kSwitchX, 0});
    // The level number is only caption text here; nothing in this layout ties it to the level the
    // button leads to, so the two have to be kept in step by hand.
    dialog->btnJourneyLastLv = AddButton(*body, "btnJourneyLastLv", "Journey: level 96", "btn_blue",
                                         kWideButton, {0, -170});
    dialog->btnJourneyReset =
        AddButton(*body, "btnJourneyReset", "Journey: level 1", "btn_blue", kWideButton, {0, -340});
    dialog->btnShowAdTest =
        AddButton(*body, "btnShowAdTest", "Ad test", "btn_yellow", kWideButton, {0, -510});
    engine::Check::Refs("DlgGMTools", {{"DlgGMTools.btnClose", dialog->btnClose},
                                       {"DlgGMTools.txtDropScale", dialog->txtDropScale},
                                       {"DlgGMTools.sliderDropScale", dialog->sliderDropScale},
                                       {"DlgGMTools.onOffDropEx", dialog->onOffDropEx},
                                       {"DlgGMTools.onOffFps", dialog->onOffFps},
                                       {"DlgGMTools.btnJourneyLastLv", dialog->btnJourneyLastLv},
                                       {"DlgGMTools.btnJourneyReset", dialog->btnJourneyReset}});
}

// Makes one line of the records dialog and returns only the number's text, which is what the
// dialog needs to fill in. The given name goes to that text and the row around it gets the suffix
// "Row", as in "txtBestScore" inside "txtBestScoreRow".
engine::Text* AddRecordRow(engine::GameObject& body, const std::string& name,
                           const std::string& caption, float y) {
    auto* row = engine::GameObject::Create(name + "Row", &body);
    row->transform().SetFixed({0.5f, 0.5f}, {720, 120}, {0, y});
    AddImage(*row, "panel", engine::Color::FromRgb(0xF3E4CC));
    // In the 720 wide row the caption's box spans x -340 to 120 and the number's box 100 to 340,
    // so each keeps 20 units from its end of the row. The boxes share 20 units in the middle, but
    // the texts are aligned to opposite ends, so they meet only when one of them nearly fills its
    // box.
    engine::Text* text =
        AddTextAt(*row, "txtCaption", caption, 46, kScreenInk, {460, 100}, {-110, 0});
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* value = AddTextAt(*row, name, "0", 60, kScreenGold, {240, 100}, {220, 0});
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    value->SetOutline(kScreenInk, 4);
    return value;
}

void BuildDlgRecords(engine::GameObject& root) {
    constexpr engine::Vector2 size{880, 1100};
    auto* dialog = root.AddComponent<UI::DlgRecords>();
    engine::GameObject* body = BuildDialogLook(root, *dialog, "Records", size);
    dialog->btnClose = AddCloseButton(*body, size);
    AddPicture(*body, "imgTrophy", "icon_trophy", {130, 130}, {0, 330});
    // Rows 120 high placed 140 apart leave gaps of 20; the last one ends at y -440, 110 above the
    // body's lower edge.
    dialog->txtBestScore = AddRecordRow(*body, "txtBestScore", "Best score", 180);
    dialog->txtClassicGames = AddRecordRow(*body, "txtClassicGames", "Classic games", 40);
    dialog->txtAllGames = AddRecordRow(*body, "txtAllGames", "All games", -100);
    dialog->txtDaysInRow = AddRecordRow(*body, "txtDaysInRow", "Days in a row", -240);
    dialog->txtJourneysDone = AddRecordRow(*body, "txtJourneysDone", "Journeys done", -380);
    engine::Check::Refs("DlgRecords", {{"DlgRecords.btnClose", dialog->btnClose},
                                       {"DlgRecords.txtBestScore", dialog->txtBestScore},
                                       {"DlgRecords.txtClassicGames", dialog->txtClassicGames},
                                       {"DlgRecords.txtAllGames", dialog->txtAllGames},
                                       {"DlgRecords.txtDaysInRow", dialog->txtDaysInRow},
                                       {"DlgRecords.txtJourneysDone", dialog->txtJourneysDone}});
}

}  // namespace

// Ties each template name to its build function. DlgPrivacy is left out because BuildDlgPrivacy
// creates that dialog directly, without a template.
void RegisterSettingsDialogTemplates() {
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("DlgSettings", BuildDlgSettings));
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DlgMoreSettings", BuildDlgMoreSettings));
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("DlgGMTools", BuildDlgGMTools));
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("DlgRecords", BuildDlgRecords));
}

// Builds the dialog straight under the given parent and returns its component. The flag decides
// only whether the finished object is active; the loading scene passes false and keeps the pointer
// in its controller.
UI::DlgPrivacy* BuildDlgPrivacy(engine::GameObject& parent, bool shown) {
    // Built inactive so the references are set before the dialog's creation hook runs.
    auto* root = engine::GameObject::Create("DlgPrivacy", &parent);
    root->SetActive(false);
    constexpr engine::Vector2 size{900, 1000};
    auto* dialog = root->AddComponent<UI::DlgPrivacy>();
    engine::GameObject* body = BuildDialogLook(*root, *dialog, "Your Privacy", size);
    AddTextAt(*body, "txtInfo",
              "We use your data to run the game,\nshow ads and improve it.\nRead how in our "
              "policy and terms.",
              42, kScreenInk, {780, 260}, {0, 200});
    constexpr engine::Vector2 button{600, 120};
    dialog->btnPrivacyPolicy =
        AddButton(*body, "btnPrivacyPolicy", "Privacy Policy", "btn_blue", button, {0, -20});
    dialog->btnTeamsOfService =
        AddButton(*body, "btnTeamsOfService", "Terms of Service", "btn_blue", button, {0, -170});
    // The accept button is 150 high against 120 for the two links, and stands 45 below them where
    // the links are 30 apart.
    dialog->btnAeree = AddButton(*body, "btnAeree", "Accept", "btn_green", {600, 150}, {0, -350});
    engine::Check::Refs("DlgPrivacy", {{"DlgPrivacy.btnPrivacyPolicy", dialog->btnPrivacyPolicy},
                                       {"DlgPrivacy.btnTeamsOfService", dialog->btnTeamsOfService},
                                       {"DlgPrivacy.btnAeree", dialog->btnAeree}});
    // This has to come after the fields are filled. With true the dialog wakes here; with false it
    // remains inactive, and its creation hook waits until the object is first activated.
    root->SetActive(shown);
    return dialog;
}

}  // namespace Tile::Scenes
