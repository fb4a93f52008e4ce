// A new headless host starts from the state of a new process: what one run left in the game's
// statics does not reach the next.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "src/logic/BoardData.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/RandomRule_Base.h"
#include "src/logic/ShapeDatas.h"
#include "src/persistence/LocalData.h"
#include "src/persistence/SimpleEncrypt.h"
#include "src/script/GameHost.h"
#include "src/toolkits/analytics/S2SMessage.h"

namespace {

using Tile::Logic::LogicBoard;

// Every read of this clock is ten seconds after the last: a classification runs out of time
// at its first look at the clock.
int64_t RunawayClock() {
    static int64_t now = 0;
    return now += 10'000'000'000;
}

std::vector<int> Fitting(const LogicBoard& model) {
    std::vector<int> canDrop, cantDrop;
    // Every id three times over, so the list is longer than one stride of the budget clock.
    std::vector<int> ids;
    for (int round = 0; round < 3; ++round)
        for (int id = 2; id <= 50; ++id) ids.push_back(id);
    model.CheckShapes(ids, canDrop, cantDrop, nullptr);
    return canDrop;
}

TEST(FreshStartTest, WhatARunLeavesInTheStaticsIsGoneInTheNextRun) {
    std::string shipped;
    std::vector<int> killOrder;
    {
        Tile::Script::GameHost first({});
        shipped = FrameWork::SimpleEncrypt::EncryptStr("level");
        killOrder = Tile::Logic::ShapeDatas::RandomKill;
    }
    {
        Tile::Script::GameHost run({});
        // What a revive, a settings change and a long run leave behind.
        Tile::Logic::RandomRule_Base::_ignoreDeadNum = 3;
        Tile::Logic::ShapeDatas::RandomKill = {7};
        FrameWork::SimpleEncrypt::SetKeyWord("another-key");
        LogicBoard::SetBudgetClock(&RunawayClock);
        FrameWork::LocalData<MessageData>::Instance().S2SMessages.resize(2);
        Tile::Logic::BoardData empty(8);
        LogicBoard model(8);
        model.UpdateData(empty);
        static_assert(LogicBoard::kBudgetStride < 3 * 49);
        ASSERT_LT(Fitting(model).size(), 3 * 49u);  // cut short after the first stride
    }
    Tile::Script::GameHost next({});
    EXPECT_EQ(Tile::Logic::RandomRule_Base::_ignoreDeadNum, 0);
    EXPECT_EQ(Tile::Logic::ShapeDatas::RandomKill, killOrder);
    EXPECT_EQ(FrameWork::SimpleEncrypt::EncryptStr("level"), shipped);
    EXPECT_TRUE(FrameWork::LocalData<MessageData>::Instance().S2SMessages.empty());
    Tile::Logic::BoardData empty(8);
    LogicBoard model(8);
    model.UpdateData(empty);
    EXPECT_EQ(Fitting(model).size(), 3 * 49u);
}

}  // namespace
