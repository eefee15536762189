#pragma once

#include "platform/win32/control.h"
#include "program/controls.h"

namespace win32 {

// Paints its whole rectangle in its colour, then its caption on one line from the top-left
// corner, clipped. With AutoSize on it takes the size of its caption.
class TLabel : public program::TLabel, public TControl {
public:
    explicit TLabel(TForm& form);
    ~TLabel() override;
    void SetCaption(std::string_view caption) override;
    void Apply(const program::TControlDescription& description) override;
    HBRUSH Colors(HDC dc) override;

private:
    void FitCaption();
    bool autoSize_ = false;
    HBRUSH brush_ = nullptr;
    COLORREF color_ = 0;
};

}  // namespace win32
