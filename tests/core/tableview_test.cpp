#include "engine/tableview.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

TEST(TableViewTest, CoinsDisappearFromTheLastImageBackwards) {
    Table t;
    for (std::size_t k = 0; k < 3; ++k)
        t.model.Image1[3 + k] = true;
    std::vector<std::array<bool, 3>> seen;
    for (int lost = 1; lost <= 3; ++lost) {
        t.state.CoinsLost[1] = static_cast<std::int16_t>(lost);
        ShowCoins(t.ctx);
        seen.push_back({t.model.Image1[3], t.model.Image1[4], t.model.Image1[5]});
    }
    EXPECT_EQ(seen, (std::vector<std::array<bool, 3>>{
                        {true, true, false}, {true, false, false}, {false, false, false}}));

    // After the dead man's coin the count goes back to 3 and the seat's images stay hidden.
    t.state.CoinsLost[1] = 3;
    ShowCoins(t.ctx);
    EXPECT_FALSE(t.model.Image1[3] || t.model.Image1[4] || t.model.Image1[5]);
}

TEST(TableViewTest, InfiniteRoundsWriteTheLostCounters) {
    Table t;
    t.settings.InfiniteRounds = true;
    t.state.CoinsLost = {0, 7, 0, 999, 0, 0, 0};
    t.model.Image1[3] = true;
    ShowCoins(t.ctx);
    EXPECT_EQ(t.model.Label4[1].caption, "7");
    EXPECT_EQ(t.model.Label4[3].caption, "999");
    EXPECT_EQ(t.model.Label3[1].caption, "Lost:");
    EXPECT_TRUE(t.model.Image1[3]) << "no coin images are touched";
}

TEST(TableViewTest, ResetTableShowsBlankPlacesForTheSeatsInPlay) {
    Table t;
    t.settings.PlayerCount = 2;
    t.model.Player[3].picture = 17;
    t.model.Main[1] = Sprite{false, 30, 0, -400};
    t.model.Command1.visible = true;
    ResetTable(t.ctx);
    EXPECT_EQ(t.state.SeatActive, (std::array<bool, 7>{true, false, false, true, false, false, false}));
    EXPECT_FALSE(t.model.Player[3].visible);
    EXPECT_TRUE(t.model.Player[9].visible);
    EXPECT_EQ(t.model.Player[9].picture, PictureBlankPlace);
    EXPECT_TRUE(t.model.Main[1].visible);
    EXPECT_EQ(t.model.Main[1].picture, PictureBlankPlace);
    EXPECT_EQ(t.model.Stack.picture, PictureBack);
    EXPECT_FALSE(t.model.Command1.visible);
}

TEST(TableViewTest, ClicksOnlyRecordWhatWasClicked) {
    GameState s;
    Player_Click(s, 14);
    Main_Click(s, 2);
    Stack_Click(s);
    Command1_Click(s);
    Command2_Click(s);
    EXPECT_EQ(s.ClickedPlayerCard, 14);
    EXPECT_EQ(s.ClickedTableCard, 2);
    EXPECT_TRUE(s.StackClicked && s.KeepClicked && s.SwapClicked);
}

TEST(TableViewTest, LastTurnMarkerBlinksUntilStopped) {
    Table t;
    t.model.tmrFlash = true;
    tmrFlash_Timer(t.ctx);
    EXPECT_TRUE(t.model.imgLastTurn);
    tmrFlash_Timer(t.ctx);
    EXPECT_FALSE(t.model.imgLastTurn);
    tmrFlash_Timer(t.ctx);
    StopLastTurnFlash(t.ctx);
    EXPECT_FALSE(t.model.imgLastTurn);
    EXPECT_FALSE(t.model.tmrFlash);
}

} // namespace
} // namespace trinka
