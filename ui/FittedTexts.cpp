/*
 * Fits labels in separate passes over the active ones: all are reset, the layout is rebuilt once,
 * and only then is anything measured. Measuring earlier would use widths laid out around the
 * previous language's shrunken texts.
 */
#include "ui/FittedTexts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/FittedText.h"

namespace CodeBase::UI {

void FittedTexts::Fit(Engine::Object& root)
{
    std::vector<FittedText*> texts;
    for (FittedText* text : root.GetComponentsInChildren<FittedText>(false)) {
        if (text->IsActiveAndEnabled())
            texts.push_back(text);
    }
    if (texts.empty())
        return;
    for (FittedText* text : texts)
        text->ResetSize();
    if (auto* rect = root.GetComponent<Engine::RectTransform>())
        Engine::LayoutRebuilder::Rebuild(*rect);

    // A vector searched by name keeps groups in the order they are first met.
    std::vector<std::pair<std::string, std::vector<FittedText*>>> groups;
    for (FittedText* text : texts) {
        if (!text->HasGroup()) {
            text->ApplySize(text->FittingSize());
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == text->Group(); });
        if (group == groups.end())
            groups.emplace_back(text->Group(), std::vector<FittedText*>{text});
        else
            group->second.push_back(text);
    }
    for (auto& [name, members] : groups) {
        // All members are measured before one is resized: fitting sizes of 40, 31 and 36 give 31
        // to all three.
        int size = members.front()->FittingSize();
        for (FittedText* member : members)
            size = std::min(size, member->FittingSize());
        for (FittedText* member : members)
            member->ApplySize(size);
    }
}

} // namespace CodeBase::UI
