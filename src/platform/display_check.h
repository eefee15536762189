#pragma once

namespace platform {

// While it lives, Qt's messages about reaching the window system are held back. Should Qt give
// up there (it would abort, advising to reinstall the program), the program says in one line
// which display it could not open and exits with code 1 instead. Made before the application
// object; Reached() once that exists, and the held messages go out as they would have.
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

// The line said when no display could be opened, naming the one that was tried.
const char* NoDisplayMessage();

}  // namespace platform
