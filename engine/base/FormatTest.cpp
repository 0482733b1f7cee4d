/*
 * Checks that arguments are placed by index and that malformed texts come back unchanged with a
 * warning.
 */
#include "engine/base/Format.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(FormatTest, PositionalArguments)
{
    EXPECT_EQ(Engine::Format("{0} of {1}", 3, "five"), "3 of five");
    EXPECT_EQ(Engine::Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_EQ(Engine::Format("no arguments"), "no arguments");
}

TEST(FormatTest, MalformedTextIsLoggedAndReturnedAsIs)
{
    // An unclosed brace, an index beyond the single argument, a named field with no such argument,
    // and a stray closing brace.
    const char* broken[] = {"{0", "{2} too far", "{x}", "}{"};
    for (const char* text : broken) {
        Engine::LogCapture capture;
        EXPECT_EQ(Engine::Format(text, 7), text);
        EXPECT_TRUE(capture.Contains("cannot format")) << text;
    }
}
