#include "clipboard/gif_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace clipboard {

namespace {

constexpr int kLongestCode = 12;
constexpr int kCodes = 1 << kLongestCode;

// The file's bytes, read in order; past the end every read fails, and the file is cut short.
class TReader {
public:
    explicit TReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    bool Has(std::size_t count) const {
        if (bytes_.size() - at_ >= count) return true;
        ended_ = true;
        return false;
    }
    bool Ended() const { return ended_; }
    unsigned Byte() { return bytes_[at_++]; }
    unsigned Word() {
        const unsigned low = Byte();
        return low | Byte() << 8;
    }
    std::span<const unsigned char> Take(std::size_t count) {
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    // Skips data sub-blocks up to their terminator.
    bool SkipBlocks() {
        while (Has(1)) {
            const unsigned size = Byte();
            if (size == 0) return true;
            if (!Has(size)) return false;
            at_ += size;
        }
        return false;
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
    mutable bool ended_ = false;
};

struct TFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Interlaced = false;
    std::span<const unsigned char> Colours;  // three bytes a colour
    int Transparent = -1;
};

// Where the frame's rows go: in order, or in an interlaced file's four passes.
class TRows {
public:
    TRows(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
    int Row() const { return row_; }
    bool Done() const { return row_ >= height_; }
    void Next() {
        if (!interlaced_) return void(++row_);
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        row_ += kStep[pass_];
        while (row_ >= height_ && pass_ < 3) row_ = kStart[++pass_];
    }

private:
    int height_, row_ = 0, pass_ = 0;
    bool interlaced_;
};

// The frame's LZW codes, as GIF packs them: least significant bit first, across sub-blocks.
class TCodes {
public:
    TCodes(TReader& reader, const TGiveUp& giveUp) : reader_(reader), giveUp_(giveUp) {}
    // The next code of `width` bits; false at the data's end, when it is cut short, or when the
    // reading is given up.
    bool Next(int width, unsigned& code) {
        while (bits_ < width) {
            if (left_ == 0 && !NextBlock()) return false;
            buffer_ |= std::uint32_t(reader_.Byte()) << bits_;
            bits_ += 8;
            --left_;
        }
        code = buffer_ & ((1u << width) - 1);
        buffer_ >>= width;
        bits_ -= width;
        return true;
    }

private:
    bool NextBlock() {
        if (giveUp_() || !reader_.Has(1)) return false;
        left_ = reader_.Byte();
        return left_ != 0 && reader_.Has(left_);
    }

    TReader& reader_;
    const TGiveUp& giveUp_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
    unsigned left_ = 0;
};

// Decodes the frame's indices into `part` where they land; false when the data is damaged, cut
// short before the last row that lands, or given up.
bool DecodeFrame(TReader& reader, const TFrame& frame, drawing::TArgbImage& part, const TGiveUp& giveUp) {
    if (!reader.Has(1)) return false;
    const int minimum = int(reader.Byte());
    if (minimum < 2 || minimum > 8) return false;
    const unsigned clear = 1u << minimum, end = clear + 1;
    // The dictionary: each string is the string of its prefix and one more index.
    std::array<std::uint16_t, kCodes> prefix{};
    std::array<std::uint8_t, kCodes> suffix{};
    std::array<std::uint8_t, kCodes + 1> string{};  // a string's indices, last first

    TCodes codes(reader, giveUp);
    TRows rows(frame.Height, frame.Interlaced);
    int x = 0;
    // Nothing below this row of the frame lands; an interlaced file reaches it only in its last pass.
    const int lastRow = std::min(frame.Height, part.Height() - frame.Top);
    const auto landed = [&] { return rows.Done() || (!frame.Interlaced && rows.Row() >= lastRow); };
    const auto put = [&](std::uint8_t index) {
        const int px = frame.Left + x, py = frame.Top + rows.Row();
        if (px < part.Width() && py < part.Height() && int(index) != frame.Transparent && std::size_t(index) * 3 + 2 < frame.Colours.size()) {
            const auto colour = frame.Colours.subspan(std::size_t(index) * 3, 3);
            part.Row(py)[std::size_t(px)] = 0xFF000000u | std::uint32_t(colour[0]) << 16 | std::uint32_t(colour[1]) << 8 | colour[2];
        }
        if (++x == frame.Width) {
            x = 0;
            rows.Next();
        }
    };

    constexpr unsigned kNone = kCodes;
    unsigned next = end + 1, previous = kNone, firstOfPrevious = 0;
    int width = minimum + 1;
    for (unsigned code; !landed();) {
        if (!codes.Next(width, code) || code == end) return landed();
        if (code == clear) {
            next = end + 1, width = minimum + 1, previous = kNone;
            continue;
        }
        const unsigned read = code;
        std::size_t length = 0;
        if (previous == kNone) {
            if (code >= clear) return false;
        } else if (code > next) {
            return false;
        } else if (code == next) {
            // A code not yet defined: the previous string and its own first index.
            string[length++] = std::uint8_t(firstOfPrevious);
            code = previous;
        }
        for (; code > end; code = prefix[code]) string[length++] = suffix[code];
        if (code >= clear) return false;
        string[length++] = std::uint8_t(code);
        for (std::size_t i = length; i-- > 0 && !landed();) put(string[i]);
        if (previous != kNone && next < kCodes) {
            prefix[next] = std::uint16_t(previous);
            suffix[next] = std::uint8_t(code);
            if (++next == (1u << width) && width < kLongestCode) ++width;
        }
        previous = read;
        firstOfPrevious = code;
    }
    return true;
}

// The first frame as ReadGif gives it.
drawing::TArgbImage FirstFrame(TReader& reader, int width, int height, const TGiveUp& giveUp) {
    if (!reader.Has(13)) return {};
    const auto signature = reader.Take(6);
    if (std::memcmp(signature.data(), "GIF87a", 6) != 0 && std::memcmp(signature.data(), "GIF89a", 6) != 0) return {};
    const int screenWidth = int(reader.Word()), screenHeight = int(reader.Word());
    const unsigned flags = reader.Byte();
    reader.Take(2);  // the background colour and the pixels' aspect
    std::span<const unsigned char> global;
    if (flags & 0x80) {
        const std::size_t size = std::size_t(3) << ((flags & 7) + 1);
        if (!reader.Has(size)) return {};
        global = reader.Take(size);
    }
    drawing::TArgbImage part(std::min(screenWidth, std::max(width, 0)), std::min(screenHeight, std::max(height, 0)));
    if (part.Empty()) return {};
    int transparent = -1;
    while (reader.Has(1)) {
        const unsigned block = reader.Byte();
        if (block == 0x3B) return {};  // the end, and no frame
        if (block == 0x21) {
            if (!reader.Has(1)) return {};
            const unsigned label = reader.Byte();
            // A graphic control extension names the next frame's transparent colour.
            if (label == 0xF9 && reader.Has(6)) {
                const auto control = reader.Take(6);
                if (control[0] != 4 || control[5] != 0) return {};
                transparent = control[1] & 1 ? int(control[4]) : -1;
                continue;
            }
            if (!reader.SkipBlocks()) return {};
            continue;
        }
        if (block != 0x2C || !reader.Has(9)) return {};
        TFrame frame;
        frame.Left = int(reader.Word()), frame.Top = int(reader.Word());
        frame.Width = int(reader.Word()), frame.Height = int(reader.Word());
        const unsigned frameFlags = reader.Byte();
        frame.Interlaced = frameFlags & 0x40;
        frame.Colours = global;
        frame.Transparent = transparent;
        if (frameFlags & 0x80) {
            const std::size_t size = std::size_t(3) << ((frameFlags & 7) + 1);
            if (!reader.Has(size)) return {};
            frame.Colours = reader.Take(size);
        }
        if (frame.Width == 0 || frame.Height == 0) return part;
        return DecodeFrame(reader, frame, part, giveUp) ? std::move(part) : drawing::TArgbImage();
    }
    return {};
}

}  // namespace

drawing::TArgbImage ReadGif(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp, TFailure* failure) {
    TReader reader(bytes);
    drawing::TArgbImage part = FirstFrame(reader, width, height, giveUp);
    if (part.Empty() && reader.Ended()) Report(failure, TFailure::CutShort);
    return part;
}

}  // namespace clipboard
