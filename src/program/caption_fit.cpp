#include "program/caption_fit.h"

#include <algorithm>
#include <cmath>

namespace program {

// A first guess from the tightest caption at full width, then narrower until all fit.
int StretchToFit(const std::function<double(int stretch)>& widestShare) {
    const double widest = std::max(1.0, widestShare(100));
    int stretch = std::clamp(int(std::floor(100 / widest)), kNarrowestStretch, 100);
    while (stretch > kNarrowestStretch && widestShare(stretch) > 1) --stretch;
    return stretch;
}

}  // namespace program
