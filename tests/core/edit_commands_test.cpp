#include "clipboard/read_limits.h"
#include "fake_window.h"

namespace kreslenie::testing {
namespace {

using drawing::TBitmap;
using std::chrono::milliseconds;

using EditRules = RulesTest;

// Whatever a paste meets on its way, it lands once, as a step of its own, or rings the bell and
// changes nothing.
TEST_F(EditRules, APasteLandsOnceAsAStepOrRingsAndChangesNothing) {
    struct PasteCase {
        const char* Name;
        std::function<void(RulesTest&)> Meanwhile;  // between the key and the picture's arrival
        drawing::TArgbImage Picture;
        bool Lands;
    };
    const PasteCase cases[] = {
        {"at once", [](RulesTest&) {}, Filled(8, 6, 0xFF0000), true},
        {"just before the deadline", [](RulesTest& t) { t.now += clipboard::kPasteDeadline; }, Filled(8, 6, 0xFF0000), true},
        {"after the deadline", [](RulesTest& t) { t.now += clipboard::kPasteDeadline + milliseconds(1); }, Filled(8, 6, 0xFF0000), false},
        {"nothing usable", [](RulesTest&) {}, {}, false},
        {"a second Ctrl+V meanwhile", [](RulesTest& t) { t.Commands().Paste(); }, Filled(8, 6, 0xFF0000), true},
        {"larger than the area", [](RulesTest&) {}, Filled(kWidth, kHeight, 0x00FF00), true},
    };
    for (const auto& test : cases) {
        SetUp();
        Drag({{30, 25}, {35, 28}});
        const TBitmap before = Surface();
        const auto asked = now;
        Commands().Paste();
        EXPECT_EQ(clipboard.Deadline, asked + clipboard::kPasteDeadline) << test.Name << ": the reader gives up when the paste does";
        test.Meanwhile(*this);
        ASSERT_EQ(clipboard.Waiting.size(), 1u) << test.Name << ": one paste asks once";
        Deliver(test.Picture);
        EXPECT_EQ(bells, test.Lands ? 0 : 1) << test.Name;
        if (!test.Lands) {
            EXPECT_TRUE(SameSurface(Surface(), before)) << test.Name;
            continue;
        }
        EXPECT_EQ(Surface().Pixel(0, 0) & 0xFFFFFF, test.Picture.Row(0)[0] & 0xFFFFFF) << test.Name;
        Commands().Undo();
        EXPECT_TRUE(SameSurface(Surface(), before)) << test.Name << ": the paste is a step of its own";
        Commands().Paste();
        EXPECT_EQ(clipboard.Waiting.size(), 1u) << test.Name << ": the next Ctrl+V asks anew";
    }
}

// The picture under a preview is not yet the picture: during a drag the four commands do
// nothing, and a paste arriving then waits for the release, whatever ends a step meanwhile.
TEST_F(EditRules, DuringADragNothingLandsAndNoCommandActs) {
    window.PeroClick(&obdlznik);
    Drag({{2, 2}, {20, 20}});
    const TBitmap firstStep = Surface();
    Commands().Paste();
    Press(25, 5);
    Move(38, 28);
    const TBitmap during = Surface();
    Commands().Undo();
    Commands().Redo();
    Commands().Copy();
    Commands().Paste();
    EXPECT_EQ(clipboard.Waiting.size(), 1u) << "a Ctrl+V during a drag asked";
    EXPECT_TRUE(clipboard.Offered.empty()) << "the preview was copied";
    Deliver(Filled(4, 3, 0x0000FF));
    EXPECT_TRUE(SameSurface(Surface(), during)) << "something changed the picture under the preview";
    window.zmazClick(&zmaz);
    Move(30, 20);
    EXPECT_NE(Surface().Pixel(0, 0) & 0xFFFFFF, 0x0000FFu) << "the paste landed before the release";
    Release(30, 20);
    EXPECT_EQ(Surface().Pixel(0, 0) & 0xFFFFFF, 0x0000FFu) << "the paste did not land at the release";
    EXPECT_EQ(bells, 0);
    Commands().Undo();
    EXPECT_EQ(Surface().Pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "the paste is not a step of its own";
    Commands().Undo();
    Commands().Undo();
    EXPECT_TRUE(SameSurface(Surface(), firstStep));
}

// A copy is the picture as it was at the key, whatever is drawn after it.
TEST_F(EditRules, ACopyIsThePictureAtTheKey) {
    Drag({{2, 2}, {30, 20}});
    const TBitmap drawn = Surface();
    Commands().Copy();
    Drag({{0, 0}, {39, 29}});
    ASSERT_EQ(clipboard.Offered.size(), 1u);
    EXPECT_TRUE(SameSurface(clipboard.Offered[0], drawn));
}

}  // namespace
}  // namespace kreslenie::testing
