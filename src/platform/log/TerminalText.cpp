#include "platform/log/TerminalText.h"

#include <fmt/format.h>

#include <ostream>

namespace Platform {
namespace {

// The length of the UTF-8 sequence at text[i], 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    unsigned code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not text.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

// Bytes at the end of `text` that may start a UTF-8 sequence still being written.
std::size_t IncompleteTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

}  // namespace

std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && !(c == '\n' && keepLineBreaks)) || c == 0x7F)
                escaped += fmt::format("\\x{:02x}", c);
            else
                escaped += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            escaped += fmt::format("\\x{:02x}", c);
            ++i;
            continue;
        }
        // U+0080 to U+009F: the C1 controls (CSI among them), two bytes C2 80 to C2 9F.
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (length == 2 && c == 0xC2 && second <= 0x9F)
            escaped += fmt::format("\\u{:04x}", second);
        else
            escaped.append(text.substr(i, length));
        i += length;
    }
    return escaped;
}

class TerminalStream::Buffer final : public std::streambuf {
public:
    explicit Buffer(std::streambuf* target) : target(target) {}
    // What is left, a sequence cut short included, goes out escaped.
    ~Buffer() override {
        if (pending.empty()) return;
        const std::string escaped = EscapeForTerminal(pending, true);
        target->sputn(escaped.data(), static_cast<std::streamsize>(escaped.size()));
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending += traits_type::to_char_type(c);
        if (c == '\n' && !Flush(true)) return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending.append(text, static_cast<std::size_t>(count));
        if (pending.find('\n') != std::string::npos && !Flush(true)) return 0;
        return count;
    }

    int sync() override { return Flush(false) && target->pubsync() == 0 ? 0 : -1; }

private:
    // Hands on the whole lines, or all but a sequence still being written; false when the
    // target refused the bytes.
    bool Flush(bool wholeLines) {
        std::size_t end = pending.size();
        if (wholeLines) {
            const auto lastBreak = pending.rfind('\n');
            end = lastBreak == std::string::npos ? 0 : lastBreak + 1;
        } else {
            end -= IncompleteTail(pending);
        }
        if (end == 0) return true;
        const std::string escaped =
            EscapeForTerminal(std::string_view(pending).substr(0, end), true);
        pending.erase(0, end);
        const auto size = static_cast<std::streamsize>(escaped.size());
        return target->sputn(escaped.data(), size) == size;
    }

    std::streambuf* target;
    std::string pending;
};

TerminalStream::TerminalStream(std::ostream& target)
    : buffer(std::make_unique<Buffer>(target.rdbuf())),
      stream(std::make_unique<std::ostream>(buffer.get())) {}

TerminalStream::~TerminalStream() {
    stream->flush();
}

}  // namespace Platform
