#pragma once
// Help topics keyed by help context number, read from the program's topic text:
// a line "@number Title" starts a topic, the lines up to the next one are its HTML body,
// lines starting with "#" are comments.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace domora {

struct HelpTopic {
    std::string title;
    std::string body; // HTML
};

using HelpTopics = std::map<int, HelpTopic>;

HelpTopics parseHelpTopics(std::string_view text);

// The topics a help window has shown, for its back and forward buttons: as a browser
// keeps them, a new topic after going back drops the ones ahead.
class HelpHistory {
public:
    // A new topic; showing the topic that is shown again changes nothing.
    void visit(int context);
    bool canGoBack() const { return at_ > 0; }
    bool canGoForward() const { return at_ + 1 < visited_.size(); }
    // The topic to show, or -1 when there is none in that direction.
    int back();
    int forward();
    int current() const { return visited_.empty() ? -1 : visited_[at_]; }

private:
    std::vector<int> visited_;
    std::size_t at_ = 0;
};

} // namespace domora
