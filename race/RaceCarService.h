/*
 * Holds an optional lent car beside the player's progress; Lend and ReturnOwn switch both getters
 * between the two.
 */
#pragma once

#include <optional>

#include "core/CoreFwd.h"
#include "race/IRaceCarService.h"

namespace CodeBase::Race {

class RaceCarService final : public IRaceCarService {
public:
    explicit RaceCarService(Services::PersistentProgress::IPersistentProgressService& progressService);

    Data::CarModelId ModelId() const override;
    Data::CarData& Data() override;
    void Lend(const Data::CarData& car) override { _lent = car; }
    void ReturnOwn() override { _lent.reset(); }

private:
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    // Held by value: changes made through Data() during a loan stay in this copy and go with
    // ReturnOwn.
    std::optional<Data::CarData> _lent;
};

} // namespace CodeBase::Race
