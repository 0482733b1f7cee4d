#pragma once

#include "core/CoreFwd.h"

namespace CodeBase::Services::Localization {

// A label that shows an authored text in the current language.
class ILocalizedText {
public:
    virtual ~ILocalizedText() = default;
    // Hands it the localisation; whoever builds the screen calls it.
    virtual void Construct(ILocalizationService& localization) = 0;
};

} // namespace CodeBase::Services::Localization
