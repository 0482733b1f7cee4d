/*
 * Corrects an authored car model after an edit.
 */
#include "core/CarModelData.h"

namespace CodeBase::StaticData {

void CarModelData::Validate()
{
    if (Price <= 0)
        Price = 1;
    // 0x1673D5 splits into 0x16, 0x73 and 0xD5, each divided by 255.
    const auto packed = static_cast<unsigned>(Category);
    _categoryColor = Engine::Color(static_cast<float>((packed >> 16) & 0xFFu) / 255.0f,
        static_cast<float>((packed >> 8) & 0xFFu) / 255.0f, static_cast<float>(packed & 0xFFu) / 255.0f, 1.0f);
}

} // namespace CodeBase::StaticData
