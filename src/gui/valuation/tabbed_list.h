#pragma once
// A list box with tab stops: each line's tab-separated fields stand in columns whose left edges
// are the tab stops (in dialog units, a quarter of the average character width). Numbers that
// the lines pad with blanks are right-aligned in their column instead.

#include <QTreeWidget>
#include <span>
#include <string>
#include <vector>

namespace domora::gui {

class TabbedList : public QTreeWidget {
    Q_OBJECT
public:
    // `rightAligned`: the columns (0-based) whose fields are numbers.
    TabbedList(std::span<const int> tabStops, std::vector<int> rightAligned,
               QWidget* parent = nullptr);

    // Column titles; empty for a list without a header.
    void setTitles(const QStringList& titles);
    // Replaces the lines; `selected` becomes the current row (none for -1).
    void setLines(const std::vector<std::string>& lines, int selected);
    int selectedRow() const;
    // The line as the fields show it, tab-separated (for tests and pictures).
    QString lineText(int row) const;

signals:
    void rowSelected(int row);
    void rowActivated(int row);

private:
    // Makes `row` the current and selected line; none for -1.
    void select(int row);

    std::vector<int> rightAligned_;
    std::vector<std::string> lines_; // as last set
    bool filling_ = false;
};

} // namespace domora::gui
