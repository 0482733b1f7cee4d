#pragma once

#include <array>
#include <string_view>

#include "core/CoreFwd.h"
#include "engine/prefs/PrefsFwd.h"
#include "platform/IInAppReviewService.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// Asks for a store review after the wins at levels 3 and 20: the card is
// prepared when such a race is set up (IsLevelToShow, LoadPopup) and shown
// when it is won (MetCondition, TryShowPopup). "Reviewed" (integer
// preference, 1 once the last prompt has been shown, flushed when written)
// ends the prompts for good.
class InAppReviewService final : public IInAppReviewService {
public:
    static constexpr std::string_view ReviewStatusKey = "Reviewed";
    static constexpr std::array<int, 2> LevelsToShow = {3, 20};

    InAppReviewService(Services::PersistentProgress::IPersistentProgressService& progressService,
        IAppReviewProvider& appReviewProvider, Engine::IPreferenceStore& preferences);

    void Initialize() override;
    bool MetCondition(bool levelComplete) const override { return levelComplete && IsLevelToShow(); }
    bool IsLevelToShow() const override;
    void LoadPopup() override;
    void TryShowPopup() override;

private:
    void OnPopupShown();

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IAppReviewProvider& _appReviewProvider;
    Engine::IPreferenceStore& _preferences;
    bool _appReviewed = false;
};

} // namespace CodeBase::Platform
