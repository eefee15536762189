// The main() of the test programs that build real windows: Qt's offscreen platform, the
// program's own application object, then every test.
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    platform::KeepTheHeapLean();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the desktop the tests are run from prefers, no portal is asked.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    ::testing::InitGoogleTest(&argc, argv);
    platform::TApplication application(argc, argv);
    application.Initialize();
    return RUN_ALL_TESTS();
}
