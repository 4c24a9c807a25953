/*
 * Splits the topic text into a map of topics in one forward pass, and keeps the help window's path
 * through them as a list with a position that back and forward move.
 */
#include "core/shell/help_topics.h"

#include <charconv>

namespace domora {

// Lines before the first valid "@" line are dropped, as are those after one without a readable
// number. A number that comes twice keeps its last title and body.
HelpTopics parseHelpTopics(std::string_view text) {
    HelpTopics topics;
    HelpTopic* current = nullptr;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('#'))
            continue;
        if (line.starts_with('@')) {
            int number = 0;
            const char* first = line.data() + 1;
            const char* last = line.data() + line.size();
            const auto [end, ec] = std::from_chars(first, last, number);
            if (ec != std::errc() || end == first) {
                current = nullptr;
                continue;
            }
            std::string_view title(end, static_cast<size_t>(last - end));
            while (title.starts_with(' '))
                title.remove_prefix(1);
            current = &topics[number];
            current->title = std::string(title);
            current->body.clear();
            continue;
        }
        if (current) {
            current->body += line;
            current->body += '\n';
        }
    }
    return topics;
}

void HelpHistory::visit(int context) {
    if (current() == context)
        return;
    // Going back from 3 to 2 in 1, 2, 3 and visiting 4 leaves 1, 2, 4. An empty list is skipped,
    // as resize(1) would add a topic 0.
    if (!visited_.empty())
        visited_.resize(at_ + 1);
    visited_.push_back(context);
    at_ = visited_.size() - 1;
}

int HelpHistory::back() {
    if (!canGoBack())
        return -1;
    return visited_[--at_];
}

int HelpHistory::forward() {
    if (!canGoForward())
        return -1;
    return visited_[++at_];
}

} // namespace domora
