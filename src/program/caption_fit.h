#pragma once

#include <functional>

namespace program {

// The narrowest a stand-in face is condensed to, in per cent of its width: narrower, it would
// no longer be the face it is.
constexpr int kNarrowestStretch = 60;

// A face standing in for the one a layout was made with may be wider than it, and cut the
// captions off. The stretch, in per cent, that condenses the window's face just as far as every
// caption drawn in it needs to fit, and never below kNarrowestStretch: `widestShare` tells how
// much of its room the tightest caption needs at a stretch (1: all of it).
int StretchToFit(const std::function<double(int stretch)>& widestShare);

}  // namespace program
