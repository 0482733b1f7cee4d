/*
 * Answers which car races: the lent copy while there is one, otherwise the current car, looked up
 * afresh in the player's progress on each call.
 */
#include "race/RaceCarService.h"

#include "core/IPersistentProgressService.h"

namespace CodeBase::Race {

RaceCarService::RaceCarService(Services::PersistentProgress::IPersistentProgressService& progressService)
    : _progressService(progressService)
{
}

Data::CarModelId RaceCarService::ModelId() const
{
    return _lent ? _lent->ModelId : _progressService.Progress().CurrentModelId;
}

Data::CarData& RaceCarService::Data()
{
    return _lent ? *_lent : _progressService.Progress().GetCurrentCarData();
}

} // namespace CodeBase::Race
