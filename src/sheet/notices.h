#pragma once
// Warning notices: a text (lines joined by "\r\n") and a title, or none for the
// application's title.

#include <optional>
#include <string>

namespace corecalc {

inline constexpr const char* kApplicationTitle = "铁芯计算系统";

struct Notice {
    std::string text;
    std::optional<std::string> title;  // nullopt: the application's title

    friend bool operator==(const Notice& a, const Notice& b) { return a.text == b.text && a.title == b.title; }
};

// The system's numbered notices, 1 to 28; throws std::out_of_range otherwise.
const Notice& standardNotice(int number);

}  // namespace corecalc
