#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "sdk/review/ReviewFwd.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The store's in-app review card, drawn where the store shows it: over every
// screen while the store waits for the player. Submit or not now both close
// it (the store never tells the game which). The object lives for the whole
// run (kept across scenes); `_screen` is active only while a card waits.
class ReviewCard final : public Engine::Component {
public:
    // Authored parts.
    Engine::Handle<Engine::Object> _screen;
    Engine::Handle<SimpleButton> _submitButton;
    Engine::Handle<SimpleButton> _laterButton;

    // Both outlive the card. Before Construct it stays hidden.
    void Construct(Sdk::Review::ReviewManager& manager, Services::Localization::ILocalizationService& localization);

    void Update() override;

private:
    Sdk::Review::ReviewManager* _manager = nullptr;
    bool _shown = false;
};

} // namespace CodeBase::UI
