// A balance near the 32-bit limit: race winnings and the double reward stop at the limit
// instead of wrapping round to a negative balance.

#include "tests/race/RaceLogicFixture.h"

#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"

#include <climits>

TEST_F(RaceLogicFixture, WinningsAndTheDoubleRewardStopAtTheLargestBalance)
{
    record().myGameCoins = INT_MAX - 100;
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    EXPECT_EQ(record().myGameCoins, INT_MAX);

    MyGamemanagermy::_inst->UpdateTotalCoins_2XReward();
    EXPECT_EQ(record().myGameCoins, INT_MAX);
}
