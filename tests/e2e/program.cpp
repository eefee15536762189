/*
 * Holds each test back until the window has painted, and takes a failed test's screenshot before
 * the window is asked to close.
 */
#include "program.h"

#include "../support/failure_output.h"

namespace kreslenie::e2e {

using namespace std::chrono_literals;

void ProgramTest::SetUp() {
    window = screen.FindWindow("Kreslenie", 20s);
    ASSERT_NE(window, 0u) << "the window did not appear";
    // The first paint has happened once the drawing area shows white.
    ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));
}

void ProgramTest::TearDown() {
    // CloseAndWait has already kept any picture that was due, and by now the window may be gone.
    if (!closed_) KeepScreenshotIfFailed();
}

void ProgramTest::KeepScreenshotIfFailed() {
    if (!HasFailure()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    screen.SaveScreenshot(kreslenie::testing::FailureOutput(std::string(test->test_suite_name()) + "." + test->name() + ".ppm"));
}

int ProgramTest::CloseAndWait() {
    KeepScreenshotIfFailed();
    closed_ = true;
    screen.Close(window);
    // If Wait gives no exit code within 20 seconds, -1 makes a test that expects 0 fail.
    return program.Wait(20s).value_or(-1);
}

bool ProgramTest::AreaShows(const std::function<bool(const TCapture&)>& done) {
    // Each try captures the area afresh.
    return WaitUntil([&] { return done(Area()); }, 5s);
}

}  // namespace kreslenie::e2e
