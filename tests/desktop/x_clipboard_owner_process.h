#pragma once

#include <string>
#include <vector>

#include "session.h"

namespace kreslenie::e2e {

// x_clipboard_owner run on an X desktop, owning the clipboard as its arguments say (see its
// source) until this goes, or until another client takes the clipboard.
class TXClipboardOwner {
public:
    TXClipboardOwner(const TEnvironment& environment, const std::vector<std::string>& arguments);
    ~TXClipboardOwner();
    TXClipboardOwner(const TXClipboardOwner&) = delete;
    TXClipboardOwner& operator=(const TXClipboardOwner&) = delete;
    bool Owning() const { return owning_; }

private:
    int pid_ = -1;
    bool owning_ = false;
};

}  // namespace kreslenie::e2e
