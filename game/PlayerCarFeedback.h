#pragma once

#include <memory>

#include "cars/CarsFwd.h"
#include "cars/ICarPresenter.h"

namespace CodeBase::Infrastructure {

// The player's car presenter over the gameplay scene's managers: the score
// keeper, the camera director and the haptics (Managers::Score, Cam, Haptic)
// and the localisation service. The race HUD and the text pop-ups join
// once they exist; until then their hooks do nothing. Managers that are not
// published (a scene opened on its own) are skipped at each call.
//
//     car.SetPlayerPresenterFactory(PlayerCarFeedback::Presenter);
class PlayerCarFeedback {
public:
    static std::unique_ptr<Cars::Core::ICarPresenter> Presenter(Cars::Core::CarController& car);
};

} // namespace CodeBase::Infrastructure
