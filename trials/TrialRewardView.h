#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The reward car on a trial card's header: its picture, rays behind it while
// it can be claimed, and a tag plate reading "reward" (or "owned", with the
// owned mark, once the player has it). A trial without a reward picture
// shows no reward view at all.
class TrialRewardView final : public Engine::Component {
public:
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<Engine::Object> _rays;
    Engine::Handle<Engine::Image> _tagPlate;
    Engine::Handle<Engine::Text> _tagLabel;
    Engine::Handle<Engine::Object> _ownedMark;
    Engine::Color _rewardColor{0.984f, 0.576f, 0.094f, 1.0f};
    Engine::Color _ownedColor{0.0f, 0.667f, 0.0f, 1.0f};

    // `icon` is the reward picture's sprite path (empty: the view hides);
    // `assets` loads it (null: the authored picture stays).
    void Show(const std::string& icon, bool claimable, bool owned, const TrialTexts& texts,
        Infrastructure::AssetManagement::IAssetProvider* assets);
};

} // namespace CodeBase::Trials
