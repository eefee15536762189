#include "program/color_rows.h"

#include "drawing/color_names.h"

namespace program {

// Each row shows the name its colour is defined by, so that the two cannot part.
#define KRESLENIE_ROW(name) TColorRow{#name, drawing::name}

const std::array<TColorRow, 51> kColorRows{{
    KRESLENIE_ROW(clBlack), KRESLENIE_ROW(clMaroon), KRESLENIE_ROW(clGreen), KRESLENIE_ROW(clOlive),
    KRESLENIE_ROW(clNavy), KRESLENIE_ROW(clPurple), KRESLENIE_ROW(clTeal), KRESLENIE_ROW(clGray),
    KRESLENIE_ROW(clSilver), KRESLENIE_ROW(clRed), KRESLENIE_ROW(clLime), KRESLENIE_ROW(clYellow),
    KRESLENIE_ROW(clBlue), KRESLENIE_ROW(clFuchsia), KRESLENIE_ROW(clAqua), KRESLENIE_ROW(clWhite),
    KRESLENIE_ROW(clMoneyGreen), KRESLENIE_ROW(clSkyBlue), KRESLENIE_ROW(clCream),
    KRESLENIE_ROW(clMedGray), KRESLENIE_ROW(clScrollBar), KRESLENIE_ROW(clBackground),
    KRESLENIE_ROW(clActiveCaption), KRESLENIE_ROW(clInactiveCaption), KRESLENIE_ROW(clMenu),
    KRESLENIE_ROW(clMenuBar), KRESLENIE_ROW(clMenuHighlight), KRESLENIE_ROW(clMenuText),
    KRESLENIE_ROW(clWindow), KRESLENIE_ROW(clWindowFrame), KRESLENIE_ROW(clWindowText),
    KRESLENIE_ROW(clCaptionText), KRESLENIE_ROW(clActiveBorder), KRESLENIE_ROW(clInactiveBorder),
    KRESLENIE_ROW(clAppWorkspace), KRESLENIE_ROW(clHighlight), KRESLENIE_ROW(clHighlightText),
    KRESLENIE_ROW(clBtnFace), KRESLENIE_ROW(clBtnShadow), KRESLENIE_ROW(clGrayText),
    KRESLENIE_ROW(clBtnText), KRESLENIE_ROW(clInactiveCaptionText), KRESLENIE_ROW(clBtnHighlight),
    KRESLENIE_ROW(cl3DDkShadow), KRESLENIE_ROW(cl3DLight), KRESLENIE_ROW(clInfoText),
    KRESLENIE_ROW(clInfoBk), KRESLENIE_ROW(clHotLight), KRESLENIE_ROW(clGradientActiveCaption),
    KRESLENIE_ROW(clGradientInactiveCaption), KRESLENIE_ROW(clForm),
}};

#undef KRESLENIE_ROW

}  // namespace program
