#pragma once

#include <optional>

#include "core/AdProgress.h"
#include "core/GiftProgress.h"
#include "core/IService.h"
#include "core/PlayerGameSettings.h"
#include "core/PlayerProgress.h"
#include "core/TrialsProgress.h"

namespace CodeBase::Services::SaveLoad {

// Writes each record as JSON under its key in the preference store, and reads
// it back. Every save flushes the store. Every load answers nothing when the
// key holds no text, and a new record filled from the text otherwise.
class ISaveLoadService : public Infrastructure::Services::IService {
public:
    virtual void SavePlayerProgress(const Data::PlayerProgress& progress) = 0;
    virtual std::optional<Data::PlayerProgress> LoadPlayerProgress() = 0;
    virtual void SaveGiftProgress(const Data::GiftProgress& gift) = 0;
    virtual std::optional<Data::GiftProgress> LoadGiftProgress() = 0;
    virtual std::optional<Data::PlayerGameSettings> LoadPlayerSettings() = 0;
    virtual void SavePlayerSettings(const Data::PlayerGameSettings& settings) = 0;
    virtual void SaveTrialsProgress(const Trials::TrialsProgress& trials) = 0;
    virtual std::optional<Trials::TrialsProgress> LoadTrialsProgress() = 0;
    virtual void SaveAdProgress(const Data::AdProgress& ads) = 0;
    virtual std::optional<Data::AdProgress> LoadAdProgress() = 0;
};

} // namespace CodeBase::Services::SaveLoad
