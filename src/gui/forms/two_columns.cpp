#include "gui/forms/two_columns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/forms/control_declaration.h"

namespace domora::gui {

namespace {

std::pair<QString, QString> columnsOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const auto [first, second] = splitColumns(std::string_view(utf8.constData(), utf8.size()));
    return {QString::fromUtf8(first.data(), qsizetype(first.size())),
            QString::fromUtf8(second.data(), qsizetype(second.size()))};
}

} // namespace

void TwoColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const auto [first, second] = columnsOf(item.text);
    item.text.clear(); // the background, selection and focus only
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect text = option.rect.adjusted(kColumnTextMargin, 0, -kColumnTextMargin, 0);
    painter->save();
    painter->setFont(item.font);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(option.state & QStyle::State_Enabled
                                             ? QPalette::Normal
                                             : QPalette::Disabled,
                                         selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter), first);
    painter->drawText(text, int(Qt::AlignRight | Qt::AlignVCenter), second);
    painter->restore();
}

TwoColumnCaption::TwoColumnCaption(const QString& text, QWidget* parent)
    : QWidget(parent), first_(new QLabel(this)), second_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(first_);
    row->addStretch(1);
    row->addWidget(second_);
    second_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(text);
}

void TwoColumnCaption::setText(const QString& text) {
    text_ = text;
    const auto [first, second] = columnsOf(text);
    first_->setText(first);
    second_->setText(second);
    first_->setVisible(!first.isEmpty());
    second_->setVisible(!second.isEmpty());
}

void TwoColumnCaption::setColumnMargins(int left, int right) {
    layout()->setContentsMargins(left, 0, right, 0);
}

} // namespace domora::gui
