// An owner of the X CLIPBOARD that behaves as the test asks, for as long as it runs:
//   x_clipboard_owner types N         offers N image types and never sends any of them
//   x_clipboard_owner trickle TYPE MS offers TYPE and sends it in pieces of one byte, one piece
//                                     every MS milliseconds, without end
//   x_clipboard_owner flood TYPE MIB  offers TYPE and sends MIB MiB of it as fast as they are
//                                     taken, in a transfer that says it is 4 KiB
//   x_clipboard_owner boast TYPE      offers TYPE and starts a transfer of 200 MiB, never sent
//   x_clipboard_owner late TYPE FILE MS
//                                     offers TYPE and sends FILE whole, MS milliseconds after
//                                     it is asked
// Prints "owner" once it owns the clipboard. Uses DISPLAY.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TOwner {
    Display* X;
    Window Self;
    Atom Targets, Incr;
    std::vector<Atom> Offered;
};

void Answer(TOwner& owner, const XSelectionRequestEvent& request, Atom property) {
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = property;
    notify.xselection.time = request.time;
    XSendEvent(owner.X, request.requestor, False, NoEventMask, &notify);
    XFlush(owner.X);
}

void OfferTypes(TOwner& owner, const XSelectionRequestEvent& request) {
    XChangeProperty(owner.X, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(owner.Offered.data()), int(owner.Offered.size()));
    Answer(owner, request, request.property);
}

// Waits for the requestor to delete the property, the sign that it took the last piece.
bool WaitForDelete(TOwner& owner, Window requestor, Atom property) {
    for (;;) {
        XEvent event;
        XNextEvent(owner.X, &event);
        if (event.type == PropertyNotify && event.xproperty.window == requestor && event.xproperty.atom == property &&
            event.xproperty.state == PropertyDelete)
            return true;
        if (event.type == SelectionClear) return false;
    }
}

// Starts an INCR transfer announcing `size`; `piece` gives the pieces until it returns false.
template <class Piece>
void SendInPieces(TOwner& owner, const XSelectionRequestEvent& request, long size, Piece&& piece) {
    XSelectInput(owner.X, request.requestor, PropertyChangeMask);
    XChangeProperty(owner.X, request.requestor, request.property, owner.Incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    Answer(owner, request, request.property);
    std::string bytes;
    while (WaitForDelete(owner, request.requestor, request.property) && piece(bytes)) {
        XChangeProperty(owner.X, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
        XFlush(owner.X);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "types" || mode == "boast") && argc == 3) && !((mode == "trickle" || mode == "flood") && argc == 4) &&
        !(mode == "late" && argc == 5)) {
        std::fprintf(stderr, "usage: x_clipboard_owner types N | trickle TYPE MS | flood TYPE MIB | boast TYPE | late TYPE FILE MS\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 1;
    TOwner owner{x, XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0), XInternAtom(x, "TARGETS", False),
                 XInternAtom(x, "INCR", False), {}};
    owner.Offered.push_back(owner.Targets);
    if (mode == "types") {
        for (int i = 0; i < std::atoi(argv[2]); ++i) {
            std::string name = "image/kind-";
            name += std::to_string(i);
            owner.Offered.push_back(XInternAtom(x, name.c_str(), False));
        }
        owner.Offered.push_back(XInternAtom(x, "image/png", False));
    } else {
        owner.Offered.push_back(XInternAtom(x, argv[2], False));
    }
    std::string file;
    if (mode == "late") {
        std::ifstream in(argv[3], std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    XSetSelectionOwner(x, clipboard, owner.Self, CurrentTime);
    if (XGetSelectionOwner(x, clipboard) != owner.Self) return 1;
    std::printf("owner\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == SelectionClear) return 0;
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent request = event.xselectionrequest;
        if (request.target == owner.Targets) {
            OfferTypes(owner, request);
        } else if (mode == "trickle") {
            const int interval = std::atoi(argv[3]);
            SendInPieces(owner, request, 1, [&](std::string& piece) {
                std::this_thread::sleep_for(std::chrono::milliseconds(interval));
                piece.assign(1, 'x');
                return true;
            });
        } else if (mode == "flood") {
            long left = std::atol(argv[3]) << 20;
            bool ended = false;
            SendInPieces(owner, request, 4096, [&](std::string& piece) {
                if (ended) return false;
                piece.assign(std::size_t(std::min(left, 256l << 10)), '\0');
                left -= long(piece.size());
                ended = piece.empty();  // the empty piece that ends a transfer
                return true;
            });
        } else if (mode == "boast") {
            SendInPieces(owner, request, 200l << 20, [](std::string&) { return false; });
        } else if (mode == "late") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[4])));
            XChangeProperty(x, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(file.data()), int(file.size()));
            Answer(owner, request, request.property);
        }
        // "types" never answers a request for its data.
    }
}
