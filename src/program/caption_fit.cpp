#include "program/caption_fit.h"

#include <algorithm>
#include <cmath>

namespace program {

// A first guess from the tightest caption at full width; if that is still too wide, the widest
// narrower stretch at which all fit, halving the gap between one that fits and one that does not
// (a narrower face never needs more room), so that few stretches of the face need be made.
int StretchToFit(const std::function<double(int stretch)>& widestShare) {
    const double widest = std::max(1.0, widestShare(100));
    const int guess = std::clamp(int(std::floor(100 / widest)), kNarrowestStretch, 100);
    if (guess == kNarrowestStretch || widestShare(guess) <= 1) return guess;
    int fits = kNarrowestStretch, tooWide = guess;
    while (tooWide - fits > 1) {
        const int middle = (fits + tooWide) / 2;
        (widestShare(middle) <= 1 ? fits : tooWide) = middle;
    }
    return fits;
}

}  // namespace program
