#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "program/caption_fit.h"

namespace kreslenie::testing {
namespace {

struct FitCase {
    const char* Name;
    std::function<double(int)> WidestShare;
    int Expected;
};

// The face is condensed just as far as the tightest caption needs, never below 60 %, and not at
// all when every caption fits.
TEST(CaptionFit, TheWidestStretchAtWhichEveryCaptionFits) {
    const FitCase cases[] = {
        {"all fit", [](int) { return 0.8; }, 100},
        {"just fits", [](int stretch) { return stretch / 100.0; }, 100},
        {"in proportion", [](int stretch) { return 1.25 * stretch / 100; }, 80},
        // Letters keep part of their width however narrow the face: the first guess is too wide.
        {"less than in proportion", [](int stretch) { return 0.5 + 0.625 * stretch / 100; }, 80},
        {"never fits", [](int) { return 3.0; }, 60},
        {"fits only at the floor", [](int stretch) { return stretch <= 60 ? 1.0 : 1.5; }, 60},
    };
    for (const FitCase& test : cases) {
        int asked = 0;
        const int stretch = program::StretchToFit([&](int each) {
            ++asked;
            return test.WidestShare(each);
        });
        EXPECT_EQ(stretch, test.Expected) << test.Name;
        EXPECT_LE(asked, 8) << test.Name << ": each stretch tried is a font to make";
    }
}

}  // namespace
}  // namespace kreslenie::testing
