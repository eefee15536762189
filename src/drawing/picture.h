#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/argb_image.h"
#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/history.h"
#include "drawing/screen_damage.h"

namespace drawing {

// The picture a drawing area shows, and its one owner: the surface, the canvas that paints it,
// its history, and what the screen has still to be shown of it. Every change of its pixels
// reaches the history and the screen once: the canvas reports each operation here, and undo
// and redo, which change the pixels here, are told to the screen here too.
class TPicture {
public:
    // A black picture of this size, whose size never changes.
    TPicture(std::int32_t width, std::int32_t height, std::size_t historyBudget = THistory::kDefaultBudget);
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TCanvas& Canvas() { return canvas_; }
    const TBitmap& Bitmap() const { return surface_; }

    // The picture as it is now is where its past begins.
    void StartHistoryHere() { history_.Forget(); }
    // Ends a step: what was painted since the last one is taken back as one. True when it
    // changed a pixel.
    bool EndStep() { return history_.EndStep(); }
    // Each true when there was a step to take back, or to take again.
    bool Undo();
    bool Redo();
    // Lays `image` over the picture from its top-left corner, as a step of its own. Should there
    // be no memory to keep the step, the picture is put back as it was and the failure goes to
    // the caller.
    void Paste(const TArgbImage& image);
    const THistory& History() const { return history_; }

    // Called when something new is there for the screen, once until it is taken.
    void SetOnDamage(std::function<void()> onDamage) { onDamage_ = std::move(onDamage); }
    // Where the picture now differs from what the screen was last given, as banded
    // rectangles; from here on those pixels count as shown.
    std::vector<TRect> TakeScreenChanges() { return damage_.TakeChanges(surface_); }

private:
    template <class Change>
    void Damage(const Change& change);
    bool Show(const std::vector<TRect>& changed);

    TBitmap surface_;
    TCanvas canvas_;
    THistory history_;
    TScreenDamage damage_;
    std::function<void()> onDamage_;
};

}  // namespace drawing
