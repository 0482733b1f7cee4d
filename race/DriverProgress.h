#pragma once

#include <string>
#include <string_view>

#include "cars/IDriverProgress.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"

namespace CodeBase::Race {

// The race record on every car of a race: place in the standings, share of
// the track, finish place (50 not finished, 30 eliminated, else the order
// from 1), whether it is the player's, and the display name with its flag.
// The name label above the car comes with the label template; until then
// the record keeps the texts the label would show.
class DriverProgress final : public Engine::Component, public Cars::Core::IDriverProgress {
public:
    static constexpr int NotFinishedPlace = 50;
    static constexpr int EliminatedPlace = 30;
    static constexpr float PlayerLabelHideShare = 0.96f;

    // Where rivals' names come from (the game's generator, so a seeded run
    // names the same rivals); without one rivals get the generic name.
    void Construct(Engine::Random* random) { _random = random; }

    // IDriverProgress
    float TrackPercent() const override { return _trackPercent; }
    void SetTrackPercent(float percent) override { _trackPercent = percent; }
    bool IsPlayer() const override { return _isPlayer; }
    bool IsEliminated() const override { return _isEliminated; }
    int FinishPlace() const override { return _finishPlace; }
    void Initialize(bool isPlayer) override;
    void OnStartRace(float labelDisplayDelay, bool instantLabel) override;
    void OnEndGame() override { _labelShown = false; }
    void MarkAsEliminated() override;

    void SetFinishPlace(int place) { _finishPlace = place; }
    int Place() const { return _place; }
    // Standings position from 1, every physics step while the race ranks.
    void UpdatePlace(int place);
    void SetDefaultValues();
    // "<flag>|<name>" from outside (online); a text without "|" is ignored
    // and the next initialisation draws a racer name instead.
    void SetPresetName(std::string nameData) { _presetName = std::move(nameData); }
    // The player's name alone for the player; for a rival, in the race label
    // "<size=8.5>" + flag + "</size>" + name, elsewhere flag + " " + name.
    std::string GetUserName(bool isRace) const;
    const std::string& UserName() const { return _userName; }
    const std::string& CountryFlag() const { return _countryFlag; }
    bool IsLabelShown() const { return _labelShown; }

    // Negative: p1 before p2. Not eliminated before eliminated, then the
    // larger share first.
    static int SortByPercent(const DriverProgress& p1, const DriverProgress& p2);
    static int SortByFinishPlace(const DriverProgress& p1, const DriverProgress& p2);

    // The player's name as labels show it (UserGameData::SanitizeName).
    static std::string SanitizeName(std::string_view name);

private:
    Engine::Random* _random = nullptr;
    std::string _presetName;
    std::string _userName;
    std::string _countryFlag;
    float _trackPercent = 0.0f;
    int _finishPlace = NotFinishedPlace;
    int _place = 0;
    bool _isPlayer = false;
    bool _isEliminated = false;
    bool _isActive = false;
    bool _labelShown = false;
};

} // namespace CodeBase::Race
