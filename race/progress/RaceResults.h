#pragma once
// The outcome of the current race as the result line of a headless run reports it: whether it is
// over (finished, or failed after a fall), the player's place among the racers, the stars and
// coins the finish gave, and the player's coins now.

#include <string>

struct RaceResults {
    bool over = false;      // the finish page has opened or the race has failed
    bool finished = false;  // the player crossed the finish line and was awarded
    bool failed = false;    // the level-failed pop-up was shown
    bool fallen = false;    // the revive pop-up is waiting for an answer
    int position = 0;       // the player's place, 1-based; 0 before the first ranking
    int racers = 0;         // the player included
    int stars = 0;          // written for this race (career places 1 to 3), else 0
    int coinsWon = 0;
    int coinsTotal = 0;     // the player's balance; 0 without a player record
    float raceSeconds = 0.0f;  // the player's time from the start to the finish line, once finished

    // The outcome of the race scene now open.
    static RaceResults Summary();
    // "finished=1 position=2 racers=4 stars=2 coins_won=600 coins_total=1234"
    std::string ToString() const;
};
