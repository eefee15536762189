/*
 * Passes each canvas report to the history and then to the screen damage, while undo and redo
 * reach only the damage, since the history made those changes itself.
 */
#include "drawing/picture.h"

namespace drawing {

TPicture::TPicture(std::int32_t width, std::int32_t height, std::size_t historyBudget)
    : surface_(width, height), canvas_(surface_), history_(surface_, historyBudget), damage_(surface_) {
    // The callback captures this, so the picture must stay at one address; the deleted copy
    // operations see to that.
    canvas_.SetOnChange([this](const TDirtyRows& changed) {
        history_.Changed(changed);
        Damage(changed);
    });
}

template <class Change>
void TPicture::Damage(const Change& change) {
    const bool wasShown = !damage_.Pending();
    damage_.Changed(change);
    if (wasShown && damage_.Pending() && onDamage_) onDamage_();
}

bool TPicture::Show(const std::vector<TRect>& changed) {
    for (const TRect& rect : changed) Damage(rect);
    return !changed.empty();
}

bool TPicture::Undo() { return Show(history_.Undo()); }

bool TPicture::Redo() { return Show(history_.Redo()); }

void TPicture::Paste(const TArgbImage& image) {
    canvas_.PasteImage(image);
    try {
        history_.EndStep();
    } catch (...) {
        history_.Revert();
        throw;
    }
}

}  // namespace drawing
