#pragma once

#include <vector>

#include "core/Gift.h"
#include "core/GiftProgress.h"
#include "core/GiftsConfiguration.h"
#include "core/IService.h"

namespace CodeBase::Garage {

// The gift meter ("gift" record) and the gift cars' statuses.
class IGiftProgressService : public Infrastructure::Services::IService {
public:
    // Throws std::logic_error before Load.
    virtual Data::GiftProgress& Progress() = 0;
    virtual int ExtraProgressValue() const = 0;
    // Takes the configuration, builds the gifts and picks the current one.
    virtual void Initialize(const StaticData::GiftsConfiguration& config) = 0;
    // The stored record, or a new one.
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual bool CanReceiveGift() const = 0;
    // The current gift becomes Received (the meter is full) and the record
    // is saved. Nothing without a locked gift.
    virtual void ReceiveCurrentGift() = 0;
    // The current gift's car is added, made the current car and saved; the
    // gift becomes Owned.
    virtual void OwnCurrentGift() = 0;
    // That gift becomes Owned (in memory: the next start derives it from the
    // cars owned).
    virtual void MarkGiftAsOwned(Data::CarModelId modelId) = 0;
    virtual void AddLevelProgress() = 0;
    virtual void AddExtraProgress() = 0;
    // The first locked gift in configured order, or null.
    virtual const Data::Gift* GetCurrentGift() const = 0;
    virtual std::vector<Data::Gift> GetGifts() = 0;
    virtual bool LockedGiftExists() const = 0;
    // With a locked gift left: a full meter goes back to 0 and the next
    // locked gift becomes current. Otherwise nothing.
    virtual void UpdateCurrentGift() = 0;
};

} // namespace CodeBase::Garage
