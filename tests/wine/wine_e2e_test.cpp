#include <algorithm>
#include <sstream>
#include <string>
#include <thread>

#include "clipboard/png_reader.h"
#include "clipboard/png_writer.h"
#include "program/color_rows.h"
#include "wine_program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;
using Wine = WineProgramTest;

// A PNG of one colour, as another program would offer it, and any PNG as the area takes it.
std::string PngOf(int width, int height, drawing::TPixel pixel) {
    drawing::TBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (auto& each : picture.Row(y)) each = pixel;
    return clipboard::WritePng(picture);
}
drawing::TArgbImage ReadPng(const std::string& file) {
    return clipboard::ReadPng({reinterpret_cast<const unsigned char*>(file.data()), file.size()}, 441, 392);
}

// The rules' colour list on the row the keys chose.
void Choose(kreslenie::testing::TFakeColorList& list, std::size_t row) { list.Color = program::kColorRows[row].Value; }

// With the colours, width and pattern chosen from the keyboard and the mouse, each tool paints
// on the screen exactly the surface the rules paint for the same events, previews included.
TEST_F(Wine, EachToolPaintsWhatTheRulesPaint) {
    Keys({"Tab"});
    Keys({"Down"}, 9);  // clRed
    Choose(rules.outline, 9);
    rules.window.ColorListBox1Click(&rules.outline);
    Keys({"Tab"});
    Keys({"Right"}, 5);
    rules.trackBar.Value = 20;
    rules.window.TrackBar1Change(&rules.trackBar);
    Keys({"Tab"}, 2);
    Keys({"Up"}, 3);  // from clWhite to clBlue
    Choose(rules.fill, 12);
    rules.window.ColorListBox2Click(&rules.fill);
    ClickControl("Cross");
    rules.window.SolidClick(&rules.cross);

    ChooseTool("Ciara", rules.ciara);
    Drag({{20, 20}, {100, 60}, {200, 80}});
    ChooseTool("Obdlznik", rules.obdlznik);
    Drag({{220, 30}, {300, 120}, {400, 150}});
    ChooseTool("Elipsa", rules.elipsa);
    Drag({{30, 200}, {150, 260}, {200, 350}});
    ChooseTool("Pero", rules.pero);
    Drag({{250, 250}, {300, 300}, {350, 260}, {420, 380}});
    EXPECT_TRUE(ShowsTheSurface());
}

// guma makes the pen white on its press; zmaz whitens everything, clicked, or with Enter or
// Space once the keyboard has reached it.
TEST_F(Wine, TheEraserAndTheClearButton) {
    ChooseTool("Obdlznik", rules.obdlznik);
    Drag({{50, 50}, {300, 200}});
    ClickControl("Button1");
    rules.window.Button1MouseDown(&rules.guma, program::mbLeft, program::ssLeft, 0, 0);
    ChooseTool("Pero", rules.pero);
    Drag({{20, 120}, {380, 130}});
    EXPECT_TRUE(ShowsTheSurface());
    ClickControl("zmaz");
    rules.window.zmazClick(&rules.zmaz);
    EXPECT_TRUE(ShowsTheSurface()) << "a click on zmaz";

    ClickControl("Button1");
    ChooseTool("Ciara", rules.ciara);
    Keys({"Shift_L", "Tab"}, 3);  // from guma back to zmaz
    for (const char* key : {"Return", "space"}) {
        Drag({{10, 10}, {400, 380}});
        Keys({key});
        rules.window.zmazClick(&rules.zmaz);
        EXPECT_TRUE(ShowsTheSurface()) << key << " on zmaz";
    }
}

// Ctrl+Z takes a step back, Ctrl+Shift+Z and Ctrl+Y take it again, with the focus anywhere.
TEST_F(Wine, TheKeysUndoAndRedo) {
    Drag({{30, 30}, {200, 100}, {100, 300}});
    ChooseTool("Elipsa", rules.elipsa);
    Drag({{150, 150}, {400, 380}});
    Keys({"Tab"}, 3);
    Keys({"Control_L", "z"});
    rules.Commands().Undo();
    EXPECT_TRUE(ShowsTheSurface()) << "Ctrl+Z";
    Keys({"Control_L", "Shift_L", "z"});
    rules.Commands().Redo();
    EXPECT_TRUE(ShowsTheSurface()) << "Ctrl+Shift+Z";
    Keys({"Control_L", "z"});
    Keys({"Control_L", "z"});
    rules.Commands().Undo();
    rules.Commands().Undo();
    Keys({"Control_L", "y"});
    rules.Commands().Redo();
    EXPECT_TRUE(ShowsTheSurface()) << "Ctrl+Y";
}

// A PNG from an X program pastes at the top-left corner; a copy reaches X programs as a PNG of
// the whole area.
TEST_F(Wine, PastesFromAndCopiesToAnXProgram) {
    const std::string png = PngOf(30, 20, 0xFFFF0000u);
    desktop.Offer("image/png", png);
    Keys({"Control_L", "v"});
    rules.Commands().Paste();
    ASSERT_EQ(rules.clipboard.Waiting.size(), 1u);
    rules.clipboard.Waiting[0](ReadPng(png));
    EXPECT_TRUE(ShowsTheSurface()) << "the paste";

    Drag({{10, 100}, {400, 300}});
    Keys({"Control_L", "c"});
    // Until the copy takes the clipboard, the X program's picture is still there to be read.
    drawing::TArgbImage copied;
    WaitUntil([&] {
        const std::string file = desktop.ClipboardContent("image/png");
        copied = ReadPng(file);
        return copied.Width() == 441;
    });
    ASSERT_EQ(copied.Width(), 441);
    ASSERT_EQ(copied.Height(), 392);
    int differing = 0;
    for (int y = 0; y < 392; ++y)
        for (int x = 0; x < 441; ++x) differing += (copied.Row(y)[std::size_t(x)] & 0xFFFFFF) != (rules.Surface().Pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "pixels of the copy differ from the surface";
}

// A Windows program that promises a picture and never renders it holds up only the reading: the
// paste gives up at its deadline, and the next one, from an X program, lands.
TEST_F(Wine, AnOwnerThatNeverRendersHoldsUpNoPaste) {
    TProgram owner(WineEnvironment(desktop), {KRESLENIE_WINE, KRESLENIE_SILENT_OWNER});
    std::this_thread::sleep_for(2s);
    Keys({"Control_L", "v"});
    rules.Commands().Paste();
    std::this_thread::sleep_for(4s);
    rules.clipboard.Waiting.at(0)({});
    rules.clipboard.Waiting.clear();

    const std::string png = PngOf(20, 10, 0xFF0000FFu);
    desktop.Offer("image/png", png);
    std::this_thread::sleep_for(500ms);
    Keys({"Control_L", "v"});
    rules.Commands().Paste();
    ASSERT_EQ(rules.clipboard.Waiting.size(), 1u);
    rules.clipboard.Waiting[0](ReadPng(png));
    EXPECT_TRUE(ShowsTheSurface()) << "the paste after the silent owner";
}

// Every control is at the layout's place and of its size (the themes differ, so the pixels are
// not compared), in a client area of the layout's; the close button ends the program with 0.
TEST_F(Wine, EveryControlIsWhereTheLayoutPutsIt) {
    ExpectTheLayout();
    EXPECT_EQ(CloseAndWait(), 0);
}

// At 125 %, 150 % and 200 % the layout and its fonts are as much larger and the surface stays exact:
// each device pixel shows the surface pixel under its top-left corner, a drag lands where the
// rules say.
struct TScreen {
    const char* Prefix;
    int Dpi;
};

void PrintTo(const TScreen& screen, std::ostream* out) { *out << screen.Dpi * 100 / 96 << " %"; }

class WineScaled : public WineProgramTest, public ::testing::WithParamInterface<TScreen> {
protected:
    WineScaled() : WineProgramTest(GetParam().Prefix, GetParam().Dpi) {}
};

TEST_P(WineScaled, TheSurfaceIsExactAndTheLayoutScaled) {
    ChooseTool("Obdlznik", rules.obdlznik);
    Drag({{30, 40}, {200, 120}, {300, 250}});
    ChooseTool("Pero", rules.pero);
    Drag({{10, 300}, {100, 380}, {430, 200}});
    EXPECT_TRUE(ShowsTheSurface());
    ExpectTheLayout();
}

INSTANTIATE_TEST_SUITE_P(At, WineScaled,
                         ::testing::Values(TScreen{KRESLENIE_WINE_PREFIX_120, 120}, TScreen{KRESLENIE_WINE_PREFIX_144, 144},
                                           TScreen{KRESLENIE_WINE_PREFIX_192, 192}),
                         [](const ::testing::TestParamInfo<TScreen>& screen) { return std::to_string(screen.param.Dpi * 100 / 96); });

}  // namespace
}  // namespace kreslenie::e2e
