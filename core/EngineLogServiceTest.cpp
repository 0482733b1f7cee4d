/*
 * Checks that lines written through the ILogService interface arrive in the engine log with their
 * tag, level and order intact.
 */
#include "core/EngineLogService.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace CodeBase::Services::Logging {
namespace {

TEST(EngineLogServiceTest, LinesReachTheEngineLogUnderTheirTag)
{
    // Created before the first write so that it captures both lines.
    Engine::LogCapture log;
    EngineLogService service;
    ILogService& logging = service;
    logging.Write("Ads", "Rewarded load failed: no fill");
    logging.Write("Save Load", "progress saved");
    EXPECT_EQ(log.Text(), "[Ads] info: Rewarded load failed: no fill\n[Save Load] info: progress saved\n");
}

} // namespace
} // namespace CodeBase::Services::Logging
