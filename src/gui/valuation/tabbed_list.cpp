#include "gui/valuation/tabbed_list.h"

#include <QHeaderView>
#include <algorithm>

namespace domora::gui {

TabbedList::TabbedList(std::span<const int> tabStops, std::vector<int> rightAligned,
                       QWidget* parent)
    : QTreeWidget(parent), rightAligned_(std::move(rightAligned)) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One column per field, and an empty one that takes the rest of the width.
    setColumnCount(static_cast<int>(tabStops.size()) + 2);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    setHeaderHidden(true);
    // Dialog units: a quarter of the average character width.
    const double unit = fontMetrics().averageCharWidth() / 4.0;
    int previous = 0;
    for (std::size_t i = 0; i < tabStops.size(); ++i) {
        setColumnWidth(static_cast<int>(i),
                       static_cast<int>((tabStops[i] - previous) * unit * 1.25));
        previous = tabStops[i];
    }
    // The last field is as wide as its widest entry (setLines widens it).
    setColumnWidth(static_cast<int>(tabStops.size()), fontMetrics().averageCharWidth() * 4);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!filling_)
            emit rowSelected(selectedRow());
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { emit rowActivated(indexOfTopLevelItem(item)); });
}

void TabbedList::setTitles(const QStringList& titles) {
    QStringList labels = titles;
    while (labels.size() < columnCount())
        labels << QString(); // the filler column has no title
    setHeaderLabels(labels);
    setHeaderHidden(titles.isEmpty());
    for (int c : rightAligned_)
        headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // A title is never cut: its column grows to hold it.
    const QFontMetrics metrics(header()->font());
    for (int c = 0; c + 1 < columnCount() && c < titles.size(); ++c)
        setColumnWidth(c, std::max(columnWidth(c), metrics.horizontalAdvance(titles[c]) + 16));
}

void TabbedList::setLines(const std::vector<std::string>& lines, int selected) {
    filling_ = true;
    // The same lines keep their items: a click that selects a line refills the list, and new
    // items would lose the second click of a double click on it.
    if (lines == lines_ && topLevelItemCount() == static_cast<int>(lines.size())) {
        select(selected);
        filling_ = false;
        return;
    }
    lines_ = lines;
    clear();
    std::vector<int> widest(static_cast<std::size_t>(columnCount()), 0);
    const QFontMetrics metrics(font());
    for (const std::string& line : lines) {
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
        auto* item = new QTreeWidgetItem(this);
        // A line without tabs (an end-of-list line) runs across the columns.
        if (fields.size() == 1 && columnCount() > 1) {
            item->setText(0, fields[0]);
            item->setFirstColumnSpanned(true);
            continue;
        }
        for (int c = 0; c < fields.size() && c < columnCount(); ++c) {
            const bool right = std::find(rightAligned_.begin(), rightAligned_.end(), c) !=
                               rightAligned_.end();
            item->setText(c, right ? fields[c].trimmed() : fields[c]);
            widest[static_cast<std::size_t>(c)] =
                std::max(widest[static_cast<std::size_t>(c)], metrics.horizontalAdvance(item->text(c)));
            if (right)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Like a tab stop that a long field passes: the column widens to the field.
    for (int c = 0; c + 1 < columnCount(); ++c)
        setColumnWidth(c, std::max(columnWidth(c), widest[static_cast<std::size_t>(c)] + 16));
    select(selected);
    filling_ = false;
}

void TabbedList::select(int row) {
    if (row < 0 || row >= topLevelItemCount()) {
        clearSelection();
        return;
    }
    if (currentItem() != topLevelItem(row))
        setCurrentItem(topLevelItem(row));
    topLevelItem(row)->setSelected(true);
    scrollToItem(topLevelItem(row));
}

int TabbedList::selectedRow() const {
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

QString TabbedList::lineText(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return {};
    QStringList fields;
    for (int c = 0; c < columnCount(); ++c)
        fields << item->text(c);
    while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
    return fields.join(QLatin1Char('\t'));
}

} // namespace domora::gui
