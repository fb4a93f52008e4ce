// The journey's picture views on shipped pictures: the carousel's puzzle grid, the carousel
// itself and the gallery.
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/GameEvents.h"
#include "src/core/PuzzleData.h"
#include "src/core/TileGloble.h"
#include "src/data/TbJourneyList.h"
#include "src/scenes/JourneyViewsLayout.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UIScrollPages.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/PageLevels.h"
#include "src/ui/screens/UIHomeLevels.h"
#include "src/ui/screens/UILevel_Item.h"
#include "src/ui/screens/UILevelsPuzzle.h"
#include "src/ui/screens/UIPuzzleImage.h"
#include "src/ui/screens/UIPuzzleImages.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::TileGloble;
using Tile::UI::UILevel_Item;

// Tests in this group compare sprite names, never pixels. The views read the static journey
// record, so a test sets it with Journey() before it builds or refreshes a view.
class JourneyViewsTest : public ScreensFixture {
protected:
    // The two ranges start differently because they are looked up differently: a frame by the
    // outline flag, which can be 0, and a colour by the cell's id, where 0 in the picture data
    // already means "no piece here".
    void SetUp() override {
        ScreensFixture::SetUp();
        // Named pictures are enough to tell which one a cell shows.
        for (int i = 0; i < 16; ++i) AddSprite(fmt::format("cell_{0}", i));
        for (int i = 1; i <= 16; ++i) AddSprite(fmt::format("colorbox_{0}", i));
        AddSprite("icon_star");
    }
    static void AddSprite(std::string name) {
        engine::Sprite sprite;
        sprite.name = std::move(name);
        engine::SpriteRegistry::Add(std::move(sprite));
    }
    // The sprite registry is static and outlives the fixture, so the names added in SetUp have to
    // be dropped here or they would still be registered for the next test.
    void TearDown() override {
        engine::SpriteRegistry::ResetStatics();
        ScreensFixture::TearDown();
    }
    // Replaces the whole record, so nothing from an earlier call survives. Level is stored as
    // given, with no clamping, which lets tests put in values such as 999.
    void Journey(int id, int level, bool finished = false) {
        TileGloble::journeyInfo = Tile::JourneyInfo(id);
        TileGloble::journeyInfo->Level = level;
        TileGloble::journeyInfo->IsFinishAll = finished;
    }
    // Gives "-" for a switched-off image, "?" for a visible one without a sprite, else the
    // sprite's name. The switch is tested first because a hidden image may still hold a sprite
    // from before.
    static std::string Shown(const engine::Image* image) {
        if (!image->gameObject().activeSelf()) return "-";
        return image->sprite() ? image->sprite()->name : "?";
    }
    static Tile::PuzzleData Heart() { return Tile::PuzzleData::LoadFromResoure("heart"); }
};

TEST_F(JourneyViewsTest, CurrentPuzzleColoursWonLevelsAndMarksTheCurrentOne) {
    auto* puzzle = Tile::Scenes::BuildLevelsPuzzle(mainCanvas(), 50);
    const Tile::PuzzleData heart = Heart();
    ASSERT_FALSE(heart.empty());
    // At level 1 the first cell has the star and the other five are hidden. At level 4 cells 1 to
    // 3 are coloured, 4 has the star, 5 and 6 are hidden. Both passes use the same puzzle object,
    // so the second also proves that a refresh replaces the first result.
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        Journey(1, level);
        puzzle->SetPuzzleData(heart, true);
        // The grid holds a fixed 11 x 14 = 154 cells whatever the picture, while lstViewItems
        // lists just the cells that carry a piece.
        ASSERT_EQ(puzzle->lstLevelItems.size(), 154u);
        ASSERT_EQ(static_cast<int>(puzzle->lstViewItems.size()), heart.PieceCount());
        for (int n = 1; n <= 6; ++n) {
            // Levels count from 1 and the list from 0, so level n is cell n - 1.
            const UILevel_Item* cell = puzzle->lstViewItems[static_cast<size_t>(n - 1)];
            const std::string colour = fmt::format("colorbox_{0}", cell->id);
            const std::string expected = n < level ? colour : n == level ? "icon_star" : "-";
            EXPECT_EQ(Shown(cell->imgColor), expected) << "level cell " << n;
        }
    }
    // Every cell's frame follows its outline; cells outside the picture are switched off.
    int active = 0;
    for (size_t k = 0; k < puzzle->lstLevelItems.size(); ++k) {
        const UILevel_Item* cell = puzzle->lstLevelItems[k];
        if (!cell->gameObject().activeSelf()) continue;
        ++active;
        // The grid is stored row by row with 11 columns: k = 13 gives x = 2, y = 1. The same pair
        // addresses the picture, since pictures start at the grid's first cell and are not
        // centred.
        const int x = static_cast<int>(k) % 11;
        const int y = static_cast<int>(k) / 11;
        EXPECT_EQ(Shown(cell->imgBg), fmt::format("cell_{0}", heart.GetOutlineFlag(x, y)));
    }
    EXPECT_EQ(active, heart.PieceCount());
}

// The 3 x 2 picture [1, 1, 0, 1, 1, 1]: pieces in row order, each cell framed by its outline.
TEST_F(JourneyViewsTest, PiecesAreNumberedRowByRow) {
    Journey(1, 3);
    Tile::PuzzleData p(3, 2);
    // The rows are 1 1 0 and 1 1 1. The hole at (2, 0) gets no number, so piece 2 at (1, 0) is
    // followed by piece 3 at (0, 1).
    p.data = {1, 1, 0, 1, 1, 1};
    auto* puzzle = Tile::Scenes::BuildLevelsPuzzle(mainCanvas(), 50);
    puzzle->SetPuzzleData(p, true);
    std::vector<std::string> order;
    for (const UILevel_Item* cell : puzzle->lstViewItems)
        order.push_back(cell->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Item_1", "Item_2", "Item_3", "Item_4", "Item_5"}));
    // Grid positions use the grid's 11 columns, not the picture's 3: (0, 1) is 1 * 11 + 0 = 11 and
    // (2, 1) is 1 * 11 + 2 = 13.
    EXPECT_EQ(puzzle->lstViewItems[2], puzzle->lstLevelItems[11]);  // (0, 1)
    EXPECT_EQ(puzzle->lstViewItems[4], puzzle->lstLevelItems[13]);  // (2, 1)
    // This piece touches one other, on its left: above it is the hole, and right and below lie
    // outside the picture. That shape has the flag 14.
    EXPECT_EQ(Shown(puzzle->lstViewItems[4]->imgBg), "cell_14");
    EXPECT_EQ(Shown(puzzle->lstViewItems[2]->imgColor), "icon_star");
}

TEST_F(JourneyViewsTest, OtherJourneysShowFramesOnlyAndTheMarkerPopsInOnlyInRange) {
    Journey(2, 7);
    auto* puzzle = Tile::Scenes::BuildLevelsPuzzle(mainCanvas(), 50);
    // With false the record is not applied to the picture, so level 7 leaves neither colours nor a
    // star.
    puzzle->SetPuzzleData(Heart(), false);
    for (const UILevel_Item* cell : puzzle->lstViewItems) ASSERT_EQ(Shown(cell->imgColor), "-");
    // Valid positions run from 0 to size - 1. These two calls sit just outside each end and must
    // change nothing.
    puzzle->SetPitch(-1);
    puzzle->SetPitch(static_cast<int>(puzzle->lstViewItems.size()));
    for (const UILevel_Item* cell : puzzle->lstViewItems) EXPECT_EQ(Shown(cell->imgColor), "-");
    // The star becomes visible at once but at scale 0, and grows over the following frames.
    puzzle->SetPitch(0);
    engine::RectTransform& marker = puzzle->lstViewItems[0]->imgColor->transform();
    EXPECT_EQ(Shown(puzzle->lstViewItems[0]->imgColor), "icon_star");
    EXPECT_EQ(marker.localScale().x, 0);
    // At 60 frames a second this is 0.15 s, partway through the growth. Ten frames later, at about
    // 0.32 s, the star has settled at full size.
    host_.StepFrames(9);
    EXPECT_GT(marker.localScale().x, 0.5f);
    EXPECT_LT(marker.localScale().x, 1);
    host_.StepFrames(10);
    EXPECT_NEAR(marker.localScale().x, 1, 1e-4);
}

TEST_F(JourneyViewsTest, APictureThatDoesNotLoadShowsLocked) {
    auto* puzzle = Tile::Scenes::BuildLevelsPuzzle(mainCanvas(), 50);
    // A failed load logs an error and yields an empty picture, which SetPuzzleData turns into the
    // lock instead of cells.
    puzzle->SetPuzzleData(Tile::PuzzleData::LoadFromResoure("no_such_picture"), true);
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Error, "Puzzle/no_such_picture"));
    EXPECT_TRUE(puzzle->objLocked->activeSelf());
    EXPECT_TRUE(puzzle->lstViewItems.empty());
}

// Gallery pictures by the record: journeys before it in full colour, its own up to the level
// before the current one, the ones after it blank; a picture that cannot load is locked.
TEST_F(JourneyViewsTest, GalleryColoursWhatThePlayerHasWon) {
    Journey(2, 3);
    Tile::PanelCalls::Show("UIPuzzleImages");
    host_.Step();
    auto* gallery = UIFrame::UISystem::Instance()->FindUI<Tile::UI::UIPuzzleImages>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->lstImages.size(), CsvData::TbJourneyList::List().size());
    // Counts the visible pieces that have a colour. A blank piece shows colorbox_10, so a piece
    // whose real colour that is cannot be told from a blank and is left out of the count.
    auto coloured = [](const Tile::UI::UIPuzzleImage* image) {
        int n = 0;
        for (const engine::Image* cell : image->items)
            n += cell->enabled() && cell->sprite() && cell->sprite()->name != "colorbox_10";
        return n;
    };
    const auto first = Tile::PuzzleData::LoadFromResoure(CsvData::TbJourneyList::List()[0].Puzzle);
    EXPECT_GE(coloured(gallery->lstImages[0]), first.PieceCount() - 4);  // white pieces aside
    // At level 3 of journey 2, levels 1 and 2 are won, hence two pieces. The current level is not
    // coloured yet.
    EXPECT_EQ(coloured(gallery->lstImages[1]), 2);
    EXPECT_EQ(coloured(gallery->lstImages[2]), 0);

    Journey(1, 1);
    // A separate copy of the template is used so that the gallery's own images keep the colours
    // they got under journey 2. The last check in this test compares against them.
    auto* image = engine::Instantiate(gallery->imageTemplate, gallery->imagesRoot)
                      ->GetComponent<Tile::UI::UIPuzzleImage>();
    image->SetData({0, 1, "journey_1", CsvData::TbJourneyList::List()[0].Puzzle, 1}, true);
    EXPECT_EQ(coloured(image), 0);
    // The same image goes from a good picture to a missing one, so the cells' root must be
    // switched off or the old picture would stay behind the lock.
    image->SetData({0, 9, "journey_9", "no_such_picture", 9}, true);
    EXPECT_TRUE(image->objLocked->activeSelf());
    EXPECT_FALSE(image->itemsRoot->activeSelf());

    // The last level won leaves Level at the count: the finished picture shows every piece.
    Journey(1, first.PieceCount(), true);
    auto* finished = engine::Instantiate(gallery->imageTemplate, gallery->imagesRoot)
                         ->GetComponent<Tile::UI::UIPuzzleImage>();
    finished->SetData(CsvData::TbJourneyList::List()[0], true);
    // Image 0 was filled while journey 2 was current, which makes it a complete picture. Comparing
    // two counts of the same picture needs no allowance for the uncounted colour.
    EXPECT_EQ(coloured(finished), coloured(gallery->lstImages[0]));
}

// A finished journey stays at its last level: its picture is whole, its last piece included,
// while the same level not yet won leaves that piece blank.
TEST_F(JourneyViewsTest, AFinishedJourneysPictureIsWhole) {
    Tile::PanelCalls::Show("UIPuzzleImages");
    host_.Step();
    auto* gallery = UIFrame::UISystem::Instance()->FindUI<Tile::UI::UIPuzzleImages>();
    ASSERT_NE(gallery, nullptr);
    const CsvData::TbJourney& row = CsvData::TbJourneyList::List()[0];
    const auto picture = Tile::PuzzleData::LoadFromResoure(row.Puzzle);
    // Walks back over trailing holes, leaving last one past the final piece: data {1, 1, 0, 1, 1,
    // 0} gives 5, so the piece is at index 4. The image's items are indexed like the data, holes
    // included, unlike lstViewItems.
    size_t last = picture.data.size();
    while (last > 0 && picture.data[last - 1] == 0) --last;
    // An empty or all-hole picture would leave 0 here, and last - 1 would wrap round to a huge
    // index.
    ASSERT_GT(last, 0u);
    auto* image = engine::Instantiate(gallery->imageTemplate, gallery->imagesRoot)
                      ->GetComponent<Tile::UI::UIPuzzleImage>();
    // Both calls use the same level, the piece count, and differ in the finished flag alone, so a
    // change in the sprite can come from nothing else.
    const auto lastPiece = [&](bool finished) {
        Journey(row.ID, picture.PieceCount(), finished);
        image->SetData(row, true);
        return Shown(image->items[last - 1]);
    };
    const std::string blank = lastPiece(false);
    const std::string whole = lastPiece(true);
    EXPECT_NE(whole, blank) << "the last piece of a finished journey is coloured";
}

class HomeLevelsTest : public JourneyViewsTest {
protected:
    // The carousel takes up the journey record while it is built and stepped, so Journey() has to
    // be called before this.
    Tile::UI::UIHomeLevels* Build() {
        auto* carousel = Tile::Scenes::BuildHomeLevels(mainCanvas());
        host_.Step();
        return carousel;
    }
};

TEST_F(HomeLevelsTest, WithoutARecordTheCarouselStartsJourneyOneAndSavesIt) {
    auto* carousel = Build();
    ASSERT_TRUE(TileGloble::journeyInfo);
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    EXPECT_GT(TileGloble::journeyInfo->GroupLevels.Count(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "journey.dat"));
    EXPECT_EQ(carousel->nowPuzzleIndex(), 0);
    EXPECT_EQ(carousel->uiScrollPages->nowShowPageIndex(), 0);
    // Journeys 1, 2 and 3 on the three pages.
    for (size_t i = 0; i < 3; ++i) {
        // The value is optional and stays unset until a page has been given a picture.
        const auto& shown = carousel->lstLevelsPuzzles[i]->PuzzleData();
        ASSERT_TRUE(shown.has_value());
        const auto picture =
            Tile::PuzzleData::LoadFromResoure(CsvData::TbJourneyList::List()[i].Puzzle);
        EXPECT_EQ(shown->data, picture.data) << i;
    }
}

TEST_F(HomeLevelsTest, AStoredLevelBeyondTheGroupIsClamped) {
    Journey(1, 999);
    Build();
    EXPECT_EQ(TileGloble::journeyInfo->Level, TileGloble::journeyInfo->GroupLevels.Count());
}

TEST_F(HomeLevelsTest, TheLastJourneySitsOnTheLastPageAndGoesNoFurther) {
    // Journey ids run from 1 in list order, so the list's size is also the last id.
    const int last = static_cast<int>(CsvData::TbJourneyList::List().size());
    Journey(last, 1, true);
    auto* carousel = Build();
    // This index is the position among the three pages, 0 to 2, not the journey's place in the
    // list.
    EXPECT_EQ(carousel->nowPuzzleIndex(), 2);
    EXPECT_EQ(carousel->uiScrollPages->nowShowPageIndex(), 2);
    carousel->NextJourney();
    // Forty frames are longer than the scroll's thirty, so a scroll started by mistake would have
    // ended and shown up in the index.
    host_.StepFrames(40);
    EXPECT_EQ(carousel->nowPuzzleIndex(), 2);
    EXPECT_FALSE(carousel->objMoreRedDot->activeSelf());
}

TEST_F(HomeLevelsTest, NextJourneyScrollsOnAndPopsInTheFirstCellWhenTheScrollEnds) {
    Journey(1, 59, true);
    auto* carousel = Build();
    Tile::UI::UILevelsPuzzle* next = carousel->lstLevelsPuzzles[1];
    ASSERT_EQ(Shown(next->lstViewItems[0]->imgColor), "-");
    carousel->NextJourney();
    // The index moves at once, before the scroll ends. The page and the star are checked after it.
    EXPECT_EQ(carousel->nowPuzzleIndex(), 1);
    EXPECT_TRUE(carousel->objMoreRedDot->activeSelf());
    // At 60 frames a second 0.5 s is 30 frames: after 29 the star must still be hidden, and after
    // 31 it has just begun to grow, which the scale below 0.5 confirms.
    host_.StepFrames(29);  // the scroll takes 0.5 s
    EXPECT_EQ(Shown(next->lstViewItems[0]->imgColor), "-");
    host_.StepFrames(2);
    EXPECT_EQ(Shown(next->lstViewItems[0]->imgColor), "icon_star");
    EXPECT_EQ(carousel->uiScrollPages->nowShowPageIndex(), 1);
    EXPECT_LT(next->lstViewItems[0]->imgColor->transform().localScale().x, 0.5f);
}

}  // namespace

namespace page {

class PageLevelsTest : public JourneyViewsTest {
protected:
    // Opens the page by name, as the game does, and looks it up by type. The record has to be in
    // place before the call.
    Tile::UI::PageLevels* Open() {
        Tile::PanelCalls::Show("PageLevels");
        host_.Step();
        return UIFrame::UISystem::Instance()->FindUI<Tile::UI::PageLevels>();
    }
};

TEST_F(PageLevelsTest, AnOpenJourneyOffersItsLevelAndAFinishedOneItsTrophy) {
    Journey(1, 999);
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    const int count = TileGloble::journeyInfo->GroupLevels.Count();
    EXPECT_EQ(TileGloble::journeyInfo->Level, count);  // clamped before use
    EXPECT_EQ(page->txtLevel->text(), fmt::format("Level {0}", count));
    EXPECT_TRUE(page->btnStartLevel->gameObject().activeSelf());
    EXPECT_FALSE(page->objTrophyLight->activeSelf());

    std::vector<std::string> events;
    // Connected after the page has opened, so events from opening are not collected. It is
    // declared after the vector it writes to and is therefore destroyed, and disconnected, before
    // it.
    engine::ScopedConnection watch = Tile::GameEvents::onLogged().Connect(
        [&](std::string_view name, const Vantor::Toolkits::AnalyticsArgs&) {
            events.emplace_back(name);
        });
    TileGloble::journeyInfo->IsFinishAll = true;
    // Showing the open page again makes it read the changed record. The event and the sound are
    // both expected exactly once, so the first, unfinished opening must have played nothing.
    page->Show();
    EXPECT_FALSE(page->btnStartLevel->gameObject().activeSelf());
    EXPECT_TRUE(page->objTrophyLight->activeSelf());
    EXPECT_TRUE(page->objNextJourney->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"journey_finish"});
    EXPECT_EQ(CountPlayed(Sound().journeyFinish.name), 1);
    // Every level of the finished journey is in colour.
    int coloured = 0;
    // Both switches are needed, because activeSelf tells an object's own state and a colour image
    // may be on inside a cell that is off.
    for (const UILevel_Item* cell : page->lstLevelItems)
        coloured += cell->gameObject().activeSelf() && cell->imgColor->gameObject().activeSelf();
    EXPECT_EQ(coloured, count);
}

}  // namespace page
