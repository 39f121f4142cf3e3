#include "json_text.h"

#include "shortest_double.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ledbuck {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether any of the eight bytes in w is a quote, a backslash or a control
// character, tested on all eight at once: a byte below n turns on its high
// bit in (w - n) & ~w, and bytes of 0x80 and more never do.
bool NeedsEscape(std::uint64_t w)
{
    const auto below = [w](std::uint64_t n) { return (w - kOnes * n) & ~w & kHighBits; };
    const auto zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
    return (below(0x20) | zero(w ^ (kOnes * '"')) | zero(w ^ (kOnes * '\\'))) != 0;
}

bool NeedsEscape(std::string_view text)
{
    std::size_t i = 0;
    std::uint64_t w;
    for (; i + sizeof w <= text.size(); i += sizeof w) {
        std::memcpy(&w, text.data() + i, sizeof w);
        if (NeedsEscape(w))
            return true;
    }
    if (i == text.size())
        return false;
    if (text.size() >= sizeof w) {
        // The last eight bytes, some of them tested already.
        std::memcpy(&w, text.data() + text.size() - sizeof w, sizeof w);
        return NeedsEscape(w);
    }
    w = kOnes * 'A'; // a short text, padded with a plain byte
    std::memcpy(&w, text.data(), text.size());
    return NeedsEscape(w);
}

// Copies text of eight bytes or more to at a word at a time, testing each
// word as it goes; false, with at holding a part, when one needs an escape.
bool CopyPlainWords(char* at, std::string_view text)
{
    std::uint64_t w;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + sizeof w <= n; i += sizeof w) {
        std::memcpy(&w, text.data() + i, sizeof w);
        if (NeedsEscape(w))
            return false;
        std::memcpy(at + i, &w, sizeof w);
    }
    if (i < n) {
        // The last eight bytes, some of them copied already.
        std::memcpy(&w, text.data() + n - sizeof w, sizeof w);
        if (NeedsEscape(w))
            return false;
        std::memcpy(at + n - sizeof w, &w, sizeof w);
    }
    return true;
}

} // namespace

char* WriteJsonString(char* at, std::string_view text)
{
    *at++ = '"';
    if (text.size() >= sizeof(std::uint64_t) ? CopyPlainWords(at, text) : !NeedsEscape(text)) {
        if (text.size() < sizeof(std::uint64_t) && !text.empty()) // memcpy rejects an empty view's null
            std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        return at;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != '"' && c != '\\') {
            *at++ = ch;
            continue;
        }
        *at++ = '\\';
        switch (c) {
        case '"': *at++ = '"'; break;
        case '\\': *at++ = '\\'; break;
        case '\b': *at++ = 'b'; break;
        case '\f': *at++ = 'f'; break;
        case '\n': *at++ = 'n'; break;
        case '\r': *at++ = 'r'; break;
        case '\t': *at++ = 't'; break;
        default: {
            const char escape[] = {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            std::memcpy(at, escape, sizeof escape);
            at += sizeof escape;
        }
        }
    }
    *at++ = '"';
    return at;
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    if (!NeedsEscape(text)) {
        out.append(text);
        out.push_back('"');
        return;
    }
    // Escaped in pieces of bounded size, whatever the length of the text.
    constexpr std::size_t kPiece = 256;
    char buf[JsonStringRoom(kPiece)];
    for (std::size_t i = 0; i < text.size(); i += kPiece) {
        char* const end = WriteJsonString(buf, text.substr(i, kPiece));
        // Without the quotes of each piece; by length, the quicker append.
        out.append(buf + 1, static_cast<std::size_t>(end - buf - 2));
    }
    out.push_back('"');
}

void AppendJsonKey(std::string& out, std::string_view name)
{
    out.push_back('"');
    out.append(name);
    out.append("\":");
}

void AppendJsonNumber(std::string& out, double value)
{
    char buf[kMaxJsonNumberChars];
    out.append(buf, static_cast<std::size_t>(WriteJsonNumber(buf, value) - buf));
}

} // namespace ledbuck
