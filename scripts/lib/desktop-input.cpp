// The keyboard and the mouse of a private desktop: presses keys and buttons and moves the pointer in its X server, as a
// user's devices would, and tells where the X server has the keyboard focus and the pointer. A Windows program cannot
// reach the X server itself, and what it sends with SendInput never gets there: Wine then takes the X server's keys as
// the truth and lets go of every key that the program holds whenever a window opens or closes.
//
//     desktop-input REQUESTS REPLIES
//
// Reads requests from the pipe REQUESTS, a line each, and answers each with a line on the pipe REPLIES that begins with
// the request's first word, a serial number by which a client tells its answers from those that an earlier client
// left unread:
//
//     SERIAL key KEYSYM 1|0          SERIAL ok | SERIAL error WHY
//     SERIAL button NUMBER 1|0       the X button number: 1 to 3, and 4 and 5 for a wheel's notches
//     SERIAL move X Y                screen pixels; "SERIAL still" where the pointer is already
//     SERIAL where FOCUS POINTER     SERIAL where IN IN FOCUSED POINTED
//     SERIAL activate WINDOW         SERIAL ok
//
// "where" answers whether the keyboard focus is in the X window FOCUS (it or one inside it), whether the pointer is in
// POINTER, and the X windows that have the focus and the pointer, in hexadecimal. Every press, release and move has
// reached the X server once it is answered. "activate" asks the window manager to activate the X window WINDOW, as a
// user's click on it in a task bar does. Both pipes are opened for reading and writing, so that none of them waits
// for the other end, and a client that goes leaves no end of file. Runs until it is ended, or until a request finds
// its X server gone.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Whether `inner` is `outer` or lies inside it.
bool IsWithin(Display* display, Window inner, Window outer) {
    while (inner != None && inner != PointerRoot) {
        if (inner == outer) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, inner, &root, &parent, &children, &count) == 0) {
            return false;
        }
        XFree(children);
        if (inner == root) {
            return false;
        }
        inner = parent;
    }
    return false;
}

// The innermost window that the pointer is in.
Window PointedWindow(Display* display) {
    Window window = DefaultRootWindow(display);
    while (true) {
        Window root = None;
        Window child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask) || child == None) {
            return window;
        }
        window = child;
    }
}

// A window may be destroyed between two requests about it, as the focus of a box that closes: the request then fails,
// which Xlib's own handler would answer by ending the program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

std::string Hexadecimal(Window window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

std::string Answer(Display* display, std::istringstream& request) {
    std::string verb;
    request >> verb;
    if (verb == "key") {
        unsigned long symbol = 0;
        int down = 0;
        request >> symbol >> down;
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (!request || code == 0) {
            return "error the keyboard has no key for that symbol";
        }
        XTestFakeKeyEvent(display, code, down != 0, CurrentTime);
    } else if (verb == "button") {
        unsigned button = 0;
        int down = 0;
        request >> button >> down;
        if (!request || button < 1 || button > 5) {
            return "error no such button";
        }
        XTestFakeButtonEvent(display, button, down != 0, CurrentTime);
    } else if (verb == "move") {
        int x = 0, y = 0;
        request >> x >> y;
        if (!request) {
            return "error no point";
        }
        Window root = None, child = None;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned mask = 0;
        if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                          &mask) &&
            rootX == x && rootY == y) {
            return "still";
        }
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    } else if (verb == "where") {
        unsigned long focusTarget = 0, pointerTarget = 0;
        request >> std::hex >> focusTarget >> pointerTarget;
        if (!request) {
            return "error no windows";
        }
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        const Window pointed = PointedWindow(display);
        return std::string("where ") + (IsWithin(display, focus, focusTarget) ? "1 " : "0 ") +
               (IsWithin(display, pointed, pointerTarget) ? "1 " : "0 ") + Hexadecimal(focus) + " " +
               Hexadecimal(pointed);
    } else if (verb == "activate") {
        unsigned long window = 0;
        request >> std::hex >> window;
        if (!request) {
            return "error no window";
        }
        constexpr long kFromUser = 2;
        XEvent message{};
        message.xclient = {.type = ClientMessage,
                           .window = window,
                           .message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False),
                           .format = 32};
        message.xclient.data.l[0] = kFromUser;
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
    } else {
        return "error no such request";
    }
    XSync(display, False);
    return "ok";
}

bool WriteAll(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno != EINTR) {
            return false;
        }
        written += count > 0 ? static_cast<size_t>(count) : 0;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: desktop-input REQUESTS REPLIES\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "desktop-input: no X server with the XTest extension on DISPLAY\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const int requests = open(argv[1], O_RDWR | O_CLOEXEC);
    const int replies = open(argv[2], O_RDWR | O_CLOEXEC);
    if (requests < 0 || replies < 0) {
        std::perror("desktop-input: cannot open its pipes");
        return 1;
    }
    std::string pending;
    char buffer[4096];
    while (true) {
        const ssize_t count = read(requests, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return 1;
        }
        pending.append(buffer, static_cast<size_t>(count));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::istringstream request(pending.substr(0, end));
            std::string serial;
            request >> serial;
            if (!WriteAll(replies, serial + " " + Answer(display, request) + "\n")) {
                return 1;
            }
        }
    }
}
