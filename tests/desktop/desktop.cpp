/*
 * Starts the desktop a test asks for and gives it small tools for files and screenshots.
 * StartDesktop chooses by platform first and looks at the compositor only off X. Captured colours
 * are packed as 0xRRGGBB, the form ReadPpm builds from raw bytes.
 */
#include "desktop.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kreslenie::e2e {

const char* PlatformName(EPlatform platform) { return platform == EPlatform::X ? "X" : "Wayland"; }

const char* CompositorName(ECompositor compositor) {
    switch (compositor) {
        case ECompositor::KWin: return "KWin";
        case ECompositor::Mutter: return "mutter";
        case ECompositor::Sway: break;
    }
    return "sway";
}

// The qualifier is needed: inside the class the plain name would find this member, not the free
// function.
std::string TDesktop::ShellPrefix() const { return e2e::ShellPrefix(ClientEnvironment()); }

// An empty capture gives all bits set, which no 0xRRGGBB colour can equal.
unsigned long TDesktop::Pixel(int x, int y) {
    const TCapture pixel = Capture(x, y, 1, 1);
    return pixel.Pixels.empty() ? ~0ul : pixel.Pixels.front();
}

// `depth` matters only to X, and `scale` only to KWin and Sway.
std::unique_ptr<TDesktop> StartDesktop(EPlatform platform, double scale, int depth, ECompositor compositor) {
    if (platform == EPlatform::X) return StartXDesktop(depth);
    switch (compositor) {
        case ECompositor::KWin: return StartKWinDesktop(scale);
        case ECompositor::Mutter: return StartMutterDesktop();
        case ECompositor::Sway: break;
    }
    return StartWaylandDesktop(scale);
}

TTemporaryFile::TTemporaryFile(const std::string& bytes) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array. If it fails,
    // `path_` stays empty and the destructor removes nothing.
    char path[] = "/tmp/kreslenie-e2e-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    path_ = path;
    // One write may take only part of the bytes, so each round goes on from where the last
    // stopped.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t now = write(fd, bytes.data() + written, bytes.size() - written);
        if (now <= 0) break;
        written += std::size_t(now);
    }
    close(fd);
}

TTemporaryFile::~TTemporaryFile() {
    if (!path_.empty()) std::remove(path_.c_str());
}

std::optional<TCapture> ReadPpm(const std::string& bytes, int left, int top) {
    int width = 0, height = 0, maximum = 0, headerLength = 0;
    // %n stores the characters read so far and is not counted in the result, hence 3. For "P6\n2
    // 1\n255\n" it stores 10, so the pixels start at 11.
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &headerLength) != 3 || maximum != 255 ||
        width <= 0 || height <= 0)
        return std::nullopt;
    // One whitespace character ends the header.
    const std::size_t start = std::size_t(headerLength) + 1;
    if (bytes.size() < start + std::size_t(width) * std::size_t(height) * 3) return std::nullopt;
    TCapture capture{left, top, width, height, {}};
    capture.Pixels.reserve(std::size_t(width) * std::size_t(height));
    // Without the unsigned casts, a byte of 0x80 or more could turn negative and spoil the higher
    // colours.
    for (std::size_t i = start; i < start + std::size_t(width) * std::size_t(height) * 3; i += 3)
        capture.Pixels.push_back(static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                 static_cast<unsigned char>(bytes[i + 2]));
    return capture;
}

}  // namespace kreslenie::e2e
