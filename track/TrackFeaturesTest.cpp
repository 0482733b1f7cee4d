/*
 * Checks that one RegisterAll call covers every slot the part loader lists, and that a second call
 * is refused.
 */
#include "track/TrackFeatures.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "track/TrackFeatureServices.h"
#include "track/TrackFeatureTesting.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLoader.h"

namespace CodeBase::Logic::Track {
namespace {

TEST(TrackFeaturesTest, EverySlotOfThePartFormatGetsItsBuilderOnce)
{
    const TrackFeatureServices services = TrackFeatureServices::WithTemplates(Testing::ShippedTemplates());
    TrackPartFeatures features;
    TrackFeatures::RegisterAll(features, services);
    // An empty slot list would let the loop below pass without checking anything.
    ASSERT_FALSE(TrackPartLoader::FeatureSlots().empty());
    for (std::string_view slot : TrackPartLoader::FeatureSlots())
        EXPECT_TRUE(features.Has(slot)) << slot << " would be left out of every part";

    // The registry is already full here, so repeating the registration must hit a taken slot.
    EXPECT_THROW(TrackFeatures::RegisterAll(features, services), std::logic_error);
}

} // namespace
} // namespace CodeBase::Logic::Track
