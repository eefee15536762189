#pragma once

namespace platform {

// While it lives, Qt's messages about reaching the window system are held back. Should Qt give
// up there (it would abort, advising to reinstall the program), its reasons go out, the program
// says in its last line which platform could not start and what to look at (the display that
// could not be opened, or the platform Qt does not have), and exits with code 1. Made before
// the application object; Reached() once that exists, and the held messages go out as they
// would have.
class TDisplayCheck {
public:
    TDisplayCheck();
    ~TDisplayCheck();
    TDisplayCheck(const TDisplayCheck&) = delete;
    TDisplayCheck& operator=(const TDisplayCheck&) = delete;

    void Reached();

private:
    bool reached_ = false;
};

}  // namespace platform
