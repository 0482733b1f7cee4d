/*
 * Keeps the gift meter and works out which gift car is being filled and at which level each locked
 * one comes. Load must run before Initialize, which reads the record to set the statuses, and
 * Progress throws until then. The current gift's id is held apart from the statuses: it stays on a
 * gift through Received and Owned until UpdateCurrentGift moves it to the next locked one.
 */
#include "garage/GiftProgressService.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/IPersistentProgressService.h"
#include "core/ISaveLoadService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"

namespace CodeBase::Garage {

GiftProgressService::GiftProgressService(Services::SaveLoad::ISaveLoadService& saveLoadService,
    Services::PersistentProgress::IPersistentProgressService& progressService)
    : _saveLoadService(saveLoadService)
    , _progressService(progressService)
{
}

Data::GiftProgress& GiftProgressService::Progress()
{
    if (!_progress)
        throw std::logic_error("GiftProgressService: the gift record is read before Load");
    return *_progress;
}

void GiftProgressService::Load()
{
    std::optional<Data::GiftProgress> stored = _saveLoadService.LoadGiftProgress();
    // A new record replaces the old one and only the percentage and the received gifts are copied
    // in, so listeners to the old record's Changed event must subscribe again.
    _progress.emplace();
    if (stored) {
        // The meter's sums assume 0..100; a damaged save is brought back
        // into range rather than overflowing them.
        _progress->Percent = std::clamp(stored->Percent, 0, CompletePercent);
        if (_progress->Percent != stored->Percent)
            Engine::Log::Warning("Gifts",
                "The stored gift meter " + std::to_string(stored->Percent) + " is out of range; "
                    + std::to_string(_progress->Percent) + " is used");
        _progress->ReceivedGifts = stored->ReceivedGifts;
    }
}

void GiftProgressService::Save()
{
    _saveLoadService.SaveGiftProgress(Progress());
}

bool GiftProgressService::CanReceiveGift() const
{
    return _progress && _progress->Percent >= CompletePercent;
}

void GiftProgressService::Initialize(const StaticData::GiftsConfiguration& config)
{
    _config = config;
    // The step is also the divisor in CalculateUnlockLevels, so it must be positive before that
    // runs.
    if (_config.PercentPerLevel <= 0) {
        Engine::Log::Error("Gifts", "The gift configuration's PercentPerLevel must be positive; 10 is used");
        _config.PercentPerLevel = 10;
    }
    _gifts.clear();
    for (Data::CarModelId id : _config.Gifts) {
        const bool duplicate
            = std::any_of(_gifts.begin(), _gifts.end(), [id](const Data::Gift& gift) { return gift.Id == id; });
        if (duplicate) {
            Engine::Log::Error(
                "Gifts", "Gift car " + std::string(Data::ToString(id)) + " is configured twice; once is kept");
            continue;
        }
        _gifts.emplace_back(id);
    }
    const Data::PlayerProgress& player = _progressService.Progress();
    for (Data::CarModelId received : Progress().ReceivedGifts) {
        for (Data::Gift& gift : _gifts) {
            // A received gift counts as owned only if the player has the car; otherwise its video
            // is still to be watched. This must precede the two calls below, which look for locked
            // gifts.
            if (gift.Id == received)
                gift.Status = player.ModelExisted(received) ? Data::GiftStatus::Owned : Data::GiftStatus::Received;
        }
    }
    CalculateUnlockLevels();
    UpdateCurrentGift();
}

void GiftProgressService::ReceiveCurrentGift()
{
    if (!_currentGiftId)
        return;
    for (Data::Gift& gift : _gifts) {
        // Only a locked gift can be received, so a second call neither adds it to the record again
        // nor saves.
        if (gift.Id != *_currentGiftId || gift.Status != Data::GiftStatus::Locked)
            continue;
        gift.Status = Data::GiftStatus::Received;
        Progress().AddReceivedGift(gift.Id);
        Save();
        return;
    }
}

void GiftProgressService::OwnCurrentGift()
{
    if (!_currentGiftId)
        return;
    _progressService.Progress().OwnCar(*_currentGiftId);
    _progressService.Save();
    MarkGiftAsOwned(*_currentGiftId);
}

void GiftProgressService::MarkGiftAsOwned(Data::CarModelId modelId)
{
    for (Data::Gift& gift : _gifts)
        if (gift.Id == modelId)
            gift.Status = Data::GiftStatus::Owned;
}

const Data::Gift* GiftProgressService::GetCurrentGift() const
{
    const auto found = std::find_if(
        _gifts.begin(), _gifts.end(), [](const Data::Gift& gift) { return gift.Status == Data::GiftStatus::Locked; });
    // The pointer leads into _gifts and is good only until Initialize rebuilds the list.
    return found == _gifts.end() ? nullptr : &*found;
}

std::vector<Data::Gift> GiftProgressService::GetGifts()
{
    // The levels depend on the player's level and the meter, which both move between calls.
    CalculateUnlockLevels();
    return _gifts;
}

void GiftProgressService::UpdateCurrentGift()
{
    const Data::Gift* current = GetCurrentGift();
    if (!current)
        return;
    // A full meter is emptied only when another locked gift is there to fill it for; after the
    // last gift it stays at 100.
    if (Progress().Percent >= CompletePercent)
        Progress().ResetPercent();
    _currentGiftId = current->Id;
}

void GiftProgressService::CalculateUnlockLevels()
{
    if (!_progress)
        return;
    // Summed wide and capped: a record near the last level must not wrap
    // round to negative unlock levels.
    const long long p = _config.PercentPerLevel;
    // At level 12 with the meter at 30 and 10 percent a level, 70 percent is left, so the first
    // locked gift comes at 12 + 7 = 19. Each later one needs a whole meter, 10 levels more: 29,
    // then 39.
    const long long base = static_cast<long long>(_progressService.Progress().LevelId)
        + (CompletePercent - static_cast<long long>(_progress->Percent)) / p;
    const long long step = CompletePercent / p;
    long long locked = 0;
    for (Data::Gift& gift : _gifts) {
        // Gifts already received or owned take no place in the count, so the first locked one
        // always gets the base level.
        if (gift.Status != Data::GiftStatus::Locked)
            continue;
        gift.LevelToUnlock
            = static_cast<int>(std::min<long long>(base + locked * step, std::numeric_limits<int>::max()));
        ++locked;
    }
}

} // namespace CodeBase::Garage
