#pragma once
// Text put into HTML by the copied table and the report.

#include <string>
#include <string_view>

namespace corecalc {

// The text with & < > " escaped, so that it stays text inside an element or
// a quoted attribute.
inline std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace corecalc
