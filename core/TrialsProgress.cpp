/*
 * Searches the record's id lists linearly; AddOnce looks before appending, so a repeated id
 * changes neither content nor order.
 */
#include "core/TrialsProgress.h"

#include <algorithm>

namespace CodeBase::Trials {

bool TrialsProgress::Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void TrialsProgress::AddOnce(std::vector<std::string>& list, const std::string& id)
{
    if (!Contains(list, id))
        list.push_back(id);
}

} // namespace CodeBase::Trials
