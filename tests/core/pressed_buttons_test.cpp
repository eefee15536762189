#include <gtest/gtest.h>

#include <vector>

#include "program/pressed_buttons.h"

namespace kreslenie::testing {
namespace {

using program::mbLeft, program::mbMiddle, program::mbRight, program::ssLeft, program::ssRight;

// A release the window system swallowed is given once, for its own button, at the first event
// that shows that button up; the buttons still held, and those never pressed here, are not.
TEST(PressedButtons, ALostReleaseIsGivenOnceForItsOwnButton) {
    program::TPressedButtons pressed;
    std::vector<program::TMouseButton> released;
    const auto release = [&](program::TMouseButton button) { released.push_back(button); };
    pressed.Pressed(mbLeft);
    pressed.Pressed(mbRight);
    pressed.ReleaseLost(ssLeft | ssRight, release);
    EXPECT_TRUE(released.empty()) << "both are still held";
    pressed.ReleaseLost(ssRight, release);
    EXPECT_EQ(released, std::vector{mbLeft});
    pressed.ReleaseLost(ssRight, release);
    EXPECT_EQ(released, std::vector{mbLeft}) << "given twice";
    EXPECT_FALSE(pressed.Released(mbLeft)) << "its late release would be given again";
    EXPECT_TRUE(pressed.Released(mbRight));
    EXPECT_FALSE(pressed.Any());
    EXPECT_FALSE(pressed.Released(mbMiddle)) << "a release of a button never pressed here";
}

}  // namespace
}  // namespace kreslenie::testing
