#pragma once

namespace CodeBase::Trials {

// Where a rival is to meet the player, in metres along one part's road: when
// the player reaches PlayerMark the rival should be Gap metres ahead; it is
// paced while the player is in [WindowStart, PlayerMark).
struct RendezvousRules {
    RendezvousRules(float playerMark, float rivalMark, float window, float maxCorrection, float response)
        : PlayerMark(playerMark)
        , Gap(rivalMark - playerMark)
        , WindowStart(playerMark - window)
        , MaxCorrection(maxCorrection)
        , Response(response)
    {
    }

    float PlayerMark;
    float Gap;
    float WindowStart;
    float MaxCorrection; // largest change of the speed factor, either way
    float Response; // metres of distance error that change the factor by 1

    bool Covers(float playerMeters) const { return WindowStart <= playerMeters && playerMeters < PlayerMark; }
};

} // namespace CodeBase::Trials
