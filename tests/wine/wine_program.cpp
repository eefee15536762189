/*
 * Runs the Windows program under Wine and holds its screen to a second copy of the drawing rules
 * that runs inside the test. SetUp starts the program, finds its window and waits for the first
 * painting before it creates the rules. Drag then sends each step first to the desktop and next to
 * the rules, and ShowsTheSurface compares the two pictures. Screen positions are worked out from
 * the window rectangle found in SetUp, so the window must stay where it was. TearDown closes the
 * program unless the test has already done so.
 */
#include "wine_program.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "../support/failure_output.h"

namespace kreslenie::e2e {

using namespace std::chrono_literals;

// Wine's menu builder stays off: it would put the Start menu's entries on this machine's desktop.
TEnvironment WineEnvironment(const TDesktop& desktop, const char* prefix) {
    TEnvironment environment = desktop.ClientEnvironment();
    environment.push_back({"WINEPREFIX", prefix});
    environment.push_back({"WINEDEBUG", "-all"});
    // An empty load order disables mscoree and mshtml, so Wine does not stop to offer its Mono and
    // Gecko installers.
    environment.push_back({"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"});
    return environment;
}

// Values and arguments go between single quotes, so none of them may contain one. Standard error
// is dropped, which leaves only standard output for a caller that parses the result.
std::string WineCommand(const TEnvironment& environment, std::initializer_list<std::string> arguments) {
    std::string command = "env";
    for (const auto& [name, value] : environment) command += " " + name + "='" + value + "'";
    command += " '" KRESLENIE_WINE "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return command + " 2>/dev/null";
}

void WineProgramTest::SetUp() {
    program = std::make_unique<TProgram>(WineEnvironment(desktop, prefix_), std::vector<std::string>{KRESLENIE_WINE, KRESLENIE_WINDOWS_PROGRAM});
    const auto found = desktop.FindWindow("Kreslenie", 60s);
    ASSERT_TRUE(found) << "the window did not appear";
    window = *found;
    // With no window manager, the keys go where the X focus is put.
    RunCommand("xdotool search --name '^Kreslenie$' windowfocus --sync >/dev/null 2>&1");
    // The window can exist before it has painted, so a white pixel just inside the area marks the
    // moment when input and comparisons can start.
    ASSERT_TRUE(WaitUntil([&] { return desktop.Pixel(AreaX() + 5, AreaY() + 5) == 0xFFFFFF; })) << "the area was never painted";
    rules.Create();
}

// GoogleTest calls this even when an assertion in SetUp failed. The screenshot comes first, while
// the window is still open.
void WineProgramTest::TearDown() {
    if (HasFailure()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        desktop.SaveScreenshot(kreslenie::testing::FailureOutput(std::string("Wine.") + test->name() + ".ppm"));
    }
    if (!closed_) CloseAndWait();
}

int WineProgramTest::CloseAndWait() {
    // Set before the wait, so TearDown does not close a second time even if the program fails to
    // exit. A wait that yields no exit code gives -1.
    closed_ = true;
    desktop.Close("Kreslenie");
    return program->Wait(20s).value_or(-1);
}

std::pair<int, int> WineProgramTest::CentreOf(const char* name) const {
    for (const program::TControlDescription& control : program::TKreslenie::Layout().Controls)
        if (std::strcmp(control.Name, name) == 0)
            return {window.X + Scaled(control.Left + control.Width / 2), window.Y + Scaled(control.Top + control.Height / 2)};
    // This failure does not stop the test: ClickControl goes on to click at 0, 0.
    ADD_FAILURE() << "the layout has no control " << name;
    return {0, 0};
}

// The path needs at least one point. With a single point the loop is skipped, and the release
// happens where the press did.
void WineProgramTest::Drag(std::initializer_list<std::pair<int, int>> path) {
    auto point = path.begin();
    // The pointer takes device pixels, the rules take surface pixels. At 144 dpi surface pixel 5
    // becomes device pixel (720 + 95) / 96 = 8, and ToSurface(8) gives 5 again, while device pixel
    // 7 still shows surface pixel 4.
    desktop.MoveTo(AreaX() + ToDevice(point->first), AreaY() + ToDevice(point->second));
    desktop.Press(1);
    rules.window.Image1MouseDown(&rules.image, program::mbLeft, program::ssLeft, point->first, point->second);
    for (++point; point != path.end(); ++point) {
        desktop.MoveTo(AreaX() + ToDevice(point->first), AreaY() + ToDevice(point->second));
        rules.window.Image1MouseMove(&rules.image, program::ssLeft, point->first, point->second);
        EXPECT_TRUE(ShowsTheSurface()) << "after the move to " << point->first << ", " << point->second;
    }
    const auto last = *(path.end() - 1);
    desktop.Release(1);
    rules.window.Image1MouseUp(&rules.image, program::mbLeft, 0, last.first, last.second);
}

::testing::AssertionResult WineProgramTest::ShowsTheSurface() {
    const drawing::TBitmap& surface = rules.Surface();
    int differing = 0, firstX = -1, firstY = -1;
    unsigned long shown = 0;
    WaitUntil([&] {
        const TCapture area = desktop.Capture(AreaX(), AreaY(), Scaled(surface.Width()), Scaled(surface.Height()));
        // Each attempt counts afresh, so after a timeout the count and the first difference
        // describe the last capture.
        differing = 0;
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x)
                if (area.At(x, y) != (surface.Pixel(ToSurface(x), ToSurface(y)) & 0xFFFFFF) && differing++ == 0)
                    firstX = ToSurface(x), firstY = ToSurface(y), shown = area.At(x, y);
        return differing == 0;
    }, 5s);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " device pixels differ from the surface, the first at (" << firstX << ", " << firstY
                                         << "): " << std::hex << shown << " where " << (surface.Pixel(firstX, firstY) & 0xFFFFFF);
}

// The layout probe prints the client area's size, then each child window's class and rectangle.
void WineProgramTest::ExpectTheLayout() {
    std::istringstream probe(RunCommand(WineCommand(WineEnvironment(desktop, prefix_), {KRESLENIE_LAYOUT_PROBE})).Output);
    const program::TFormDescription& layout = program::TKreslenie::Layout();
    std::string kind;
    int width = 0, height = 0;
    probe >> kind >> width >> height;
    // Without output from the probe, kind stays empty and the check ends here.
    ASSERT_EQ(kind, "client");
    // Wine keeps a window within its screen, 1280 pixels wide here.
    if (Scaled(layout.ClientWidth) <= 1280) {
        EXPECT_EQ(width, Scaled(layout.ClientWidth));
    }
    EXPECT_EQ(height, Scaled(layout.ClientHeight));
    std::vector<TClientGeometry> placed;
    // Reading stops at the end of the output or at the first record that is not a word and four
    // numbers.
    for (int x, y, w, h; probe >> kind >> x >> y >> w >> h;) placed.push_back({x, y, w, h});
    ASSERT_EQ(placed.size(), layout.Controls.size());
    for (const program::TControlDescription& control : layout.Controls) {
        // Windows are matched by rectangle, not by order or class. Position and size are rounded
        // separately: at 144 dpi a left of 5 and a width of 5 both become 8.
        const bool found = std::any_of(placed.begin(), placed.end(), [&](const TClientGeometry& each) {
            // A label that sizes itself to its caption keeps only its place.
            return each.X == Scaled(control.Left) && each.Y == Scaled(control.Top) &&
                   (control.AutoSize || (each.Width == Scaled(control.Width) && each.Height == Scaled(control.Height)));
        });
        EXPECT_TRUE(found) << control.Name;
    }
}

}  // namespace kreslenie::e2e
