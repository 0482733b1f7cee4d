#pragma once

namespace CodeBase::Race {

// What a race mode needs of the gameplay scene when a race ends: the race's
// score and the end-of-race screens. Modes are built at start-up, long
// before the scene and its managers exist, so the composition root answers
// this from the scene at the moment of the call.
class IRaceResultScene {
public:
    virtual ~IRaceResultScene() = default;
    // Points earned in the race just ended.
    virtual float RaceScores() const = 0;
    virtual void ShowEndGameScreen() = 0;
    virtual void ShowFailScreen() = 0;
};

} // namespace CodeBase::Race
