#include "engine/io/Excerpt.h"

#include <algorithm>
#include <utility>

namespace fz {

namespace {

constexpr std::string_view kCut = "…";
// Nesting an excerpt shows before it cuts: enough to recognise a value, never a deep walk.
constexpr int kExcerptDepth = 4;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of at most maxBytes that does not split a UTF-8 sequence.
std::string_view headOf(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

std::string dumpScalar(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compact JSON of a value, given up once it holds more than `budget` bytes.
class Excerpt {
public:
    explicit Excerpt(std::size_t budget) : budget_(budget) {}

    bool full() const { return cut_ || out_.size() > budget_; }

    void append(const nlohmann::json& value, int depthLeft) {
        if (full()) return;
        if (value.is_string()) {
            appendString(value.get_ref<const std::string&>());
        } else if (value.is_structured()) {
            appendStructured(value, depthLeft);
        } else {
            out_ += dumpScalar(value);
        }
    }

    void appendString(std::string_view text) {
        std::string_view head = headOf(text, budget_ - std::min(budget_, out_.size()));
        out_ += dumpScalar(std::string(head));
        if (head.size() < text.size()) cut_ = true;
    }

    void appendStructured(const nlohmann::json& value, int depthLeft) {
        const bool object = value.is_object();
        out_ += object ? '{' : '[';
        if (depthLeft == 0 && !value.empty()) cut_ = true;
        for (auto it = value.begin(); depthLeft > 0 && it != value.end() && !full(); ++it) {
            if (it != value.begin()) out_ += ',';
            if (object) {
                appendString(it.key());
                out_ += ':';
            }
            append(*it, depthLeft - 1);
        }
        if (!full()) out_ += object ? '}' : ']';
    }

    std::string finish() && {
        if (!full()) return std::move(out_);
        std::string shown(headOf(out_, budget_));
        shown += kCut;
        return shown;
    }

private:
    std::size_t budget_;
    std::string out_;
    bool cut_ = false;
};

}  // namespace

std::string excerpt(const nlohmann::json& value, std::size_t maxBytes) {
    Excerpt excerpt(maxBytes);
    excerpt.append(value, kExcerptDepth);
    return std::move(excerpt).finish();
}

std::string textExcerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::string shown(headOf(text, maxBytes));
    shown += kCut;
    return shown;
}

}  // namespace fz
