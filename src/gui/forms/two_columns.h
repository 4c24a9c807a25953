#pragma once
// Month lists and their headings in two columns: the month at the left, the value
// right-aligned at the right, so that values of months 9, 10 and 100 stand in one column in
// any font (the texts themselves keep the blanks between month and value).

#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;

namespace domora::gui {

// Blank pixels between a list's frame and the texts of its two columns.
inline constexpr int kColumnTextMargin = 4;

// Paints each line of a list as its two columns.
class TwoColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A heading over such a list: its first column at the left, its second at the right. The
// margins put them over the list's texts (its frame and, at the right, its scroll bar).
class TwoColumnCaption : public QWidget {
public:
    explicit TwoColumnCaption(const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setColumnMargins(int left, int right);
    QLabel* first() const { return first_; }
    QLabel* second() const { return second_; }

private:
    QString text_;
    QLabel* first_;
    QLabel* second_;
};

} // namespace domora::gui
