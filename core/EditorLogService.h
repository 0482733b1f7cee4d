#pragma once

#include "core/ILogService.h"

namespace CodeBase::Services::Logging {

// The sink the game registers: tagged lines are development chatter and are
// dropped. Faults that matter (a corrupt save) go to the engine log instead.
class EditorLogService final : public ILogService {
public:
    void Write(std::string_view, std::string_view) override { }
};

} // namespace CodeBase::Services::Logging
