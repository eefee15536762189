/*
 * Words how a paste ended as one line, from its reason, a type name that may be null and a byte
 * count.
 */
#include "clipboard/read_failure.h"

#include "clipboard/read_limits.h"

namespace clipboard {

namespace {

// 65536 as "65 536", as a person reads a count.
std::string Grouped(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A space goes in where a multiple of three digits is left: 1234567 breaks at 1 and 4 into
        // 1 234 567, and 123456 gets no leading space.
        if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ' ';
        grouped += digits[at];
    }
    return grouped;
}

}  // namespace

std::string Describe(TFailure failure, const char* type, std::size_t bytes) {
    const std::string picture = type ? std::string("the ") + type + " picture" : std::string("the picture");
    // A count of zero drops this clause, while CutShort and NotAPicture state the count even then.
    const std::string came = bytes > 0 ? ": " + Grouped(bytes) + " bytes had come" : std::string();
    switch (failure) {
        case TFailure::None: return "the paste landed";
        case TFailure::NoPicture: return "the clipboard holds no picture a paste reads";
        case TFailure::NotSent: return "the clipboard's owner stopped sending: it went, or another program took the clipboard";
        case TFailure::TooLarge: return picture + " is too large" + came;
        case TFailure::TooSlow: return picture + " did not come and decode within " + std::to_string(kPasteDeadline.count()) + " s" + came;
        case TFailure::CutShort: return picture + " is cut short after " + Grouped(bytes) + " bytes";
        case TFailure::NotAPicture: return "the " + Grouped(bytes) + " bytes offered as " + (type ? type : "a picture") + " are no such picture";
    }
    // Each enumerator returns above; with no default, a compiler can warn when a new one is
    // missed.
    return {};
}

}  // namespace clipboard
