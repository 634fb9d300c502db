/*
 * Decides by prefix, first host character and byte range whether an address may be opened, and
 * makes any address readable for the log. Both functions share the same test for printable
 * characters.
 */
#include "engine/platform/device/UrlPolicy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace fz {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool printable(char c) {
    auto u = static_cast<unsigned char>(c);
    // Leaves out the space (0x20) and DEL (0x7f). Without the cast, bytes from 0x80 up would be
    // negative where char is signed.
    return u > 0x20 && u < 0x7f;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    return std::all_of(url.begin(), url.end(), printable);
}

std::string printableUrl(std::string_view url) {
    std::string out;
    for (char c : url) {
        // A space stays readable here although it makes an address unopenable; a newline becomes
        // \x0a, which keeps the log entry on one line.
        if (printable(c) || c == ' ') {
            out += c;
        } else {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        }
    }
    return out;
}

}  // namespace fz
