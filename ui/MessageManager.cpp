#include "ui/MessageManager.h"

void MessageManager::Construct(CodeBase::Services::Localization::ILocalizationService& localization)
{
    _localization = &localization;
}

void MessageManager::Init()
{
    ++_initCount;
}
