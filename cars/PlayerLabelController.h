#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/ui/Text.h"

namespace CodeBase::Cars::Core {

// The floating text above a car: a rival's name, or the player's current
// place. Belongs to the car's driver record, which creates it under the car's
// parent and calls, per race: Init, Show (race start), UpdateLabel (every
// standings update), Hide (end of race).
//
// The player's place changes only after it has held for four standings
// updates in a row, so a flicker of one to three updates is not shown.
//
// PlaceLabel is the world-space text (an authored child); the camera is the
// main camera's transform (set once the label exists). Both may go away; the
// label then skips what needs them.
class PlayerLabelController : public Engine::Component {
public:
    static constexpr float Size = 0.5f;
    static constexpr float ShowScaleDuration = 2.0f; // seconds
    static constexpr int PlayerFontSize = 18;
    // A rival's name is drawn at 12.5; the text takes whole sizes (halves to even).
    static constexpr int OpponentFontSize = 12;
    static constexpr int NoPlace = -1;
    static constexpr int PlaceChangeUpdates = 3; // a change shows on the update after this many

    Engine::Handle<Engine::Text> PlaceLabel;

    // Follows the language (the subscription ends with the label). The
    // service must outlive the label.
    void Construct(Services::Localization::ILocalizationService& localization);
    // The main camera's object; the label turns to face it.
    void SetCamera(Engine::Object* camera);

    void Init(const Engine::Vector3& carPosition, bool isPlayer, const std::string& playerName);
    void Show(bool delayed, float seconds, bool instant);
    void Hide();
    void UpdateLabel(const Engine::Vector3& carPosition, int place);
    void RefreshPlace();

    int ShownPlace() const { return _lastPlace; }
    bool IsPlayer() const { return _isPlayer; }

    void OnDestroy() override;

private:
    static Engine::Routine ShowTextLater(PlayerLabelController* self, float seconds);
    void SetPlaceText();

    Engine::RoutineRunner _routines{*this};
    Engine::Vector3 _opponentOffset{0.0f, 4.5f, 0.5f};
    Engine::Vector3 _playerOffset{0.0f, 5.0f, 1.5f};
    int _lastPlace = NoPlace;
    int _placeDelay = 0;
    bool _isPlayer = false;
    Engine::Handle<Engine::Object> _cameraTransform;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Cars::Core
