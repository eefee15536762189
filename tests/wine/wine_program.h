#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "desktop.h"
#include "fake_window.h"
#include "program/kreslenie.h"

namespace kreslenie::e2e {

// What a program under Wine needs to show its windows on `desktop`, in `prefix`.
TEnvironment WineEnvironment(const TDesktop& desktop, const char* prefix = KRESLENIE_WINE_PREFIX);
// A shell command that runs `arguments` under Wine with `environment`.
std::string WineCommand(const TEnvironment& environment, std::initializer_list<std::string> arguments);

// The Windows program under Wine, on an Xvfb of its own, in the tests' prefix; beside it the
// rules on fake controls, which the test gives the same events, so that the screen can be held
// to the surface the rules paint.
class WineProgramTest : public ::testing::Test {
protected:
    // The prefix, and how many dots an inch its screen has (96: 100 %).
    explicit WineProgramTest(const char* prefix = KRESLENIE_WINE_PREFIX, int dpi = 96) : prefix_(prefix), dpi_(dpi) {}
    void SetUp() override;
    void TearDown() override;

    // A control's centre on the screen, by its name in the layout.
    std::pair<int, int> CentreOf(const char* name) const;
    void ClickControl(const char* name) { const auto [x, y] = CentreOf(name); desktop.Click(1, x, y); }
    // Clicks the tool of that name, and tells the rules so.
    void ChooseTool(const char* name, program::TSpeedButton& tool) {
        ClickControl(name);
        rules.window.PeroClick(&tool);
    }
    // Keys reach Wine's window only while the pointer is over it, so it rests on an empty spot.
    void Keys(std::initializer_list<const char*> chord, int times = 1) {
        desktop.MoveTo(window.X + 700, window.Y + 430);
        for (int i = 0; i < times; ++i) desktop.Chord(chord);
    }
    // A drag on the drawing area, in its coordinates, given to the rules as well: a press at the
    // first point, a move to each, a release at the last. Each move is waited for, so that none
    // is merged with the next.
    void Drag(std::initializer_list<std::pair<int, int>> path);
    // A length in layout pixels as the window places it on this screen.
    int Scaled(int pixels) const { return int(std::lround(pixels * dpi_ / 96.0)); }
    // The first device pixel that shows a surface pixel, and the surface pixel a device one shows.
    int ToDevice(int pixel) const { return (pixel * dpi_ + 95) / 96; }
    int ToSurface(int device) const { return device * 96 / dpi_; }
    int AreaX() const { return window.X + Scaled(24); }
    int AreaY() const { return window.Y + Scaled(16); }
    // Whether the area shows the rules' surface, each device pixel the surface pixel under its
    // top-left corner, within a few seconds.
    ::testing::AssertionResult ShowsTheSurface();
    // Every control is where the layout puts it, at this screen's scale, in a client area of the
    // layout's size (its width only where the test's screen holds it).
    void ExpectTheLayout();
    // Closes the window as its close button would, and gives the program's exit code.
    int CloseAndWait();

    std::unique_ptr<TDesktop> session = StartXDesktop();
    TDesktop& desktop = *session;
    std::unique_ptr<TProgram> program;
    TClientGeometry window{};
    kreslenie::testing::TFakeWindow rules{441, 392};

private:
    const char* prefix_;
    int dpi_;
    bool closed_ = false;
};

}  // namespace kreslenie::e2e
