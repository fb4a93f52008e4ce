// Renders moments of the app the window build would show: the game runs on the test host's
// manual clock while each chosen frame is drawn by the window renderer and saved as a PNG. With
// TILEVO_SCREENSHOT_DIR set the pictures go there (docs/screenshots/ is made this way); otherwise
// into a temporary folder.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/host/sdl/SdlScreenshot.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RenderSystem.h"
#include "sdk/ads/AdBannerView.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"
#include "src/core/JourneyInfo.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapes.h"
#include "src/logic/BoardData.h"
#include "src/scenes/AppScenes.h"
#include "src/scenes/HomeSceneLayout.h"
#include "src/script/FingerDrag.h"
#include "src/script/GameHost.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/UIPuzzleImages.h"

namespace {

namespace fs = std::filesystem;
using Tile::TileGloble;

class GameScreenshots : public ::testing::Test {
protected:
    // The screen the pictures are drawn at; a shape's test sets its own before SetUp.
    int width_ = 540;
    int height_ = 1080;

    void SetUp() override {
        // The window build's renderer needs a display (a virtual one will do): on SDL's
        // offscreen one the software renderer crashes inside SDL while drawing this scene.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        window_ = SDL_CreateWindow("shots", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        game_ = std::make_unique<Tile::Script::GameHost>(
            Tile::Script::GameHostOptions{std::nullopt, 3, &Tile::Scenes::RegisterAppScenes, {}});
        game_->host().SetScreenSize(width_, height_);
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl_);
        // Straight onto the back buffer: each shot is one whole frame.
        renderer_->SetDirect(true);
        engine::Renderer::SetCurrent(renderer_.get());
        engine::ProceduralArt::Build(*renderer_);
        const char* out = std::getenv("TILEVO_SCREENSHOT_DIR");
        dir_ =
            out ? fs::path(out)
                : fs::temp_directory_path() / ("tilevo_game_shots_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        TileGloble::PlayerData().GuideIndex = 3;
    }
    void TearDown() override {
        game_.reset();
        engine::Renderer::SetCurrent(nullptr);
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        // No SDL_Quit: it unloads the GL driver, whose own leaks would then be reported
        // without a library name the suppressions could match.
        if (!std::getenv("TILEVO_SCREENSHOT_DIR")) fs::remove_all(dir_);
    }

    engine::TestHost& host() { return game_->host(); }

    // One more frame, drawn whole by the window renderer, into name.png; answers how many
    // colours it holds.
    size_t Shoot(const std::string& name) {
        SDL_SetRenderDrawColor(sdl_, 12, 10, 30, 255);
        SDL_RenderClear(sdl_);
        renderer_->Invalidate();
        host().Step();
        const fs::path file = dir_ / (name + ".png");
        EXPECT_TRUE(engine::SaveScreenshot(sdl_, file.string()));
        pixels_.assign(static_cast<size_t>(width_) * height_, 0);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4);
        SDL_RenderPresent(sdl_);
        return std::set<uint32_t>(pixels_.begin(), pixels_.end()).size();
    }

    std::vector<uint32_t> BackBuffer() {
        std::vector<uint32_t> px(static_cast<size_t>(width_) * height_, 0);
        SDL_RenderFlush(sdl_);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width_ * 4);
        return px;
    }

    // The frame just drawn (only where it changed, over the last frame and the renderer's still
    // layer) against the same list drawn whole. Drawing it whole starts the layer over.
    void ExpectSameAsWholeFrame(const std::string& what) {
        const std::vector<uint32_t> kept = BackBuffer();
        renderer_->Invalidate();
        renderer_->Render(engine::RenderSystem::BuildDrawList(), engine::Screen::size());
        const std::vector<uint32_t> whole = BackBuffer();
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != whole[i] && wrong++ == 0) first = i;
        EXPECT_EQ(wrong, 0u) << what << ": first wrong pixel at (" << first % width_ << ", "
                             << first / width_ << ")";
    }

    // The share of the last shot's pixels inside the object's rectangle that pass test
    // (r, g, b in 0..255).
    template <class Test>
    double Share(const char* name, Test test) {
        return Share(host().Find(name), test);
    }
    template <class Test>
    double Share(const engine::GameObject* object, Test test) {
        EXPECT_NE(object, nullptr);
        if (!object || pixels_.empty()) return 0;
        const engine::Rect r = engine::RectTransformUtility::ScreenBounds(object->transform());
        size_t passed = 0, total = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(height_, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(width_, static_cast<int>(r.x + r.width)); ++x) {
                // Screen positions count from the bottom, the picture's rows from the top.
                const uint32_t p = pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
                ++total;
                passed += test(static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                               static_cast<int>(p & 0xFF));
            }
        return total ? static_cast<double>(passed) / static_cast<double>(total) : 0;
    }
    static bool Green(int r, int g, int b) { return g > r + 40 && g > b + 40; }
    static bool Red(int r, int g, int b) { return r > 150 && r > g + 80 && r > b + 60; }
    static bool Cream(int r, int g, int b) { return r > 225 && g > 210 && b > 180; }
    static bool Gold(int r, int g, int b) { return r > 200 && g > 140 && b < 110; }

    void Board(const std::vector<std::string>& rows) {
        Tile::Logic::BoardData data(8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                data.Data(x, y) = static_cast<uint8_t>(c == '.' ? 0 : c - '0');
            }
        Tile::TileBoard::Instance()->FillBoard(data);
    }

    // A classic game whose bottom row lacks its last cell, with the vertical bar of five
    // offered first and picked up. Answers where the finger pressed and where one move puts the
    // bar's top cell over (7, 3): it then covers (7, 3) to (7, 7) and would complete the row.
    struct BarDrag {
        engine::Vector2 press, over;
    };
    BarDrag PickUpABarForTheBottomRow() {
        TileGloble::StartClassic();
        host().Advance(2.0);
        Board({"........", "........", "..5.....", "........", "........", "........", "........",
               "2343234."});
        Tile::TileShapes::Instance()->SetShapes({9, 0, 0});
        host().Advance(0.4);
        const Tile::TileShape& shape = *Tile::TileShapes::Instance()->shapes[0];
        const engine::Vector2 press =
            engine::RectTransformUtility::ScreenBounds(shape.transform()).center();
        host().TouchDown(press);
        host().StepFrames(16);
        const auto& game = *Tile::TileGame::Instance();
        const engine::Vector3 offset = shape.firstBlockPos() - shape.transform().position();
        const engine::Vector3 place =
            Tile::TileBoard::Instance()->GetBlock(7, 3)->CenterPos() - offset;
        const engine::Vector2 screen =
            engine::Camera::WorldToScreenPoint(place - engine::Vector3{0, game.dragYOffset, 0});
        return {press, press + (screen - press) * (1.0f / game.dragScale)};
    }

    // A board with two empty cells in every row and column, never three in a row, and a drop
    // after which the offered shapes fit nowhere: the no-room pause, then the revive offer.
    bool DropIntoDeadEnd() {
        Board({".......3", "..456712", "6..45671", "16..4567", "716..456", "6716..45", "56716..4",
               "456716.."});
        Tile::TileShapes::Instance()->SetShapes({1, 10, 0});
        host().Advance(0.4);
        if (!Tile::Script::DragShapeToCell(*game_, 0, 0, 0)) return false;
        host().Advance(1.9);
        return true;
    }

    std::vector<uint32_t> pixels_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<Tile::Script::GameHost> game_;
    fs::path dir_;
};

TEST_F(GameScreenshots, ReviveOfferAndNewBestScreen) {
    TileGloble::StartClassic();
    host().Advance(2.0);
    TileGloble::SetNowScore(1248);
    ASSERT_TRUE(DropIntoDeadEnd());
    ASSERT_EQ(TileGloble::gameStatus(), Tile::GameStatus::WaitingRevive);
    EXPECT_GT(Shoot("revive-dialog"), 500u);
    // The offer on its light card, a green revive button, and no red no-room banner around it.
    EXPECT_GT(Share("btnContinue", Green), 0.5);
    EXPECT_GT(Share("txtInfo", Cream), 0.5);
    EXPECT_LT(Share(Tile::TileShapes::Instance()->objNoSpace, Red), 0.05);
    host().TapObject("btnClose");
    host().Advance(2.6);
    EXPECT_GT(Shoot("new-best"), 500u);
    EXPECT_GT(Share("btnRestart", Green), 0.5);
    EXPECT_GT(Share("imgCrown", Gold), 0.2);
    // The trophy keeps clear of the button below it.
    const engine::Rect crown =
        engine::RectTransformUtility::ScreenBounds(host().Find("imgCrown")->transform());
    const engine::Rect again =
        engine::RectTransformUtility::ScreenBounds(host().Find("btnRestart")->transform());
    EXPECT_GT(crown.y - (again.y + again.height), 20);
}

// A classic game: a quick move over the gap of a row, then a one-second hover. The row the drop
// would complete takes the held shape's colour.
TEST_F(GameScreenshots, LinesADropWouldCompleteLightUpInAClassicGame) {
    const BarDrag bar = PickUpABarForTheBottomRow();
    auto& board = *Tile::TileBoard::Instance();
    auto& game = *Tile::TileGame::Instance();
    const Tile::TileShape& shape = *Tile::TileShapes::Instance()->shapes[0];
    host().TouchMove(bar.over);
    host().Advance(1.0);
    ASSERT_TRUE(game.canDrop());
    EXPECT_GT(Shoot("line-highlight"), 500u);
    // The bottom row now shows the shape's colour in every cell it already had.
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(board.GetBlock(x, 7)->blockImage->sprite(), shape.blockImage) << x;
    EXPECT_NE(board.GetBlock(2, 2)->blockImage->sprite(), shape.blockImage);

    // The landed cells flash with a soft glow (its edge fades out), not a flat square.
    host().TouchUp(bar.over);
    host().Advance(0.32);
    EXPECT_GT(Shoot("landing-flash"), 500u);
    engine::RawImage* light = board.GetBlock(7, 4)->lightImage;
    ASSERT_TRUE(light->gameObject().activeSelf());
    EXPECT_GE(light->texture(), 0);
}

// Frames drawn over what the window renderer keeps show what the same frames drawn whole show:
// a shape dragged to and fro over a board (drawn over the still layer), then its drop, the
// line it clears and the score counting up (changes below the layer).
TEST_F(GameScreenshots, FramesDrawnOverWhatIsKeptShowWhatWholeFramesShow) {
    const BarDrag bar = PickUpABarForTheBottomRow();
    bool layered = false;
    constexpr int kDragFrames = 120;
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        const float along = static_cast<float>(frame) / kDragFrames;
        const float sway = 120 * std::sin(static_cast<float>(frame) * 0.15f) * (1 - along);
        host().TouchMove(bar.press + (bar.over - bar.press) * along + engine::Vector2{sway, 0});
        host().Step();
        layered = layered || renderer_->layerSplit() > 0;
        if (frame % 40 == 0) ExpectSameAsWholeFrame(fmt::format("drag frame {0}", frame));
    }
    EXPECT_TRUE(layered) << "the drag never drew over a still layer";
    host().StepFrames(20);
    ASSERT_TRUE(Tile::TileGame::Instance()->canDrop());
    const int before = TileGloble::NowScore();
    host().TouchUp(bar.over);
    for (int frame = 1; frame <= 140; ++frame) {
        host().Step();
        if (frame % 35 == 0) ExpectSameAsWholeFrame(fmt::format("frame {0} after the drop", frame));
    }
    EXPECT_GT(TileGloble::NowScore(), before);
}

// The undo panel opened from the plus button: its one button sits in the lower half of the
// card, with room below it like above.
TEST_F(GameScreenshots, TheUndoPanelFillsItsCard) {
    TileGloble::StartClassic();
    host().Advance(2.0);
    host().TapObject("btnAddRevoke");
    host().Advance(0.6);
    EXPECT_GT(Shoot("undo-panel"), 500u);
    const engine::GameObject* button = host().Find("btnGetAd2");
    ASSERT_NE(button, nullptr);
    const engine::Rect b = engine::RectTransformUtility::ScreenBounds(button->transform());
    const engine::Rect card =
        engine::RectTransformUtility::ScreenBounds(*button->transform().parent());
    EXPECT_LT(b.y - card.y, 0.25f * card.height);
    EXPECT_GT(b.y - card.y, 0.1f * card.height);
}

// The app as a player opens it: the loading bar under way, the home screen, and the dialogs of
// the settings button (with the debug switch on for the test tools).
TEST_F(GameScreenshots, LoadingHomeAndTheSettingsDialogs) {
    TileGloble::PlayerData().BestScore = 2450;
    engine::SceneManager::LoadScene("Loading");
    host().Advance(0.25);
    EXPECT_GT(Shoot("loading"), 300u);
    host().Advance(1.0);
    EXPECT_GT(Shoot("home"), 300u);

    TileGloble::StartClassic();
    host().Advance(2.0);
    Board({"........", "........", "..33....", "..3..22.", "11...22.", "1.......", "1..4444.",
           "........"});
    TileGloble::SetNowScore(380);
    host().TapObject("btnSet");
    host().Advance(0.6);
    EXPECT_GT(Shoot("settings"), 500u);
    host().TapObject("btnMore");
    host().Advance(0.6);
    EXPECT_GT(Shoot("more-settings"), 500u);
    host().TapObject("btnClose");
    host().Advance(0.6);
    Vantor::Toolkits::AppSettings::Instance().debugEnabled = true;
    host().TapObject("btnMore");
    host().Advance(0.6);
    EXPECT_GT(Shoot("test-tools"), 500u);
    host().TapObject("btnClose");
    host().Advance(0.6);
    host().TapObject("btnClose");
    host().Advance(0.6);
    TileGloble::PlayerData().ClassicCount = 17;
    Vantor::Toolkits::AnalyticsHelper::allPlayCount = 23;
    host().TapObject("btnTop");
    host().Advance(0.6);
    EXPECT_GT(Shoot("records"), 500u);
}

// The ads as the window shows them: the banner strip under the game, an interstitial and a
// rewarded video over it, each filled at once by the simulated networks.
TEST_F(GameScreenshots, BannerInterstitialAndRewardedVideo) {
    for (auto& kind : adsim::AdSimulator::Current().kinds) {
        kind.fill = 1;
        kind.latency = {0.2, 0.2};
        kind.showFailure = 0;
    }
    using Vantor::Toolkits::AdManager;
    AdManager::DisplayBanner();  // as the home screen asks before the game
    TileGloble::StartClassic();
    host().Advance(8.0);
    Board({"........", "........", "..33....", "..3.....", "....56..", "...456..", "........",
           "12......"});
    TileGloble::SetNowScore(420);
    host().Advance(0.5);
    ASSERT_TRUE(adsim::AdBannerView::IsShowing());
    EXPECT_GT(Shoot("ad-banner"), 500u);

    AdManager::ShowInterstitial("game_start", -1, false);
    ASSERT_TRUE(adsim::AdScreen::Showing());
    host().Advance(2.0);
    EXPECT_GT(Shoot("ad-interstitial"), 100u);
    host().Advance(3.5);
    host().TapObject(adsim::AdScreen::kCloseButton);
    host().Advance(1.0);
    ASSERT_FALSE(adsim::AdScreen::Showing());

    ASSERT_TRUE(DropIntoDeadEnd());
    ASSERT_EQ(TileGloble::gameStatus(), Tile::GameStatus::WaitingRevive);
    host().TapObject("btnContinue");
    host().Advance(3.0);
    ASSERT_TRUE(adsim::AdScreen::Showing());
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, adsim::AdKind::Rewarded);
    EXPECT_GT(Shoot("ad-rewarded"), 100u);
}

}  // namespace

// Journey level `level` of journey `id`, started as the home screen's levels button does.
class JourneyScreenshots : public GameScreenshots {
protected:
    void StartLevel(int id, int level) {
        TileGloble::journeyInfo = Tile::JourneyInfo(id);
        TileGloble::journeyInfo->Level = level;
        TileGloble::ReloadGroupLevels(*TileGloble::journeyInfo);
        TileGloble::StartJourney();
        // The target banner flies into the bar, then the first offer grows in.
        host().Advance(2.2);
        ASSERT_EQ(TileGloble::gameStatus(), Tile::GameStatus::Playing);
    }
};

TEST_F(JourneyScreenshots, ScoreLevelAndItsWin) {
    StartLevel(1, 1);
    ASSERT_EQ(TileGloble::nowLevel->Type, 0);
    EXPECT_GT(Shoot("journey-score-level"), 500u);
    // The count-up reaching the target wins the level; the dialog counts up to the target.
    TileGloble::SetNowScore(TileGloble::nowLevel->Target.Score + 40);
    host().Advance(3.5);
    ASSERT_EQ(TileGloble::journeyInfo->Level, 2);
    EXPECT_GT(Shoot("journey-level-complete"), 500u);
}

TEST_F(JourneyScreenshots, CollectLevelAndItsLoss) {
    StartLevel(1, 2);
    ASSERT_EQ(TileGloble::nowLevel->Type, 1);
    EXPECT_GT(Shoot("journey-collect-level"), 500u);
    ASSERT_TRUE(DropIntoDeadEnd());
    ASSERT_EQ(TileGloble::gameStatus(), Tile::GameStatus::WaitingRevive);
    host().TapObject("btnClose");
    host().Advance(2.0);
    EXPECT_GT(Shoot("journey-level-failed"), 500u);
}

TEST_F(JourneyScreenshots, GalleryOfEveryJourney) {
    StartLevel(2, 20);
    Tile::PanelCalls::Show("UIPuzzleImages");
    host().Advance(1.0);
    EXPECT_GT(Shoot("journey-gallery"), 500u);
}

namespace {

// The window shapes people play in. The window build draws the game in the viewport the
// camera gives the window (a 1:2 letterbox for wider windows); each shape's pictures are drawn
// at that viewport.
struct WindowShape {
    int width, height;
};

class WindowShapeScreenshots : public JourneyScreenshots,
                               public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        engine::Camera::SetLetterboxAspect(0.5f);
        engine::Camera::SetWindowSize(GetParam().width, GetParam().height);
        const engine::Rect viewport = engine::Camera::viewport();
        // The game reaches the window's top and bottom at every shape: no band of a taller
        // window is left outside the dimming, and the banner sits on the window's bottom edge.
        EXPECT_EQ(viewport.height, GetParam().height);
        EXPECT_EQ(viewport.y, 0);
        width_ = static_cast<int>(viewport.width);
        height_ = static_cast<int>(viewport.height);
        engine::Camera::SetLetterboxAspect(0);
        JourneyScreenshots::SetUp();
    }
    std::string Name(const std::string& screen) const {
        return fmt::format("shape-{0}x{1}-{2}", GetParam().width, GetParam().height, screen);
    }
    // The object's rectangle on screen lies inside the screen (or covers it, with covers).
    void ExpectInside(const char* name) {
        const engine::GameObject* go = host().Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Rect r = engine::RectTransformUtility::ScreenBounds(go->transform());
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.x + r.width, width_ + 0.5f) << name;
        EXPECT_LE(r.y + r.height, height_ + 0.5f) << name;
    }
    void ExpectCovers(const char* name) {
        const engine::GameObject* go = host().Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Rect r = engine::RectTransformUtility::ScreenBounds(go->transform());
        EXPECT_LE(r.x, 0.5f) << name;
        EXPECT_LE(r.y, 0.5f) << name;
        EXPECT_GE(r.x + r.width, width_ - 0.5f) << name;
        EXPECT_GE(r.y + r.height, height_ - 0.5f) << name;
    }
    // Mean brightness (0..255) of the last shot's top rows.
    double TopBrightness() const {
        double sum = 0;
        const int rows = std::max(4, height_ / 40);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
                sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
            }
        return sum / (rows * width_);
    }
    // The most borders one pixel row inside the object's rectangle crosses: breaks of any
    // other colour between two cream pieces of a picture, in the last shot.
    int MostBorders(const char* name) {
        const engine::GameObject* go = host().Find(name);
        if (!go) return 0;
        const engine::Rect r = engine::RectTransformUtility::ScreenBounds(go->transform());
        int most = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(height_, static_cast<int>(r.y + r.height)); ++y) {
            int borders = 0;
            bool afterCream = false, broken = false;
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(width_, static_cast<int>(r.x + r.width)); ++x) {
                const uint32_t p = pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
                if (Cream(static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                          static_cast<int>(p & 0xFF))) {
                    if (afterCream && broken) ++borders;
                    afterCream = true;
                    broken = false;
                } else {
                    broken = true;
                }
            }
            most = std::max(most, borders);
        }
        return most;
    }
};

TEST_P(WindowShapeScreenshots, EveryScreenFitsTheWindow) {
    using Vantor::Toolkits::AdManager;
    for (auto& kind : adsim::AdSimulator::Current().kinds) {
        kind.fill = 1;
        kind.latency = {0.2, 0.2};
        kind.showFailure = 0;
    }
    TileGloble::PlayerData().BestScore = 2450;
    engine::SceneManager::LoadScene("Loading");
    host().Advance(1.2);
    AdManager::DisplayBanner();
    host().Advance(1.0);
    ASSERT_TRUE(adsim::AdBannerView::IsShowing());
    EXPECT_GT(Shoot(Name("home")), 300u);
    const engine::Rect banner = engine::RectTransformUtility::ScreenBounds(
        host().Find(adsim::AdBannerView::kButton)->transform());
    EXPECT_NEAR(banner.y, 0, 0.5f) << "the banner sits on the bottom edge";
    ExpectInside("btnLevels");
    ExpectInside("btnStart");
    // Each cell of the home picture keeps its border, however small the picture is drawn: a
    // row across the heart's widest part (11 cells) crosses a border between every two.
    EXPECT_GE(MostBorders(Tile::Scenes::kHomeLevelsObject), 10);

    Tile::PanelCalls::Show("UIPuzzleImages");
    host().Advance(1.0);
    EXPECT_GT(Shoot(Name("gallery")), 300u);
    auto* gallery = UIFrame::UISystem::Instance()->FindUI<Tile::UI::UIPuzzleImages>();
    ASSERT_NE(gallery, nullptr);
    ExpectCovers(gallery->gameObject().name().c_str());

    TileGloble::StartClassic();
    host().Advance(2.0);
    Board({"........", "........", "..33....", "..3..22.", "11...22.", "1.......", "1..4444.",
           "........"});
    EXPECT_GT(Shoot(Name("game")), 500u);
    const double bright = TopBrightness();
    ExpectInside("btnSet");
    ExpectInside("btnRevoke");
    host().TapObject("btnSet");
    host().Advance(0.6);
    EXPECT_GT(Shoot(Name("settings")), 500u);
    ExpectCovers("mask");
    ExpectInside("body");
    EXPECT_LT(TopBrightness(), bright * 0.8) << "the dimming reaches the top of the screen";
    host().TapObject("btnClose");
    host().Advance(0.6);

    Tile::PanelCalls::Show("UIGameOver");
    host().Advance(2.5);
    EXPECT_GT(Shoot(Name("game-over")), 500u);
    ExpectCovers("mask");
    ExpectInside("body");
    host().TapObject("btnHome");
    host().Advance(1.0);

    StartLevel(1, 2);
    EXPECT_GT(Shoot(Name("journey-level")), 500u);
    ExpectInside("btnSet");
    TileGloble::EndJourney(false);
    host().Advance(1.0);
    EXPECT_GT(Shoot(Name("journey-failed")), 500u);
    ExpectCovers("mask");
    ExpectInside("body");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeScreenshots,
                         ::testing::Values(WindowShape{360, 800}, WindowShape{540, 1080},
                                           WindowShape{1200, 700}),
                         [](const ::testing::TestParamInfo<WindowShape>& shape) {
                             return fmt::format("W{0}x{1}", shape.param.width, shape.param.height);
                         });

}  // namespace
