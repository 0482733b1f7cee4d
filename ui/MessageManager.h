#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "cars/ICarMessages.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "track/ITrackMessages.h"
#include "ui/UIMessageController.h"
#include "ui/UiMessagePlacement.h"
#include "ui/WorldMessageController.h"

// The race's text pop-ups, reached through Managers::Messages: world-space
// texts at a point of the track facing the camera ("+1" over a coin), and
// on-screen texts at one of three placements ("PERFECT!"). Both come from
// cyclic pools built at the first Init (15 in the world, 3 on the screen),
// so a race never creates a pop-up object; a sixteenth world pop-up within
// a pop-up's life reuses the oldest. On-screen texts given as keys are
// translated again when the language changes, their size held to the
// English text's.
//
//     messages.Construct(localization);   // by the scene root
//     messages.Init();                    // per race: pools made once, then reset
//     messages.ShowLocalizedUIMessage("race.perfect", yellow, UiMessagePlacement::Top, 0.6f, 1.25f, 0.0f);
//
// The templates and parents default to the game's ("UI/HUD/WorldMessage"
// under this object, "UI/HUD/UIMessage" under the screen manager's UI root).
class MessageManager : public Engine::Component,
                       public CodeBase::Logic::Track::ITrackMessages,
                       public CodeBase::Cars::Core::ICarMessages {
public:
    static constexpr int WorldMessagesCount = 15;
    static constexpr int UIMessagesCount = 3;
    static constexpr float WorldMessageDuration = 0.9f;

    std::string WorldMessagePrefab = "UI/HUD/WorldMessage";
    std::string UIMessagePrefab = "UI/HUD/UIMessage";
    Engine::Handle<Engine::Object> WorldMessagesTransform;
    Engine::Handle<Engine::Object> UIMessagesTransform;

    // Builds a template under a parent; null when it cannot.
    using Instantiator = std::function<Engine::Object*(std::string_view path, Engine::Object& parent)>;

    void Construct(CodeBase::Services::Localization::ILocalizationService& localization);
    // Where the pools' templates come from; by default the game's asset
    // provider of this world.
    void SetTemplates(Instantiator instantiate) { _instantiate = std::move(instantiate); }
    // Per race: the pools are made on first use and reset afterwards.
    void Init();

    void ShowWorldMessge(const std::string& message, Engine::Vector3 position);
    void ShowUIMessage(const std::string& message, Engine::Color color, CodeBase::UI::UiMessagePlacement placement,
        float duration, float targetScale, float delay);
    void ShowLocalizedUIMessage(std::string_view key, Engine::Color color, CodeBase::UI::UiMessagePlacement placement,
        float duration, float targetScale, float delay);

    // What the track's features and the cars ask for.
    void ShowLocalizedUIMessage(std::string_view key, const Engine::Color& color,
        CodeBase::Logic::Track::TrackMessagePlacement placement, float duration, float targetScale,
        float delay) override;
    void ShowScreenMessage(const ScreenMessage& message) override;
    void ShowWorldMessage(const std::string& text, const Engine::Vector3& position) override;

    int InitCount() const { return _initCount; }
    bool IsInitialized() const { return _isInit; }
    CodeBase::UI::UIMessageController* UIMessage(int slot) const;
    CodeBase::UI::WorldMessageController* WorldMessage(int slot) const;
    int NextWorldSlot() const { return _wmId; }
    int NextUISlot() const { return _uimId; }

    void Update() override;
    void OnDestroy() override { _languageChanged.Reset(); }

private:
    Engine::Object* Parent(const Engine::Handle<Engine::Object>& authored, bool screen);
    void OnLanguageChanged();

    CodeBase::Services::Localization::ILocalizationService* _localization = nullptr;
    Instantiator _instantiate;
    std::array<Engine::Handle<CodeBase::UI::WorldMessageController>, WorldMessagesCount> _worldMessages{};
    std::array<Engine::Handle<CodeBase::UI::UIMessageController>, UIMessagesCount> _uiMessages{};
    std::array<std::string, UIMessagesCount> _messageKeys{};
    int _wmId = 0;
    int _uimId = 0;
    bool _isInit = false;
    bool _isWorldMessagesActive = false;
    int _initCount = 0;
    Engine::Subscription _languageChanged;
};
