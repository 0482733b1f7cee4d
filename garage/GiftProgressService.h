#pragma once

#include <optional>
#include <vector>

#include "core/CoreFwd.h"
#include "garage/IGiftProgressService.h"

namespace CodeBase::Garage {

// The gift meter and the gift cars' statuses, which only move forward:
// Locked, then Received when the meter is full, then Owned once the car is
// taken (on the gift screen or in the garage's Gifts tab).
class GiftProgressService final : public IGiftProgressService {
public:
    static constexpr int CompletePercent = 100;

    GiftProgressService(Services::SaveLoad::ISaveLoadService& saveLoadService,
        Services::PersistentProgress::IPersistentProgressService& progressService);

    Data::GiftProgress& Progress() override;
    int ExtraProgressValue() const override { return _config.ExtraPercent; }
    void Initialize(const StaticData::GiftsConfiguration& config) override;
    void Load() override;
    void Save() override;
    bool CanReceiveGift() const override;
    void ReceiveCurrentGift() override;
    void OwnCurrentGift() override;
    void MarkGiftAsOwned(Data::CarModelId modelId) override;
    void AddLevelProgress() override { Progress().AddPercent(_config.PercentPerLevel, CompletePercent); }
    void AddExtraProgress() override { Progress().AddPercent(_config.ExtraPercent, CompletePercent); }
    const Data::Gift* GetCurrentGift() const override;
    std::vector<Data::Gift> GetGifts() override;
    bool LockedGiftExists() const override { return GetCurrentGift() != nullptr; }
    void UpdateCurrentGift() override;

    std::optional<Data::CarModelId> CurrentGiftId() const { return _currentGiftId; }

private:
    void CalculateUnlockLevels();

    Services::SaveLoad::ISaveLoadService& _saveLoadService;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    StaticData::GiftsConfiguration _config;
    std::optional<Data::GiftProgress> _progress;
    std::vector<Data::Gift> _gifts; // configured order
    std::optional<Data::CarModelId> _currentGiftId;
};

} // namespace CodeBase::Garage
