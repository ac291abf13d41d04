#pragma once
// Holds the race still while a pop-up waits for the player's answer, as a full-screen ad holds
// it: the time scale goes to 0, so no physics step runs, the computer riders and the race clock
// (and with it the standings and the ghost's gap) wait, and the time scale comes back when the
// pop-up goes. A pause or an ad on top keep their own time scale and give this one back.

class RaceHold {
public:
    // Holds the race unless this hold already does.
    void Hold();
    // Gives the race back the time scale it had; nothing when not holding.
    void Release();
    bool holding() const { return m_holding; }

private:
    bool m_holding = false;
    float m_resumeTimeScale = 1.0f;  // the time scale before the hold (1 when it was already 0)
};
