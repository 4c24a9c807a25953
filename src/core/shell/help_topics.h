#pragma once
// Help topics keyed by help context number, read from the program's topic text:
// a line "@number Title" starts a topic, the lines up to the next one are its HTML body,
// lines starting with "#" are comments.

#include <map>
#include <string>
#include <string_view>

namespace domora {

struct HelpTopic {
    std::string title;
    std::string body; // HTML
};

using HelpTopics = std::map<int, HelpTopic>;

HelpTopics parseHelpTopics(std::string_view text);

} // namespace domora
